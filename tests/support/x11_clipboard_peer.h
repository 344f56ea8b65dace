// SPDX-License-Identifier: MIT
#pragma once
// Another program on the desktop handling text: xclip run as a child while our backend keeps
// answering the server (xclip waits on our answers, and we on its).
#include "platform/backend.h"
#include "platform/window.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct TPeerResult {
    bool Ok = false;  // exited with status 0
    std::string Output;
};

// Runs xclip with Args, writing Input to it, reading what it prints, serving our backend's
// events meanwhile; a child that runs on past LimitMs is killed.
inline TPeerResult RunXclip(const std::vector<std::string>& Args, const std::string& Input = {},
                            uint64_t LimitMs = 10000)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv{const_cast<char*>("xclip")};
        for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp("xclip", argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    TPeerResult result;
    size_t written = 0;
    if (Input.empty()) close(in[1]);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    bool exited = false, eof = false;
    while (!(exited && eof)) {
        if (written < Input.size()) {
            const ssize_t n = write(in[1], Input.data() + written, Input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (written == Input.size()) close(in[1]);
        }
        char buffer[65536];
        while (!eof) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0) result.Output.append(buffer, static_cast<size_t>(n));
            else {
                eof = n == 0;
                break;
            }
        }
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
        // xclip -i leaves a child behind that serves the selection and keeps our pipe open.
        if (exited && !Input.empty()) eof = true;
        if (exited && eof) break;
        GetBackend().WaitForEvents(5);
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(LimitMs)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
    }
    if (written < Input.size()) close(in[1]);
    close(out[0]);
    result.Ok = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// Puts Text on the selection with xclip, as another program would, and waits until xclip's
// helper (which takes the selection after xclip itself has ended) serves it.
inline bool OfferWithXclip(const std::string& Selection, const std::string& Text, const std::string& Target = {})
{
    std::vector<std::string> args{"-i", "-selection", Selection};
    if (!Target.empty()) args.insert(args.end(), {"-t", Target});
    if (!RunXclip(args, Text).Ok) return false;
    std::vector<std::string> read{"-o", "-selection", Selection};
    if (!Target.empty()) read.insert(read.end(), {"-t", Target});
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (RunXclip(read).Output == Text) return true;
        GetBackend().WaitForEvents(20);
    }
    return false;
}
