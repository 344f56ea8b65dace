// SPDX-License-Identifier: MIT
#pragma once
// Serves the application's messages for Ms milliseconds as its message loop would, showing what
// was painted: how a test on a real X server gives a window manager, an input method or another
// program time to act while our windows keep answering.
#include "framework/Forms.h"
#include "platform/window.h"

#include <cstdint>

inline void Settle(uint32_t Ms)
{
    const uint64_t end = GetTickCount64() + Ms;
    do {
        Application->ProcessMessages();
        PresentWindows();
        WaitMessage(10);
    } while (GetTickCount64() < end);
    PresentWindows();
}
