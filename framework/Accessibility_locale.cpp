// SPDX-License-Identifier: MIT
// The language a reader is told the program's texts are in.
#include <cstdlib>
#include <optional>

#include "framework/Accessibility.h"

namespace {

std::optional<std::string>& Declared()
{
    static std::optional<std::string> locale;
    return locale;
}

}  // namespace

void SetAccessibleLocale(const std::string& Locale) { Declared() = Locale; }

std::string AccessibleLocale()
{
    if (Declared()) return *Declared();
    // The first of these that is set names the language of messages, as the C library reads it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}
