// SPDX-License-Identifier: MIT
#pragma once
// The handset's end of the line: the master side of a pseudo-terminal, read and written with
// the boot ROM's waits, optional pacing at the line rate, and a stop that wakes any wait.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/handset_sim/handset_sim.h"

class THandsetSimLine {
public:
    // Called with the bytes that crossed the line, in order, each with its time since the line
    // opened: once per read handed over and once per byte sent, so that a block costs the
    // recorder a few calls rather than one per byte.
    using TRecorder = std::function<void(std::span<const THandsetByte> Bytes)>;

    static std::unique_ptr<THandsetSimLine> Open(TRecorder Recorder, std::string* Error);
    ~THandsetSimLine();

    const std::string& DevicePath() const { return SlavePath; }
    void SetPaced(bool On) { Paced = On; }

    // The next byte from the host, waiting up to LimitMs (0: without limit). Nothing when the
    // limit passed, the line was stopped or it is gone.
    std::optional<uint8_t> Next(uint32_t LimitMs);
    // Count bytes, each within LimitMs of the one before.
    bool Take(uint8_t* Out, size_t Count, uint32_t LimitMs);
    // Puts a byte back to be read first: a byte out of turn starts the next dialogue.
    void Unget(uint8_t Value) { Pushed = Value; }
    bool Send(const std::vector<uint8_t>& Bytes);
    // A plain wait that a stop cuts short; false when stopped.
    bool Pause(uint32_t Ms);

    // Thread-safe: makes every wait return and every later one fail.
    void RequestStop();
    bool Stopping() const { return Stopped; }
    // Closes the line for good: the device side sees a hang-up.
    void HangUp();
    bool IsOpen() const { return Master >= 0; }

    static constexpr int64_t ByteNs = 86806;  // ten bits at 115200 baud

private:
    THandsetSimLine() = default;
    int64_t NowNs() const;
    bool Fill(int64_t DeadlineNs);  // reads what the host sent; false on stop, hang-up or time-out
    // Hands over up to Count received bytes (recorded as one span); answers how many.
    size_t Pop(uint8_t* Out, size_t Count);

    TRecorder Recorder;
    std::string SlavePath;
    int Master = -1;
    int SlaveKeeper = -1;  // keeps the line up while the updater closes and reopens its side
    int StopPipe[2] = {-1, -1};
    std::atomic<bool> Stopped = false;
    bool Paced = false;
    int64_t StartNs = 0;
    int64_t RxClockNs = 0;  // when the last byte taken finished arriving on a paced line
    int64_t TxClockNs = 0;  // when the last byte sent finishes leaving
    // Received bytes not yet taken, from PendingAt on, stamped with their arrival times (their
    // line times once taken on a paced line).
    std::vector<THandsetByte> Pending;
    size_t PendingAt = 0;
    bool HasPending() const { return PendingAt < Pending.size(); }
    std::optional<uint8_t> Pushed;
};
