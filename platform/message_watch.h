// SPDX-License-Identifier: MIT
#pragma once
// One watcher of the messages window procedures have handled, called after each with the
// message: how the accessibility bridge learns of focus, activation, shown windows and text
// changes without every control telling it. Unset (the default) it costs one test per message.
#include "platform/types.h"

using TMessageWatch = void (*)(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// Answers the previous watcher; null removes it.
TMessageWatch SetMessageWatch(TMessageWatch Watch);
// For the window manager's dispatch.
extern TMessageWatch GMessageWatch;
