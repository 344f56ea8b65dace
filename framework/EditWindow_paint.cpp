// SPDX-License-Identifier: MIT
// The edit window's painting: lines, selection and caret in the client area, the vertical
// scroll bar in the non-client area.
#include "framework/EditWindow_state.h"
#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"

#include <optional>
#include <utility>

void TEditState::Paint(TDeviceContext& dc, bool erase)
{
    const bool readOnly = (GetWindowStyle(FWindow) & ES_READONLY) != 0;
    dc.SelectFont(FFont);
    dc.SetTextColor(GetSysColor(readOnly ? COLOR_WINDOWTEXT : COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(OPAQUE);
    TLogBrush background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    if (const HWND parent = GetParent(FWindow)) {
        const LRESULT r = SendMessage(parent, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                      reinterpret_cast<WPARAM>(&dc), HwndToParam(FWindow));
        if (r) background = *reinterpret_cast<const TLogBrush*>(r);
    }
    const TRect client = GetClientRect(FWindow);
    // The background goes through the window's own procedure (when BeginPaint did not send it
    // already), so a subclass can paint its own.
    if (erase && SendMessage(FWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0) == 0)
        dc.FillRect(client, background);

    const int32_t lh = LineHeight();
    const size_t selStart = SelStart(), selEnd = SelEnd();
    for (int line = FTop, row = 0; line < LineCount() && row * lh < client.Height(); ++line, ++row) {
        const int32_t y = row * lh;
        // Only rows the paint reaches are laid out; a glyph may ink a little past its row, so a
        // row's neighbours count as reached too.
        if (!dc.RectVisible(Rect(0, y - lh, client.Right, y + 2 * lh))) continue;
        const size_t start = LineStart(line), end = LineEnd(line);
        const std::u16string_view text = std::u16string_view(FText).substr(start, end - start);
        dc.TextOut(Margin(), y, text);
        const size_t a = std::max(start, selStart), b = std::min(end, selEnd);
        const bool breakSelected = selStart <= end && selEnd > end && line + 1 < LineCount();
        if (a < b || breakSelected) {
            const TSavedDCScope saved(dc);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            const int32_t x = XOf(line, std::min(a, b));
            if (a < b) dc.TextOut(x, y, std::u16string_view(FText).substr(a, b - a));
            if (breakSelected) {
                const int32_t xe = XOf(line, end);
                dc.FillRect(Rect(xe, y, xe + lh / 3 + 1, y + lh), CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
            }
        }
    }
    if (FFocused && selStart == selEnd) {
        const int line = LineOf(FCaret);
        if (line >= FTop && line < FTop + VisibleLines() + 1) {
            const int32_t x = XOf(line, FCaret), y = (line - FTop) * lh;
            dc.FillRect(Rect(x, y, x + ScaleLength(1), y + lh), CreateSolidBrush(dc.TextColor()));
        }
    }
}

void TEditState::PaintBar()
{
    const TRect bar = BarRect();
    if (bar.IsEmpty()) return;
    const TWindowDCScope window(FWindow, TWindowDCScope::TArea::daWholeWindow);
    if (!window) return;
    TDeviceContext& dc = *window.DC();
    // The bar alone goes to the screen after this, not the whole window the context covers.
    if (const std::optional<TRegion>& visible = dc.SystemClip()) {
        TRegion barOnly = *visible;
        barOnly.Intersect(bar);
        dc.SetSystemClip(std::move(barOnly));
    }
    const TLogBrush face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    dc.FillRect(bar, CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR)));
    const TLogBrush text = CreateSolidBrush(GetSysColor(MaxTop() > 0 ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    auto button = [&](TRect r, int direction) {
        dc.FillRect(r, face);
        // A raised edge of two rings, each a 96-dpi pixel wide.
        TRect e = r;
        for (UINT ring : {BDR_RAISEDOUTER, BDR_RAISEDINNER})
            for (int32_t i = 0; i < ScaleLength(1); ++i) dc.DrawEdge(e, ring, BF_RECT | BF_ADJUST);
        // The arrow: a triangle of rows (four at 96 dpi), each a pixel wider on both sides.
        const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        const int32_t rows = direction != 0 ? ScaleLength(4) : 0;
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t y = direction < 0 ? cy - rows / 2 + i : cy + rows / 2 - 1 - i;
            dc.FillRect(Rect(cx - i, y, cx + i + 1, y + 1), text);
        }
    };
    button(Rect(bar.Left, bar.Top, bar.Right, bar.Top + arrow), -1);
    button(Rect(bar.Left, bar.Bottom - arrow, bar.Right, bar.Bottom), 1);
    if (MaxTop() > 0) {
        int32_t top, bottom;
        ThumbExtent(top, bottom);
        button(Rect(bar.Left, bar.Top + top, bar.Right, bar.Top + bottom), 0);
    }
}
