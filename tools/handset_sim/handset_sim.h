// SPDX-License-Identifier: MIT
#pragma once
// A simulated QX5 handset in boot-ROM mode, on a fresh pseudo-terminal: the updater opens the
// device path like a serial port. It plays the boot ROM's side of the dialogue (synchronisation,
// handshake, build name and national code, erase with progress, block transfer with
// acknowledgements and checksum, closing byte), logs the bytes with their times, paces its bytes
// at the line rate on request, and plays faults. Written on its own from the wire dialogue, apart
// from the updater's code, so that a misreading of the dialogue shows up as a failing test.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

// What the handset answers to the read command: its build name (a length byte and the name) or
// its national code (one byte). The boot ROM cannot tell the two requests apart.
enum class THandsetReadReply { hrrBuildName, hrrNationalCode };

// The points of the dialogue where the handset answers, for the phase fault below: the echo of
// a command (synchronisation, read, erase, write), the synchronisation's 0xAA, the read's
// length byte and its name bytes, each erase progress byte and the erase's closing 0xA5, a
// full block's 0xAA and the answer to the checksum.
enum class THandsetPhase {
    hpNone,
    hpSyncEcho,
    hpSyncAnswer,
    hpReadEcho,
    hpReadLength,
    hpReadName,
    hpEraseEcho,
    hpEraseProgress,
    hpEraseDone,
    hpBlockAck,
    hpFinalAck,
    hpWriteEcho,
};

// What the handset does where the phase fault strikes, instead of answering at once.
enum class THandsetPhaseFault {
    hfHangUp,   // closes the line for good
    hfSilence,  // leaves that answer out (the dialogue ends; the next command is served)
    hfGarbage,  // sends GarbageBytes instead of the answer (the dialogue ends)
    hfDelay,    // answers after DelayMs
};

struct THandsetFaults {
    bool Silent = false;                          // reads everything, answers nothing
    bool WrongEcho = false;                       // echoes every command byte plus one
    bool WrongChallengeAnswer = false;            // answers the challenge 0xA3 with 0x5D
    int MissSyncAnswerAt = 0;                     // no 0xAA in this exchange (1-based) of a synchronisation
    int NoiseBeforeAck = 0;                       // 0x55 bytes sent before every block 0xAA and the final answer
    int GapBeforeEraseByte = -1;                  // pause before this erase byte (index; the closing 0xA5 is last)
    int GapBeforeBlockAck = -1;                   // pause before this block's 0xAA (0-based; the final answer
                                                  // counts as the block after the last full one)
    uint32_t GapMs = 0;                           // length of those pauses
    bool BadChecksum = false;                     // refuses the checksum (0xEE) even when it matches
    int HangUpInBlock = -1;                       // closes the line halfway through this block (0-based; the
                                                  // last partial block counts as the block after the full ones)
    THandsetPhase Phase = THandsetPhase::hpNone;  // where the phase fault strikes
    THandsetPhaseFault PhaseFault = THandsetPhaseFault::hfSilence;
    int PhaseTimes = 1;                                             // the first PhaseTimes times the phase comes round
    uint32_t DelayMs = 0;                                           // hfDelay's pause
    static constexpr uint8_t GarbageBytes[3] = {0xC3, 0x3C, 0x7E};  // no answer the boot ROM has
};

struct THandsetSimConfig {
    std::string BuildName = "QX5-NOVU-TW-Z103-1-V4_10_0";
    uint8_t NationalCode = 0;
    THandsetReadReply ReadReply = THandsetReadReply::hrrBuildName;
    std::vector<uint8_t> EraseProgress = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    uint32_t EraseStepMs = 2;     // between erase progress bytes
    uint32_t ByteLimitMs = 5000;  // how long the handset waits for the next byte of a dialogue
    bool Paced = false;           // bytes take 86.8 us each on the line, both ways
    // Every byte of the image's blocks in the log. Otherwise a block shows its first and last
    // EdgeBytes bytes and the rest is only counted: a 4 MB image would take 70 MB of log.
    bool FullRecord = false;
    // The received image kept in THandsetReceived::Image (the checksum is checked either way);
    // the demo, which only reports, leaves it out and stays as light as the updater.
    bool KeepImage = true;
    THandsetFaults Faults;
};

struct THandsetByte {
    int64_t TimeNs;  // since Start, on the monotonic clock; the byte's end on a paced line
    uint8_t Value;
    bool FromHost;  // true: PC to handset
};

// What the host achieved so far, as the handset saw it.
struct THandsetReceived {
    int Syncs = 0;                      // complete synchronisations (50 good exchanges in a row)
    int NameReads = 0;                  // read commands answered
    int Writes = 0;                     // write commands whose payload arrived
    std::vector<uint8_t> WritePayload;  // the last write: its first byte (length or national code) and what followed
    int Erases = 0;                     // erases finished with 0xA5
    uint32_t EraseLength = 0;
    int Transfers = 0;  // transfers that reached the checksum
    uint32_t ImageLength = 0;
    std::vector<uint8_t> Image;
    bool ChecksumOk = false;                                // of the last transfer
    int Closings = 0;                                       // closing bytes 0x60
    bool HungUp = false;                                    // the handset closed the line (a fault play)
    int PhaseFaults = 0;                                    // times the phase fault struck
    std::chrono::steady_clock::time_point FirstPhaseFault;  // when it first struck
    uint64_t BytesFromHost = 0;                             // every byte that crossed the line, logged or not
    uint64_t BytesToHost = 0;
    uint64_t UnloggedDataBytes = 0;  // block bytes left out of the log (see FullRecord)
};

class THandsetSimLine;

class THandsetSim {
public:
    explicit THandsetSim(THandsetSimConfig Config = {});
    ~THandsetSim();
    THandsetSim(const THandsetSim&) = delete;
    THandsetSim& operator=(const THandsetSim&) = delete;

    // Opens a fresh pseudo-terminal and serves it on a thread of its own. False (with a reason)
    // when no pseudo-terminal can be had or it already runs.
    bool Start(std::string* Error = nullptr);
    // Ends serving and closes the line; the log and what was received stay readable.
    void Stop();
    bool Running() const;
    // The device side the updater opens, e.g. "/dev/pts/7"; empty before Start.
    std::string DevicePath() const;

    // Takes effect from the next command the handset reads.
    void Configure(const THandsetSimConfig& Config);
    THandsetSimConfig Config() const;

    std::vector<THandsetByte> Log() const;
    void ClearLog();
    THandsetReceived Received() const;
    // Received() without the image bytes: what a report needs, without copying megabytes.
    THandsetReceived Summary();
    // Waits until Done holds for what was received, or LimitMs passed; answers Done's last value.
    bool WaitUntil(const std::function<bool(const THandsetReceived&)>& Done, int LimitMs) const;

    static constexpr size_t BlockSize = 4000;
    static constexpr uint32_t MaxImageLength = 16u << 20;
    static constexpr size_t EdgeBytes = 8;

private:
    friend class THandsetSimPlays;
    void Serve();
    // Logs bytes that crossed the line, under one lock however many they are.
    void Record(std::span<const THandsetByte> Crossed);
    void RecordBlockData(std::span<const THandsetByte> Run);
    void Note(const std::function<void(THandsetReceived&)>& Change);
    // Around the bytes of one block, so that the log can keep only its edges.
    void BlockBegins();
    void BlockEnds();

    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;
    THandsetSimConfig Settings;
    std::vector<THandsetByte> Bytes;
    bool InBlock = false;
    size_t BlockBytesSeen = 0;
    std::vector<THandsetByte> BlockTail;  // the latest EdgeBytes of the block, oldest first
    THandsetReceived Got;
    std::unique_ptr<THandsetSimLine> Line;
    std::thread Server;
};
