// SPDX-License-Identifier: MIT
// Argument parsing shared by the qx5-theme commands.
#include <charconv>
#include <cstdio>

#include "platform/display_scale.h"

#include "tools/theme/theme_command.h"

namespace {

// The whole text must be a number that from_chars reads completely. "", "12x", "+5" and values
// overflowing int all fail.
bool ParseInt(const std::string& Text, int& Value)
{
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, Value);
    return error == std::errc() && stop == end && !Text.empty();
}

}  // namespace

TToolArgs ParseToolArgs(const TCommand& Command, const std::vector<std::string>& Arguments)
{
    TToolArgs args;
    for (size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& a = Arguments[i];
        // Anything not starting with '-', or a lone "-", counts as positional.
        if (a.size() < 2 || a[0] != '-') {
            args.Positional.push_back(a);
            continue;
        }
        const TOptionSpec* option = nullptr;
        // Names must match exactly: there are no abbreviations and no "--name=value" form.
        for (const TOptionSpec& o : Command.Options)
            if (a == o.Name) option = &o;
        if (!option) throw TUsageError("unknown option '" + a + "' for " + Command.Name);
        // A repeated option is rejected rather than letting the later one win.
        if (args.Has(a)) throw TUsageError(a + " given twice");
        // A flag whose spec has no value name is stored with an empty value.
        if (!option->ValueName) {
            args.Options[a] = "";
            continue;
        }
        if (i + 1 >= Arguments.size()) throw TUsageError(a + " needs a value (" + option->ValueName + ")");
        // The next argument is always taken as the value, even one starting with '-'. So "-o -x"
        // writes to a file named "-x".
        args.Options[a] = Arguments[++i];
    }
    const int count = static_cast<int>(args.Positional.size());
    // Counts are checked only after every argument is read, so options may come before, between or
    // after positional arguments.
    if (count < Command.MinPositional)
        throw TUsageError(std::string(Command.Name) + ": missing arguments (" + Command.Name + " " + Command.Synopsis +
                          ")");
    // Reports the first surplus argument. With MaxPositional 1, "a b c" names 'b'.
    if (count > Command.MaxPositional)
        throw TUsageError(std::string(Command.Name) + ": unexpected argument '" +
                          args.Positional[Command.MaxPositional] + "'");
    return args;
}

const std::string& TToolArgs::Required(const std::string& Name) const
{
    const auto it = Options.find(Name);
    if (it == Options.end()) throw TUsageError(Name + " is required");
    return it->second;
}

// An absent option returns Default without a range check. This lets a caller pass an out-of-range
// Default to detect absence.
int TToolArgs::Int(const std::string& Name, int Min, int Max, int Default) const
{
    const auto it = Options.find(Name);
    if (it == Options.end()) return Default;
    int value = 0;
    if (!ParseInt(it->second, value) || value < Min || value > Max)
        throw TUsageError(Name + " takes a whole number from " + std::to_string(Min) + " to " + std::to_string(Max) +
                          ", not '" + it->second + "'");
    return value;
}

// Splits at the first 'x', so "320x240" gives 320 by 240. "320X240", "320x", "x240" and "3x2x1"
// are all rejected, since "2x1" is not a whole number.
TToolSize TToolArgs::Size(const std::string& Name, TToolSize Default, int Max) const
{
    const auto it = Options.find(Name);
    if (it == Options.end()) return Default;
    const std::string& text = it->second;
    const size_t x = text.find('x');
    TToolSize size;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), size.Width) ||
        !ParseInt(text.substr(x + 1), size.Height) || size.Width < 1 || size.Height < 1 || size.Width > Max ||
        size.Height > Max)
        throw TUsageError(Name + " takes WxH with both from 1 to " + std::to_string(Max) + ", not '" + text + "'");
    return size;
}

// Without --scale, the desktop's scale is left in force when FollowDesktop is set, and 1.0 is
// forced otherwise.
void TToolArgs::ApplyScale(bool FollowDesktop) const
{
    const auto it = Options.find("--scale");
    if (it == Options.end()) {
        if (!FollowDesktop) ChooseDisplayScaleOverDesktop(1.0);
        return;
    }
    TScaleSources given;
    given.Qx5Scale = it->second.c_str();
    std::string complaint;
    const double scale = ChooseDisplayScale(given, complaint);
    // The complaint's text decides the outcome. One containing "is no scale" becomes a usage
    // error. Any other complaint means the value was adjusted, so it only warns and the adjusted
    // scale is used.
    if (!complaint.empty() && complaint.find("is no scale") != std::string::npos)
        throw TUsageError("--scale takes a factor from 1 to 4, not '" + it->second + "'");
    if (!complaint.empty())
        std::fprintf(stderr, "qx5-theme: --scale %s is taken as %g (1 to 4 in steps of 0.25)\n", it->second.c_str(),
                     scale);
    ChooseDisplayScaleOverDesktop(scale);
}
