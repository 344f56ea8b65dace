// SPDX-License-Identifier: MIT
#include "tools/flash/flash_departure.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "updater/CComport.h"

namespace {

using TClock = std::chrono::steady_clock;

// Between tries of a handset that still answers: often enough that an unplugged one is noticed
// before a new one is plugged in, seldom enough to cost nothing.
constexpr auto AnsweredPause = std::chrono::milliseconds(250);
constexpr auto FailedPause = std::chrono::milliseconds(50);
constexpr uint32_t ProbeWaitMs = 500;

bool LeadsTo(const std::string& Slot, const std::string& Device)
{
    std::error_code error;
    const auto path = std::filesystem::canonical(Slot, error);
    return !error && path.string() == Device;
}

// Sleeps in short steps so that Stop is seen at once.
void Pause(TClock::duration Length, const volatile std::sig_atomic_t& Stop)
{
    const auto until = TClock::now() + Length;
    while (!Stop && TClock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

std::string ResolvedDevice(const std::string& Path)
{
    std::error_code error;
    const auto path = std::filesystem::canonical(Path, error);
    return error ? Path : path.string();
}

bool WaitForDeparture(const std::string& Slot, const std::string& Device, double SilenceSeconds,
                      const volatile std::sig_atomic_t& Stop)
{
    const auto silence = std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(SilenceSeconds));
    CComport probe;
    probe.Timings.SettleMs = 1;
    // Short tries, so that a stop is seen soon; the silence is counted across them.
    probe.Timings.EchoMs = ProbeWaitMs;
    auto lastAnswer = TClock::now();
    while (!Stop) {
        if (!LeadsTo(Slot, Device)) return true;
        const bool opened = probe.OpenPort(Device);
        const bool answered = opened && probe.Connect();
        const int openError = probe.LinkStatus().OpenError;
        probe.ClosePort();
        if (!opened && (openError == ENOENT || openError == ENXIO || openError == ENODEV)) return true;
        if (answered) {
            lastAnswer = TClock::now();
            Pause(AnsweredPause, Stop);
        } else if (TClock::now() - lastAnswer >= silence) {
            return true;
        } else {
            Pause(FailedPause, Stop);
        }
    }
    return false;
}
