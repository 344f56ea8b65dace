// SPDX-License-Identifier: MIT
// qx5-updater started as a desktop starts it: the package's desktop entry's Exec line, run in the
// home folder, with the image downloaded, nowhere, or opened from a file manager ("Open with"
// passes its path). What the user sees is observed on the X server; what the program says, on
// its standard error.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/updater_layout.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_texts.h"

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/support/x11_clipboard_manager.h"
#include "tests/support/x11_window_manager.h"

extern char** environ;

namespace {

const std::string Image = "QX5-NOVU-TW-Z103-1-V4_12_0.bin";

std::string ReadAll(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The desktop entry's Exec line split into words, %f replaced by File (or dropped without one),
// as a desktop does it.
std::vector<std::string> ExecLine(const std::string& File)
{
    std::ifstream entry(std::string(QX5_SOURCE_DIR) + "/tools/updater/qx5-updater.desktop");
    std::string line;
    while (std::getline(entry, line) && line.rfind("Exec=", 0) != 0) {
    }
    std::vector<std::string> words;
    std::istringstream in(line.substr(5));
    for (std::string word; in >> word;) {
        if (word == "%f") {
            if (!File.empty()) words.push_back(File);
        } else {
            words.push_back(word);
        }
    }
    return words;
}

std::vector<long> Property(Display* D, Window W, const char* Name, Atom Type)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(D, W, XInternAtom(D, Name, False), 0, 1024, False, Type, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// The updater as the desktop starts it: the entry's Exec line found on PATH, in Dir, with the
// home folder Home, its standard error kept.
class TUpdaterProcess {
public:
    TUpdaterProcess(const std::vector<std::string>& Words, const std::string& Dir, const std::string& Home)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string var = *e;
            if (var.rfind("HOME=", 0) == 0 || var.rfind("PATH=", 0) == 0 || var.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
                var.rfind("XDG_DOWNLOAD_DIR=", 0) == 0)
                continue;
            env.push_back(var);
        }
        const char* path = std::getenv("PATH");
        env.push_back("HOME=" + Home);
        env.push_back(std::string("PATH=") + QX5_BINARY_DIR + "/tools/updater:" + (path ? path : "/usr/bin:/bin"));
        std::vector<char*> envp, argv;
        for (auto& var : env) envp.push_back(var.data());
        envp.push_back(nullptr);
        std::vector<std::string> words = Words;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, Files.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The desktop starts it in that folder; the child changes there before it runs.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(Dir);
        // posix_spawnp looks the program up on the PATH of the new environment's caller: set it.
        const std::string oldPath = path ? path : "";
        ::setenv("PATH", env[env.size() - 1].c_str() + 5, 1);
        if (posix_spawnp(&Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) Pid = -1;
        ::setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_GT(Pid, 0);
    }
    ~TUpdaterProcess()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    pid_t Id() const { return Pid; }
    // The exit status once it has ended by itself within Seconds, else -1.
    int WaitExit(double Seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    std::string Err() const { return ReadAll(Files.File("err")); }

private:
    TTempDir Files;
    pid_t Pid = -1;
};

class UpdaterProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        D = XOpenDisplay(nullptr);
        ASSERT_NE(D, nullptr) << "no X server";
        std::filesystem::create_directories(Home.File(".config"));
        std::ofstream(Home.File(".config/user-dirs.dirs")) << "XDG_DOWNLOAD_DIR=\"$HOME/下載\"\n";
        std::filesystem::create_directories(Home.File("下載"));
    }
    void TearDown() override
    {
        if (D) XCloseDisplay(D);
    }

    void PutImage(const std::string& Dir)
    {
        static const std::vector<uint8_t> bytes = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 47);
        std::ofstream(Dir + "/" + Image, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The window type of the first viewable top-level window of process Pid to show within
    // Seconds ("_NET_WM_WINDOW_TYPE_NORMAL" for the main window, "..._DIALOG" for a box).
    std::string ShownWindowType(pid_t Pid, double Seconds)
    {
        std::string type;
        ShownWindow(Pid, Seconds, type);
        return type;
    }
    // That window itself (0 when none showed), and its type.
    Window ShownWindow(pid_t Pid, double Seconds, std::string& Shown)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
        while (std::chrono::steady_clock::now() < end) {
            Window root = DefaultRootWindow(D), parent = 0, *children = nullptr;
            unsigned count = 0;
            XQueryTree(D, root, &root, &parent, &children, &count);
            std::string type;
            Window found = 0;
            for (unsigned i = 0; i < count && type.empty(); ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(D, children[i], &a) || a.map_state != IsViewable) continue;
                if (Property(D, children[i], "_NET_WM_PID", XA_CARDINAL) != std::vector<long>{Pid}) continue;
                const auto types = Property(D, children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM);
                if (!types.empty()) {
                    char* name = XGetAtomName(D, static_cast<Atom>(types[0]));
                    type = name;
                    found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
            if (!type.empty()) {
                Shown = type;
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    TTempDir Home;
    Display* D = nullptr;
};

TEST_F(UpdaterProgram, ImageInTheDownloadFolderIsFoundFromTheMenu)
{
    PutImage(Home.File("下載"));
    TUpdaterProcess updater(ExecLine(""), Home.Path(), Home.Path());
    EXPECT_EQ(ShownWindowType(updater.Id(), 20), "_NET_WM_WINDOW_TYPE_NORMAL") << updater.Err();
    EXPECT_EQ(updater.Err(), "qx5-updater: the image " + Image + " is taken from " + Home.File("下載") + "\n");
}

TEST_F(UpdaterProgram, ImageNowhereNamesThePlacesAndTheBoxIsTheUsualOne)
{
    TUpdaterProcess updater(ExecLine(""), Home.Path(), Home.Path());
    EXPECT_EQ(ShownWindowType(updater.Id(), 20), "_NET_WM_WINDOW_TYPE_DIALOG") << updater.Err();
    EXPECT_EQ(updater.Err(), "qx5-updater: the image " + Image + " is in none of the places looked at: " + Home.Path() +
                                 ", " + Home.File("下載") + "\n");
}

TEST_F(UpdaterProgram, OpenWithTakesTheImagesFolder)
{
    TTempDir elsewhere, images;
    PutImage(images.Path());
    TUpdaterProcess updater(ExecLine(images.File(Image)), elsewhere.Path(), Home.Path());
    EXPECT_EQ(ShownWindowType(updater.Id(), 20), "_NET_WM_WINDOW_TYPE_NORMAL") << updater.Err();
    EXPECT_EQ(updater.Err(), "");
}

TEST_F(UpdaterProgram, OpenWithAWronglyNamedFileIsRefused)
{
    TTempDir images;
    PutImage(images.Path());
    std::filesystem::rename(images.File(Image), images.File("QX5-NOVU-TW-Z103-1-V4_11_0.bin"));
    TUpdaterProcess updater(ExecLine(images.File("QX5-NOVU-TW-Z103-1-V4_11_0.bin")), Home.Path(), Home.Path());
    EXPECT_EQ(updater.WaitExit(20), 2);
    EXPECT_EQ(updater.Err(), "qx5-updater: " + images.File("QX5-NOVU-TW-Z103-1-V4_11_0.bin") +
                                 ": the image file must be named " + Image + "\n");
}

// The log a user copies before leaving: the update started, the memo's text selected and copied
// with keys, then the exit button. The program has ended, yet a clipboard manager that was running
// still gives the log to the next paste, with the desktop's line ends.
TEST_F(UpdaterProgram, LogCopiedBeforeTheExitButtonOutlivesTheProgram)
{
    const TPoint update = UpdaterControlOffset([](const TForm1& f) -> const TControl& { return *f.Button_Download; });
    const TPoint memo = UpdaterControlOffset([](const TForm1& f) -> const TControl& { return *f.mReceive; });
    const TPoint exit = UpdaterControlOffset([](const TForm1& f) -> const TControl& { return *f.Button_Exit_System; });
    TClipboardManager manager;
    while (!manager.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    PutImage(Home.Path());
    TUpdaterProcess updater(ExecLine(""), Home.Path(), Home.Path());
    std::string type;
    const Window main = ShownWindow(updater.Id(), 20, type);
    ASSERT_EQ(type, "_NET_WM_WINDOW_TYPE_NORMAL") << updater.Err();
    XWindowAttributes at{};
    ASSERT_TRUE(XGetWindowAttributes(D, main, &at));
    auto click = [&](TPoint At) {
        return RunXdotool({"mousemove", std::to_string(at.x + At.X), std::to_string(at.y + At.Y), "click", "1"});
    };
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", std::to_string(main)}));
    ASSERT_TRUE(click(update));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the run writes its first lines
    ASSERT_TRUE(click(memo));
    ASSERT_TRUE(RunXdotool({"key", "ctrl+a", "ctrl+c"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(click(exit));
    // The hand-over holds the end up by its limit at most.
    const auto clicked = std::chrono::steady_clock::now();
    EXPECT_GE(updater.WaitExit(5), 0) << "the exit button did not end the program";
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(1500));
    EXPECT_TRUE(manager.Saved());

    std::string pasted;
    if (FILE* xclip = popen("xclip -o -selection clipboard", "r")) {
        char chunk[512];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, xclip)) > 0;) pasted.append(chunk, n);
        pclose(xclip);
    }
    const std::string expected =
        std::string(Unit1Texts::FileOpened) + "\n" + Unit1Texts::Searching + "\n" + Unit1Texts::PleaseWait + "\n";
    EXPECT_EQ(pasted.substr(0, expected.size()), expected);
}

}  // namespace
