// SPDX-License-Identifier: MIT
#include "tools/handset_sim/handset_sim_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Setting Fd to -1 makes a second call harmless, so HangUp and the destructor can close the same
// descriptors.
void CloseFd(int& Fd)
{
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
}

int64_t MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepUntilNs(int64_t Ns)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(Ns)));
}

}  // namespace

// Each early return through fail destroys line, which closes whatever was opened so far. Error
// gets the failed step and errno's text.
std::unique_ptr<THandsetSimLine> THandsetSimLine::Open(TRecorder Recorder, std::string* Error)
{
    std::unique_ptr<THandsetSimLine> line(new THandsetSimLine());
    line->Recorder = std::move(Recorder);
    auto fail = [&](const char* What) {
        if (Error) *Error = std::string(What) + ": " + std::strerror(errno);
        return nullptr;
    };
    line->Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line->Master < 0 || ::grantpt(line->Master) != 0 || ::unlockpt(line->Master) != 0)
        return fail("no pseudo-terminal");
    const char* name = ::ptsname(line->Master);
    if (!name) return fail("ptsname");
    line->SlavePath = name;
    // Keeping the device side open means the master side rarely reads EIO before the updater opens
    // it.
    line->SlaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (line->SlaveKeeper < 0 || ::tcgetattr(line->SlaveKeeper, &t) != 0) return fail("cannot open the device side");
    // Raw until the updater sets the line up itself: a cooked line would echo the handset's bytes.
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    if (::tcsetattr(line->SlaveKeeper, TCSANOW, &t) != 0) return fail("tcsetattr");
    if (::pipe2(line->StopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
    // A non-blocking master makes Fill's read return EAGAIN, so the waiting happens in poll.
    const int flags = ::fcntl(line->Master, F_GETFL);
    ::fcntl(line->Master, F_SETFL, flags | O_NONBLOCK);
    line->StartNs = MonotonicNs();
    return line;
}

THandsetSimLine::~THandsetSimLine()
{
    HangUp();
    CloseFd(StopPipe[0]);
    CloseFd(StopPipe[1]);
}

int64_t THandsetSimLine::NowNs() const { return MonotonicNs() - StartNs; }

// The byte is never read back. After a stop, every poll on the pipe returns at once, and the loops
// end on Stopped.
void THandsetSimLine::RequestStop()
{
    Stopped = true;
    const char wake = 1;
    [[maybe_unused]] const auto n = ::write(StopPipe[1], &wake, 1);
}

// With Master closed, Fill and Send fail from then on. Queued input and the pushed-back byte are
// discarded.
void THandsetSimLine::HangUp()
{
    CloseFd(SlaveKeeper);
    CloseFd(Master);
    Pending.clear();
    PendingAt = 0;
    Pushed.reset();
}

// Appends one read's bytes to Pending, all stamped with the same arrival time. Answers false on a
// stop, a hang-up, a read error or the deadline; a negative DeadlineNs waits without limit.
bool THandsetSimLine::Fill(int64_t DeadlineNs)
{
    while (!Stopped && Master >= 0) {
        uint8_t buffer[4096];
        const ssize_t n = ::read(Master, buffer, sizeof buffer);
        if (n > 0) {
            Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(PendingAt));
            PendingAt = 0;
            const int64_t now = NowNs();
            for (ssize_t i = 0; i < n; ++i) Pending.push_back({now, buffer[i], true});
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EIO) return false;
        // EIO: no device side is open; the keeper makes that rare, wait for data all the same.
        int timeout = -1;
        if (DeadlineNs >= 0) {
            const int64_t left = DeadlineNs - NowNs();
            if (left <= 0) return false;
            // Rounded up to whole milliseconds so that poll does not wake just short of the
            // deadline.
            timeout = static_cast<int>((left + 999999) / 1000000);
        }
        pollfd p[2] = {{Master, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
        const int r = ::poll(p, 2, timeout);
        if (r < 0 && errno != EINTR) return false;
        // A hang-up without data makes poll return at once. The short sleep keeps the loop from
        // spinning until a device side opens.
        if (r > 0 && (p[0].revents & (POLLHUP | POLLERR)) && !(p[0].revents & POLLIN))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

size_t THandsetSimLine::Pop(uint8_t* Out, size_t Count)
{
    // When paced, each byte's stamp becomes the later of the previous byte's end and its own
    // arrival, plus ByteNs. Two bytes read together at time 0 therefore end at ByteNs and 2
    // ByteNs. The stamps are rewritten in Pending before the recorder sees them.
    const std::span<THandsetByte> taken(Pending.data() + PendingAt, std::min(Count, Pending.size() - PendingAt));
    PendingAt += taken.size();
    for (size_t i = 0; i < taken.size(); ++i) {
        THandsetByte& b = taken[i];
        if (Paced) {
            RxClockNs = std::max(RxClockNs, b.TimeNs) + ByteNs;
            b.TimeNs = RxClockNs;
        }
        Out[i] = b.Value;
    }
    if (Recorder && !taken.empty()) Recorder(taken);
    return taken.size();
}

std::optional<uint8_t> THandsetSimLine::Next(uint32_t LimitMs)
{
    uint8_t value = 0;
    if (!Take(&value, 1, LimitMs)) return std::nullopt;
    return value;
}

// A pushed-back byte goes first. LimitMs 0 waits without limit; otherwise the limit applies afresh
// to each wait for more data, not to the whole Count. True needs all Count bytes and no stop
// request.
bool THandsetSimLine::Take(uint8_t* Out, size_t Count, uint32_t LimitMs)
{
    size_t done = 0;
    if (Pushed && Count > 0) {
        Out[done++] = *Pushed;
        Pushed.reset();
    }
    while (done < Count) {
        if (!HasPending()) {
            const int64_t deadline = LimitMs == 0 ? -1 : NowNs() + int64_t(LimitMs) * 1000000;
            if (!Fill(deadline)) return false;
        }
        done += Pop(Out + done, Count - done);
        // A paced line hands the bytes over only when their last bit would have come in.
        if (Paced && RxClockNs > NowNs()) SleepUntilNs(StartNs + RxClockNs);
    }
    return !Stopped;
}

// When paced, each write waits until that byte's end time on the line, which is also the time
// logged.
bool THandsetSimLine::Send(const std::vector<uint8_t>& Bytes)
{
    for (const uint8_t value : Bytes) {
        if (Stopped || Master < 0) return false;
        int64_t time = NowNs();
        if (Paced) {
            TxClockNs = std::max(TxClockNs, time) + ByteNs;
            SleepUntilNs(StartNs + TxClockNs);
            time = TxClockNs;
        }
        for (;;) {
            const ssize_t n = ::write(Master, &value, 1);
            if (n == 1) break;
            // A full buffer is waited out in 10 ms polls, with a stop check between them. Any
            // other write error fails the send.
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                pollfd p{Master, POLLOUT, 0};
                ::poll(&p, 1, 10);
                if (Stopped) return false;
                continue;
            }
            return false;
        }
        if (Recorder) {
            const THandsetByte sent{time, value, false};
            Recorder({&sent, 1});
        }
    }
    return true;
}

// True only when the pause runs its full length; a stop request ends it early with false.
bool THandsetSimLine::Pause(uint32_t Ms)
{
    pollfd p{StopPipe[0], POLLIN, 0};
    const int64_t deadline = NowNs() + int64_t(Ms) * 1000000;
    while (!Stopped) {
        const int64_t left = deadline - NowNs();
        if (left <= 0) return true;
        ::poll(&p, 1, static_cast<int>((left + 999999) / 1000000));
    }
    return false;
}
