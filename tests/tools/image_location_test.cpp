// SPDX-License-Identifier: MIT
// Where qx5-updater takes its image from: the download folder read as the desktop's own
// xdg-user-dir reads it (run beside ours on the same files), the order of the places, and the
// argument's folder or refusal.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/updater/image_location.h"

namespace {

const std::string Image = "QX5-NOVU-TW-Z103-1-V4_12_0.bin";

// Sets or clears an environment variable for a scope.
class TEnvScope {
public:
    // The old value is saved before the variable is changed; a null Value unsets the variable.
    TEnvScope(const char* Name, const char* Value) : Name(Name)
    {
        if (const char* old = std::getenv(Name)) Old = old;
        if (Value) ::setenv(Name, Value, 1);
        else ::unsetenv(Name);
    }
    // The variable is restored to its saved value, or unset again if it had none.
    ~TEnvScope()
    {
        if (Old) ::setenv(Name, Old->c_str(), 1);
        else ::unsetenv(Name);
    }

private:
    // Name is kept as the pointer given, so it must outlive the scope; every caller here passes a
    // string literal.
    const char* Name;
    // Empty when the variable was unset, which is not the same as being set to an empty string.
    std::optional<std::string> Old;
};

// The command runs through the shell and its exit status is ignored; all of its standard output is
// read, and the trailing newlines are dropped. A command that cannot be started gives an empty
// string.
std::string CommandOutput(const std::string& Command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(Command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void WriteText(const std::string& Path, const std::string& Text)
{
    // The parent folders are made first, since the paths include .config and Downloads, which are
    // not there yet.
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path) << Text;
}

// The captured text of what a call wrote to its stream.
class TCapture {
public:
    TCapture() : File(std::tmpfile()) {}
    ~TCapture() { std::fclose(File); }
    std::FILE* Stream() { return File; }
    // The stream is flushed and rewound, so the text returned is everything written so far, from
    // the start.
    std::string Text()
    {
        std::fflush(File);
        std::rewind(File);
        std::string text;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, File)) text.append(buffer, n);
        return text;
    }

private:
    std::FILE* File;
};

// Each case writes user-dirs.dirs into a fresh home and requires DownloadDirectory to return
// exactly what xdg-user-dir prints for that home. The cases cover the file being absent, a folder
// missing from it, and the home folder itself.
TEST(ImageLocation, DownloadFolderIsReadAsXdgUserDirReadsIt)
{
    struct TCase {
        const char* What;
        const char* File;  // user-dirs.dirs, or null for none
    };
    const TCase cases[] = {
        {"no file", nullptr},
        {"the usual line", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"},
        {"translated, with a trailing slash", "XDG_DOWNLOAD_DIR=\"$HOME/下載/\"\n"},
        {"absolute and braced", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"/srv/dl\"\n"},
        {"braced home", "XDG_DOWNLOAD_DIR=\"${HOME}/Get\"\n"},
        {"comments and the last line winning",
         "# written by xdg-user-dirs-update\n#XDG_DOWNLOAD_DIR=\"$HOME/no\"\nXDG_DOWNLOAD_DIR=\"$HOME/a\"\n"
         "  XDG_DOWNLOAD_DIR=\"$HOME/b\"\n"},
        {"escaped quote and blank", "XDG_DOWNLOAD_DIR=\"$HOME/my \\\"files\\\"\"\n"},
        {"other folders only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n"},
        {"the home folder itself", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTempDir home;
        if (c.File) WriteText(home.File(".config/user-dirs.dirs"), c.File);
        // Both variables are cleared so that neither side reads a value inherited from the test's
        // own environment, and both read the file under the fake home.
        TEnvScope clearConfig("XDG_CONFIG_HOME", nullptr);
        TEnvScope clearVariable("XDG_DOWNLOAD_DIR", nullptr);
        // HOME is set only for the child's shell, while DownloadDirectory is given the home as its
        // argument.
        const std::string peer = CommandOutput("HOME='" + home.Path() + "' xdg-user-dir DOWNLOAD");
        // An empty answer means the tool did not run or printed nothing, which would leave the
        // comparison meaningless.
        ASSERT_FALSE(peer.empty());
        EXPECT_EQ(DownloadDirectory(home.Path()), peer);
    }
}

TEST(ImageLocation, ConfigHomeMovesTheFileAsForXdgUserDir)
{
    TTempDir home, config;
    WriteText(home.File(".config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/wrong\"\n");
    WriteText(config.File("user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/right\"\n");
    // With XDG_CONFIG_HOME pointing at the other folder, the file under home/.config is ignored by
    // both sides; $HOME in the chosen file still expands to the home.
    TEnvScope configHome("XDG_CONFIG_HOME", config.Path().c_str());
    TEnvScope clearVariable("XDG_DOWNLOAD_DIR", nullptr);
    const std::string peer = CommandOutput("HOME='" + home.Path() + "' xdg-user-dir DOWNLOAD");
    EXPECT_EQ(peer, home.Path() + "/right");
    EXPECT_EQ(DownloadDirectory(home.Path()), peer);
}

TEST(ImageLocation, PlacesAreCurrentThenDownloadsThenHomeEachOnce)
{
    TTempDir home, elsewhere;
    TEnvScope clearConfig("XDG_CONFIG_HOME", nullptr);
    WriteText(home.File(".config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Downloads/\"\n");
    // The order is current folder, then download folder, then home. The trailing slash in the
    // file's Downloads/ is dropped.
    EXPECT_EQ(ImageSearchPlaces(elsewhere.Path(), home.Path()),
              (std::vector<std::string>{elsewhere.Path(), home.Path() + "/Downloads", home.Path()}));
    // Started in the home folder, as a desktop starts it: the home folder is looked at once.
    EXPECT_EQ(ImageSearchPlaces(home.Path() + "/", home.Path()),
              (std::vector<std::string>{home.Path(), home.Path() + "/Downloads"}));
}

TEST(ImageLocation, FirstPlaceHoldingTheFileWins)
{
    TTempDir a, b, c;
    // A folder with the image's name is skipped, so b, the first place holding a file of that
    // name, wins over c; a search that finds no such file gives nullopt.
    std::filesystem::create_directories(a.File(Image));  // a folder of that name is no image
    WriteText(b.File(Image), "x");
    WriteText(c.File(Image), "x");
    EXPECT_EQ(FindImageDirectory({a.Path(), b.Path(), c.Path()}, Image), b.Path());
    EXPECT_EQ(FindImageDirectory({a.Path()}, Image), std::nullopt);
}

// The process's working directory, put back after the test.
class ImageDirectory : public ::testing::Test {
protected:
    // The working directory is saved because SettleImageDirectory changes it, and the destructor
    // puts it back for the tests that follow.
    ImageDirectory() : Previous(std::filesystem::current_path()) {}
    ~ImageDirectory() override { std::filesystem::current_path(Previous); }

    std::filesystem::path Previous;
};

TEST_F(ImageDirectory, PathArgumentTakesItsFolderOrIsRefusedByName)
{
    TTempDir dir, elsewhere;
    std::filesystem::current_path(elsewhere.Path());
    {
        TCapture err;
        // A path with the wrong file name gives status 2 and names the required file, and the
        // working directory stays where it was.
        EXPECT_EQ(SettleImageDirectory(dir.File("QX5-other.bin"), Image, err.Stream()), 2);
        EXPECT_NE(err.Text().find("must be named " + Image), std::string::npos) << err.Text();
        EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
    }
    {
        TCapture err;
        EXPECT_EQ(SettleImageDirectory(dir.File(Image), Image, err.Stream()), std::nullopt);
        EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    }
    {
        // A bare name is the current directory's file.
        TCapture err;
        // This bare name resolves only because the block above moved the working directory to dir,
        // so the order of these blocks matters.
        EXPECT_EQ(SettleImageDirectory(Image, Image, err.Stream()), std::nullopt);
        EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    }
}

TEST_F(ImageDirectory, SearchSaysWhereTheImageWasTakenFromOrWhereItWasLookedFor)
{
    TTempDir home, elsewhere;
    TEnvScope homeScope("HOME", home.Path().c_str());
    TEnvScope clearConfig("XDG_CONFIG_HOME", nullptr);
    WriteText(home.File(".config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    std::filesystem::current_path(elsewhere.Path());
    {
        TCapture err;
        // When nothing is found, the call still gives no status; it only reports the places looked
        // at, in search order and separated by commas, after the program's short name.
        EXPECT_EQ(SettleImageDirectory(std::nullopt, Image, err.Stream()), std::nullopt);
        EXPECT_EQ(err.Text(), std::string(program_invocation_short_name) + ": the image " + Image +
                                  " is in none of the places looked at: " + elsewhere.Path() + ", " + home.Path() +
                                  "/Downloads, " + home.Path() + "\n");
        EXPECT_EQ(std::filesystem::current_path(), elsewhere.Path());
    }
    WriteText(home.File(Image), "x");
    // The image is now in both home and Downloads; Downloads comes earlier in the order, so it is
    // the one used and becomes the working directory.
    WriteText(home.File("Downloads/" + Image), "x");
    {
        TCapture err;
        EXPECT_EQ(SettleImageDirectory(std::nullopt, Image, err.Stream()), std::nullopt);
        EXPECT_NE(err.Text().find("taken from " + home.Path() + "/Downloads\n"), std::string::npos) << err.Text();
        EXPECT_EQ(std::filesystem::current_path(), home.Path() + "/Downloads");
    }
}

}  // namespace
