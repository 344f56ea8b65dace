// SPDX-License-Identifier: MIT
// The link status: where the boot ROM's dialogue is, and the first thing that went wrong there.
#include "updater/CComport.h"

namespace {

// A USB adapter pulled out hangs its line up first; its device node goes a moment later.
constexpr uint32_t GoneGraceMs = 100;
constexpr uint32_t GoneCheckMs = 10;

}  // namespace

void CComport::Await(TLinkStep Step, uint8_t Command, uint32_t Block)
{
    FAt.Step = Step;
    FAt.Command = Command;
    FAt.Block = Block;
}

bool CComport::Failed(TLinkFault Fault, uint32_t LimitMs, int Expected, int Received)
{
    if (FStatus.Fault != TLinkFault::lfNone) return false;
    FStatus = FAt;
    FStatus.Fault = Fault;
    FStatus.LimitMs = LimitMs;
    FStatus.Expected = Expected;
    FStatus.Received = Received;
    // A port that answered the search is the handset's: what breaks there is worth saying.
    if (FAnsweredCom) Diagnostics.LinkFailed(FAnsweredCom, FDevicePath, LinkFaultText(FStatus));
    return false;
}

TLinkFault CComport::HangUpFault()
{
    for (uint32_t waited = 0;; waited += GoneCheckMs) {
        if (!FPort.DevicePresent()) return TLinkFault::lfDeviceGone;
        if (waited >= GoneGraceMs) return TLinkFault::lfHungUp;
        Delay(GoneCheckMs);
    }
}

bool CComport::ReadResult(TSerialStatus Status)
{
    switch (Status) {
    case TSerialStatus::ssOk: return true;
    case TSerialStatus::ssTimedOut: return Failed(TLinkFault::lfTimedOut, FReadLimitMs);
    case TSerialStatus::ssHungUp: return Failed(HangUpFault());
    case TSerialStatus::ssFailed: return Failed(TLinkFault::lfLineFailed);
    // The user stopped the run: no fault of the link's.
    case TSerialStatus::ssStopped: return false;
    }
    return false;
}

bool CComport::WriteResult(TSerialStatus Status)
{
    switch (Status) {
    case TSerialStatus::ssOk: return true;
    case TSerialStatus::ssHungUp: return Failed(HangUpFault());
    case TSerialStatus::ssTimedOut:
    case TSerialStatus::ssFailed: return Failed(TLinkFault::lfLineFailed);
    case TSerialStatus::ssStopped: return false;
    }
    return false;
}

bool CComport::ExpectByte(uint8_t Expected, uint32_t TimeLimitMs)
{
    uint8_t reply = 0;
    if (!ReadByte(reply, TimeLimitMs)) return false;
    return reply == Expected || Failed(TLinkFault::lfWrongReply, 0, Expected, reply);
}
