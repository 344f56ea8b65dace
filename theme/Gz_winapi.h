// SPDX-License-Identifier: MIT
#pragma once
// What the platform offers the theme library, asked once and answered by small queries. On
// this platform: the NT family; layered windows (every display backend sets window opacity);
// no visual-style library and no transparent-blit library; monitors and work areas from the
// display backend; scroll-bar state from the windows that own the bars.
#include <cstdint>

#include "platform/types.h"

bool IsWinNT();    // true: the window system behaves as the NT family
bool IsWinNT4();   // false: version 5 or later
bool IsWin2k();    // layered windows (opacity and shapes) are available
bool IsWinXP();    // the visual-style library is loaded: never here
bool IsMsImg();    // the transparent-blit library is loaded: never here
bool UseThemes();  // visual styles are in use for this application
// Asks again whether visual styles are in use and remembers the answer.
bool UseThemesSlow();

// Binding the visual-style library is counted; it answers whether the library is loaded.
bool InitVisualStyleLibrary();
void FreeVisualStyleLibrary();
int VisualStyleLibraryReferences();

// The primary monitor's work area (WorkArea) or its whole rectangle.
TRect GetRectOfPrimaryMonitor(bool WorkArea);
// The monitor nearest to the argument; the primary monitor when the window system cannot say.
TRect GetRectOfMonitorContainingRect(const TRect& R, bool WorkArea);
TRect GetRectOfMonitorContainingPoint(TPoint P, bool WorkArea);
TRect GetRectOfMonitorContainingWindow(HWND Window, bool WorkArea);

// Asks Window for the state of one of its scroll bars (ObjectId OBJID_VSCROLL, OBJID_HSCROLL, or
// OBJID_CLIENT for a scroll-bar control) with SBM_GETSCROLLBARINFO; the window answers non-zero
// after filling Info. Otherwise Info's first state is STATE_SYSTEM_INVISIBLE and the answer false.
bool MyGetScrollBarInfo(HWND Window, int32_t ObjectId, SCROLLBARINFO& Info);
