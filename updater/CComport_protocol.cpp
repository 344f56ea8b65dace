// SPDX-License-Identifier: MIT
// The boot ROM's command framing, synchronisation, name and national-code commands.
#include "updater/CComport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t CmdSync = 0x58, CmdRead = 0x52, CmdWrite = 0x54, CmdEnd = 0x60;
constexpr uint8_t Challenge = 0xA3, ChallengeAnswer = 0x5C, Confirmation = 0xA5;
constexpr uint8_t SyncPattern = 0x55, SyncAnswer = 0xAA;
constexpr int SyncExchanges = 50;

}  // namespace

bool CComport::Handshake(uint8_t Command)
{
    Await(TLinkStep::lsHandshake, Command);
    if (!ExpectByte(Command, Timings.EchoMs)) return false;
    if (!WriteByte(Challenge)) return false;
    if (!ExpectByte(ChallengeAnswer, Timings.EchoMs)) return false;
    return WriteByte(Confirmation);
}

bool CComport::Connect()
{
    for (int exchange = 0; exchange < SyncExchanges; ++exchange) {
        Await(TLinkStep::lsHandshake, CmdSync);
        if (!WriteByte(CmdSync) || !Handshake(CmdSync) || !WriteByte(SyncPattern)) return false;
        Await(TLinkStep::lsSync);
        if (!ExpectByte(SyncAnswer, Timings.SyncAnswerMs)) return false;
    }
    return true;
}

bool CComport::ReadVersion(char* Buffer, size_t Size)
{
    if (!Buffer || Size == 0) return false;
    // A failed read must leave nothing behind that could pass for a name.
    std::memset(Buffer, 0, Size);
    uint8_t length = 0;
    Await(TLinkStep::lsHandshake, CmdRead);
    if (!WriteByte(CmdRead) || !Handshake(CmdRead)) return false;
    Await(TLinkStep::lsBuildName);
    if (!ReadByte(length, Timings.ReplyMs)) return false;
    // The whole reply leaves the line, but only what fits before the terminator is kept.
    char name[255];
    if (!ReadData(name, length, Timings.ReplyMs)) return false;
    std::memcpy(Buffer, name, std::min<size_t>(length, Size - 1));
    return true;
}

bool CComport::WriteVersion(char* Buffer, size_t Size)
{
    if (!Buffer) return false;
    const size_t length = strnlen(Buffer, Size);
    // The comma and a terminator must fit the buffer, and the length must fit its byte.
    if (length + 2 > Size || length + 1 > 255) return false;
    Await(TLinkStep::lsHandshake, CmdWrite);
    if (!WriteByte(CmdWrite) || !Handshake(CmdWrite)) return false;
    Await(TLinkStep::lsWriteName);
    Buffer[length] = ',';
    Buffer[length + 1] = '\0';
    if (!WriteByte(static_cast<uint8_t>(length + 1))) return false;
    Delay(Timings.PayloadPauseMs);
    return WriteData(Buffer, static_cast<uint32_t>(length + 1));
}

bool CComport::ReadNationalCode(uint8_t& Code)
{
    Await(TLinkStep::lsHandshake, CmdRead);
    if (!WriteByte(CmdRead) || !Handshake(CmdRead)) return false;
    Await(TLinkStep::lsNationalCode);
    return ReadByte(Code, Timings.ReplyMs);
}

bool CComport::WriteNationalCode(uint8_t Code)
{
    Await(TLinkStep::lsHandshake, CmdWrite);
    if (!WriteByte(CmdWrite) || !Handshake(CmdWrite)) return false;
    Await(TLinkStep::lsWriteName);
    Delay(Timings.PayloadPauseMs);
    return WriteByte(Code);
}

bool CComport::SendEnd()
{
    Await(TLinkStep::lsClosing);
    return WriteByte(CmdEnd);
}
