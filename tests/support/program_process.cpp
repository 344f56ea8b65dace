// SPDX-License-Identifier: MIT
#include "tests/support/program_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// Returns the file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops every inherited entry whose name Setup mentions, then appends only the names with a value,
// so nullopt removes a variable and a value replaces it.
std::vector<std::string> ChangedEnvironment(const TProgramSetup& Setup)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!Setup.Environment.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : Setup.Environment)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

}  // namespace

// Resolved against the directory of the running test binary, read from /proc/self/exe.
std::string BuiltProgram(const std::string& RelativePath)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / RelativePath).string();
}

TProgramProcess::TProgramProcess(std::vector<std::string> Args, const TProgramSetup& Setup)
{
    // mkdtemp rewrites the Xs in place, so the template must be a writable array.
    char dir[] = "/tmp/qx5-program-XXXXXX";
    if (!::mkdtemp(dir)) {
        ADD_FAILURE() << "no directory for the program's output";
        return;
    }
    Dir = dir;
    OutPath = Dir + "/out";
    ErrPath = Dir + "/err";
    std::vector<std::string> env = ChangedEnvironment(Setup);
    std::vector<char*> argv, envp;
    // argv and envp point into Args and env, which the child's copy of this frame still holds at
    // execve.
    for (auto& arg : Args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // O_CLOEXEC keeps these out of the program; the child's dup2 copies onto 1 and 2 do not carry
    // the flag.
    const int out = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Everything the child needs is built before fork, since the child may only make
    // async-signal-safe calls.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child of a test program: only async-signal-safe calls until exec.
        ::setpgid(0, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Clears the signal mask and dispositions inherited from the test so the program sees
        // signals as a shell would start it.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) ::signal(s, SIG_DFL);
        // Supplementary groups and the group go before the user id, since after setuid a non-root
        // process can no longer change them; failure exits with 126.
        if (Setup.Gid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(Setup.Gid)) != 0))
            ::_exit(126);
        if (Setup.Uid >= 0 && ::setuid(static_cast<uid_t>(Setup.Uid)) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    if (pid > 0) ::setpgid(pid, pid);  // either side may come first
    // The child made itself leader, so the group id is its pid; if fork failed both stay negative
    // and Signal, SignalGroup and the destructor do nothing.
    ProgramPid = GroupId = pid;
    EXPECT_GT(pid, 0) << Args[0];
}

TProgramProcess::~TProgramProcess()
{
    // Kills the whole group first, then reaps the program unless Wait already did and set
    // ProgramPid to -1.
    if (GroupId > 0) ::kill(-GroupId, SIGKILL);
    if (ProgramPid > 0) ::waitpid(ProgramPid, nullptr, 0);
    if (!Dir.empty()) std::filesystem::remove_all(Dir);
}

void TProgramProcess::Signal(int Signal) const
{
    if (ProgramPid > 0) ::kill(ProgramPid, Signal);
}

void TProgramProcess::SignalGroup(int Signal) const
{
    if (GroupId > 0) ::kill(-GroupId, Signal);
}

TProgramResult TProgramProcess::Wait()
{
    TProgramResult result;
    int status = 0;
    if (ProgramPid > 0 && ::waitpid(ProgramPid, &status, 0) == ProgramPid)
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // GroupId is kept so the destructor still kills children the program left behind.
    ProgramPid = -1;
    result.Out = ReadAll(OutPath);
    result.Err = ReadAll(ErrPath);
    return result;
}

bool TProgramProcess::GroupAlive() const
{
    if (GroupId <= 0) return false;
    // From /proc rather than kill(-group, 0): a process that ended but was not yet reaped (by
    // whoever inherited it) still counts for kill, and it holds nothing any more.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // The command name in parentheses may contain spaces or ')', so the fields after the last
        // ')' are read: state, parent, process group.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0, group = 0;
        fields >> state >> parent >> group;
        if (group == GroupId && state != 'Z' && state != 'X') return true;
    }
    return false;
}

bool TProgramProcess::WaitGroupGone(int LimitMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
    while (GroupAlive()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The temporary dies after Wait, killing what is left of its group and removing the output
// directory.
TProgramResult RunProgram(const std::vector<std::string>& Args, const TProgramSetup& Setup)
{
    return TProgramProcess(Args, Setup).Wait();
}
