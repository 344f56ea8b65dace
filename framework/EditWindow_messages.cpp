// SPDX-License-Identifier: MIT
// The edit window's message procedure: each message goes to a handler of its own.
#include "framework/EditWindow.h"
#include "framework/EditWindow_state.h"
#include "framework/Menus.h"
#include "platform/clipboard.h"
#include "platform/dc_scope.h"
#include "platform/input_method.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"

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
    case WM_LBUTTONDBLCLK: return WMLButtonDown(msg, wp, lp);
    case WM_MOUSEMOVE: return WMMouseMove(lp);
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: return WMMouseRelease(msg);
    case WM_MOUSEWHEEL: return WMMouseWheel(wp);
    case WM_MBUTTONDOWN: return WMMButtonDown(lp);
    case WM_RBUTTONUP: {
        TPoint at = LParamToPoint(lp);
        ClientToScreen(FWindow, at);
        SendMessage(FWindow, WM_CONTEXTMENU, HwndToParam(FWindow), PointToLParam(at));
        return 0;
    }
    case WM_CONTEXTMENU: return WMContextMenu(lp);
    case WM_COPY: return Copy();
    case WM_CUT: return Cut();
    case WM_PASTE: return Paste();
    case WM_CLEAR: return Clear();
    case WM_UNDO:
    case EM_UNDO: return Undo();
    case EM_CANUNDO: return CanUndo();
    case EM_EMPTYUNDOBUFFER: FCanUndo = false; return 0;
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
    std::u16string text = lp ? *reinterpret_cast<const std::u16string*>(lp) : std::u16string();
    // A log written whole, a line at a time: where the new text only adds to the old one and the
    // view is already where a new text puts it (at the top, no selection), the lines above the
    // old last one keep their pixels.
    const bool appended = FTop == 0 && FCaret == 0 && FAnchor == 0 && text.size() >= FText.size() &&
                          std::u16string_view(text).substr(0, FText.size()) == FText;
    const int firstChanged = LineCount() - 1;
    FText = std::move(text);
    FCaret = FAnchor = 0;
    FCanUndo = false;
    FTop = 0;
    Layout();
    FModified = false;
    // A scroll bar shown or hidden by the new length changes the frame: that repaints it all.
    if (appended) {
        InvalidateLines(firstChanged, LineCount() - 1);
        PaintBar();
    } else {
        InvalidateRect(FWindow, nullptr, true);
        RedrawWindow(FWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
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
    // A composition belongs to the edit that had the focus.
    if (focused) TellCaret();
    else EndComposition(FWindow);
    InvalidateRect(FWindow, nullptr, true);
    return 0;
}

// A double click (WM_LBUTTONDBLCLK) selects the word, a third click soon after at the same
// place the line.
LRESULT TEditState::WMLButtonDown(UINT msg, WPARAM wp, LPARAM lp)
{
    SetFocus(FWindow);
    const TPoint at = LParamToPoint(lp);
    const TInputSettings settings = GetInputSettings();
    const uint64_t now = GetTickCount64();
    const bool near = std::abs(at.X - FLastClick.X) <= settings.DoubleClickWidth / 2 &&
                      std::abs(at.Y - FLastClick.Y) <= settings.DoubleClickHeight / 2;
    const bool soon = now - FLastClickTime <= settings.DoubleClickTimeMs;
    FClicks = msg == WM_LBUTTONDBLCLK ? 2 : (FClicks == 2 && near && soon ? 3 : 1);
    FLastClick = at;
    FLastClickTime = now;
    const size_t pos = PosFromPoint(at);
    if (FClicks == 2) {
        SelectWordAt(pos);
        return 0;
    }
    if (FClicks == 3) {
        SelectLineAt(pos);
        return 0;
    }
    MoveCaret(pos, (wp & MK_SHIFT) != 0);
    FSelecting = true;
    SetCapture(FWindow);
    return 0;
}

// The middle button pastes the desktop's current selection where it is pressed, as X programs do.
LRESULT TEditState::WMMButtonDown(LPARAM lp)
{
    if (ReadOnly()) return 0;
    SetFocus(FWindow);
    std::optional<std::u16string> text = GetPrimarySelectionText();
    if (!text || !IsWindow(FWindow)) return 0;
    MoveCaret(PosFromPoint(LParamToPoint(lp)), false);
    PasteText(std::move(*text));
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
    if (FSelecting) OfferSelection();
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

// A negative line stands for the caret's; one past the last is refused with -1 (compared whole:
// a line number of 2^31 or more must not wrap to a negative int).
LRESULT TEditState::EMLineIndex(WPARAM wp) const
{
    if (static_cast<intptr_t>(wp) < 0) return static_cast<LRESULT>(LineStart(LineOf(FCaret)));
    if (wp >= static_cast<WPARAM>(LineCount())) return -1;
    return static_cast<LRESULT>(LineStart(static_cast<int>(wp)));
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

// The framework's own menu; a themed control answers WM_CONTEXTMENU with its own menu through
// ShowEditMenu before the message gets here. From the keyboard the menu opens at the caret.
LRESULT TEditState::WMContextMenu(LPARAM lp)
{
    TPoint at = LParamToPoint(lp);
    if (lp == static_cast<LPARAM>(-1)) {
        const int line = LineOf(FCaret);
        at = {XOf(line, FCaret), (line - FTop + 1) * LineHeight()};
        ClientToScreen(FWindow, at);
    }
    TPopupMenu menu;
    ShowEditMenu(FWindow, at, menu);
    return 0;
}
