// SPDX-License-Identifier: MIT
// The flash erase and the image transfer, and the acknowledgement wait they share.
#include <array>

#include "updater/CComport.h"
#include "updater/Transfer_checksum.h"

namespace {

constexpr std::uint8_t EraseCommand = 0x56;
constexpr std::uint8_t BlockAck = 0xAA;
constexpr std::uint8_t DoneAck = 0xA5;
constexpr std::uint8_t Filler = 0x55;  // may precede an acknowledgement; skipped
constexpr std::uint8_t MaxPercent = 100;

// E.g. 0x00012345 becomes 45 23 01 00.
std::array<std::uint8_t, 4> LittleEndian(std::uint32_t Value)
{
    return {static_cast<std::uint8_t>(Value), static_cast<std::uint8_t>(Value >> 8),
            static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 24)};
}

}  // namespace

// Any number of filler bytes is skipped, each read getting the full TimeLimitMs again; any other
// byte is a wrong reply with both values recorded.
bool CComport::WaitByte(std::uint8_t Expected, std::uint32_t TimeLimitMs)
{
    for (;;) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte, TimeLimitMs)) return false;
        if (byte == Expected) return true;
        if (byte != Filler) return Failed(TLinkFault::lfWrongReply, 0, Expected, byte);
    }
}

bool CComport::EraseFlash(std::uint32_t Length)
{
    // The erase reports percentages, so the bar runs 0 to 100.
    InitProgress(MaxPercent);
    Await(TLinkStep::lsHandshake, EraseCommand);
    if (!WriteByte(EraseCommand) || !Handshake(EraseCommand)) return false;
    Await(TLinkStep::lsErase);
    const std::array<std::uint8_t, 4> length = LittleEndian(Length);
    if (!WriteData(length.data(), length.size())) return false;
    std::uint8_t reported = 0;
    for (;;) {
        std::uint8_t byte = 0;
        // Each progress byte, and the closing one, has its own EraseByteMs limit.
        if (!ReadByte(byte, Timings.EraseByteMs)) return false;
        if (byte <= MaxPercent) {
            // Reports that repeat or go back leave the bar where it is.
            if (byte > reported) {
                StepProgress(byte - reported);
                reported = byte;
            }
            continue;
        }
        // A byte above 100 ends the erase: only DoneAck counts as success.
        if (byte != DoneAck) return Failed(TLinkFault::lfWrongReply, 0, DoneAck, byte);
        // Leftover input is cleared; with none, no purge is needed.
        return GetInQueue() == 0 || PurgePort();
    }
}

bool CComport::DownloadImage(std::uint32_t Length, const std::uint8_t* Data, std::uint32_t BlockSize, bool Checksum)
{
    // A zero block size would divide by zero below.
    if (BlockSize == 0) return false;
    InitProgress(static_cast<int>(Length));
    Await(TLinkStep::lsTransfer);
    const std::array<std::uint8_t, 4> length = LittleEndian(Length);
    if (!WriteData(length.data(), length.size())) return false;
    Delay(Timings.PayloadPauseMs);

    const std::uint32_t remainder = Length % BlockSize;
    // E.g. Length 10000 and BlockSize 4096 give 2 acknowledged blocks and a remainder of 1808.
    const std::uint32_t blocks = (Length - remainder) / BlockSize;
    const std::uint8_t* block = Data;
    for (std::uint32_t i = 0; i < blocks; ++i, block += BlockSize) {
        Await(TLinkStep::lsBlock, 0, i);
        // Each full block must be acknowledged before the next is written.
        if (!WriteData(block, BlockSize) || !WaitByte(BlockAck, Timings.BlockAckMs)) return false;
        StepProgress(static_cast<int>(BlockSize));
    }
    // The last, partial block goes even when it is empty, and is not acknowledged on its own.
    Await(TLinkStep::lsTransfer);
    if (!WriteData(block, remainder)) return false;
    StepProgress(static_cast<int>(remainder));
    if (OnImageSent) OnImageSent();

    Await(TLinkStep::lsChecksum);
    if (Checksum) {
        // Two checksum bytes over all Length bytes of Data; without Checksum the final
        // acknowledgement is awaited directly.
        const std::array<std::uint8_t, 2> sum = TransferChecksum({Data, Length});
        if (!WriteData(sum.data(), sum.size())) return false;
    }
    // DoneAck closes the whole transfer; fillers before it are skipped.
    return WaitByte(DoneAck, Timings.FinalAckMs);
}
