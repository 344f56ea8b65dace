// SPDX-License-Identifier: MIT
#include "tools/handset_sim/handset_sim_plays.h"

#include <iterator>

namespace {

// The boot ROM's bytes, written out here on their own.
constexpr uint8_t CmdSync = 'X', CmdRead = 'R', CmdWrite = 'T', CmdErase = 'V', CmdClose = 0x60;
constexpr uint8_t Challenge = 0xA3, ChallengeAnswer = 0x5C, Confirm = 0xA5;
constexpr uint8_t SyncPattern = 0x55, SyncAnswer = 0xAA;
constexpr uint8_t BlockAck = 0xAA, Done = 0xA5, Refused = 0xEE, Filler = 0x55;
// A synchronisation is counted only after this many exchanges succeed in a row. A failed exchange,
// or any other command in between, starts the count again from zero.
constexpr int SyncExchanges = 50;
// How long the handset waits for the rest of a write's payload once its first byte came.
constexpr uint32_t PayloadGapMs = 300;

}  // namespace

// Marks the bytes taken while it lives as one block's data.
class THandsetSimPlays::TBlockScope {
public:
    // Begins the block mark on construction and ends it in the destructor, so every early return
    // still ends it. Copying is deleted, so each scope makes exactly one begin and end pair.
    explicit TBlockScope(THandsetSim& Sim) : Sim(Sim) { Sim.BlockBegins(); }
    ~TBlockScope() { Sim.BlockEnds(); }
    TBlockScope(const TBlockScope&) = delete;
    TBlockScope& operator=(const TBlockScope&) = delete;

private:
    THandsetSim& Sim;
};

void THandsetSimPlays::Run()
{
    // Next(0) waits without a limit and returns nothing only on stop, hang-up or time-out. The
    // loop condition then decides whether to go on. The configuration is copied again for each
    // command, so changes take effect from the next command.
    while (!Line.Stopping() && Line.IsOpen()) {
        const auto command = Line.Next(0);
        if (!command) continue;
        Config = Sim.Config();
        Line.SetPaced(Config.Paced);
        Dispatch(*command);
    }
}

void THandsetSimPlays::Dispatch(uint8_t Command)
{
    // A silent handset swallows every byte without answering. The sync run is left as it was,
    // because the reset below is never reached.
    if (Config.Faults.Silent) return;
    // Any byte other than the sync command breaks a run of sync exchanges.
    if (Command != CmdSync) SyncExchange = 0;
    switch (Command) {
    case CmdSync: Synchronise(); break;
    case CmdRead: AnswerRead(); break;
    case CmdWrite: TakeWrite(); break;
    case CmdErase: Erase(); break;
    // A closing gets no answer and is only counted.
    case CmdClose: Sim.Note([](THandsetReceived& r) { ++r.Closings; }); break;
    default: break;  // the boot ROM ignores bytes it does not know
    }
}

bool THandsetSimPlays::Reply(std::vector<uint8_t> Bytes) { return Line.Send(Bytes); }

// True when the phase fault strikes now; it is counted before the host can see its effect.
bool THandsetSimPlays::PhaseFault(THandsetPhase Phase)
{
    const auto& f = Config.Faults;
    // Only the configured phase can fault, and hpNone never does. The fault strikes while
    // PhaseFaults is below PhaseTimes: with PhaseTimes 2, the first two answers in that phase
    // fault and the third goes through.
    if (Phase == THandsetPhase::hpNone || Phase != f.Phase) return false;
    bool strikes = false;
    const auto now = std::chrono::steady_clock::now();
    Sim.Note([&](THandsetReceived& r) {
        strikes = r.PhaseFaults < f.PhaseTimes;
        if (!strikes) return;
        if (r.PhaseFaults++ == 0) r.FirstPhaseFault = now;
        // A hang-up is recorded here, before Answer closes the line, so the host never sees the
        // hang-up before its record.
        r.HungUp = r.HungUp || f.PhaseFault == THandsetPhaseFault::hfHangUp;
    });
    return strikes;
}

bool THandsetSimPlays::Answer(THandsetPhase Phase, std::vector<uint8_t> Bytes)
{
    // On a strike, each fault kind decides what goes out. Delay sends late, and returns false if a
    // stop cuts the pause. Silence sends nothing. Garbage sends GarbageBytes instead of the
    // answer. Hang-up closes the line. Only the delay can let the dialogue go on.
    if (!PhaseFault(Phase)) return Reply(std::move(Bytes));
    const auto& f = Config.Faults;
    switch (f.PhaseFault) {
    case THandsetPhaseFault::hfDelay: return Line.Pause(f.DelayMs) && Reply(std::move(Bytes));
    case THandsetPhaseFault::hfSilence: return false;
    case THandsetPhaseFault::hfGarbage: Reply({std::begin(f.GarbageBytes), std::end(f.GarbageBytes)}); return false;
    case THandsetPhaseFault::hfHangUp: Line.HangUp(); return false;
    }
    return false;
}

// The byte that came, if it is the wanted one; a byte out of turn is kept as the next command.
std::optional<uint8_t> THandsetSimPlays::Expect(uint8_t Wanted)
{
    // A time-out gives nothing and puts nothing back. A wrong byte is put back, so Run reads it as
    // the next command.
    const auto got = Line.Next(Config.ByteLimitMs);
    if (got && *got != Wanted) {
        Line.Unget(*got);
        return std::nullopt;
    }
    return got;
}

bool THandsetSimPlays::Handshake(uint8_t Command, THandsetPhase EchoPhase)
{
    const auto& f = Config.Faults;
    // The WrongEcho fault echoes the next byte value, for example 'Y' instead of 'X'. If the echo
    // is not sent, the challenge is never awaited.
    if (!Answer(EchoPhase, {static_cast<uint8_t>(f.WrongEcho ? Command + 1 : Command)}) || !Expect(Challenge))
        return false;
    // The WrongChallengeAnswer fault replies with a different byte in place of ChallengeAnswer.
    if (!Reply({f.WrongChallengeAnswer ? uint8_t(0x5D) : ChallengeAnswer})) return false;
    return Expect(Confirm).has_value();
}

bool THandsetSimPlays::TakeLength(uint32_t& Length)
{
    uint8_t bytes[4];
    if (!Line.Take(bytes, 4, Config.ByteLimitMs)) return false;
    // The length is little-endian: bytes 00 10 00 00 give 4096. The top byte is widened first, so
    // shifting it by 24 cannot overflow a signed int.
    Length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

void THandsetSimPlays::Synchronise()
{
    // The exchange number is 1-based and counted before the dialogue. At MissSyncAnswerAt the
    // pattern is taken but never answered, and the count restarts.
    const int exchange = ++SyncExchange;
    if (!Handshake(CmdSync, THandsetPhase::hpSyncEcho) || !Expect(SyncPattern) ||
        exchange == Config.Faults.MissSyncAnswerAt) {
        SyncExchange = 0;
        return;
    }
    if (!Answer(THandsetPhase::hpSyncAnswer, {SyncAnswer})) {
        SyncExchange = 0;
        return;
    }
    // After the 50th answered exchange, Syncs goes up and the count restarts, so 100 answered
    // exchanges in a row make two synchronisations.
    if (exchange == SyncExchanges) {
        SyncExchange = 0;
        Sim.Note([](THandsetReceived& r) { ++r.Syncs; });
    }
}

void THandsetSimPlays::AnswerRead()
{
    if (!Handshake(CmdRead, THandsetPhase::hpReadEcho)) return;
    bool answered;
    // The national code goes out as a single byte. A name goes out as a length byte and then the
    // name, cut to 255 bytes so the length fits in one byte. Either piece can fault in its own
    // phase.
    if (Config.ReadReply == THandsetReadReply::hrrNationalCode) {
        answered = Answer(THandsetPhase::hpReadLength, {Config.NationalCode});
    } else {
        const std::string& name = Config.BuildName;
        const size_t n = std::min<size_t>(name.size(), 255);
        answered = Answer(THandsetPhase::hpReadLength, {static_cast<uint8_t>(n)}) &&
                   Answer(THandsetPhase::hpReadName, std::vector<uint8_t>(name.begin(), name.begin() + n));
    }
    if (answered) Sim.Note([](THandsetReceived& r) { ++r.NameReads; });
}

void THandsetSimPlays::TakeWrite()
{
    if (!Handshake(CmdWrite, THandsetPhase::hpWriteEcho)) return;
    // The first byte also gives the number of bytes to follow. With a national code, the loop
    // waits up to PayloadGapMs for a byte that never comes and then stops. Each write replaces the
    // payload recorded before it.
    const auto first = Line.Next(Config.ByteLimitMs);
    if (!first) return;
    // A build name follows its length byte; a national code is the byte alone.
    std::vector<uint8_t> payload{*first};
    for (unsigned i = 0; i < *first; ++i) {
        const auto next = Line.Next(PayloadGapMs);
        if (!next) break;
        payload.push_back(*next);
    }
    Sim.Note([&](THandsetReceived& r) {
        ++r.Writes;
        r.WritePayload = payload;
    });
}

void THandsetSimPlays::Erase()
{
    uint32_t length = 0;
    if (!Handshake(CmdErase, THandsetPhase::hpEraseEcho) || !TakeLength(length)) return;
    Sim.Note([&](THandsetReceived& r) { r.EraseLength = length; });
    const auto& f = Config.Faults;
    const auto& progress = Config.EraseProgress;
    // The loop runs one step past the last progress byte, so a gap can fall just before Done: with
    // three progress bytes and GapBeforeEraseByte 3, the pause comes after the third.
    for (size_t i = 0; i <= progress.size(); ++i) {
        if (static_cast<int>(i) == f.GapBeforeEraseByte && !Line.Pause(f.GapMs)) return;
        if (i == progress.size()) break;
        if (!Answer(THandsetPhase::hpEraseProgress, {progress[i]}) || !Line.Pause(Config.EraseStepMs)) return;
    }
    if (!Answer(THandsetPhase::hpEraseDone, {Done})) return;
    Sim.Note([](THandsetReceived& r) { ++r.Erases; });
    // The image transfer follows the erase within the same command, with no new command byte.
    Transfer();
}

bool THandsetSimPlays::Acknowledge(int Block, bool Final, uint8_t Value)
{
    const auto& f = Config.Faults;
    if (Block == f.GapBeforeBlockAck && !Line.Pause(f.GapMs)) return false;
    // NoiseBeforeAck Filler bytes come before the acknowledgement; a negative count sends none.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(f.NoiseBeforeAck, 0)), Filler);
    bytes.push_back(Value);
    return Answer(Final ? THandsetPhase::hpFinalAck : THandsetPhase::hpBlockAck, bytes);
}

void THandsetSimPlays::Transfer()
{
    uint32_t length = 0;
    if (!TakeLength(length)) return;
    // An image that is too long is recorded with an empty image and a failed checksum, and no
    // acknowledgement is sent.
    if (length > THandsetSim::MaxImageLength) {
        Sim.Note([&](THandsetReceived& r) {
            r.ImageLength = length;
            r.Image.clear();
            r.ChecksumOk = false;
        });
        return;  // more than the flash holds: the handset gives up and waits for a new command
    }
    Sim.Note([&](THandsetReceived& r) {
        r.ImageLength = length;
        r.Image.clear();
        // Frees the previous image's memory; space is reserved only when the image is kept.
        r.Image.shrink_to_fit();
        if (Config.KeepImage) r.Image.reserve(length);
        r.ChecksumOk = false;
    });
    const auto& f = Config.Faults;
    const size_t fullBlocks = length / THandsetSim::BlockSize;
    // With a length of two blocks plus 100 bytes, the loop makes three passes, and the last one
    // takes 100 bytes. When the rest is 0, the last pass takes no bytes.
    const size_t rest = length % THandsetSim::BlockSize;
    // One block at a time: the image itself is kept once, in what was received.
    std::vector<uint8_t> block(THandsetSim::BlockSize);
    uint8_t even = 0, odd = 0;
    for (size_t index = 0; index <= fullBlocks; ++index) {
        const size_t size = index < fullBlocks ? THandsetSim::BlockSize : rest;
        uint8_t* at = block.data();
        // The HangUpInBlock fault takes half the block, ignores whether that succeeded, records
        // the hang-up and then closes the line. An empty final pass never hangs up.
        if (static_cast<int>(index) == f.HangUpInBlock && size > 0) {
            {
                TBlockScope data(Sim);
                Line.Take(at, size / 2, Config.ByteLimitMs);
            }
            Sim.Note([](THandsetReceived& r) { r.HungUp = true; });  // noted before the host can see it
            Line.HangUp();
            return;
        }
        bool taken;
        {
            TBlockScope data(Sim);
            taken = Line.Take(at, size, Config.ByteLimitMs);
        }
        if (!taken) return;
        const size_t first = index * THandsetSim::BlockSize;
        // Two XOR sums are kept, one for even and one for odd image offsets. The offset is counted
        // across blocks: for the bytes 01 02 03, even is 02 and odd is 02.
        for (size_t i = 0; i < size; ++i) ((first + i) % 2 == 0 ? even : odd) ^= at[i];
        if (Config.KeepImage) Sim.Note([&](THandsetReceived& r) { r.Image.insert(r.Image.end(), at, at + size); });
        // Only full blocks are acknowledged here. The last partial or empty block is answered by
        // the final acknowledgement after the checksum.
        if (index < fullBlocks && !Acknowledge(static_cast<int>(index), false, BlockAck)) return;
    }
    uint8_t sum[2];
    if (!Line.Take(sum, 2, Config.ByteLimitMs)) return;
    const bool ok = sum[0] == even && sum[1] == odd;
    Sim.Note([&](THandsetReceived& r) {
        ++r.Transfers;
        r.ChecksumOk = ok;
    });
    // BadChecksum refuses even when the sums match, while ChecksumOk is still recorded as true.
    Acknowledge(static_cast<int>(fullBlocks), true, ok && !f.BadChecksum ? Done : Refused);
}
