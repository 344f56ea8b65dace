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
