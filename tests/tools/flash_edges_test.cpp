// SPDX-License-Identifier: MIT
// qx5-flash at its edges, run as a script runs it: ports that can never work, a device this
// account may not open, a cable pulled and a handset that froze naming their cause, and the
// signals that end the program leaving no process behind.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serial_port.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_dir.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"

namespace {

using TClock = std::chrono::steady_clock;
using TLines = std::vector<std::string>;

TLines OutputLines(const std::string& Text)
{
    TLines lines;
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

size_t Occurrences(const std::string& Text, const std::string& Part)
{
    size_t n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
    return n;
}

// The "done" line of --json output for Port: its cause and reason (the JSON is checked strictly
// by the program tests; here the two members are picked out).
struct TDone {
    std::string Cause, Reason;
};
TDone DoneOf(const std::string& Out, const std::string& Port)
{
    static const std::regex done(
        R"re(^\{"port":"([^"]*)","event":"done","ok":false,"cause":"([^"]*)","reason":"((?:[^"\\]|\\.)*)"\}$)re");
    for (const auto& line : OutputLines(Out)) {
        std::smatch match;
        if (std::regex_match(line, match, done) && match[1] == Port) return {match[2], match[3]};
    }
    return {"(no failed result)", Out};
}

class FlashEdgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImagePath =
            Dir.Write("QX5-NOVU-TW-Z103-1-V4_12_0.bin", ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 21));
    }
    THandsetSim& Handset(const std::function<void(THandsetSimConfig&)>& Play = {})
    {
        THandsetSimConfig config;
        if (Play) Play(config);
        Sims.push_back(std::make_unique<THandsetSim>(config));
        std::string error;
        EXPECT_TRUE(Sims.back()->Start(&error)) << error;
        return *Sims.back();
    }
    std::vector<std::string> Flash(std::vector<std::string> Args) const
    {
        Args.insert(Args.begin(), {BuiltProgram("tools/flash/qx5-flash"), "--image", ImagePath});
        return Args;
    }

    TTempDir Dir;
    std::string ImagePath;
    std::vector<std::unique_ptr<THandsetSim>> Sims;
};

}  // namespace

// A path that can never be a serial line fails its port at once, whatever --wait says; a path
// that is not there yet is waited for (USB devices appear when plugged in), said once.
TEST_F(FlashEdgesTest, PortsThatCanNeverWorkFailAtOnceAMissingOneIsWaitedFor)
{
    const std::string missing = "/dev/qx5-no-such-ttyUSB9";
    struct Case {
        std::string Port;
        std::string Wait;
        const char* Cause;
        std::string Reason;
        std::string Err;  // what standard error must hold
        double AtMostSeconds;
    };
    const Case cases[] = {
        {"/dev/null", "30", "not-serial", "/dev/null is not a serial device", "/dev/null): not a serial device", 5},
        {ImagePath, "30", "not-serial", ImagePath + " is not a serial device", "): not a serial device", 5},
        {Dir.Path(), "30", "not-serial", Dir.Path() + " is not a serial device", "): not a serial device", 5},
        {missing, "1", "never-appeared", missing + " did not appear within 1 s",
         "waiting for " + missing + " to appear", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Port);
        const auto start = TClock::now();
        const auto run = RunProgram(Flash({"--port", c.Port, "--wait", c.Wait, "--json"}));
        const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
        const TDone done = DoneOf(run.Out, c.Port);
        EXPECT_EQ(done.Cause, c.Cause);
        EXPECT_EQ(done.Reason, c.Reason);
        EXPECT_EQ(Occurrences(run.Err, c.Err), 1u) << "said once: " << run.Err;
        EXPECT_LT(seconds, c.AtMostSeconds);
    }
}

// A device this account may not open: the result names the permission, and the advice fits the
// device's mode (joining the group helps only when the group may open it).
TEST_F(FlashEdgesTest, ADeviceThisAccountMayNotOpenIsNamedInTheResult)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run qx5-flash as another user";
    ASSERT_EQ(::chmod(Dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(ImagePath.c_str(), 0644), 0);
    struct Case {
        mode_t Mode;
        bool JoinGroup;
    };
    for (const Case c : {Case{0600, false}, Case{0660, true}}) {
        SCOPED_TRACE(c.Mode);
        THandsetSim& sim = Handset();
        ASSERT_EQ(::chown(sim.DevicePath().c_str(), 0, 20), 0);  // root's, group dialout
        ASSERT_EQ(::chmod(sim.DevicePath().c_str(), c.Mode), 0);
        const auto run = RunProgram(Flash({"--port", sim.DevicePath(), "--wait", "1", "--json"}),
                                    {.Uid = 65534, .Gid = 65534});  // nobody, in no group
        EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
        const TDone done = DoneOf(run.Out, sim.DevicePath());
        EXPECT_EQ(done.Cause, "permission");
        EXPECT_EQ(done.Reason, "permission denied: this account may not open " + sim.DevicePath() +
                                   " (no handset answered within 1 s)");
        EXPECT_EQ(Occurrences(run.Err, "permission denied"), 1u) << run.Err;
        EXPECT_EQ(run.Err.find("usermod -aG dialout") != std::string::npos, c.JoinGroup) << run.Err;
        EXPECT_EQ(run.Err.find("joining a group would not help") != std::string::npos, !c.JoinGroup) << run.Err;
        EXPECT_EQ(sim.Received().BytesFromHost, 0u);
    }
}

// A pulled cable and a frozen handset each end their own port with their own cause, in the step
// lines, in the JSON and on standard error; the third handset is updated all the same.
TEST_F(FlashEdgesTest, APulledCableAndAFrozenHandsetNameTheirCause)
{
    THandsetSim& pulled = Handset([](auto& c) { c.Faults.HangUpInBlock = 3; });
    THandsetSim& frozen = Handset([](auto& c) {
        c.Faults.Phase = THandsetPhase::hpReadEcho;
        c.Faults.PhaseFault = THandsetPhaseFault::hfSilence;
    });
    THandsetSim& good = Handset();
    const std::vector<std::string> ports = {"--port", pulled.DevicePath(), "--port", frozen.DevicePath(),
                                            "--port", good.DevicePath()};
    struct Expect {
        const THandsetSim* Sim;
        int Com;
        const char* Cause;
        std::string Reason;
    };
    const Expect expected[] = {
        {&pulled, 100, "device-gone", "the device went away during the transfer"},
        {&frozen, 101, "no-reply", "no reply to the 0x52 handshake within 3000 ms"},
    };

    auto json = ports;
    json.push_back("--json");
    const auto run = RunProgram(Flash(json));
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Reason);
        const TDone done = DoneOf(run.Out, e.Sim->DevicePath());
        EXPECT_EQ(done.Cause, e.Cause);
        EXPECT_EQ(done.Reason, e.Reason);
        const std::string said =
            "qx5-flash: COM" + std::to_string(e.Com) + " (" + e.Sim->DevicePath() + "): " + e.Reason + ".\n";
        EXPECT_EQ(Occurrences(run.Err, said), 1u) << run.Err;
    }
    EXPECT_NE(run.Out.find(R"({"port":")" + good.DevicePath() + R"(","event":"done","ok":true})"), std::string::npos);

    // The same causes in the plain step lines, on fresh handsets.
    for (auto& sim : Sims) sim->Stop();
    Sims.clear();
    THandsetSim& pulled2 = Handset([](auto& c) { c.Faults.HangUpInBlock = 3; });
    const auto plain = RunProgram(Flash({"--port", pulled2.DevicePath()}));
    EXPECT_EQ(plain.Status, 1);
    // After the erase began, the line also says that the handset can be updated again.
    EXPECT_NE(plain.Out.find("qx5-flash: " + pulled2.DevicePath() +
                             " (COM100): failed: the device went away during the transfer; the boot ROM is "
                             "untouched"),
              std::string::npos)
        << plain.Out;
}

// Each signal that ends the program ends every port's run the same way: a SIGHUP or SIGTERM to
// the program alone is passed on, and a program killed outright takes its runs with it. No
// process is left and every port is free again.
TEST_F(FlashEdgesTest, EverySignalThatEndsTheProgramEndsItsRuns)
{
    struct Case {
        int Signal;
        int Status;
    };
    for (const Case c : {Case{SIGHUP, 130}, Case{SIGTERM, 130}, Case{SIGKILL, 128 + SIGKILL}}) {
        SCOPED_TRACE(strsignal(c.Signal));
        // Silent handsets keep their runs searching for the whole --wait, and so does a device
        // that is not there (its run has nothing more to say, so only the signal can end it).
        THandsetSim& a = Handset([](auto& c) { c.Faults.Silent = true; });
        THandsetSim& b = Handset([](auto& c) { c.Faults.Silent = true; });
        TProgramProcess flash(Flash(
            {"--port", a.DevicePath(), "--port", b.DevicePath(), "--port", "/dev/qx5-not-plugged-in", "--wait", "60"}));
        for (THandsetSim* sim : {&a, &b})
            ASSERT_TRUE(sim->WaitUntil([](const THandsetReceived& r) { return r.BytesFromHost > 0; }, 10000));
        flash.Signal(c.Signal);
        const auto start = TClock::now();
        const auto run = flash.Wait();
        EXPECT_EQ(run.Status, c.Status) << run.Out << run.Err;
        EXPECT_TRUE(flash.WaitGroupGone(5000)) << "a port's process outlived the program";
        EXPECT_LT(std::chrono::duration<double>(TClock::now() - start).count(), 8.0);
        for (THandsetSim* sim : {&a, &b}) {
            TSerialPort port;
            EXPECT_TRUE(port.Open(sim->DevicePath())) << sim->DevicePath() << " is free again";
        }
        for (auto& sim : Sims) sim->Stop();
        Sims.clear();
    }
}

namespace {

// A tmux server of the test's own with one window of a fixed size running a command; its screen
// and scroll-back read as a person scrolling back would see them.
class TTmux {
public:
    TTmux(int Columns, int Rows, const std::string& Command)
        : Socket("qx5-test-" + std::to_string(::getpid()) + "-" + std::to_string(++Made))
    {
        // The options first: a history limit set after the pane exists does not apply to it.
        Run("-f /dev/null start-server \\; set-option -g history-limit 100000 \\; set-option -g remain-on-exit on "
            "\\; new-session -d -x " +
            std::to_string(Columns) + " -y " + std::to_string(Rows) + " -s run " + Quoted(Command));
    }
    ~TTmux() { Run("kill-server"); }
    bool Dead() { return Ask("#{pane_dead}") == "1"; }
    std::string Screen() { return Output("capture-pane -p -t run"); }
    std::string Everything() { return Output("capture-pane -p -S - -E - -t run"); }
    // Everything once tmux has read what the program wrote before it ended: the pane is marked
    // dead when the program exits, which on a loaded machine can come before its last lines are
    // read from the terminal, and one quiet moment is no proof that none are left (a CI run
    // under load lost the last ports' results so): the text must stay the same for a second.
    std::string EverythingAtTheEnd()
    {
        std::string seen = Everything();
        for (int i = 0, quiet = 0; i < 50 && quiet < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::string now = Everything();
            quiet = now == seen ? quiet + 1 : 0;
            seen = std::move(now);
        }
        return seen;
    }

    static bool Present() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

private:
    static std::string Quoted(const std::string& Text) { return "'" + Text + "'"; }
    int Run(const std::string& Args)
    {
        return std::system(("tmux -L " + Socket + " " + Args + " >/dev/null 2>&1").c_str());
    }
    std::string Output(const std::string& Args)
    {
        std::string text;
        if (FILE* pipe = ::popen(("tmux -L " + Socket + " " + Args + " 2>/dev/null").c_str(), "r")) {
            char chunk[4096];
            size_t got;
            while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, got);
            ::pclose(pipe);
        }
        return text;
    }
    std::string Ask(const std::string& Format)
    {
        std::string answer = Output("display-message -p -t run " + Quoted(Format));
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }

    std::string Socket;
    static inline int Made = 0;
};

}  // namespace

// Forty ports in a ten-row terminal: the live lines that fit, a line counting the rest, and a
// scroll-back that holds the texts once each rather than hundreds of copies of the live lines.
TEST_F(FlashEdgesTest, FortyPortsInATenRowTerminalDoNotFillTheScrollBack)
{
    if (!TTmux::Present()) GTEST_SKIP() << "tmux is not installed (scripts/install-deps installs it)";
    std::vector<std::string> args = Flash({"--wait", "4"});
    for (int i = 0; i < 40; ++i) {
        // A few handsets that are updated, the others silent until the wait ends.
        THandsetSim& sim = Handset([i](auto& c) { c.Faults.Silent = i % 10 != 0; });
        args.push_back("--port");
        args.push_back(sim.DevicePath());
    }
    std::string command;
    for (const auto& arg : args) command += arg + " ";
    TTmux tmux(100, 10, command);

    // While the runs go on, the screen shows eight live lines and the count of the others.
    std::string during, withCount;
    const auto end = TClock::now() + std::chrono::seconds(60);
    while (!tmux.Dead() && TClock::now() < end) {
        during = tmux.Screen();
        if (during.find(" more: ") != std::string::npos) withCount = during;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(tmux.Dead()) << "qx5-flash did not end:\n" << tmux.Screen();
    static const std::regex more("^32 more: [0-9]+ [a-z ]+(, [0-9]+ [a-z ]+)*$");
    bool countLine = false;
    for (const auto& line : OutputLines(withCount)) countLine |= std::regex_match(line, more);
    EXPECT_TRUE(countLine) << "the last screen with a count:\n" << withCount << "\nthe last screen:\n" << during;

    // Each port's live line reached the scroll-back at most twice: when the texts above pushed it
    // there once, and with the results at the end.
    const std::string all = tmux.EverythingAtTheEnd();
    for (size_t i = 0; i < Sims.size(); i += 7) {
        const std::string device = Sims[i]->DevicePath();
        size_t lines = 0;
        for (const auto& line : OutputLines(all)) lines += line.rfind(device + " ", 0) == 0;
        EXPECT_GE(lines, 1u) << device << " has its result";
        EXPECT_LE(lines, 3u) << device << "'s live line was copied into the scroll-back:\n" << all;
    }
}
