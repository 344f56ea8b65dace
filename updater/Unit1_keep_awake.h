// SPDX-License-Identifier: MIT
#pragma once
// Keeps the machine awake from the erase to the end of the write: a flash takes minutes at the
// cable's pace, and a laptop that suspends in the middle leaves the handset half written. The
// login manager's inhibitor is held for the object's life and let go when it is destroyed (or
// the process ends). Without a login manager the run goes on, and that is said once a process.
#include <functional>
#include <memory>
#include <string>

class TSleepInhibitor;

class TKeepAwake {
public:
    // Say tells the user (standard error, through the run's advice) when no inhibitor is held.
    explicit TKeepAwake(const std::function<void(const std::string&)>& Say);
    ~TKeepAwake();
    TKeepAwake(const TKeepAwake&) = delete;
    TKeepAwake& operator=(const TKeepAwake&) = delete;

    bool Held() const { return static_cast<bool>(FInhibitor); }

    // What the login manager is told.
    static constexpr const char* Why = "Updating the handset's firmware";

private:
    std::unique_ptr<TSleepInhibitor> FInhibitor;
};
