// SPDX-License-Identifier: MIT
#pragma once
// What went wrong on the serial link, kept by CComport so that a failure can name its cause
// ("the device went away during the transfer", "no reply to the 0x52 handshake within 3000 ms")
// where the boot ROM's dialogue only answers false. The memo and the boxes keep their own texts;
// this is for standard error and for qx5-flash's results.
#include <cstdint>
#include <string>

enum class TLinkFault {
    lfNone,         // nothing went wrong since the port was opened
    lfCannotOpen,   // the device could not be opened; OpenError holds the errno value (ENOTTY:
                    // no serial device, ENOENT: not there, EACCES: not this account's to open)
    lfSetupFailed,  // the device opened but refused the line settings
    lfTimedOut,     // no reply within LimitMs
    lfWrongReply,   // Received came where Expected (or, with Expected -1, another byte) was due
    lfHungUp,       // the line hung up with its device still there
    lfDeviceGone,   // the device went away (a USB adapter pulled out)
    lfLineFailed,   // the device took no data, or the system refused the request
};

// Where in the dialogue the link was.
enum class TLinkStep {
    lsNone,
    lsHandshake,     // the echo of Command and the answer to the challenge
    lsSync,          // the synchronisation's answer
    lsBuildName,     // the build name's length and bytes
    lsNationalCode,  // the national code
    lsWriteName,     // a build name or national code sent
    lsErase,         // the erase's progress and its closing byte
    lsTransfer,      // the image's length and the blocks' bytes
    lsBlock,         // the acknowledgement of block Block (0-based)
    lsChecksum,      // the checksum and the handset's answer to it
    lsClosing,       // the closing byte
};

struct TLinkStatus {
    TLinkFault Fault = TLinkFault::lfNone;
    TLinkStep Step = TLinkStep::lsNone;
    uint8_t Command = 0;   // lsHandshake: the command
    uint32_t Block = 0;    // lsBlock: the block
    uint32_t LimitMs = 0;  // lfTimedOut: the time limit that passed
    int Expected = -1;     // lfWrongReply: the byte due, -1 when no single byte was
    int Received = -1;     // lfWrongReply: the byte that came
    int OpenError = 0;     // lfCannotOpen: the errno value
};

// The fault as one phrase without a full stop: "no reply to the 0x52 handshake within 3000 ms",
// "expected 0x5C, got 0x15 in the 0x52 handshake", "the device went away during the transfer".
// Empty for lfNone.
std::string LinkFaultText(const TLinkStatus& Status);
