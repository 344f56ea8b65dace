// SPDX-License-Identifier: MIT
#pragma once
// An installed program run as a script runs it: its arguments, its environment with a few
// changes, standard output and error kept in files, a process group of its own (as a shell's
// job), and its exit status as a shell reports it (128 + the signal when a signal ended it).
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// A program built beside the test programs: "tools/flash/qx5-flash".
std::string BuiltProgram(const std::string& RelativePath);

struct TProgramResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

struct TProgramSetup {
    // Environment variables to set; nullopt removes one.
    std::map<std::string, std::optional<std::string>> Environment;
    // Runs it as this user and group (needs root); -1 keeps the test's own.
    int Uid = -1;
    int Gid = -1;
};

class TProgramProcess {
public:
    // Args[0] is the program's path.
    explicit TProgramProcess(std::vector<std::string> Args, const TProgramSetup& Setup = {});
    ~TProgramProcess();  // kills what is left of the group
    TProgramProcess(const TProgramProcess&) = delete;
    TProgramProcess& operator=(const TProgramProcess&) = delete;

    pid_t Pid() const { return ProgramPid; }
    pid_t Group() const { return GroupId; }
    // Sends Signal to the program alone, not to its group.
    void Signal(int Signal) const;
    // Sends Signal to every process of the group, as a terminal's Ctrl-C does.
    void SignalGroup(int Signal) const;
    // Waits for the program's end.
    TProgramResult Wait();
    // Whether any process of the program's group is still there.
    bool GroupAlive() const;
    // Waits up to LimitMs for every process of the group to end.
    bool WaitGroupGone(int LimitMs) const;

private:
    std::string OutPath, ErrPath, Dir;
    pid_t ProgramPid = -1;
    pid_t GroupId = -1;
};

// Runs Args to its end.
TProgramResult RunProgram(const std::vector<std::string>& Args, const TProgramSetup& Setup = {});
