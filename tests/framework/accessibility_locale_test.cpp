// SPDX-License-Identifier: MIT
// The language readers are told a program's texts are in, where the program declares none: the
// desktop's language of messages, read as the C library reads it.
#include "framework/Accessibility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(AccessibleLocale, UndeclaredItIsTheFirstLocaleVariableSet)
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    struct TCase {
        const char* Values[3];  // LC_ALL, LC_MESSAGES, LANG; null: unset
        const char* Locale;
    };
    const TCase cases[] = {
        {{nullptr, nullptr, nullptr}, "C"},
        {{nullptr, nullptr, "de_DE.UTF-8"}, "de_DE.UTF-8"},
        {{nullptr, "zh_HK.UTF-8", "de_DE.UTF-8"}, "zh_HK.UTF-8"},
        {{"fr_FR.UTF-8", "zh_HK.UTF-8", "de_DE.UTF-8"}, "fr_FR.UTF-8"},
        {{"", "", "ja_JP.UTF-8"}, "ja_JP.UTF-8"},  // set but empty counts as unset
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale);
        for (int i = 0; i < 3; ++i) {
            if (c.Values[i]) ::setenv(names[i], c.Values[i], 1);
            else ::unsetenv(names[i]);
        }
        EXPECT_EQ(AccessibleLocale(), c.Locale);
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
}

}  // namespace
