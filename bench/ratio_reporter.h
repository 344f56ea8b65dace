// SPDX-License-Identifier: MIT
#pragma once
// The `ratio <name> <ours/peer>` lines every benchmark program ends with. The machines are shared,
// so one pass per benchmark measures the neighbours as much as the code: each benchmark runs
// several times, all runs shuffled together (random interleaving), and a ratio line gives the
// median of the paired runs' ratios with the middle half of them beside it. A program's main()
// runs it through RunBenchmarks (bench/bench_main.h).
//
// Command-line flags given by the caller (--benchmark_repetitions=1 for a quick look) win over
// these defaults; a benchmark with its own ->Repetitions(n) keeps it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    enum TTimeKind { tkReal, tkCpu };
    // No colour: a coloured table ends each line with a reset code that lands at the start of
    // the next, so a ratio line would not start its line for the scripts that read it.
    explicit TRatioReporter(TTimeKind Kind = tkReal) : ConsoleReporter(OO_Tabular), Kind(Kind) {}

    static constexpr int DefaultRepetitions = 9;

    // benchmark::Initialize with repetitions, interleaving and a shorter time per run unless the
    // command line sets them.
    static void Initialize(int* argc, char** argv)
    {
        static std::vector<char*> args;
        static char reps[] = "--benchmark_repetitions=9";
        static char shuffle[] = "--benchmark_enable_random_interleaving=true";
        static char minTime[] = "--benchmark_min_time=0.1";
        args.assign(argv, argv + *argc);
        auto given = [&](const char* flag) {
            return std::any_of(args.begin(), args.end(),
                               [&](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
        };
        if (!given("--benchmark_repetitions")) args.push_back(reps);
        if (!given("--benchmark_enable_random_interleaving")) args.push_back(shuffle);
        if (!given("--benchmark_min_time")) args.push_back(minTime);
        int count = static_cast<int>(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&count, args.data());
        // What is left (the program's name and unrecognised arguments) is never more than came.
        std::copy(args.begin(), args.begin() + count, argv);
        *argc = count;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        bool aggregates = false;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                Times[r.benchmark_name()].push_back(Kind == tkCpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime());
            aggregates |= r.run_type == Run::RT_Aggregate;
        }
        // With repetitions the console shows the aggregates only: the runs are in the ratio lines.
        if (aggregates || !Repeated(runs)) ConsoleReporter::ReportRuns(runs);
    }

    struct TRatio {
        double Median = 0, Low = 0, High = 0;  // Low and High bound the middle half
        size_t Pairs = 0;
    };

    // Pairs the n-th run of Ours with the n-th run of Peer; nothing when either never ran.
    bool Ratio(const std::string& Ours, const std::string& Peer, TRatio& Out) const
    {
        const auto a = Times.find(Ours), b = Times.find(Peer);
        if (a == Times.end() || b == Times.end()) return false;
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
            if (b->second[i] > 0) ratios.push_back(a->second[i] / b->second[i]);
        if (ratios.empty()) return false;
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        Out.Median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        Out.Low = ratios[n / 4];
        Out.High = ratios[n - 1 - n / 4];
        Out.Pairs = n;
        return true;
    }

    // `ratio <name> <median>` and, after it, the spread of the paired runs.
    void PrintRatio(const std::string& Name, const std::string& Ours, const std::string& Peer) const
    {
        TRatio r;
        if (!Ratio(Ours, Peer, r)) return;
        if (r.Pairs == 1) std::printf("ratio %s %.3f (one run: no spread)\n", Name.c_str(), r.Median);
        else
            std::printf("ratio %s %.3f (middle half %.3f-%.3f of %zu interleaved pairs)\n", Name.c_str(), r.Median,
                        r.Low, r.High, r.Pairs);
    }

    // Every run's time by benchmark name, in the order the runs took place.
    std::map<std::string, std::vector<double>> Times;

private:
    static bool Repeated(const std::vector<Run>& runs)
    {
        return std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.repetitions > 1; });
    }

    TTimeKind Kind;
};
