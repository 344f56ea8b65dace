// SPDX-License-Identifier: MIT
// What the port search says on standard error about ports it cannot use, through the port map
// and pseudo-terminals, once per port however many passes the search makes.
#include "updater/CComport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/serial_port_map.h"
#include "platform/serial_port_survey.h"
#include "tests/support/port_map_scope.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Ends the search after a number of passes, like the exit button.
class PassesUi : public TRecordingUi {
public:
    // Passes is the ProcessMessages call count at which the search is ended, standing in for the
    // exit button being pressed on that turn.
    explicit PassesUi(int Passes) : Passes(Passes) {}
    void ProcessMessages() override
    {
        TRecordingUi::ProcessMessages();
        // The base call runs first, so the check sees the count the base recorded. Once the count
        // reaches Passes, ExitProcess ends the search, and SearchAndListen expects FindComPort to
        // throw TUpdaterExit as a result.
        if (ProcessMessagesCalls >= Passes) ExitProcess(0);
    }
    int Passes;
};

// Runs the search for a few passes and answers what it said.
std::vector<std::string> SearchAndListen(int Passes = 6)
{
    PassesUi ui(Passes);
    CComport comport;
    std::vector<std::string> said;
    // Every diagnostic line is collected in order. The tests compare the whole list, so a message
    // repeated on a later pass shows up as an extra element.
    comport.Diagnostics.Sink = [&](const std::string& Text) { said.push_back(Text); };
    comport.SetUi(&ui);
    // Short pauses keep the passes quick; the echo wait stays long enough for an open port to be
    // tried.
    comport.Timings.SearchPauseMs = 1;
    comport.Timings.SettleMs = 1;
    comport.Timings.EchoMs = 20;
    uint16_t port = 0;
    // FindComPort does not return normally here: it only ends through PassesUi's exit, which must
    // surface as TUpdaterExit.
    EXPECT_THROW(comport.FindComPort(port), TUpdaterExit);
    EXPECT_TRUE(ui.Memo.empty() && ui.Boxes.empty()) << "the advice stays out of the window";
    return said;
}

// Another process that holds Path open and locked, as a terminal program would; it sleeps
// until killed. The lock is taken before the constructor returns.
class Holder {
public:
    explicit Holder(const std::string& Path)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        Pid = ::fork();
        if (Pid == 0) {
            // O_NOCTTY stops the pty from becoming the child's controlling terminal. The
            // descriptor has no close-on-exec flag, so it and its flock lock carry over into the
            // sleep that exec starts.
            const int fd = ::open(Path.c_str(), O_RDWR | O_NOCTTY);
            // LOCK_NB makes a lock that is already taken fail at once instead of blocking. ok is 1
            // only if both the open and the flock succeeded.
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            [[maybe_unused]] auto n = ::write(ready[1], &ok, 1);
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        char ok = 0;
        // This blocks until the child has reported, so the constructor cannot return before the
        // lock attempt is over.
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 1) << "the holder could not lock " << Path;
        ::close(ready[0]);
        // The program's name shows once exec has happened.
        for (int i = 0; i < 200 && Comm() != "sleep"; ++i) ::usleep(5000);
    }
    // Killing and reaping the child drops its descriptor and lock, so the next test starts with
    // the device free.
    ~Holder()
    {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
    }
    // Reads the kernel's short process name from /proc; it is empty while the file cannot be read.
    std::string Comm() const
    {
        std::ifstream in("/proc/" + std::to_string(Pid) + "/comm");
        std::string name;
        std::getline(in, name);
        return name;
    }
    pid_t Pid = -1;
};

}  // namespace

TEST(PortDiagnostics, HeldDeviceNamesTheProgramAndItsPidOnce)
{
    TPtyPair held;
    Holder holder(held.DevicePath());
    // For as long as map lives, the port map gives COM34 as the only port, pointing at the held
    // pty.
    TPortMapScope map(std::vector<TSerialPortEntry>{{"COM34", held.DevicePath()}});
    const auto said = SearchAndListen();
    // Six passes, yet exactly one line is expected, naming the port, its path, the holding program
    // and its pid.
    EXPECT_THAT(said, ElementsAre(AllOf(HasSubstr("COM34 (" + held.DevicePath() + ") is held by another program"),
                                        HasSubstr("sleep (pid " + std::to_string(holder.Pid) + ")"))));
}

TEST(PortDiagnostics, PermissionDeniedIsSaidOnce)
{
    // For a root user, clearing the mode does not stop the open, so there would be no denial to
    // report.
    if (::geteuid() == 0) GTEST_SKIP() << "root opens any device whatever its mode, so permission cannot be taken away";
    TPtyPair locked;
    // Mode 0 clears every permission bit, which the message must report as mode 0000.
    ASSERT_EQ(::chmod(locked.DevicePath().c_str(), 0), 0);
    TPortMapScope map(std::vector<TSerialPortEntry>{{"COM33", locked.DevicePath()}});
    const auto said = SearchAndListen();
    EXPECT_THAT(said, ElementsAre(AllOf(HasSubstr("COM33 (" + locked.DevicePath() + "): permission denied"),
                                        HasSubstr("mode 0000"), HasSubstr("log in again"))));
}

// The advice fits the device's mode: joining the group helps only when the group may open it.
TEST(PortDiagnostics, PermissionAdviceFollowsTheDevicesMode)
{
    struct Case {
        unsigned Mode;
        bool JoinGroup;
    };
    // Only 0660 gives the group both read and write. 0600 gives the group nothing, 0620 gives it
    // write only and 0640 gives it read only, so joining the group is advised in the first case
    // alone.
    for (const Case c : {Case{0660, true}, Case{0600, false}, Case{0620, false}, Case{0640, false}}) {
        SCOPED_TRACE(c.Mode);
        TPtyPair device;
        ASSERT_EQ(::chmod(device.DevicePath().c_str(), c.Mode), 0);
        TPortDiagnostics diagnostics;
        std::vector<std::string> said;
        diagnostics.Sink = [&said](const std::string& Text) { said.push_back(Text); };
        diagnostics.OpenFailed(33, device.DevicePath(), EACCES);
        // A second identical failure adds no line; the size check below counts exactly one.
        diagnostics.OpenFailed(33, device.DevicePath(), EACCES);
        ASSERT_EQ(said.size(), 1u);
        // The usermod advice has to name the group that actually owns the device.
        const std::string group = DeviceGroupName(device.DevicePath());
        EXPECT_EQ(said[0].find("sudo usermod -aG " + group) != std::string::npos, c.JoinGroup) << said[0];
        EXPECT_EQ(said[0].find("joining a group would not help") != std::string::npos, !c.JoinGroup) << said[0];
    }
}

TEST(PortDiagnostics, NoSerialDeviceListsWhatTheKernelShowsOnce)
{
    TTempDir sys;
    // These directories form a fake sysfs tree of terminal names with no USB adapter among them.
    for (const char* name : {"tty", "tty0", "tty1", "tty2", "tty7", "ttyS0", "ttyS1", "console", "ptmx"})
        std::filesystem::create_directories(sys.File(name));
    TPortMapScope map(std::make_unique<TSysfsSerialPortMap>(sys.Path(), "/dev"));
    const auto said = SearchAndListen();
    EXPECT_THAT(said,
                ElementsAre(AllOf(HasSubstr("no USB serial adapter is attached"),
                                  HasSubstr(sys.Path() + " shows console, ptmx, tty, tty0-tty2, tty7, ttyS0-ttyS1"))));
}

TEST(PortDiagnostics, SilentPortsAndVanishedDevicesSayNothing)
{
    TPtyPair silent;  // open in this process only: no other program holds it
    TPortMapScope map(
        std::vector<TSerialPortEntry>{{"COM40", silent.DevicePath()}, {"COM41", "/dev/qx5-no-such-port"}});
    // A port that opens but never answers, and a path that does not exist, must both produce no
    // line over three passes.
    EXPECT_TRUE(SearchAndListen(3).empty());
}

TEST(PortDiagnostics, KnownHoldersGetTheirAdvice)
{
    struct Case {
        const char* Program;
        const char* Advice;
    };
    const Case cases[] = {
        {"ModemManager", "systemctl stop ModemManager"},
        {"brltty", "apt remove brltty"},
        {"minicom", ""},
    };
    for (const auto& c : cases) {
        const std::string advice = KnownHolderAdvice(c.Program);
        // An empty Advice marks a program for which no advice is expected.
        if (*c.Advice) EXPECT_THAT(advice, HasSubstr(c.Advice)) << c.Program;
        else EXPECT_EQ(advice, "") << c.Program;
    }
}

TEST(PortDiagnostics, HoldersAreFoundByDeviceNotByName)
{
    TPtyPair a, b;
    Holder holder(a.DevicePath());
    const auto holders = FindDeviceHolders(a.DevicePath());
    // The test process has both ptys open itself but is excluded, so only the sleeping child
    // counts.
    ASSERT_EQ(holders.size(), 1u) << "this process holds both lines too, and is not counted";
    EXPECT_EQ(holders[0].Pid, holder.Pid);
    EXPECT_EQ(holders[0].Program, "sleep");
    // An unheld device and a path that does not exist both give no holders.
    EXPECT_TRUE(FindDeviceHolders(b.DevicePath()).empty());
    EXPECT_TRUE(FindDeviceHolders("/dev/qx5-no-such-port").empty());
}
