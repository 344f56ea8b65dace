// SPDX-License-Identifier: MIT
// The short form of the update soak (scripts/soak runs the long one): twenty update runs in a
// row against the simulated handset, five of them with a fault, each ending with its own box,
// and nothing left behind: descriptors, threads and resident memory after the twentieth run
// as after the tenth. The figures themselves must see a leak, or the soak proves nothing.
#include "tools/soak/update_soak.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

TEST(UpdateSoakTest, TwentyRunsEachEndWithTheirBoxAndLeaveNothingBehind)
{
    TUpdateSoakOptions options;
    options.Runs = 20;
    options.WarmUpRuns = 10;
    options.Seed = 38;
    const TUpdateSoakResult result = RunUpdateSoak(options);
    for (const std::string& problem : result.Problems) ADD_FAILURE() << problem;
    EXPECT_EQ(result.Runs, 20);
    EXPECT_EQ(result.Faults[static_cast<int>(TUpdateSoakFault::None)], 15);
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(result.Faults[f], 1) << UpdateSoakFaultName(static_cast<TUpdateSoakFault>(f));
    EXPECT_EQ(result.ExtraFileDescriptors(), 0);
    EXPECT_EQ(result.ExtraThreads(), 0);
    if (ResidentMemoryIsMeaningful()) {
        EXPECT_LE(result.ExtraResidentBytes(), UpdateSoakLeakAllowance())
            << FormatProcessFigures(result.AfterWarmUp) << " -> " << FormatProcessFigures(result.AfterLast);
    }
}

// A leaked descriptor, a thread that stays, and memory kept in use each show in the figures.
TEST(UpdateSoakTest, TheFiguresSeeWhatIsLeftBehind)
{
    const TProcessFigures before = ReadProcessFigures();
    ASSERT_GT(before.FileDescriptors, 0);
    ASSERT_GT(before.Threads, 0);
    ASSERT_GT(before.ResidentBytes, 0);
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    bool stop = false;
    std::thread idle([&stop] {
        while (!__atomic_load_n(&stop, __ATOMIC_ACQUIRE)) std::this_thread::yield();
    });
    std::vector<char> kept(4 << 20, 1);
    const TProcessFigures during = ReadProcessFigures();
    __atomic_store_n(&stop, true, __ATOMIC_RELEASE);
    idle.join();
    ::close(fd);
    EXPECT_EQ(during.FileDescriptors, before.FileDescriptors + 1);
    EXPECT_EQ(during.Threads, before.Threads + 1);
    if (ResidentMemoryIsMeaningful()) {
        EXPECT_GE(during.ResidentBytes - before.ResidentBytes,
                  static_cast<int64_t>(kept.size()) - UpdateSoakLeakAllowance());
    }
}
