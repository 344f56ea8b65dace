// SPDX-License-Identifier: MIT
#pragma once
// The name of a test run at a desktop scale given as text ("1.5" is x1_5): test names take no
// dots.
#include <gtest/gtest.h>

#include <string>

inline std::string ScaleParamName(const ::testing::TestParamInfo<const char*>& Info)
{
    std::string name = Info.param;
    for (char& c : name)
        if (c == '.') c = '_';
    return "x" + name;
}
