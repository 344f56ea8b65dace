// SPDX-License-Identifier: MIT
// The link: opening with the fixed line settings, reads and writes with window messages
// processed before each, and the progress bar.
#include "updater/CComport.h"

#include <poll.h>

#include <chrono>
#include <thread>

namespace {

// The one line rate OpenPort configures.
constexpr uint32_t LineRate = 115200;

}  // namespace

void CComport::ProcessMessages()
{
    if (FUi) FUi->ProcessMessages();
}

// Closes any open port and clears the status, position and accepted port first, so LinkStatus
// describes only this open; FindComPort reads FOpenError after a failure.
bool CComport::OpenPort(const std::string& DevicePath)
{
    ClosePort();
    FOpenError = 0;
    FStatus = FAt = {};
    FAnsweredCom = 0;
    FDevicePath = DevicePath;
    if (!FPort.Open(DevicePath, &FOpenError)) {
        FStatus.Fault = TLinkFault::lfCannotOpen;
        FStatus.OpenError = FOpenError;
        return false;
    }
    // The setup fault is recorded, but the port is left open.
    if (!SetPortState(LineRate)) return Failed(TLinkFault::lfSetupFailed);
    // The driver's queues have fixed sizes here; only stale input needs clearing.
    if (GetInQueue() > 0 && !PurgePort()) return false;
    return true;
}

void CComport::ClosePort()
{
    FPort.Close();
    // A later open starts with no inherited read limit.
    FReadLimitMs = 0;
}

bool CComport::SetPortState(uint32_t BaudRate)
{
    if (!FPort.Configure(BaudRate)) return false;
    Delay(Timings.SettleMs);
    return true;
}

bool CComport::ReadData(void* Buffer, uint32_t Count, uint32_t TimeLimitMs)
{
    // E.g. a read with 1000 followed by one with 0 waits 1000 ms again.
    if (TimeLimitMs > 0) FReadLimitMs = TimeLimitMs;
    ProcessMessages();
    return ReadResult(FPort.Read(Buffer, Count, FReadLimitMs));
}

bool CComport::WriteData(const void* Buffer, uint32_t Count)
{
    ProcessMessages();
    return WriteResult(FPort.Write(Buffer, Count));
}

uint32_t CComport::GetInQueue()
{
    ProcessMessages();
    const int count = FPort.InputQueue();
    // A negative count from the port is taken as an empty queue.
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool CComport::PurgePort() { return FPort.Purge(); }

void CComport::Delay(uint32_t Ms)
{
    if (FStopFd < 0) return std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        pollfd stop{FStopFd, POLLIN, 0};
        // Rounded up, so a remainder below 1 ms still polls 1 ms rather than 0; a poll that times
        // out or is interrupted loops until the end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        if (::poll(&stop, 1, static_cast<int>(left)) > 0) return;
    }
}

bool CComport::SetProgressBar(TUpdaterProgress* Bar)
{
    // The first attached bar stays; another cannot replace it.
    if (ProgressBar) return false;
    ProgressBar = Bar;
    return true;
}

bool CComport::InitProgress(int Maximum)
{
    if (ProgressBar) {
        ProgressBar->SetRange(0, Maximum);
        ProgressBar->SetPosition(0);
    }
    return true;
}

bool CComport::StepProgress(int Amount)
{
    if (!ProgressBar) return true;
    ProgressBar->SetPosition(ProgressBar->GetPosition() + Amount);
    // E.g. maximum 100 at position 99, a step of 1 reaches 100, resets to 0 and answers false.
    if (ProgressBar->GetPosition() >= ProgressBar->GetMax()) {
        ProgressBar->SetPosition(0);  // the bar wraps to empty when it fills
        return false;
    }
    return true;
}
