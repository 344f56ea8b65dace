// SPDX-License-Identifier: MIT
#pragma once
// The frame of qx5-theme: a command table, the arguments a command was given, and the error
// that bad arguments raise (reported as one line on standard error, exit status 2).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct TToolSize {
    int Width = 0;
    int Height = 0;
};

// Bad arguments: the message is the whole line the user sees after "qx5-theme: ".
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOptionSpec {
    const char* Name;       // "--size", "-o"
    const char* ValueName;  // "WxH"; null for a flag without value
};

// What a command line gave one command: its positional arguments and options.
class TToolArgs {
public:
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;  // a flag maps to ""

    bool Has(const std::string& Name) const { return Options.count(Name) != 0; }
    // The option's value; TUsageError when it is missing.
    const std::string& Required(const std::string& Name) const;
    // A whole number from Min to Max; Default when the option is absent.
    int Int(const std::string& Name, int Min, int Max, int Default) const;
    // WxH with both from 1 to Max; Default when the option is absent.
    TToolSize Size(const std::string& Name, TToolSize Default, int Max = 4096) const;
    // Draws at --scale F from now on (1 to 4 in quarter steps; another value is rounded and
    // clamped with one line on standard error); without it at the desktop's scale when
    // FollowDesktop, else at 1, so that pictures repeat on any desktop.
    void ApplyScale(bool FollowDesktop) const;
};

inline const TOptionSpec ScaleOption{"--scale", "F"};

struct TCommand {
    const char* Name;
    const char* Synopsis;  // the arguments after the name, as the usage shows them
    const char* Summary;   // one line
    std::vector<TOptionSpec> Options;
    int MinPositional;
    int MaxPositional;
    // Answers the exit status; raises TUsageError for bad arguments.
    int (*Run)(const TToolArgs& Args);
    // When set, the summary the help shows, made then from the tables the command itself reads
    // (so the help cannot name other elements or themes than the command takes).
    std::string (*MakeSummary)() = nullptr;
};

// The commands, one per cmd_<name>.cpp.
extern const TCommand EffectCommand;
extern const TCommand EffectsCommand;
extern const TCommand RenderCommand;
extern const TCommand GalleryCommand;
extern const TCommand InfoCommand;
extern const TCommand ConvertCommand;
extern const TCommand DumpCommand;
extern const TCommand ViewCommand;

// Splits Arguments (those after the command name) by the command's options.
TToolArgs ParseToolArgs(const TCommand& Command, const std::vector<std::string>& Arguments);

// The whole program: answers the exit status. Never throws.
int RunThemeTool(int argc, char** argv);
