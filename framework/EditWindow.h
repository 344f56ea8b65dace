// SPDX-License-Identifier: MIT
#pragma once
// The framework's multi-line edit window: the native procedure behind TMemo. It keeps the text
// (lines end at CR LF, CR or LF), the caret and the selection, draws the visible lines in the
// colours its parent answers to WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only), scrolls by
// keyboard, wheel and its own vertical scroll bar (WS_VSCROLL: in the non-client area, shown
// while the text does not fit), and answers WM_SETTEXT/WM_GETTEXT, the EM_* messages,
// SBM_GETSCROLLINFO and SBM_GETSCROLLBARINFO. Text changes are told to the parent as
// WM_COMMAND with EN_CHANGE.
#include "platform/window_proc.h"

// A new procedure with its own edit state, for one window.
TWindowProc CreateEditWindowProc();

class TPopupMenu;
struct HWND;
struct TPoint;

// The standard edit menu of an edit window: Undo (where a change can be undone), Cut, Copy,
// Paste, Delete and Select All, what cannot apply disabled (a read-only edit: Copy and Select
// All only). Fills Menu with it (a themed menu where the control has one), opens it at a screen
// point and carries out the chosen command. Captions follow the desktop's language.
void ShowEditMenu(HWND Edit, TPoint Screen, TPopupMenu& Menu);
// The captions' language: Traditional Chinese where LC_ALL, LC_MESSAGES or LANG (the first one
// set) names zh_TW or zh_HK, English otherwise.
bool EditMenuInChinese();
