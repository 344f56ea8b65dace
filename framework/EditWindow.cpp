// The multi-line edit window: text model, layout of lines, painting, caret and selection,
// keyboard, mouse and the vertical scroll bar in the non-client area.
#include "framework/EditWindow.h"

#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMargin = 2;  // pixels left of the text

class TEditState {
public:
    LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

private:
    // Text model.
    void Layout();
    int LineCount() const { return static_cast<int>(FLineStarts.size()); }
    size_t LineStart(int line) const { return FLineStarts[static_cast<size_t>(line)]; }
    size_t LineEnd(int line) const;  // index of the line break (or the text's end)
    int LineOf(size_t pos) const;
    size_t SelStart() const { return std::min(FCaret, FAnchor); }
    size_t SelEnd() const { return std::max(FCaret, FAnchor); }
    void Replace(size_t from, size_t to, std::u16string_view with);
    void ReplaceSelection(std::u16string_view with);
    void Changed();
    size_t PrevPos(size_t pos) const;
    size_t NextPos(size_t pos) const;
    void MoveCaret(size_t pos, bool extend);

    // Geometry.
    int32_t LineHeight() const;
    int VisibleLines() const;
    int MaxTop() const { return std::max(0, LineCount() - VisibleLines()); }
    void ScrollTo(int top);
    void EnsureCaretVisible();
    size_t PosFromPoint(TPoint client) const;
    int32_t XOf(int line, size_t pos) const;
    void UpdateBar();
    TRect BarRect() const;                                  // window coordinates; empty without a bar
    void ThumbExtent(int32_t& top, int32_t& bottom) const;  // within the bar's track, bar coordinates

    // Painting.
    void Paint(TDeviceContext& dc, bool erase);
    void PaintBar();
    void Notify(UINT code);

    // Input.
    void KeyDown(WPARAM key);
    void Char(char16_t ch);
    void NcButtonDown(TPoint screen);
    void DragThumbTo(TPoint screen);
    void VScroll(UINT code, WPARAM wp, LPARAM lp);
    int32_t TrackPosition(WPARAM wp, LPARAM lp) const;

    // Message handlers (EditWindow's Proc routes each message to one).
    LRESULT WMCreate(LPARAM lp);
    LRESULT WMSetText(LPARAM lp);
    LRESULT WMGetText(WPARAM wp, LPARAM lp);
    LRESULT WMSetFont(WPARAM wp, LPARAM lp);
    LRESULT WMSize(WPARAM wp, LPARAM lp);
    LRESULT WMNCCalcSize(WPARAM wp, LPARAM lp);
    LRESULT WMNCPaint(WPARAM wp, LPARAM lp);
    LRESULT WMNCHitTest(WPARAM wp, LPARAM lp);
    LRESULT WMNCLButtonDown(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT WMPaint(WPARAM wp);
    LRESULT WMFocus(bool focused);
    LRESULT WMLButtonDown(WPARAM wp, LPARAM lp);
    LRESULT WMMouseMove(LPARAM lp);
    LRESULT WMMouseRelease(UINT msg);
    LRESULT WMMouseWheel(WPARAM wp);
    LRESULT EMGetSel(WPARAM wp, LPARAM lp);
    LRESULT EMSetSel(WPARAM wp, LPARAM lp);
    LRESULT EMReplaceSel(LPARAM lp);
    LRESULT EMLineIndex(WPARAM wp) const;
    LRESULT EMLineFromChar(WPARAM wp) const;
    LRESULT EMLineLength(WPARAM wp) const;
    LRESULT EMSetReadOnly(WPARAM wp);
    LRESULT SBMGetScrollInfo(WPARAM wp, LPARAM lp) const;
    LRESULT SBMGetScrollBarInfo(WPARAM wp, LPARAM lp) const;

    HWND FWindow;
    std::u16string FText;
    std::vector<size_t> FLineStarts{0};
    size_t FCaret = 0, FAnchor = 0;
    int FTop = 0;
    bool FBar = false;  // the vertical bar is shown
    bool FFocused = false;
    bool FModified = false;
    bool FSelecting = false;  // a mouse selection is under way
    bool FThumbDrag = false;
    int32_t FThumbGrab = 0;  // pointer offset inside the thumb
    int32_t FTrackPos = 0;   // the line the dragged thumb stands for
    TFontRef FFont = TRealisedFont::Default();
};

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

size_t TEditState::PrevPos(size_t pos) const
{
    if (pos == 0) return 0;
    if (pos >= 2 && FText[pos - 1] == u'\n' && FText[pos - 2] == u'\r') return pos - 2;
    if (pos >= 2 && (FText[pos - 1] & 0xFC00) == 0xDC00 && (FText[pos - 2] & 0xFC00) == 0xD800) return pos - 2;
    return pos - 1;
}

size_t TEditState::NextPos(size_t pos) const
{
    if (pos >= FText.size()) return FText.size();
    if (FText[pos] == u'\r' && pos + 1 < FText.size() && FText[pos + 1] == u'\n') return pos + 2;
    if ((FText[pos] & 0xFC00) == 0xD800 && pos + 1 < FText.size()) return pos + 2;
    return pos + 1;
}

void TEditState::Replace(size_t from, size_t to, std::u16string_view with)
{
    FText.replace(from, to - from, with);
    FCaret = FAnchor = from + with.size();
    Layout();
    Changed();
}

void TEditState::ReplaceSelection(std::u16string_view with) { Replace(SelStart(), SelEnd(), with); }

void TEditState::Changed()
{
    FModified = true;
    EnsureCaretVisible();
    InvalidateRect(FWindow, nullptr, true);
    Notify(EN_CHANGE);
}

void TEditState::Notify(UINT code)
{
    if (const HWND parent = GetParent(FWindow))
        SendMessage(parent, WM_COMMAND,
                    MAKEWPARAM(static_cast<int32_t>(GetDlgCtrlID(FWindow)), static_cast<int32_t>(code)),
                    HwndToParam(FWindow));
}

void TEditState::MoveCaret(size_t pos, bool extend)
{
    FCaret = std::min(pos, FText.size());
    if (!extend) FAnchor = FCaret;
    EnsureCaretVisible();
    InvalidateRect(FWindow, nullptr, true);
}

// ---------------------------------------------------------------------------------------------
// Geometry

int32_t TEditState::LineHeight() const { return std::max<int32_t>(1, FFont->Metrics().Height); }

int TEditState::VisibleLines() const { return std::max(1, GetClientRect(FWindow).Height() / LineHeight()); }

void TEditState::ScrollTo(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == FTop) return;
    FTop = top;
    InvalidateRect(FWindow, nullptr, true);
    RedrawWindow(FWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    Notify(EN_VSCROLL);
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
    return kMargin + dc.GetTextExtent(std::u16string_view(FText).substr(start, pos - start)).cx;
}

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

void TEditState::UpdateBar()
{
    const bool want = (GetWindowStyle(FWindow) & WS_VSCROLL) && LineCount() > VisibleLines();
    if (want == FBar) return;
    FBar = want;
    // The client area changes: the frame is measured again.
    SetWindowPos(FWindow, {}, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FTop = std::clamp(FTop, 0, MaxTop());
}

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

void TEditState::ThumbExtent(int32_t& top, int32_t& bottom) const
{
    const TRect bar = BarRect();
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    const int32_t track = bar.Height() - 2 * arrow;
    const int lines = LineCount();
    const int32_t size = std::max<int32_t>(8, track * VisibleLines() / std::max(1, lines));
    const int maxTop = MaxTop();
    const int32_t offset = maxTop > 0 ? static_cast<int32_t>(static_cast<int64_t>(track - size) * FTop / maxTop) : 0;
    top = arrow + offset;
    bottom = std::min(top + size, arrow + track);
}

// ---------------------------------------------------------------------------------------------
// Painting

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
        const size_t start = LineStart(line), end = LineEnd(line);
        const std::u16string_view text = std::u16string_view(FText).substr(start, end - start);
        dc.TextOut(kMargin, y, text);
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
            dc.FillRect(Rect(x, y, x + 1, y + lh), CreateSolidBrush(dc.TextColor()));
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
    const TLogBrush face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const int32_t arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    dc.FillRect(bar, CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR)));
    const TLogBrush text = CreateSolidBrush(GetSysColor(MaxTop() > 0 ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    auto button = [&](TRect r, int direction) {
        dc.FillRect(r, face);
        TRect e = r;
        dc.DrawEdge(e, EDGE_RAISED, BF_RECT);
        const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        for (int32_t i = 0; i < 4 && direction != 0; ++i) {
            const int32_t y = direction < 0 ? cy - 2 + i : cy + 1 - i;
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

// ---------------------------------------------------------------------------------------------
// Input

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
    case VK_DELETE:
        if (GetWindowStyle(FWindow) & ES_READONLY) break;
        if (FCaret != FAnchor) ReplaceSelection({});
        else if (FCaret < FText.size()) Replace(FCaret, NextPos(FCaret), {});
        break;
    case 'A':
        if (control) {
            FAnchor = 0;
            FCaret = FText.size();
            InvalidateRect(FWindow, nullptr, true);
        }
        break;
    default: break;
    }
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

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT TEditState::Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    FWindow = h;
    switch (msg) {
    case WM_CREATE: return WMCreate(lp);
    case WM_SETTEXT: return WMSetText(lp);
    case WM_GETTEXT: return WMGetText(wp, lp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(FText.size());
    case WM_SETFONT: return WMSetFont(wp, lp);
    case WM_SIZE: return WMSize(wp, lp);
    case WM_NCCALCSIZE: return WMNCCalcSize(wp, lp);
    case WM_NCPAINT: return WMNCPaint(wp, lp);
    case WM_NCHITTEST: return WMNCHitTest(wp, lp);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return WMNCLButtonDown(msg, wp, lp);
    // Nobody above painted the background: Paint fills it with the parent's brush.
    case WM_ERASEBKGND: return 0;
    case WM_PAINT: return WMPaint(wp);
    case WM_SETFOCUS: return WMFocus(true);
    case WM_KILLFOCUS: return WMFocus(false);
    case WM_KEYDOWN: KeyDown(wp); return 0;
    case WM_CHAR: Char(static_cast<char16_t>(wp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return WMLButtonDown(wp, lp);
    case WM_MOUSEMOVE: return WMMouseMove(lp);
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: return WMMouseRelease(msg);
    case WM_MOUSEWHEEL: return WMMouseWheel(wp);
    case WM_VSCROLL: VScroll(LOWORD(wp), wp, lp); return 0;
    case EM_GETSEL: return EMGetSel(wp, lp);
    case EM_SETSEL: return EMSetSel(wp, lp);
    case EM_REPLACESEL: return EMReplaceSel(lp);
    case EM_GETLINECOUNT: return LineCount();
    case EM_LINEINDEX: return EMLineIndex(wp);
    case EM_LINEFROMCHAR: return EMLineFromChar(wp);
    case EM_LINELENGTH: return EMLineLength(wp);
    case EM_GETFIRSTVISIBLELINE: return FTop;
    case EM_LINESCROLL: ScrollTo(FTop + static_cast<int>(lp)); return 1;
    case EM_SCROLLCARET: EnsureCaretVisible(); return 1;
    case EM_SCROLL: VScroll(static_cast<UINT>(wp), 0, 0); return 1;
    case EM_GETMODIFY: return FModified;
    case EM_SETMODIFY: FModified = wp != 0; return 0;
    case EM_SETREADONLY: return EMSetReadOnly(wp);
    case SBM_GETSCROLLINFO: return SBMGetScrollInfo(wp, lp);
    case SBM_GETSCROLLBARINFO: return SBMGetScrollBarInfo(wp, lp);
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

LRESULT TEditState::WMCreate(LPARAM lp)
{
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp); cs && cs->lpszName) FText = *cs->lpszName;
    Layout();
    return 0;
}

LRESULT TEditState::WMSetText(LPARAM lp)
{
    FText = lp ? *reinterpret_cast<const std::u16string*>(lp) : std::u16string();
    FCaret = FAnchor = 0;
    FTop = 0;
    Layout();
    FModified = false;
    InvalidateRect(FWindow, nullptr, true);
    RedrawWindow(FWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    Notify(EN_CHANGE);
    return 1;
}

LRESULT TEditState::WMGetText(WPARAM wp, LPARAM lp)
{
    auto* out = reinterpret_cast<std::u16string*>(lp);
    if (!out) return 0;
    *out = wp ? FText.substr(0, wp) : FText;
    return static_cast<LRESULT>(out->size());
}

LRESULT TEditState::WMSetFont(WPARAM wp, LPARAM lp)
{
    if (wp) FFont = *reinterpret_cast<const TFontRef*>(wp);
    if (!FFont) FFont = TRealisedFont::Default();
    Layout();
    if (lp) InvalidateRect(FWindow, nullptr, true);
    return 0;
}

LRESULT TEditState::WMSize(WPARAM wp, LPARAM lp)
{
    Layout();
    return DefWindowProc(FWindow, WM_SIZE, wp, lp);
}

// The scroll bar takes its width off the client area's right side.
LRESULT TEditState::WMNCCalcSize(WPARAM wp, LPARAM lp)
{
    const LRESULT r = DefWindowProc(FWindow, WM_NCCALCSIZE, wp, lp);
    if (FBar) {
        TRect& client = wp ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : *reinterpret_cast<TRect*>(lp);
        client.Right = std::max(client.Left, client.Right - GetSystemMetrics(SM_CXVSCROLL));
    }
    return r;
}

LRESULT TEditState::WMNCPaint(WPARAM wp, LPARAM lp)
{
    DefWindowProc(FWindow, WM_NCPAINT, wp, lp);
    PaintBar();
    return 0;
}

LRESULT TEditState::WMNCHitTest(WPARAM wp, LPARAM lp)
{
    const TRect window = GetWindowRect(FWindow);
    if (OffsetRect(BarRect(), window.Left, window.Top).Contains(LParamToPoint(lp))) return HTVSCROLL;
    return DefWindowProc(FWindow, WM_NCHITTEST, wp, lp);
}

LRESULT TEditState::WMNCLButtonDown(UINT msg, WPARAM wp, LPARAM lp)
{
    if (static_cast<int>(wp) != HTVSCROLL) return DefWindowProc(FWindow, msg, wp, lp);
    NcButtonDown(LParamToPoint(lp));
    return 0;
}

// A DC in wParam is painted on as it is (a picture of the control); otherwise a paint pass.
LRESULT TEditState::WMPaint(WPARAM wp)
{
    if (wp) {
        Paint(*reinterpret_cast<TDeviceContext*>(wp), true);
        return 0;
    }
    const TPaintScope paint(FWindow);
    if (paint) Paint(*paint.DC(), paint.Paint().fErase);
    return 0;
}

LRESULT TEditState::WMFocus(bool focused)
{
    FFocused = focused;
    InvalidateRect(FWindow, nullptr, true);
    return 0;
}

LRESULT TEditState::WMLButtonDown(WPARAM wp, LPARAM lp)
{
    SetFocus(FWindow);
    MoveCaret(PosFromPoint(LParamToPoint(lp)), (wp & MK_SHIFT) != 0);
    FSelecting = true;
    SetCapture(FWindow);
    return 0;
}

LRESULT TEditState::WMMouseMove(LPARAM lp)
{
    if (FThumbDrag) {
        TPoint p = LParamToPoint(lp);
        ClientToScreen(FWindow, p);
        DragThumbTo(p);
    } else if (FSelecting) {
        MoveCaret(PosFromPoint(LParamToPoint(lp)), true);
    }
    return 0;
}

// The button's release or a lost capture ends a mouse selection and a thumb drag.
LRESULT TEditState::WMMouseRelease(UINT msg)
{
    FSelecting = false;
    FThumbDrag = false;
    if (msg == WM_LBUTTONUP && GetCapture() == FWindow) ReleaseCapture();
    return 0;
}

LRESULT TEditState::WMMouseWheel(WPARAM wp)
{
    const int notches = static_cast<int16_t>(HIWORD(wp)) / WHEEL_DELTA;
    ScrollTo(FTop - 3 * notches);
    return 0;
}

LRESULT TEditState::EMGetSel(WPARAM wp, LPARAM lp)
{
    if (wp) *reinterpret_cast<uint32_t*>(wp) = static_cast<uint32_t>(SelStart());
    if (lp) *reinterpret_cast<uint32_t*>(lp) = static_cast<uint32_t>(SelEnd());
    return MAKELPARAM(static_cast<int32_t>(SelStart()), static_cast<int32_t>(SelEnd()));
}

// A negative position stands for the text's end.
LRESULT TEditState::EMSetSel(WPARAM wp, LPARAM lp)
{
    const auto clampPos = [&](LPARAM v) {
        return v < 0 ? FText.size() : std::min<size_t>(static_cast<size_t>(v), FText.size());
    };
    FAnchor = clampPos(static_cast<LPARAM>(wp));
    FCaret = clampPos(lp);
    InvalidateRect(FWindow, nullptr, true);
    return 0;
}

LRESULT TEditState::EMReplaceSel(LPARAM lp)
{
    if (lp) ReplaceSelection(*reinterpret_cast<const std::u16string*>(lp));
    return 0;
}

// A negative line stands for the caret's.
LRESULT TEditState::EMLineIndex(WPARAM wp) const
{
    const int line = static_cast<intptr_t>(wp) < 0 ? LineOf(FCaret) : static_cast<int>(wp);
    return line < LineCount() ? static_cast<LRESULT>(LineStart(line)) : -1;
}

LRESULT TEditState::EMLineFromChar(WPARAM wp) const
{
    return LineOf(static_cast<intptr_t>(wp) < 0 ? FCaret : std::min<size_t>(wp, FText.size()));
}

LRESULT TEditState::EMLineLength(WPARAM wp) const
{
    const int line = LineOf(std::min<size_t>(wp, FText.size()));
    return static_cast<LRESULT>(LineEnd(line) - LineStart(line));
}

LRESULT TEditState::EMSetReadOnly(WPARAM wp)
{
    const UINT style = GetWindowStyle(FWindow);
    SetWindowStyle(FWindow, wp ? (style | ES_READONLY) : (style & ~ES_READONLY));
    return 1;
}

LRESULT TEditState::SBMGetScrollInfo(WPARAM wp, LPARAM lp) const
{
    auto* info = reinterpret_cast<SCROLLINFO*>(lp);
    if (static_cast<int>(wp) != SB_VERT || !info || !(GetWindowStyle(FWindow) & WS_VSCROLL)) return 0;
    info->nMin = 0;
    info->nMax = LineCount() - 1;
    info->nPage = static_cast<uint32_t>(VisibleLines());
    info->nPos = FTop;
    info->nTrackPos = FThumbDrag ? FTrackPos : FTop;
    return 1;
}

LRESULT TEditState::SBMGetScrollBarInfo(WPARAM wp, LPARAM lp) const
{
    auto* info = reinterpret_cast<SCROLLBARINFO*>(lp);
    if (static_cast<int32_t>(wp) != OBJID_VSCROLL || !info || !(GetWindowStyle(FWindow) & WS_VSCROLL)) return 0;
    const TRect window = GetWindowRect(FWindow);
    const TRect bar = BarRect();
    info->rcScrollBar = OffsetRect(bar, window.Left, window.Top);
    info->dxyLineButton = std::min(GetSystemMetrics(SM_CYVSCROLL), bar.Height() / 2);
    ThumbExtent(info->xyThumbTop, info->xyThumbBottom);
    info->rgstate[0] = FBar ? (MaxTop() > 0 ? 0 : STATE_SYSTEM_UNAVAILABLE) : STATE_SYSTEM_INVISIBLE;
    return 1;
}

}  // namespace

TWindowProc CreateEditWindowProc()
{
    auto state = std::make_shared<TEditState>();
    return TWindowProc([state](HWND h, UINT msg, WPARAM wp, LPARAM lp) { return state->Proc(h, msg, wp, lp); });
}
