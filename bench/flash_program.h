// SPDX-License-Identifier: MIT
#pragma once
// qx5-flash as the benchmarks of whole runs start it: the program built beside the benchmark,
// its standard output (and, when asked, its errors) sent to /dev/null so that the terminal's
// speed never enters a figure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

inline std::string FlashProgram()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/flash/qx5-flash").string();
}

// The started program's process, or -1 when it could not be started.
inline pid_t SpawnFlash(std::vector<std::string> Args, bool QuietErrors)
{
    Args.insert(Args.begin(), FlashProgram());
    std::vector<char*> argv;
    for (auto& arg : Args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (QuietErrors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit status of a started run, -1 when it did not exit by itself.
inline int ReapFlash(pid_t Pid)
{
    if (Pid < 0) return -1;
    int status = 0;
    ::waitpid(Pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
