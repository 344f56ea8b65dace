// SPDX-License-Identifier: MIT
// The command table of qx5-theme, its usage text and the dispatch with the exit statuses:
// 0 done, 1 the work failed, 2 bad arguments.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/program_info/program_info.h"
#include "tools/theme/theme_command.h"

namespace {

// Add a command here and in its own cmd_<name>.cpp.
const TCommand* const Commands[] = {
    &EffectCommand, &EffectsCommand, &RenderCommand, &GalleryCommand,
    &InfoCommand,   &ConvertCommand, &DumpCommand,   &ViewCommand,
};

// Case-sensitive exact match against the table; the first match wins.
const TCommand* Find(const std::string& Name)
{
    for (const TCommand* c : Commands)
        if (Name == c->Name) return c;
    return nullptr;
}

void PrintCommand(std::FILE* Out, const TCommand& C)
{
    // The summary is built at print time, so the help names what the tables hold when it prints.
    const std::string summary = C.MakeSummary ? C.MakeSummary() : C.Summary;
    std::fprintf(Out, "  %s %s\n      %s\n", C.Name, C.Synopsis, summary.c_str());
}

void PrintUsage(std::FILE* Out)
{
    std::fprintf(Out, "usage: qx5-theme COMMAND [ARGUMENTS]\n       qx5-theme --help | --version\n\ncommands:\n");
    for (const TCommand* c : Commands) PrintCommand(Out, *c);
    std::fprintf(Out, "\nqx5-theme COMMAND --help shows one command.\n");
}

// "help" only counts as the command word. The per-command check below looks for --help and -h
// alone.
bool IsHelp(const std::string& A) { return A == "--help" || A == "-h" || A == "help"; }

}  // namespace

int RunThemeTool(int argc, char** argv)
{
    try {
        // With no command at all, the catch below reports it and exits with 2.
        if (argc < 2) throw TUsageError("no command given (qx5-theme --help lists them)");
        const std::string name = argv[1];
        if (IsHelp(name)) {
            PrintUsage(stdout);
            return 0;
        }
        // The exit status for --version is whatever PrintProgramVersion returns.
        if (name == "--version") return PrintProgramVersion("qx5-theme");
        const TCommand* command = Find(name);
        if (!command) throw TUsageError("unknown command '" + name + "' (qx5-theme --help lists them)");
        std::vector<std::string> arguments(argv + 2, argv + argc);
        // --help or -h anywhere wins over parsing, even as another option's value. So "-o --help"
        // prints help instead of writing a file.
        for (const std::string& a : arguments)
            if (a == "--help" || a == "-h") {
                std::printf("usage: qx5-theme ");
                PrintCommand(stdout, *command);
                return 0;
            }
        // Usage errors thrown by parsing and by the command's own checks both reach the first
        // catch.
        return command->Run(ParseToolArgs(*command, arguments));
    } catch (const TUsageError& e) {
        std::fprintf(stderr, "qx5-theme: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx5-theme: %s\n", e.what());
        return 1;
    } catch (...) {
        // Catching everything else keeps the promise that RunThemeTool never throws.
        std::fprintf(stderr, "qx5-theme: unexpected failure\n");
        return 1;
    }
}
