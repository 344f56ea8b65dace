// SPDX-License-Identifier: MIT
#include "updater/Link_status.h"

#include <cstdio>
#include <cstring>

namespace {

// Formats only the low byte, as 0x and two upper-case hex digits, so 0x152 prints as "0x52". Eight
// chars hold the five the text needs with its terminator.
std::string Hex(int Byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(Byte) & 0xFF);
    return text;
}

// What the link waited for, as the object of "no reply to ...".
std::string Awaited(const TLinkStatus& S)
{
    // Each step names its own object. lsHandshake and lsBlock read Command and Block, so those
    // fields must be set together with the step.
    switch (S.Step) {
    case TLinkStep::lsNone: return "the handset";
    case TLinkStep::lsHandshake: return "the " + Hex(S.Command) + " handshake";
    case TLinkStep::lsSync: return "the synchronisation";
    case TLinkStep::lsBuildName: return "the build name request";
    case TLinkStep::lsNationalCode: return "the national code request";
    case TLinkStep::lsWriteName: return "the build name written";
    case TLinkStep::lsErase: return "the erase";
    case TLinkStep::lsTransfer: return "the image's blocks";
    // Block counts from 0 and the text counts from 1, so Block 4 reads "block 5".
    case TLinkStep::lsBlock: return "block " + std::to_string(S.Block + 1);
    case TLinkStep::lsChecksum: return "the checksum";
    case TLinkStep::lsClosing: return "the closing byte";
    }
    // Reached only by a value outside the enumerators, which gets the same wording as lsNone.
    return "the handset";
}

// When in the update the line broke.
std::string During(const TLinkStatus& S)
{
    switch (S.Step) {
    case TLinkStep::lsNone: return "";
    case TLinkStep::lsHandshake:
        // Commands 0x58, 0x52, 0x54 and 0x56 take the wording of lsSync, lsBuildName, lsWriteName
        // and lsErase. Any other command shows its hex value, so 0x41 gives " during the 0x41
        // handshake".
        switch (S.Command) {
        case 0x58: return " during the synchronisation";
        case 0x52: return " while the build name was read";
        case 0x54: return " while the build name was written";
        case 0x56: return " during the erase";
        default: return " during the " + Hex(S.Command) + " handshake";
        }
    case TLinkStep::lsSync: return " during the synchronisation";
    case TLinkStep::lsBuildName:
    case TLinkStep::lsNationalCode: return " while the build name was read";
    case TLinkStep::lsWriteName: return " while the build name was written";
    case TLinkStep::lsErase: return " during the erase";
    case TLinkStep::lsTransfer:
    case TLinkStep::lsBlock:
    case TLinkStep::lsChecksum: return " during the transfer";
    case TLinkStep::lsClosing: return " at the closing byte";
    }
    return "";
}

}  // namespace

std::string LinkFaultText(const TLinkStatus& S)
{
    switch (S.Fault) {
    case TLinkFault::lfNone: return "";
    case TLinkFault::lfCannotOpen: return std::string("cannot open the device: ") + std::strerror(S.OpenError);
    case TLinkFault::lfSetupFailed: return "the device refused the line settings";
    case TLinkFault::lfTimedOut: return "no reply to " + Awaited(S) + " within " + std::to_string(S.LimitMs) + " ms";
    case TLinkFault::lfWrongReply:
        // With Expected -1 no single byte was due, so only the received byte is named. Received
        // 0x15 at lsChecksum gives "unexpected 0x15 in the checksum".
        return (S.Expected >= 0 ? "expected " + Hex(S.Expected) + ", got " : "unexpected ") + Hex(S.Received) + " in " +
               Awaited(S);
    case TLinkFault::lfHungUp: return "the line hung up" + During(S);
    case TLinkFault::lfDeviceGone: return "the device went away" + During(S);
    case TLinkFault::lfLineFailed: return "the device took no data" + During(S);
    }
    return "";
}
