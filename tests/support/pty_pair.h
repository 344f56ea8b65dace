// SPDX-License-Identifier: MIT
#pragma once
// A pseudo-terminal for serial tests: the test plays the far end on the master side and the code
// under test opens the device path of the slave side like any serial port.
#include <cstdint>
#include <string>
#include <vector>

class TPtyPair {
public:
    TPtyPair();  // fails the current test when no pseudo-terminal can be had
    ~TPtyPair();
    TPtyPair(const TPtyPair&) = delete;
    TPtyPair& operator=(const TPtyPair&) = delete;

    const std::string& DevicePath() const { return SlavePath; }
    int MasterFd() const { return Master; }

    void Send(const std::vector<uint8_t>& Bytes);
    // What the device side wrote, waiting up to LimitMs for Count bytes.
    std::vector<uint8_t> Receive(size_t Count, int LimitMs = 1000);
    // Everything that arrives within LimitMs.
    std::vector<uint8_t> Drain(int LimitMs = 50);
    // The far end goes away: the device side sees a hang-up.
    void HangUp();

private:
    int Master = -1;
    int SlaveKeeper = -1;  // keeps the line alive while the code under test closes and reopens it
    std::string SlavePath;
};
