// SPDX-License-Identifier: MIT
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

timespec ToTimespec(TClock::duration Left)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Left).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

// Waits for Events until Deadline. Answers ssOk when the event came, ssTimedOut when the
// deadline passed first, ssHungUp when the line broke, ssStopped when StopFd (-1: none) became
// readable. Broken tells whether the line reported a hang-up or an error along with the event
// (data may still be waiting in front of it).
TSerialStatus WaitFor(int Fd, short Events, TClock::time_point Deadline, int StopFd, bool& Broken)
{
    for (;;) {
        pollfd fds[2] = {{Fd, Events, 0}, {StopFd, POLLIN, 0}};
        pollfd& p = fds[0];
        const auto left = Deadline - TClock::now();
        if (left <= TClock::duration::zero()) return TSerialStatus::ssTimedOut;
        const timespec ts = ToTimespec(left);
        const int n = ppoll(fds, StopFd >= 0 ? 2 : 1, &ts, nullptr);
        if (n < 0) {
            if (errno == EINTR) continue;
            return TSerialStatus::ssFailed;
        }
        if (n == 0) continue;  // the deadline check above ends the wait
        if (StopFd >= 0 && fds[1].revents != 0) return TSerialStatus::ssStopped;
        Broken = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (p.revents & Events) return TSerialStatus::ssOk;
        if (Broken) return TSerialStatus::ssHungUp;
    }
}

bool IsHangUpError(int Error) { return Error == EIO || Error == ENXIO || Error == ENODEV; }

}  // namespace

unsigned SerialSpeedConstant(uint32_t BaudRate)
{
    switch (BaudRate) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return 0;
    }
}

TSerialPort::~TSerialPort() { Close(); }

bool TSerialPort::Open(const std::string& DevicePath, int* Error)
{
    Close();
    auto fail = [Error](int Code) {
        if (Error) *Error = Code;
        return false;
    };
    // A regular file or a directory is refused before it is opened for writing: it can never
    // be a serial line, and a read-only one would pass for a permission problem.
    struct stat node {};
    if (::stat(DevicePath.c_str(), &node) == 0 && !S_ISCHR(node.st_mode)) return fail(ENOTTY);
    const int fd = ::open(DevicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // A character device that is no terminal line (/dev/null) has no line settings either.
    if (!::isatty(fd)) {
        ::close(fd);
        return fail(ENOTTY);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    struct stat opened {};
    OpenedPath = DevicePath;
    OpenedDevice = ::fstat(fd, &opened) == 0 ? static_cast<uint64_t>(opened.st_rdev) : 0;
    Fd = fd;
    return true;
}

bool TSerialPort::DevicePresent() const
{
    struct stat node {};
    return !OpenedPath.empty() && ::stat(OpenedPath.c_str(), &node) == 0 && S_ISCHR(node.st_mode) &&
           static_cast<uint64_t>(node.st_rdev) == OpenedDevice;
}

void TSerialPort::Close()
{
    if (Fd >= 0) {
        ::close(Fd);  // closing drops the lock with the descriptor
        Fd = -1;
    }
}

bool TSerialPort::Configure(uint32_t BaudRate)
{
    const unsigned speed = SerialSpeedConstant(BaudRate);
    termios t{};
    if (Fd < 0 || speed == 0 || ::tcgetattr(Fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNPAR | PARMRK);
    t.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    // The descriptor is non-blocking: an empty queue reads as EAGAIN, and the waiting is done
    // with poll against the caller's limit (VMIN/VTIME cannot express a total time limit).
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
    if (::tcsetattr(Fd, TCSANOW, &t) != 0) return false;
    int lines = TIOCM_DTR | TIOCM_RTS;
    // Pseudo-terminals have no modem lines and say so; that is not a failure.
    if (::ioctl(Fd, TIOCMBIC, &lines) != 0 && errno != ENOTTY && errno != EINVAL) return false;
    return true;
}

TSerialStatus TSerialPort::Read(void* Buffer, size_t Count, uint32_t LimitMs, size_t* Got)
{
    size_t done = 0;
    TSerialStatus status = TSerialStatus::ssOk;
    const auto deadline = TClock::now() + std::chrono::milliseconds(LimitMs);
    auto* out = static_cast<unsigned char*>(Buffer);
    if (Fd < 0) status = TSerialStatus::ssFailed;
    bool broken = false;
    while (status == TSerialStatus::ssOk && done < Count) {
        const ssize_t n = ::read(Fd, out + done, Count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            status = IsHangUpError(errno) ? TSerialStatus::ssHungUp : TSerialStatus::ssFailed;
        } else if (broken) {
            status = TSerialStatus::ssHungUp;  // the line said it broke and nothing is left to read
        } else {
            // Nothing waiting (a tty may say so with 0 instead of EAGAIN).
            status = WaitFor(Fd, POLLIN, deadline, FStopFd, broken);
        }
    }
    if (Got) *Got = done;
    return status;
}

TSerialStatus TSerialPort::Write(const void* Buffer, size_t Count)
{
    if (Fd < 0) return TSerialStatus::ssFailed;
    const auto* in = static_cast<const unsigned char*>(Buffer);
    size_t done = 0;
    while (done < Count) {
        const ssize_t n = ::write(Fd, in + done, Count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return IsHangUpError(errno) ? TSerialStatus::ssHungUp : TSerialStatus::ssFailed;
        bool broken = false;
        const auto status =
            WaitFor(Fd, POLLOUT, TClock::now() + std::chrono::milliseconds(StallLimitMs), FStopFd, broken);
        if (status != TSerialStatus::ssOk)
            return status == TSerialStatus::ssTimedOut ? TSerialStatus::ssFailed : status;
        if (broken) return TSerialStatus::ssHungUp;
    }
    while (::tcdrain(Fd) != 0) {
        if (errno != EINTR) return IsHangUpError(errno) ? TSerialStatus::ssHungUp : TSerialStatus::ssFailed;
    }
    return TSerialStatus::ssOk;
}

int TSerialPort::InputQueue() const
{
    if (Fd < 0) return -1;
    pollfd p{Fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
    int count = 0;
    if (::ioctl(Fd, FIONREAD, &count) != 0) return -1;
    return count;
}

bool TSerialPort::Purge() { return Fd >= 0 && ::tcflush(Fd, TCIOFLUSH) == 0; }
