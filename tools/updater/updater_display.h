// SPDX-License-Identifier: MIT
#pragma once
// The updater's window needs an X display: without one (none named, or one that cannot be
// opened) it says so in one line instead of starting on the in-memory screen, where nobody could
// press its buttons.

// Starts the window system on the display; false, having said why on standard error, when there
// is none to use.
bool StartWindowSystemOnDisplay();
