// SPDX-License-Identifier: MIT
#include "tools/soak/update_soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>

#include "platform/serial_port_map.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_checks.h"
#include "updater/Unit1_run.h"
#include "updater/Unit1_texts.h"
#include "updater/download_format.h"

namespace {

namespace T = Unit1Texts;
namespace fs = std::filesystem;

const char* const ForeignBox = "偵測到錯誤！\n請檢查您的手機是否為QX5台灣中文版。\n請拔開USB線和手機電池重新開機!!";
// A handset of another region: the updater reads the name and refuses it.
const char* const ForeignName = "QX5-NOVU-CN-Z103-1-V4_10_0";
const char* const ComName = "COM5";

// How a run ends.
enum class TEnd {
    Done,         // "更新完成.", the image on the handset, the port closed
    Failed,       // "更新失敗.", the port closed
    EraseFailed,  // "清除FLASH 失敗.", nothing sent, the port left open as the updater leaves it
    Refused,      // the foreign box, and the process would end here
};

struct TPlay {
    THandsetPhase Phase;
    const char* Where;
    TEnd End;
};

const TPlay ReadPlays[] = {
    {THandsetPhase::hpReadEcho, "read echo", TEnd::Refused},
    {THandsetPhase::hpReadLength, "name length", TEnd::Refused},
    {THandsetPhase::hpReadName, "name bytes", TEnd::Refused},
};
const TPlay ErasePlays[] = {
    {THandsetPhase::hpEraseEcho, "erase echo", TEnd::EraseFailed},
    {THandsetPhase::hpEraseProgress, "erase progress", TEnd::EraseFailed},
    {THandsetPhase::hpEraseDone, "erase end", TEnd::EraseFailed},
};
const TPlay AckPlays[] = {
    {THandsetPhase::hpBlockAck, "block acknowledgement", TEnd::Failed},
    {THandsetPhase::hpFinalAck, "checksum acknowledgement", TEnd::Failed},
};

// The link's limits: short, so that a handset that falls silent costs a fraction of a second,
// yet long enough for the simulated handset on a loaded machine.
TComportTimings SoakTimings() { return TComportTimings::Quick(400); }

// The window as the run sees it: the memo of this run, the boxes shown, and an exit that
// unwinds instead of ending the process.
class TSoakUi : public TUpdaterUi {
public:
    std::vector<std::string> Memo;
    std::vector<std::string> Boxes;

    void PrintToMemo(const std::string& Line) override { Memo.push_back(Line); }
    void ClearMemo() override { Memo.clear(); }
    void ShowMessage(const std::string& Text) override { Boxes.push_back(Text); }
    void ProcessMessages() override {}
    void ExitProcess(int Status) override { throw TUpdaterExit{Status}; }
};

class TSoakProgress : public TUpdaterProgress {
public:
    void SetRange(int NewMin, int NewMax) override
    {
        Min = NewMin;
        Max = NewMax;
    }
    int GetMax() const override { return Max; }
    int GetPosition() const override { return Position; }
    void SetPosition(int NewPosition) override { Position = std::clamp(NewPosition, Min, std::max(Min, Max)); }

private:
    int Min = 0, Max = 100, Position = 0;
};

// Where the soak runs: a fresh directory holding the image, made the current directory.
class TSoakDir {
public:
    explicit TSoakDir(const std::vector<uint8_t>& Image)
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qx5-soak-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a directory from " + pattern);
        Dir = pattern;
        std::ofstream(Dir / ImageFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(Image.data()), static_cast<std::streamsize>(Image.size()));
        Previous = fs::current_path();
        fs::current_path(Dir);
    }
    ~TSoakDir()
    {
        std::error_code ignored;
        fs::current_path(Previous, ignored);
        fs::remove_all(Dir, ignored);
    }
    TSoakDir(const TSoakDir&) = delete;
    TSoakDir& operator=(const TSoakDir&) = delete;

private:
    fs::path Dir, Previous;
};

// Puts the caller's serial-port map back when the soak ends.
class TPortMapRestore {
public:
    TPortMapRestore()
        : Previous(ReplaceSerialPortMap(std::make_unique<TFixedSerialPortMap>(std::vector<TSerialPortEntry>{})))
    {
    }
    ~TPortMapRestore() { ReplaceSerialPortMap(std::move(Previous)); }
    TPortMapRestore(const TPortMapRestore&) = delete;
    TPortMapRestore& operator=(const TPortMapRestore&) = delete;

private:
    std::unique_ptr<TSerialPortMap> Previous;
};

// The handset: plugged in afresh (a new simulator on a new pseudo-terminal) for every run, as
// the user plugs the cable into the switched-off handset each time. So every measurement finds
// the simulator in the same state, and what changes is the updater's.
class TSoakHandset {
public:
    bool Plug(std::string& Error)
    {
        Sim.reset();
        THandsetSimConfig config;
        config.KeepImage = false;  // the checksum tells whether the image arrived whole
        Sim = std::make_unique<THandsetSim>(config);
        if (!Sim->Start(&Error)) return false;
        ReplaceSerialPortMap(
            std::make_unique<TFixedSerialPortMap>(std::vector<TSerialPortEntry>{{ComName, Sim->DevicePath()}}));
        return true;
    }
    THandsetSim& operator*() { return *Sim; }
    THandsetSim* operator->() { return Sim.get(); }

private:
    std::unique_ptr<THandsetSim> Sim;
};

struct TChosenFault {
    TUpdateSoakFault Fault = TUpdateSoakFault::None;
    std::string Where;
    TEnd End = TEnd::Done;
};

// Sets the handset up for the fault and answers how the run must end.
TChosenFault PlayFault(TUpdateSoakFault Fault, std::mt19937_64& Random, THandsetSim& Sim, size_t ImageBytes)
{
    THandsetSimConfig config = Sim.Config();
    config.Faults = {};
    TChosenFault chosen{Fault, "", TEnd::Done};
    const auto pick = [&Random](std::initializer_list<std::span<const TPlay>> Lists) {
        std::vector<TPlay> plays;
        for (auto list : Lists) plays.insert(plays.end(), list.begin(), list.end());
        return plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(Random)];
    };
    const auto phase = [&](const TPlay& Play, THandsetPhaseFault What) {
        config.Faults.Phase = Play.Phase;
        config.Faults.PhaseFault = What;
        chosen.Where = Play.Where;
        chosen.End = Play.End;
    };
    switch (Fault) {
    case TUpdateSoakFault::None: break;
    case TUpdateSoakFault::HangUp: {
        const int blocks = static_cast<int>((ImageBytes + THandsetSim::BlockSize - 1) / THandsetSim::BlockSize);
        config.Faults.HangUpInBlock = std::uniform_int_distribution<int>(0, blocks - 1)(Random);
        chosen.Where = "block " + std::to_string(config.Faults.HangUpInBlock);
        chosen.End = TEnd::Failed;
        break;
    }
    case TUpdateSoakFault::Silence: phase(pick({ReadPlays, ErasePlays}), THandsetPhaseFault::hfSilence); break;
    case TUpdateSoakFault::RefusedName:
        config.BuildName = ForeignName;
        chosen.Where = "build name";
        chosen.End = TEnd::Refused;
        break;
    case TUpdateSoakFault::Garbage:
        phase(pick({ReadPlays, ErasePlays, AckPlays}), THandsetPhaseFault::hfGarbage);
        break;
    case TUpdateSoakFault::MissingAck: phase(pick({AckPlays}), THandsetPhaseFault::hfSilence); break;
    }
    Sim.Configure(config);
    return chosen;
}

const char* EndBox(TEnd End)
{
    switch (End) {
    case TEnd::Done: return T::UpdateDone;
    case TEnd::Failed: return T::UpdateFailed;
    case TEnd::EraseFailed: return T::EraseFailed;
    case TEnd::Refused: return ForeignBox;
    }
    return "";
}

// What is wrong with the way a run ended; empty when nothing is.
std::string CheckRun(const TChosenFault& Fault, bool Exited, const TSoakUi& Ui, TUpdateRun& Run,
                     const THandsetReceived& Before, const THandsetReceived& After, size_t ImageBytes)
{
    const std::vector<std::string> found = {T::FileOpened, T::Searching, T::PleaseWait, std::string(T::ComFound) + "5"};
    if (Ui.Memo.size() < found.size() || !std::equal(found.begin(), found.end(), Ui.Memo.begin()))
        return "the memo does not begin with the search's lines";
    if (Ui.Boxes != std::vector<std::string>{EndBox(Fault.End)})
        return Ui.Boxes.empty() ? "no box" : "the box was \"" + Ui.Boxes.front() + "\"";
    if (Exited != (Fault.End == TEnd::Refused))
        return Exited ? "the run ended the process" : "the run did not end the process";
    switch (Fault.End) {
    case TEnd::Done:
        if (Run.LastOutcome() != TRunOutcome::roDone || Run.Comport.IsOpen())
            return "a good run left the port open or reported no success";
        if (After.Transfers != Before.Transfers + 1 || !After.ChecksumOk || After.ImageLength != ImageBytes)
            return "the image did not arrive whole";
        break;
    case TEnd::Failed:
        if (Run.LastOutcome() != TRunOutcome::roFailed || Run.Comport.IsOpen())
            return "a failed run left the port open or reported another outcome";
        break;
    case TEnd::EraseFailed:
        if (Run.LastOutcome() != TRunOutcome::roEraseFailed || After.ImageLength != Before.ImageLength)
            return "a transfer began after the erase failed";
        break;
    case TEnd::Refused:
        if (After.EraseLength != Before.EraseLength) return "the flash of a refused handset was touched";
        break;
    }
    return {};
}

// The figures that matter for leaks: a port the updater leaves open by design (after a failed
// erase, or when the process would have ended) is not counted.
TProcessFigures Figures(const TUpdateRun& Run)
{
    TProcessFigures figures = ReadProcessFigures();
    if (Run.Comport.IsOpen()) --figures.FileDescriptors;
    return figures;
}

}  // namespace

const char* UpdateSoakFaultName(TUpdateSoakFault Fault)
{
    switch (Fault) {
    case TUpdateSoakFault::None: return "none";
    case TUpdateSoakFault::HangUp: return "hang-up";
    case TUpdateSoakFault::Silence: return "silence";
    case TUpdateSoakFault::RefusedName: return "refused build name";
    case TUpdateSoakFault::Garbage: return "garbage";
    case TUpdateSoakFault::MissingAck: return "missing acknowledgement";
    }
    return "?";
}

int64_t UpdateSoakLeakAllowance() { return 2 * PageBytes(); }

bool TUpdateSoakResult::Leaks() const
{
    return ExtraFileDescriptors() != 0 || ExtraThreads() != 0 ||
           (ResidentMemoryIsMeaningful() && ExtraResidentBytes() > UpdateSoakLeakAllowance());
}

TUpdateSoakResult RunUpdateSoak(const TUpdateSoakOptions& Options,
                                const std::function<void(const TUpdateSoakRun&)>& OnRun)
{
    KeepTheAllocatorSteady();
    TUpdateSoakResult result;
    const std::vector<uint8_t> image = ImageGen::RandomBytes(Options.ImageBytes, Options.Seed);
    TSoakDir dir(image);
    TPortMapRestore portMap;
    std::mt19937_64 random(Options.Seed);

    TSoakUi ui;
    TSoakProgress bar;
    download_format record;
    TUpdateRun run(ui, record);
    run.Comport.Timings = SoakTimings();
    run.Comport.SetUi(&ui);
    run.Comport.SetProgressBar(&bar);
    run.ClosingPauseMs = 1;

    TSoakHandset handset;
    std::string error;
    if (!handset.Plug(error)) {
        result.Problems.push_back("the simulated handset does not start: " + error);
        return result;
    }
    const int every = std::max(1, Options.FaultEvery);
    int faultedRun = 0;
    std::vector<TUpdateSoakFault> deck;
    for (int n = 1; n <= Options.Runs; ++n) {
        // One run of each group of `every` carries the fault, at a place chosen at random.
        if ((n - 1) % every == 0) faultedRun = n + std::uniform_int_distribution<int>(0, every - 1)(random);
        TUpdateSoakFault fault = TUpdateSoakFault::None;
        if (n == faultedRun) {
            // Drawn from a shuffled deck of the five, so that even a short soak meets each.
            if (deck.empty()) {
                deck = {TUpdateSoakFault::HangUp, TUpdateSoakFault::Silence, TUpdateSoakFault::RefusedName,
                        TUpdateSoakFault::Garbage, TUpdateSoakFault::MissingAck};
                std::shuffle(deck.begin(), deck.end(), random);
            }
            fault = deck.back();
            deck.pop_back();
        }
        const TChosenFault chosen = PlayFault(fault, random, *handset, Options.ImageBytes);
        const THandsetReceived before = handset->Summary();
        ui.Boxes.clear();
        bool exited = false;
        try {
            run.Button_DownloadClick();
        } catch (const TUpdaterExit&) {
            exited = true;
        }
        const THandsetReceived after = handset->Summary();
        TUpdateSoakRun report{n, fault, chosen.Where, CheckRun(chosen, exited, ui, run, before, after, image.size())};
        ++result.Faults[static_cast<int>(fault)];
        ++result.Runs;
        if (!report.Problem.empty()) {
            result.Problems.push_back("run " + std::to_string(n) + " (" + UpdateSoakFaultName(fault) +
                                      (chosen.Where.empty() ? "" : " at " + chosen.Where) + "): " + report.Problem);
        }
        if (!handset.Plug(error)) {
            result.Problems.push_back("the simulated handset does not start again: " + error);
            break;
        }
        if (n == Options.WarmUpRuns) result.AfterWarmUp = Figures(run);
        if (n == Options.Runs) result.AfterLast = Figures(run);
        if (OnRun) OnRun(report);
    }
    run.Comport.ClosePort();
    return result;
}
