// SPDX-License-Identifier: MIT
// The programs as a screen reader meets them: a session bus of its own (dbus-run-session) whose
// accessibility bus is Debian's at-spi2-core, started as a desktop session starts it, and
// pyatspi (the library Orca is built on) as the client, run by Debian's python3. The programs
// are the built qx5-demo (the updater's window against the simulated handset) and qx5-theme view.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_process.h"
#include "tests/support/strict_json.h"
#include "updater/Unit1_texts.h"

namespace {

namespace T = Unit1Texts;

const std::string Client = std::string(QX5_SOURCE_DIR) + "/tests/tools/accessibility_client.py";

// One object or event as the client printed it.
struct TSeen {
    std::map<std::string, std::string> Fields;
    const std::string& operator[](const std::string& Key) const
    {
        static const std::string none;
        const auto found = Fields.find(Key);
        return found == Fields.end() ? none : found->second;
    }
    bool Has(const std::string& Key, const std::string& Item) const
    {
        std::stringstream list((*this)[Key]);
        for (std::string each; std::getline(list, each, ',');)
            if (each == Item) return true;
        return false;
    }
};

std::vector<TSeen> ReadLines(const std::string& Out)
{
    std::vector<TSeen> seen;
    std::istringstream in(Out);
    for (std::string line; std::getline(in, line);) {
        TJson json;
        if (!TJsonParser(line).Parse(json) || json.Kind != TJson::jObject) {
            ADD_FAILURE() << "not a JSON object: " << line;
            continue;
        }
        TSeen item;
        for (const auto& [key, value] : json.Members) item.Fields[key] = value.Text;
        seen.push_back(std::move(item));
    }
    return seen;
}

const TSeen* FindSeen(const std::vector<TSeen>& Seen, const std::string& Role, const std::string& Name)
{
    for (const TSeen& s : Seen)
        if (s["role"] == Role && s["name"] == Name) return &s;
    return nullptr;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "needs an X server (xvfb-run)";
        ASSERT_TRUE(std::filesystem::exists("/usr/lib/python3/dist-packages/pyatspi"))
            << "pyatspi (scripts/install-deps installs python3-pyatspi)";
        const std::string addressFile = Dir + "/address";
        Session = std::make_unique<TProgramProcess>(
            std::vector<std::string>{"/usr/bin/dbus-run-session", "--", "/bin/sh", "-c",
                                     "echo \"$DBUS_SESSION_BUS_ADDRESS\" > " + addressFile + ".part && mv " +
                                         addressFile + ".part " + addressFile + " && exec sleep 600"});
        for (int i = 0; i < 100 && !std::filesystem::exists(addressFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(addressFile);
        std::getline(in, Address);
        ASSERT_FALSE(Address.empty()) << "dbus-run-session (scripts/install-deps installs dbus)";
        Setup.Environment["DBUS_SESSION_BUS_ADDRESS"] = Address;
        Setup.Environment["AT_SPI_BUS_ADDRESS"] = std::nullopt;
        Setup.Environment["NO_AT_BRIDGE"] = std::nullopt;
    }
    void TearDown() override
    {
        Program.reset();
        Session.reset();  // the session's bus and what it started go with its group
        std::filesystem::remove_all(Dir);
    }

    // What a desktop session does at login: asks the session bus for the accessibility bus,
    // which starts at-spi2-core's launcher.
    void StartAccessibilityBus()
    {
        const TProgramResult r = RunProgram({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                             "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                                            Setup);
        ASSERT_EQ(r.Status, 0) << "at-spi2-core's bus launcher (scripts/install-deps installs at-spi2-core): " << r.Err;
    }
    bool AccessibilityBusRuns()
    {
        const TProgramResult r =
            RunProgram({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                       Setup);
        return r.Out.find("boolean true") != std::string::npos;
    }
    void StartDemo() { Start({BuiltProgram("tools/demo/qx5-demo")}); }
    void Start(std::vector<std::string> Args) { Program = std::make_unique<TProgramProcess>(std::move(Args), Setup); }

    // Runs the client on the session; its lines, having checked that it ended well.
    std::vector<TSeen> Ask(const std::string& App, double Wait, std::vector<std::string> Command)
    {
        std::vector<std::string> args{"/usr/bin/python3", Client, App, std::to_string(Wait)};
        args.insert(args.end(), Command.begin(), Command.end());
        const TProgramResult r = RunProgram(args, Setup);
        LastStatus = r.Status;
        LastErr = r.Err;
        return ReadLines(r.Out);
    }

    std::string Dir = [] {
        char dir[] = "/tmp/qx5-a11y-XXXXXX";
        return std::string(::mkdtemp(dir));
    }();
    std::string Address;
    TProgramSetup Setup;
    std::unique_ptr<TProgramProcess> Session;
    std::unique_ptr<TProgramProcess> Program;
    int LastStatus = -1;
    std::string LastErr;
};

TEST_F(Accessibility, UpdaterWindowAndControlsAreFoundByRoleAndName)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> tree = Ask(T::FormCaption, 15, {"tree"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0]["role"], "application");
    EXPECT_EQ(tree[0]["name"], T::FormCaption);

    struct TExpected {
        const char* Role;
        const char* Name;
        std::vector<const char*> States;
        const char* Interface;
        const char* LabelledBy;
    };
    const TExpected expected[] = {
        {"frame", T::FormCaption, {"active", "showing", "visible"}, "Component", ""},
        {"push button", T::DownloadCaption, {"enabled", "sensitive", "focusable", "showing"}, "Action", ""},
        {"push button", T::ExitCaption, {"enabled", "focusable"}, "Action", ""},
        {"text", T::Label4Caption, {"multi line", "read only", "focused", "focusable"}, "Text", T::Label4Caption},
        {"progress bar", T::Label1Caption, {"enabled", "visible"}, "Value", T::Label1Caption},
        {"label", T::Label4Caption, {"visible"}, "Component", ""},
        {"label", T::Label1Caption, {"visible"}, "Component", ""},
        {"push button", "System menu", {"enabled", "showing"}, "Action", ""},
        {"push button", "Minimize", {"enabled", "showing"}, "Action", ""},
        {"push button", "Maximize", {"enabled", "showing"}, "Action", ""},
        {"push button", "Close", {"enabled", "showing"}, "Action", ""},
    };
    for (const TExpected& e : expected) {
        SCOPED_TRACE(std::string(e.Role) + " " + e.Name);
        const TSeen* seen = FindSeen(tree, e.Role, e.Name);
        ASSERT_NE(seen, nullptr);
        for (const char* state : e.States) EXPECT_TRUE(seen->Has("states", state)) << (*seen)["states"];
        EXPECT_TRUE(seen->Has("interfaces", e.Interface)) << (*seen)["interfaces"];
        EXPECT_EQ((*seen)["labelled_by"], e.LabelledBy);
    }
    EXPECT_EQ((*FindSeen(tree, "push button", T::DownloadCaption))["actions"], "press");
    // The memo holds the instructions the window starts with, as text with its lines.
    const std::string memo = (*FindSeen(tree, "text", T::Label4Caption))["text"];
    EXPECT_NE(memo.find('\n'), std::string::npos);
    EXPECT_EQ(memo.find('\r'), std::string::npos);
    EXPECT_EQ((*FindSeen(tree, "progress bar", T::Label1Caption))["value"], "0 0 100");
}

TEST_F(Accessibility, PressingTheUpdateButtonRunsTheUpdateAnnouncesEachLineAndTheBarAndTheResultBoxIsAnAlert)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> seen = Ask(T::FormCaption, 15, {"press", T::DownloadCaption, "20"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0]["pressed"], "true");

    std::string announced;
    int insertions = 0;
    for (const TSeen& s : seen) {
        if (s["event"] != "object:text-changed:insert") continue;
        EXPECT_EQ(s["role"], "text");
        EXPECT_EQ(s["name"], T::Label4Caption);
        announced += s["text"];
        ++insertions;
    }
    // Each line the run logs comes as it is written: the search, the port, the erase and the
    // transfer, at least.
    EXPECT_GE(insertions, 5);
    for (const char* line : {T::Searching, T::ComFound, T::EraseStart, T::TransferStart, T::TransferEnd})
        EXPECT_NE(announced.find(line), std::string::npos) << line << " in " << announced;

    // The bar follows the erase and the transfer, and a reader hears it move.
    int moves = 0;
    for (const TSeen& s : seen)
        moves += s["event"] == "object:property-change:accessible-value" && s["role"] == "progress bar" &&
                 s["name"] == T::Label1Caption;
    EXPECT_GE(moves, 2);

    bool created = false;
    for (const TSeen& s : seen) created |= s["event"] == "window:create" && s["role"] == "alert";
    EXPECT_TRUE(created);
    const TSeen* alert = nullptr;
    for (const TSeen& s : seen)
        if (s["open"] == "true") alert = &s;
    ASSERT_NE(alert, nullptr) << "no alert open after the run";
    EXPECT_EQ((*alert)["role"], "alert");
    EXPECT_NE((*alert)["description"].find("更新完成"), std::string::npos) << (*alert)["description"];
    EXPECT_TRUE(alert->Has("states", "modal"));
    EXPECT_NE(FindSeen(seen, "push button", "OK"), nullptr);
    // Pressed through its action, OK closes the box, and the box's object is gone with it.
    const TSeen* closed = nullptr;
    for (const TSeen& s : seen)
        if (s["closed_alert"] != "") closed = &s;
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ((*closed)["closed_alert"], "gone");
    EXPECT_TRUE(Program->GroupAlive());
}

// The memo read as a reader walks it: by line, with the caret and a selection put and read back in
// characters (the edit counts its CR LF line ends as two units, a reader as one character).
TEST_F(Accessibility, TheMemoIsReadByLineAndItsCaretAndSelectionAreCharacters)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> seen = Ask(T::FormCaption, 15, {"text", T::Label4Caption});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    ASSERT_EQ(seen.size(), 1u);
    const TSeen& text = seen[0];
    EXPECT_EQ(text["count"], text["length"]);
    const std::string first = text["first"];
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find('\n'), first.size() - 1) << "one line with its line end: " << first;
    EXPECT_EQ(text["caret_set"], "true");
    EXPECT_EQ(text["caret"], text["second_start"]);
    EXPECT_EQ(text["selection_set"], "true");
    const int second = std::stoi(text["second_start"]);
    EXPECT_EQ(text["selection"], std::to_string(second) + " " + std::to_string(second + 3));
    EXPECT_EQ(text["selected"], text["expected"]);
}

// The caption buttons are drawn in the frame, yet a reader presses them as buttons.
TEST_F(Accessibility, TheCaptionButtonsPressActionsMaximiseAndRestoreTheWindow)
{
    StartAccessibilityBus();
    StartDemo();
    const auto frameWidth = [](const std::vector<TSeen>& Tree) {
        const TSeen* frame = FindSeen(Tree, "frame", T::FormCaption);
        int x = 0, y = 0, width = -1;
        if (frame) std::istringstream((*frame)["extents"]) >> x >> y >> width;
        return width;
    };
    const int normal = frameWidth(Ask(T::FormCaption, 15, {"tree"}));
    ASSERT_GT(normal, 0);
    struct TStep {
        const char* Press;
        const char* Then;  // the button's name afterwards
        bool Wide;
    };
    const TStep steps[] = {{"Maximize", "Restore", true}, {"Restore", "Maximize", false}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Press);
        Ask(T::FormCaption, 5, {"press", step.Press, "1"});
        ASSERT_EQ(LastStatus, 0) << LastErr;
        const std::vector<TSeen> tree = Ask(T::FormCaption, 5, {"tree"});
        EXPECT_NE(FindSeen(tree, "push button", step.Then), nullptr);
        if (step.Wide) EXPECT_EQ(frameWidth(tree), 1280);
        else EXPECT_EQ(frameWidth(tree), normal);
    }
}

TEST_F(Accessibility, TabMovesTheFocusAndAFocusEventFollows)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> seen = Ask(T::FormCaption, 15, {"keys", "3", "qx5-demo", "Tab", "Tab"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    std::vector<std::string> focused;
    bool typed = false;
    for (const TSeen& s : seen) {
        typed |= s["keys"] != "";
        if (typed && s["event"] == "object:state-changed:focused" && s["detail"] == "1")
            focused.push_back(s["role"] + " " + s["name"]);
    }
    // The memo has the focus at start; Tab goes to the update button, then the exit button.
    const std::vector<std::string> expected{std::string("push button ") + T::DownloadCaption,
                                            std::string("push button ") + T::ExitCaption};
    EXPECT_EQ(focused, expected);
}

// The system menu is a menu of menu items: the one the keys move to has the focus, and a reader
// speaks it.
TEST_F(Accessibility, TheSystemMenusItemsTakeTheFocusAsTheKeysMoveThroughThem)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> seen =
        Ask(T::FormCaption, 15, {"keys", "3", "qx5-demo", "alt+space", "Down", "Down", "Down", "Escape"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    std::vector<std::string> focused;
    bool typed = false;
    for (const TSeen& s : seen) {
        typed |= s["keys"] != "";
        if (typed && s["event"] == "object:state-changed:focused" && s["detail"] == "1")
            focused.push_back(s["role"] + " " + s["name"]);
    }
    // Escape gives the focus back to the memo, which had it.
    const std::vector<std::string> expected{"menu item Restore", "menu item Minimize", "menu item Maximize",
                                            std::string("text ") + T::Label4Caption};
    EXPECT_EQ(focused, expected);
}

// A reader clicks an item of the open system menu as the pointer would: the menu closes and the
// window does what the item says; a disabled item does nothing and the menu stays.
TEST_F(Accessibility, AClickOnASystemMenuItemClosesTheMenuAndDoesWhatItSays)
{
    StartAccessibilityBus();
    struct TCase {
        const char* Item;
        const char* Pressed;
        const char* OpenMenus;
        bool Wide;
    };
    const TCase cases[] = {{"Maximize", "true", "0", true}, {"Restore", "false", "1", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        StartDemo();
        const std::vector<TSeen> seen = Ask(T::FormCaption, 15, {"menu", "qx5-demo", c.Item, "alt+space"});
        ASSERT_EQ(LastStatus, 0) << LastErr;
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[0]["role"], "menu item");
        EXPECT_EQ(seen[0]["actions"], "click");
        EXPECT_EQ(seen[1]["pressed"], c.Pressed);
        EXPECT_EQ(seen[2]["open_menus"], c.OpenMenus);
        const std::vector<TSeen> tree = Ask(T::FormCaption, 5, {"tree"});
        const TSeen* frame = FindSeen(tree, "frame", T::FormCaption);
        ASSERT_NE(frame, nullptr);
        int x = 0, y = 0, width = -1;
        std::istringstream((*frame)["extents"]) >> x >> y >> width;
        if (c.Wide) EXPECT_EQ(width, 1280);
        else EXPECT_LT(width, 1280);
        Program.reset();
    }
}

// An open menu is a selection whose selected item is the hot one: a reader that selects another
// item moves the highlight there, and the key that chooses the hot item then chooses it.
TEST_F(Accessibility, AnOpenMenusSelectedItemIsItsHotOneAndSelectingMovesIt)
{
    StartAccessibilityBus();
    StartDemo();
    const std::vector<TSeen> seen =
        Ask(T::FormCaption, 15, {"select", "qx5-demo", "Maximize", "Return", "alt+space", "Down"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    std::map<std::string, const TSeen*> by;
    int selectionEvents = 0;
    for (const TSeen& s : seen) {
        for (const auto& [key, value] : s.Fields) by.emplace(key, &s);
        selectionEvents += s["event"] == "object:selection-changed" && s["role"] == "menu";
    }
    for (const char* key : {"before", "select", "after", "open_menus"}) ASSERT_TRUE(by.contains(key)) << key;
    EXPECT_TRUE(by["before"]->Has("interfaces", "Selection"));
    EXPECT_EQ((*by["before"])["before"], "Restore");  // where Down moved the highlight
    EXPECT_EQ((*by["select"])["select"], "true");
    EXPECT_EQ((*by["after"])["after"], "Maximize");
    EXPECT_EQ((*by["after"])["is_selected"], "true");
    EXPECT_GE(selectionEvents, 1);
    EXPECT_EQ((*by["open_menus"])["open_menus"], "0");
    const std::vector<TSeen> tree = Ask(T::FormCaption, 5, {"tree"});
    const TSeen* frame = FindSeen(tree, "frame", T::FormCaption);
    ASSERT_NE(frame, nullptr);
    int x = 0, y = 0, width = -1;
    std::istringstream((*frame)["extents"]) >> x >> y >> width;
    EXPECT_EQ(width, 1280) << "Return chose the item the reader selected";
}

TEST_F(Accessibility, EveryControlOfTheThemeViewerHasARoleAndAName)
{
    StartAccessibilityBus();
    Start({BuiltProgram("tools/theme/qx5-theme"), "view"});
    const std::vector<TSeen> tree = Ask("qx5-theme view", 15, {"tree"});
    ASSERT_EQ(LastStatus, 0) << LastErr;
    ASSERT_GT(tree.size(), 15u);
    for (const TSeen& s : tree) {
        EXPECT_NE(s["role"], "") << s["name"];
        EXPECT_NE(s["role"], "panel") << s["name"];
        EXPECT_NE(s["name"], "") << s["role"];
    }
    struct TExpected {
        const char* Role;
        const char* Name;
        const char* Has;
    };
    const TExpected expected[] = {
        {"push button", "Themes...", "enabled"},
        {"push button", "Disabled", "focusable"},
        {"check box", "Checked", "checked"},
        {"radio button", "Radio one", "checked"},
        {"entry", "Sample text", "single line"},
        {"text", "Keys and notes", "multi line"},
        {"slider", "Hue", "horizontal"},
        {"progress bar", "Progress", "visible"},
        {"scroll bar", "Keys and notes", "vertical"},
    };
    for (const TExpected& e : expected) {
        SCOPED_TRACE(std::string(e.Role) + " " + e.Name);
        const TSeen* seen = FindSeen(tree, e.Role, e.Name);
        ASSERT_NE(seen, nullptr);
        if (std::string(e.Name) == "Disabled") EXPECT_FALSE(seen->Has("states", "enabled"));
        else EXPECT_TRUE(seen->Has("states", e.Has)) << (*seen)["states"];
    }
    EXPECT_EQ((*FindSeen(tree, "check box", "Unchecked"))["actions"], "toggle");
    EXPECT_EQ((*FindSeen(tree, "entry", "Sample text"))["text"], "Type here");
}

// Without an accessibility bus, or told not to, the program makes no object and starts no bus.
// A reader speaks each program in the language of its texts, whatever the desktop's language.
TEST_F(Accessibility, TheLocaleIsTheLanguageOfTheProgramsTexts)
{
    StartAccessibilityBus();
    struct TCase {
        std::vector<std::string> Program;
        const char* App;
        const char* DesktopLanguage;
        const char* Locale;
    };
    const TCase cases[] = {
        {{BuiltProgram("tools/demo/qx5-demo")}, T::FormCaption, "en_US.UTF-8", "zh_TW.UTF-8"},
        {{BuiltProgram("tools/theme/qx5-theme"), "view"}, "qx5-theme view", "zh_TW.UTF-8", "en_US.UTF-8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.App);
        Setup.Environment["LC_ALL"] = std::nullopt;
        Setup.Environment["LC_MESSAGES"] = std::nullopt;
        Setup.Environment["LANG"] = c.DesktopLanguage;
        Start(c.Program);
        const std::vector<TSeen> tree = Ask(c.App, 15, {"tree"});
        ASSERT_EQ(LastStatus, 0) << LastErr;
        ASSERT_FALSE(tree.empty());
        for (const TSeen& s : tree) EXPECT_EQ(s["locale"], c.Locale) << s["role"] << " " << s["name"];
        Program.reset();
    }
}

TEST_F(Accessibility, NothingIsServedWithoutAnAccessibilityBusOrWithNoAtBridge)
{
    struct TCase {
        const char* What;
        bool BusRuns;
        bool NoAtBridge;
    };
    const TCase cases[] = {
        {"no accessibility bus in the session", false, false},
        {"NO_AT_BRIDGE=1", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.BusRuns) StartAccessibilityBus();
        if (c.NoAtBridge) Setup.Environment["NO_AT_BRIDGE"] = "1";
        StartDemo();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ASSERT_TRUE(Program->GroupAlive());
        // The session's bus would start the launcher for anyone who asked for it.
        EXPECT_EQ(AccessibilityBusRuns(), c.BusRuns);
        if (c.BusRuns) {
            Setup.Environment["NO_AT_BRIDGE"] = std::nullopt;
            Ask(T::FormCaption, 2, {"tree"});
            EXPECT_EQ(LastStatus, 2) << "the application is on the desktop";
        }
        Program.reset();
    }
}

}  // namespace
