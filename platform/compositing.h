// SPDX-License-Identifier: MIT
#pragma once
// Whether window opacity shows what lies behind a window (a compositing manager runs); where it
// does not, a window can only look translucent by drawing a copy of the screen behind it.
#include "platform/types.h"

class TRegion;

bool IsScreenComposited();

// Lets what lies behind a top-level window show through the alpha of its own pixels within
// Area (window coordinates; straight alpha, as drawn); the rest of the window stays opaque
// whatever alpha its pixels carry. Needs a compositing manager: the first call that asks for
// alpha gives the window a native window that can show it. Answers whether the window shows
// its alpha now; false (opaque all over) without a compositor or a backend that can, for
// child windows and for a null or empty Area, which is how a window gives the alpha up.
bool SetWindowAlphaArea(HWND hwnd, const TRegion* Area);
