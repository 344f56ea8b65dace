// SPDX-License-Identifier: MIT
#pragma once
// The login manager's inhibitor that keeps the machine from suspending or idling while it is
// held: a laptop left alone during a write of several minutes would otherwise sleep in the
// middle of it. The login manager hands out a descriptor; the inhibitor lasts until that
// descriptor is closed, by the destructor or by the process's end, however it ends.
#include <memory>
#include <string>

class TSleepInhibitor {
public:
    ~TSleepInhibitor();
    TSleepInhibitor(const TSleepInhibitor&) = delete;
    TSleepInhibitor& operator=(const TSleepInhibitor&) = delete;

    // Asks the login manager on the system bus for a blocking "sleep:idle" inhibitor in the
    // name of Who, giving Why. Null with Error saying why when no login manager grants one.
    static std::unique_ptr<TSleepInhibitor> Take(const std::string& Who, const std::string& Why, std::string& Error);

private:
    explicit TSleepInhibitor(int Fd) : FFd(Fd) {}

    int FFd;
};
