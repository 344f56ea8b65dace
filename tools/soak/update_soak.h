// SPDX-License-Identifier: MIT
#pragma once
// A soak of the update run: many update runs in a row in one process, against the simulated
// handset, one run in four with a fault the handset plays (it hangs up, falls silent, has a
// build name the updater refuses, sends garbage, or leaves out an acknowledgement). Every run
// must end with the box that belongs to its fault and the next must start clean; the process's
// descriptors, threads and resident memory after the last run must equal those after the
// warm-up runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/soak/process_figures.h"

enum class TUpdateSoakFault { None, HangUp, Silence, RefusedName, Garbage, MissingAck };

const char* UpdateSoakFaultName(TUpdateSoakFault Fault);

struct TUpdateSoakOptions {
    int Runs = 200;
    int WarmUpRuns = 10;  // the figures after this run are the ones the last run must match
    int FaultEvery = 4;   // one run (chosen at random) in each group of this many plays a fault
    uint64_t Seed = 1;
    // The image sent in every run: a few blocks and a ragged tail keep a run short.
    size_t ImageBytes = 9000;
};

// One run as it ended.
struct TUpdateSoakRun {
    int Number = 0;  // from 1
    TUpdateSoakFault Fault = TUpdateSoakFault::None;
    std::string Where;    // the phase the fault struck, for the report
    std::string Problem;  // empty: the run ended as it should
};

struct TUpdateSoakResult {
    int Runs = 0;
    int Faults[6] = {};                 // runs per TUpdateSoakFault
    std::vector<std::string> Problems;  // "run N (fault at where): what went wrong"
    TProcessFigures AfterWarmUp;
    TProcessFigures AfterLast;
    // What the process holds beyond the warm-up figures at the end; zero descriptors and
    // threads and at most LeakAllowance resident bytes pass.
    int ExtraFileDescriptors() const { return AfterLast.FileDescriptors - AfterWarmUp.FileDescriptors; }
    int ExtraThreads() const { return AfterLast.Threads - AfterWarmUp.Threads; }
    int64_t ExtraResidentBytes() const { return AfterLast.ResidentBytes - AfterWarmUp.ResidentBytes; }
    bool Leaks() const;
    bool Passed() const { return Problems.empty() && !Leaks(); }
};

// Resident memory may move by this much (two pages) without counting as a leak.
int64_t UpdateSoakLeakAllowance();

// Runs the soak in a directory of its own (the current directory is restored afterwards) with
// the handset's port as the only serial port (the previous port map is put back afterwards);
// OnRun hears of each run as it ends. A handset that cannot be started is a problem like any
// other, and ends the soak.
TUpdateSoakResult RunUpdateSoak(const TUpdateSoakOptions& Options,
                                const std::function<void(const TUpdateSoakRun&)>& OnRun = {});
