// SPDX-License-Identifier: MIT
// The language a reader is told the program's texts are in.
#include "framework/Accessibility.h"

#include "framework/SysUtils.h"

#include <optional>

namespace {

std::optional<std::string>& Declared()
{
    static std::optional<std::string> locale;
    return locale;
}

}  // namespace

void SetAccessibleLocale(const std::string& Locale) { Declared() = Locale; }

std::string AccessibleLocale() { return Declared() ? *Declared() : MessagesLocale(); }
