// SPDX-License-Identifier: MIT
// The input method's spot and end, handed to the backend of the window's top-level window.
#include "platform/input_method.h"

#include "platform/backend.h"
#include "platform/window.h"

void SetCompositionPoint(HWND window, TPoint caret, int32_t lineHeight)
{
    if (!IsWindow(window)) return;
    const HWND top = GetAncestorRoot(window);
    const TNativeWindow native = GetNativeWindow(top);
    if (!native) return;
    // The backend's window covers the whole top-level window, frame included.
    ClientToScreen(window, caret);
    const TRect frame = GetWindowRect(top);
    GetBackend().SetCompositionSpot(native, {caret.X - frame.Left, caret.Y - frame.Top}, lineHeight);
}

void EndComposition(HWND window)
{
    if (!IsWindow(window)) return;
    if (const TNativeWindow native = GetNativeWindow(GetAncestorRoot(window))) GetBackend().EndComposition(native);
}
