// SPDX-License-Identifier: MIT
// A release build keeps its checks: the test compiles as one whatever the build type.
#ifndef NDEBUG
#define NDEBUG
#endif
#include "platform/verify.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Verify, ABrokenInvariantStopsTheProgramNamingWhereAndWhat)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> places(2);
    const size_t index = places.size();
    EXPECT_DEATH(QX5_VERIFY(index < places.size()),
                 "verify_test\\.cpp:[0-9]+: QX5_VERIFY\\(index < places\\.size\\(\\)\\) failed");
}

TEST(Verify, AHoldingInvariantIsCheckedOnceAndTheProgramGoesOn)
{
    int evaluated = 0;
    QX5_VERIFY(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}
