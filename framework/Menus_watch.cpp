// SPDX-License-Identifier: MIT
#include "framework/Menus_watch.h"

// A function-local static, so every caller shares one watch, built on first use.
TMenuWatch& MenuWatch()
{
    static TMenuWatch watch;
    return watch;
}
