// SPDX-License-Identifier: MIT
// Every installed program at its command line as a script meets it: --help on standard output
// with status 0, --version with the program's name, an unknown option refused on standard error
// with status 2; and the updater, whose window needs a display, without one.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_process.h"

namespace {

struct TInstalled {
    const char* Name;
    const char* Path;  // beside the test programs
};

const TInstalled Installed[] = {
    {"qx5-updater", "tools/updater/qx5-updater"},
    {"qx5-flash", "tools/flash/qx5-flash"},
    {"qx5-sim", "tools/handset_sim/qx5-sim"},
    {"qx5-theme", "tools/theme/qx5-theme"},
    {"qx5-make-image", "tools/image_gen/qx5-make-image"},
};

// No display: a run of the updater must not depend on the test's own.
const TProgramSetup NoDisplay{.Environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}};

}  // namespace

TEST(ProgramConventions, HelpVersionAndUnknownOptionsOfEveryInstalledProgram)
{
    for (const auto& program : Installed) {
        SCOPED_TRACE(program.Name);
        const std::string path = BuiltProgram(program.Path);
        const std::string name = program.Name;

        const auto help = RunProgram({path, "--help"}, NoDisplay);
        EXPECT_EQ(help.Status, 0) << help.Err;
        EXPECT_EQ(help.Out.rfind("usage: " + name + " ", 0), 0u) << help.Out;
        EXPECT_EQ(help.Err, "");

        const auto version = RunProgram({path, "--version"}, NoDisplay);
        EXPECT_EQ(version.Status, 0) << version.Err;
        EXPECT_TRUE(std::regex_match(version.Out, std::regex(name + " [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.Out;
        EXPECT_EQ(version.Err, "");

        const auto unknown = RunProgram({path, "--frobnicate"}, NoDisplay);
        EXPECT_EQ(unknown.Status, 2);
        EXPECT_EQ(unknown.Out, "");
        EXPECT_EQ(unknown.Err.rfind(name + ": ", 0), 0u) << unknown.Err;
        EXPECT_NE(unknown.Err.find("--frobnicate"), std::string::npos) << unknown.Err;
    }
}

// The updater reads only --help and --version; any other option, or a second image, is refused
// before any window could open.
TEST(ProgramConventions, TheUpdaterRefusesWhatItDoesNotRead)
{
    const std::string updater = BuiltProgram("tools/updater/qx5-updater");
    const std::vector<std::vector<std::string>> refused = {
        {"-x"}, {"--port", "/dev/ttyUSB0"}, {"a.bin", "b.bin"}, {""}, {"--help=all"}};
    for (auto args : refused) {
        args.insert(args.begin(), updater);
        SCOPED_TRACE(args[1]);
        const auto run = RunProgram(args, NoDisplay);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("qx5-updater: ", 0), 0u) << run.Err;
    }
}

// Over ssh or from a service there is no display: one line on standard error that says so and
// points to qx5-flash, and status 1, whether no display is named or the one named cannot be
// opened. The image is not even looked at.
TEST(ProgramConventions, TheUpdaterWithoutADisplaySaysSoAndFails)
{
    const std::string updater = BuiltProgram("tools/updater/qx5-updater");
    struct Case {
        const char* What;
        std::optional<std::string> Display;
        const char* Says;
    };
    const Case cases[] = {
        {"DISPLAY unset", std::nullopt, "no display (DISPLAY is not set)"},
        {"DISPLAY empty", "", "no display (DISPLAY is not set)"},
        {"no server there", ":93", "cannot use the display ':93'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TProgramSetup setup = NoDisplay;
        setup.Environment["DISPLAY"] = c.Display;
        const auto run = RunProgram({updater}, setup);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind(std::string("qx5-updater: ") + c.Says + ": ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("qx5-flash"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one line: " << run.Err;
    }
}
