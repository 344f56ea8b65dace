#pragma once
// Keeps the time of each benchmark run so that a program can print its `ratio <name> <ours/peer>`
// lines after the runs, measured in the same process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) Times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints the ratio when both runs took place.
    void PrintRatio(const char* Name, const char* Ours, const char* Peer) const
    {
        const auto a = Times.find(Ours), b = Times.find(Peer);
        if (a != Times.end() && b != Times.end() && b->second > 0)
            std::printf("ratio %s %.3f\n", Name, a->second / b->second);
    }
    std::map<std::string, double> Times;
};
