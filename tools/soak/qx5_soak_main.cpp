// SPDX-License-Identifier: MIT
// qx5-soak: the long soaks, with their figures.
//   qx5-soak update [RUNS [SEED]]   update runs against the simulated handset (default 200)
//   qx5-soak theme [CHANGES]        theme changes with the main window painted (default 1000)
// Ends with status 0 when every run ended as it should and nothing piled up, else 1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "tools/soak/theme_soak.h"
#include "tools/soak/update_soak.h"

namespace {

// Sent to standard error with status 2.
int Usage()
{
    std::fprintf(stderr, "usage: qx5-soak update [RUNS [SEED]]\n       qx5-soak theme [CHANGES]\n");
    return 2;
}

bool ParseCount(const char* Text, long long& Value)
{
    char* end = nullptr;
    // Base 10; leading white space is skipped.
    Value = std::strtoll(Text, &end, 10);
    // Refuses empty text, trailing characters, zero and negative counts.
    return end != Text && *end == '\0' && Value > 0;
}

// Truncates: 2047 bytes print as "1 KiB".
std::string Kib(int64_t Bytes) { return std::to_string(Bytes / 1024) + " KiB"; }

int SoakUpdate(const TUpdateSoakOptions& Options)
{
    std::printf("update soak: %d runs, one in %d with a fault, seed %llu\n", Options.Runs, Options.FaultEvery,
                static_cast<unsigned long long>(Options.Seed));
    // The callback prints only runs that had a fault or a problem, flushing so progress shows
    // during a long soak.
    const TUpdateSoakResult result = RunUpdateSoak(Options, [](const TUpdateSoakRun& Run) {
        if (Run.Fault != TUpdateSoakFault::None || !Run.Problem.empty()) {
            std::printf("run %d: %s%s%s: %s\n", Run.Number, UpdateSoakFaultName(Run.Fault),
                        Run.Where.empty() ? "" : " at ", Run.Where.c_str(),
                        Run.Problem.empty() ? "ended as it should" : Run.Problem.c_str());
            std::fflush(stdout);
        }
    });
    std::printf("runs %d:", result.Runs);
    // Six fault kinds, counted by index 0 to 5; the last ends the line instead of a comma.
    for (int f = 0; f < 6; ++f)
        std::printf(" %s %d%s", UpdateSoakFaultName(static_cast<TUpdateSoakFault>(f)), result.Faults[f],
                    f < 5 ? "," : "\n");
    // The warm-up reading is the baseline; the differences below are the last reading minus it.
    std::printf("after run %d: %s\n", Options.WarmUpRuns, FormatProcessFigures(result.AfterWarmUp).c_str());
    std::printf("after run %d: %s\n", result.Runs, FormatProcessFigures(result.AfterLast).c_str());
    std::printf("difference: fds %+d threads %+d rss %+lld bytes (allowed %s)\n", result.ExtraFileDescriptors(),
                result.ExtraThreads(), static_cast<long long>(result.ExtraResidentBytes()),
                Kib(UpdateSoakLeakAllowance()).c_str());
    for (const std::string& problem : result.Problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("update soak %s\n", result.Passed() ? "passed" : "FAILED");
    return result.Passed() ? 0 : 1;
}

int SoakTheme(const TThemeSoakOptions& Options)
{
    std::printf("theme soak: %d changes among base, flat, officexp, aqua and a skin file, headless\n", Options.Changes);
    std::fflush(stdout);
    // The headless window system is started and the application initialised before the soak, which
    // needs them to paint the main window.
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    Application->Initialize();
    const TThemeSoakResult result = RunThemeSoak(Options);
    std::printf("changes %d\n", result.Changes);
    std::printf("objects after the warm-up: %s\n", FormatLiveObjects(result.ObjectsBefore).c_str());
    std::printf("objects after the last change: %s\n", FormatLiveObjects(result.ObjectsAfter).c_str());
    std::printf("process after the warm-up: %s\n", FormatProcessFigures(result.FiguresBefore).c_str());
    std::printf("process after the last change: %s\n", FormatProcessFigures(result.FiguresAfter).c_str());
    std::printf("difference: rss %+lld bytes (allowed %s)\n", static_cast<long long>(result.ExtraResidentBytes()),
                Kib(ThemeSoakLeakAllowance()).c_str());
    for (const std::string& problem : result.Problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("theme soak %s\n", result.Passed() ? "passed" : "FAILED");
    return result.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    long long value = 0;
    try {
        // argc up to 4 allows at most RUNS and SEED.
        if (mode == "update" && argc <= 4) {
            TUpdateSoakOptions options;
            if (argc > 2 && !ParseCount(argv[2], value)) return Usage();
            if (argc > 2) options.Runs = static_cast<int>(value);
            if (argc > 3 && !ParseCount(argv[3], value)) return Usage();
            if (argc > 3) options.Seed = static_cast<uint64_t>(value);
            // A soak shorter than its warm-up takes the warm-up reading after its last run.
            if (options.Runs < options.WarmUpRuns) options.WarmUpRuns = options.Runs;
            return SoakUpdate(options);
        }
        if (mode == "theme" && argc <= 3) {
            TThemeSoakOptions options;
            if (argc > 2 && !ParseCount(argv[2], value)) return Usage();
            if (argc > 2) options.Changes = static_cast<int>(value);
            return SoakTheme(options);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx5-soak: %s\n", e.what());
        return 1;
    }
    // An unknown mode or too many arguments.
    return Usage();
}
