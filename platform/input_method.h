// SPDX-License-Identifier: MIT
#pragma once
// The desktop's input method for a window that takes text (typing Chinese through a table or
// phonetic engine): where its composition shows, and ending a composition when the window stops
// taking text. Committed text arrives as WM_CHAR like typed text; without an input method these
// do nothing.
#include "platform/types.h"

// The caret of window (client coordinates) and its line height: the composition shows there.
void SetCompositionPoint(HWND window, TPoint caret, int32_t lineHeight);
// The window lost the focus: a composition under way ends (its text is dropped, as the input
// method's own reset does) and the input method stops serving it.
void EndComposition(HWND window);
