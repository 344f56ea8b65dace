// SPDX-License-Identifier: MIT
#pragma once
// The body of every benchmark program's main(): reads the flags (with the reporter's defaults),
// runs the benchmarks the command line selects, then hands the reporter to `report`, which
// prints the program's ratio lines and any figures beside them. An unknown flag ends the
// program with status 1 before anything runs, so a mistyped flag never runs a whole set.
//
//     int main(int argc, char** argv)
//     {
//         return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [](const TRatioReporter& r) {
//             r.PrintRatio("inflate_over_zlib", "BM_Ours", "BM_Zlib");
//         });
//     }
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

template <class TReport>
int RunBenchmarks(int argc, char** argv, TRatioReporter::TTimeKind kind, TReport&& report)
{
    TRatioReporter::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter(kind);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(reporter);
    return 0;
}
