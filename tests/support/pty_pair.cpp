// SPDX-License-Identifier: MIT
#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include <gtest/gtest.h>

TPtyPair::TPtyPair()
{
    // O_NOCTTY keeps the master from becoming the test's controlling terminal; grantpt and
    // unlockpt must succeed before the slave can be opened.
    Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    SlavePath = ::ptsname(Master);
    // Keeping the slave open holds the line up while the code under test closes its own
    // descriptor, and gives a descriptor to set raw mode on.
    SlaveKeeper = ::open(SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    // Raw from the start, so nothing the test sends is echoed before the port is configured.
    if (SlaveKeeper < 0 || ::tcgetattr(SlaveKeeper, &t) != 0) ADD_FAILURE() << "cannot open " << SlavePath;
    ::cfmakeraw(&t);
    ::tcsetattr(SlaveKeeper, TCSANOW, &t);
}

TPtyPair::~TPtyPair() { HangUp(); }

void TPtyPair::Send(const std::vector<uint8_t>& Bytes)
{
    size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(Master, Bytes.data() + done, Bytes.size() - done);
        // ASSERT returns from Send at once on a failed write.
        ASSERT_GT(n, 0) << "pty write failed";
        done += static_cast<size_t>(n);
    }
}

// Reads at most what is still missing, so extra bytes stay for the next call; a timeout, hang-up
// or read error ends early with what arrived.
std::vector<uint8_t> TPtyPair::Receive(size_t Count, int LimitMs)
{
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
    while (bytes.size() < Count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{Master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN)) break;
        uint8_t buffer[4096];
        const ssize_t n = ::read(Master, buffer, std::min(sizeof buffer, Count - bytes.size()));
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

// SIZE_MAX as the count means only the deadline ends the read.
std::vector<uint8_t> TPtyPair::Drain(int LimitMs) { return Receive(SIZE_MAX, LimitMs); }

void TPtyPair::HangUp()
{
    if (SlaveKeeper >= 0) ::close(SlaveKeeper);
    if (Master >= 0) ::close(Master);
    // Reset so the destructor's HangUp after an explicit one closes nothing twice.
    SlaveKeeper = Master = -1;
}
