// SPDX-License-Identifier: MIT
#pragma once
// A serial device over termios, with the blocking semantics the updater's link expects: reads
// that wait for an exact byte count against one total time limit, writes that complete, queue
// counts and purges. Pseudo-terminals work as well as real UARTs.
#include <cstddef>
#include <cstdint>
#include <string>

enum class TSerialStatus {
    ssOk,        // the whole request was done
    ssTimedOut,  // the time limit passed first; the bytes that did arrive are consumed
    ssHungUp,    // the device went away (hang-up, device error); the wait ended at once
    ssFailed,    // no port open, or the system refused the request
    ssStopped    // the stop descriptor became readable; the wait ended at once
};

// What a provider subtype query answers for a port; every tty here is an RS-232 style line.
inline constexpr unsigned pstRs232 = 1;

class TSerialPort {
public:
    TSerialPort() = default;
    ~TSerialPort();
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;

    // Opens an existing device for reading and writing, without becoming its controlling
    // terminal, and takes an exclusive lock so no second program shares it. On failure answers
    // false and leaves the errno value in Error (EWOULDBLOCK when another holder has the lock,
    // ENOTTY when the path names a file or a device that is no terminal line).
    bool Open(const std::string& DevicePath, int* Error = nullptr);
    void Close();
    bool IsOpen() const { return Fd >= 0; }
    // Whether the path opened last still names the device it named then: after a hang-up it
    // tells a device that went away (a USB adapter pulled out) from a line that only hung up.
    bool DevicePresent() const;

    // Raw 8N1 at the given rate, receiver on, no flow control of any kind, DTR and RTS off.
    bool Configure(uint32_t BaudRate);

    // Waits until exactly Count bytes arrived or LimitMs passed, whichever is first; Got tells
    // how many arrived.
    TSerialStatus Read(void* Buffer, size_t Count, uint32_t LimitMs, size_t* Got = nullptr);

    // Writes every byte and waits until the driver has sent them. Fails on a hang-up, on an
    // error, or when the device takes nothing for StallLimitMs.
    TSerialStatus Write(const void* Buffer, size_t Count);

    // A descriptor that ends every wait of a read or write at once, with ssStopped, when it
    // becomes readable (-1: none). It stays set across Open and Close; not owned.
    void SetStopDescriptor(int StopFd) { FStopFd = StopFd; }

    // Bytes waiting in the input queue, or -1 when the query fails or the line is broken.
    int InputQueue() const;
    // Discards what waits in both queues.
    bool Purge();

    // A write that moves no byte for this long is given up, so a wedged device cannot block the
    // caller for ever.
    static constexpr uint32_t StallLimitMs = 5000;

private:
    int Fd = -1;
    std::string OpenedPath;
    uint64_t OpenedDevice = 0;
    int FStopFd = -1;
};

// The rate constant termios uses for a baud rate, or 0 when the rate has none.
unsigned SerialSpeedConstant(uint32_t BaudRate);
