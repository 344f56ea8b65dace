// SPDX-License-Identifier: MIT
// The edit window's input: keys and characters, the scroll bar's buttons and thumb, scroll
// requests.
#include "framework/EditWindow_state.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"

void TEditState::KeyDown(WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const int line = LineOf(FCaret);
    const size_t column = FCaret - LineStart(line);
    auto toLine = [&](int target) {
        target = std::clamp(target, 0, LineCount() - 1);
        MoveCaret(std::min(LineStart(target) + column, LineEnd(target)), shift);
    };
    switch (key) {
    case VK_LEFT: MoveCaret(!shift && FCaret != FAnchor ? SelStart() : PrevPos(FCaret), shift); break;
    case VK_RIGHT: MoveCaret(!shift && FCaret != FAnchor ? SelEnd() : NextPos(FCaret), shift); break;
    case VK_UP: toLine(line - 1); break;
    case VK_DOWN: toLine(line + 1); break;
    case VK_HOME: MoveCaret(control ? 0 : LineStart(line), shift); break;
    case VK_END: MoveCaret(control ? FText.size() : LineEnd(line), shift); break;
    case VK_PRIOR:
        ScrollTo(FTop - VisibleLines());
        toLine(line - VisibleLines());
        break;
    case VK_NEXT:
        ScrollTo(FTop + VisibleLines());
        toLine(line + VisibleLines());
        break;
    case VK_INSERT:
        if (control) Copy();
        else if (shift) Paste();
        break;
    case VK_DELETE:
        if (GetWindowStyle(FWindow) & ES_READONLY) break;
        if (shift) Cut();
        else if (FCaret != FAnchor) ReplaceSelection({});
        else if (FCaret < FText.size()) Replace(FCaret, NextPos(FCaret), {});
        break;
    case 'A':
        if (control) {
            FAnchor = 0;
            FCaret = FText.size();
            InvalidateRect(FWindow, nullptr, true);
            OfferSelection();
        }
        break;
    case 'C':
        if (control) Copy();
        break;
    case 'X':
        if (control) Cut();
        break;
    case 'V':
        if (control) Paste();
        break;
    case 'Z':
        if (control) Undo();
        break;
    case VK_F10:
        if (shift) SendMessage(FWindow, WM_CONTEXTMENU, HwndToParam(FWindow), static_cast<LPARAM>(-1));
        break;
    default: break;
    }
    // A selection made with the keys is the desktop's current selection too.
    if (shift && FCaret != FAnchor && key != VK_SHIFT && key != VK_INSERT && key != VK_DELETE && key != VK_F10)
        OfferSelection();
}

void TEditState::Char(char16_t ch)
{
    if (GetWindowStyle(FWindow) & ES_READONLY) return;
    if (ch == u'\b') {
        if (FCaret != FAnchor) ReplaceSelection({});
        else if (FCaret > 0) Replace(PrevPos(FCaret), FCaret, {});
    } else if (ch == u'\r') {
        ReplaceSelection(u"\r\n");
    } else if (ch >= 0x20 || ch == u'\t') {
        ReplaceSelection(std::u16string(1, ch));
    }
}

// The whole position a thumb request stands for: a message's high word holds only 16 bits, so
// the position comes from the bar that sends it (a scroll-bar window named in lParam, such as
// an in-place bar laid over ours), or from our own thumb while it is dragged; the high word
// only for a request that names no bar.
int32_t TEditState::TrackPosition(WPARAM wp, LPARAM lp) const
{
    if (const HWND bar = HwndFromParam(static_cast<uintptr_t>(lp)); bar && IsWindow(bar)) {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (SendMessage(bar, SBM_GETSCROLLINFO, static_cast<WPARAM>(SB_CTL), reinterpret_cast<LPARAM>(&info)))
            return info.nTrackPos;
    }
    if (FThumbDrag) return FTrackPos;
    return HIWORD(wp);
}

void TEditState::VScroll(UINT code, WPARAM wp, LPARAM lp)
{
    const auto track = [&] { return TrackPosition(wp, lp); };
    switch (code) {
    case SB_LINEUP: ScrollTo(FTop - 1); break;
    case SB_LINEDOWN: ScrollTo(FTop + 1); break;
    case SB_PAGEUP: ScrollTo(FTop - VisibleLines()); break;
    case SB_PAGEDOWN: ScrollTo(FTop + VisibleLines()); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(MaxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(track()); break;
    default: break;
    }
}

void TEditState::NcButtonDown(TPoint screen)
{
    const TRect window = GetWindowRect(FWindow);
    const TRect bar = BarRect();
    const int32_t y = screen.Y - window.Top - bar.Top;
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    int32_t top, bottom;
    ThumbExtent(top, bottom);
    UINT code;
    if (y < arrow) code = SB_LINEUP;
    else if (y >= bar.Height() - arrow) code = SB_LINEDOWN;
    else if (MaxTop() == 0) return;
    else if (y < top) code = SB_PAGEUP;
    else if (y >= bottom) code = SB_PAGEDOWN;
    else {
        FThumbDrag = true;
        FThumbGrab = y - top;
        SetCapture(FWindow);
        return;
    }
    SendMessage(FWindow, WM_VSCROLL, code, 0);
}

// Follows the pointer with a dragged thumb: the line its place stands for is sent as a
// thumb-track scroll.
void TEditState::DragThumbTo(TPoint screen)
{
    const TRect bar = BarRect();
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    int32_t top, bottom;
    ThumbExtent(top, bottom);
    const int32_t span = bar.Height() - 2 * arrow - (bottom - top);
    const int32_t y = screen.Y - GetWindowRect(FWindow).Top - bar.Top - FThumbGrab - arrow;
    const int target = span > 0 ? static_cast<int>((static_cast<int64_t>(y) * MaxTop() + span / 2) / span) : 0;
    FTrackPos = std::clamp(target, 0, MaxTop());
    SendMessage(FWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, FTrackPos), 0);
}
