// SPDX-License-Identifier: MIT
// The multi-line edit window: text model and layout of lines, caret and selection, geometry
// of the lines and the vertical scroll bar in the non-client area.
#include "framework/EditWindow.h"

#include "framework/EditWindow_state.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"

#include <memory>

size_t TEditState::LineEnd(int line) const
{
    const size_t end = line + 1 < LineCount() ? LineStart(line + 1) : FText.size();
    size_t e = end;
    if (e > LineStart(line) && line + 1 < LineCount()) {
        --e;  // the break's last unit
        if (FText[e] == u'\n' && e > LineStart(line) && FText[e - 1] == u'\r') --e;
    }
    return e;
}

// Rebuilds the table of line starts. Each CR LF (counted once), lone CR or lone LF opens a new
// line at the unit after it. For example, "a\rb\n" gives starts 0, 2 and 4: three lines, the last
// one empty. Caret, anchor and top line are then clamped to the new text, and the bar follows the
// new line count.
void TEditState::Layout()
{
    FLineStarts.assign(1, 0);
    for (size_t i = 0; i < FText.size(); ++i) {
        if (FText[i] == u'\r') {
            if (i + 1 < FText.size() && FText[i + 1] == u'\n') ++i;
            FLineStarts.push_back(i + 1);
        } else if (FText[i] == u'\n') {
            FLineStarts.push_back(i + 1);
        }
    }
    FCaret = std::min(FCaret, FText.size());
    FAnchor = std::min(FAnchor, FText.size());
    FTop = std::clamp(FTop, 0, MaxTop());
    UpdateBar();
}

int TEditState::LineOf(size_t pos) const
{
    auto it = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), pos);
    return static_cast<int>(it - FLineStarts.begin()) - 1;
}

// Steps back over a whole CR LF or surrogate pair, so the caret never stops between the two units.
size_t TEditState::PrevPos(size_t pos) const
{
    if (pos == 0) return 0;
    if (pos >= 2 && FText[pos - 1] == u'\n' && FText[pos - 2] == u'\r') return pos - 2;
    if (pos >= 2 && (FText[pos - 1] & 0xFC00) == 0xDC00 && (FText[pos - 2] & 0xFC00) == 0xD800) return pos - 2;
    return pos - 1;
}

// A high surrogate is stepped over together with whatever unit follows it.
size_t TEditState::NextPos(size_t pos) const
{
    if (pos >= FText.size()) return FText.size();
    if (FText[pos] == u'\r' && pos + 1 < FText.size() && FText[pos + 1] == u'\n') return pos + 2;
    if ((FText[pos] & 0xFC00) == 0xD800 && pos + 1 < FText.size()) return pos + 2;
    return pos + 1;
}

// Keeps one level of undo: the whole text, caret and anchor as they were before the change. The
// selection collapses after the inserted text. Layout comes before Changed, because Changed
// scrolls by the new line table.
void TEditState::Replace(size_t from, size_t to, std::u16string_view with)
{
    FUndoText = FText;
    FUndoCaret = FCaret;
    FUndoAnchor = FAnchor;
    FCanUndo = true;
    FText.replace(from, to - from, with);
    FCaret = FAnchor = from + with.size();
    Layout();
    Changed();
}

void TEditState::ReplaceSelection(std::u16string_view with) { Replace(SelStart(), SelEnd(), with); }

// The scroll comes before the caret is told, so the composition point uses the new top line.
void TEditState::Changed()
{
    FModified = true;
    EnsureCaretVisible();
    InvalidateRect(FWindow, nullptr, true);
    TellCaret();
    Notify(EN_CHANGE);
}

// The control's id goes in the low word and the code in the high word; without a parent nothing is
// sent.
void TEditState::Notify(UINT code)
{
    if (const HWND parent = GetParent(FWindow))
        SendMessage(parent, WM_COMMAND,
                    MAKEWPARAM(static_cast<int32_t>(GetDlgCtrlID(FWindow)), static_cast<int32_t>(code)),
                    HwndToParam(FWindow));
}

// With extend the anchor stays, so the selection runs from it to the new caret.
void TEditState::MoveCaret(size_t pos, bool extend)
{
    FCaret = std::min(pos, FText.size());
    if (!extend) FAnchor = FCaret;
    EnsureCaretVisible();
    InvalidateRect(FWindow, nullptr, true);
    TellCaret();
}

// ---------------------------------------------------------------------------------------------
// Geometry

int32_t TEditState::LineHeight() const { return std::max<int32_t>(1, FFont->Metrics().Height); }

// Never zero, so page moves and scroll limits always move by at least one line.
int TEditState::VisibleLines() const { return std::max(1, GetClientRect(FWindow).Height() / LineHeight()); }

// RDW_FRAME repaints the non-client bar, whose thumb follows FTop; EN_VSCROLL is sent only when
// the top really changes.
void TEditState::ScrollTo(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == FTop) return;
    FTop = top;
    InvalidateRect(FWindow, nullptr, true);
    RedrawWindow(FWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    Notify(EN_VSCROLL);
}

void TEditState::InvalidateLines(int first, int last)
{
    const int32_t lh = LineHeight();
    const TRect rows = Rect(0, (first - FTop) * lh, GetClientRect(FWindow).Right, (last + 2 - FTop) * lh);
    InvalidateRect(FWindow, &rows, true);
}

void TEditState::EnsureCaretVisible()
{
    const int line = LineOf(FCaret);
    if (line < FTop) ScrollTo(line);
    else if (line >= FTop + VisibleLines()) ScrollTo(line - VisibleLines() + 1);
}

int32_t TEditState::XOf(int line, size_t pos) const
{
    TDeviceContext dc;
    dc.SelectFont(FFont);
    const size_t start = LineStart(line);
    return Margin() + dc.GetTextExtent(std::u16string_view(FText).substr(start, pos - start)).cx;
}

// A point above the client area picks the line before the top. The walk stops at the first
// character whose middle lies right of x, so a click lands on the nearer edge. For example, for a
// character spanning 10 to 20, x 14 lands before it and x 16 after it.
size_t TEditState::PosFromPoint(TPoint client) const
{
    const int line = std::clamp(FTop + (client.Y < 0 ? -1 : client.Y / LineHeight()), 0, LineCount() - 1);
    size_t pos = LineStart(line);
    const size_t end = LineEnd(line);
    while (pos < end) {
        const size_t next = NextPos(pos);
        const int32_t mid = (XOf(line, pos) + XOf(line, next)) / 2;
        if (client.X < mid) break;
        pos = next;
    }
    return pos;
}

// The frame change re-measures the client area, so the top line is clamped again against the new
// visible count.
void TEditState::UpdateBar()
{
    const bool want = (GetWindowStyle(FWindow) & WS_VSCROLL) && LineCount() > VisibleLines();
    if (want == FBar) return;
    FBar = want;
    // The client area changes: the frame is measured again.
    SetWindowPos(FWindow, {}, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FTop = std::clamp(FTop, 0, MaxTop());
}

// In window coordinates: right of the client area, as wide as the system bar and as high as the
// client area.
TRect TEditState::BarRect() const
{
    if (!FBar) return {};
    const TRect window = GetWindowRect(FWindow);
    TPoint origin{0, 0};
    ClientToScreen(FWindow, origin);
    const TRect client = GetClientRect(FWindow);
    const int32_t left = origin.X - window.Left + client.Width(), top = origin.Y - window.Top;
    return Rect(left, top, left + GetSystemMetrics(SM_CXVSCROLL), top + client.Height());
}

// Each arrow takes at most half the bar. The thumb is sized by visible lines over all lines, at
// least 8 scaled pixels, and placed by FTop over MaxTop, in 64 bits. For example, a track of 200
// with 10 of 50 lines visible gives a thumb of 40.
void TEditState::ThumbExtent(int32_t& top, int32_t& bottom) const
{
    const TRect bar = BarRect();
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    const int32_t track = bar.Height() - 2 * arrow;
    const int lines = LineCount();
    const int32_t size = std::max<int32_t>(ScaleLength(8), track * VisibleLines() / std::max(1, lines));
    const int maxTop = MaxTop();
    const int32_t offset = maxTop > 0 ? static_cast<int32_t>(static_cast<int64_t>(track - size) * FTop / maxTop) : 0;
    top = arrow + offset;
    bottom = std::min(top + size, arrow + track);
}

// The lambda holds the state, so it lives as long as any copy of the procedure does.
TWindowProc CreateEditWindowProc()
{
    auto state = std::make_shared<TEditState>();
    return TWindowProc([state](HWND h, UINT msg, WPARAM wp, LPARAM lp) { return state->Proc(h, msg, wp, lp); });
}
