// SPDX-License-Identifier: MIT
#pragma once
// The edit window's state, shared by the files that implement framework/EditWindow.h. Not for
// other files.
#include "platform/dc.h"
#include "platform/display_scale.h"
#include "platform/font.h"
#include "platform/verify.h"
#include "platform/window.h"

#include <algorithm>
#include <string>
#include <vector>

// One edit window: its text, caret and selection, scroll position and scroll bar. Text model
// and geometry are in EditWindow.cpp, painting in EditWindow_paint.cpp, keyboard, mouse and
// scrolling in EditWindow_input.cpp, the message procedure in EditWindow_messages.cpp.
class TEditState {
public:
    // Left of the text, a 96-dpi length at the desktop's scale.
    static int32_t Margin() { return ScaleLength(2); }

    LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

private:
    // Text model.
    void Layout();
    int LineCount() const { return static_cast<int>(FLineStarts.size()); }
    size_t LineStart(int line) const
    {
        QX5_VERIFY(line >= 0 && line < LineCount());
        return FLineStarts[static_cast<size_t>(line)];
    }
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
    // The rows of the lines from first to last, and the row below them, where a glyph may ink.
    void InvalidateLines(int first, int last);
    void EnsureCaretVisible();
    size_t PosFromPoint(TPoint client) const;
    int32_t XOf(int line, size_t pos) const;
    void UpdateBar();
    TRect BarRect() const;                                  // window coordinates; empty without a bar
    void ThumbExtent(int32_t& top, int32_t& bottom) const;  // within the bar's track, bar coordinates

    // Painting (EditWindow_paint.cpp).
    void Paint(TDeviceContext& dc, bool erase);
    void PaintBar();
    void Notify(UINT code);

    // The clipboard and the current selection (EditWindow_clipboard.cpp).
    bool ReadOnly() const;
    bool CanUndo() const { return FCanUndo; }
    bool Copy();
    bool Cut();
    bool Paste();
    bool Clear();
    bool Undo();
    void PasteText(std::u16string text);
    // Offers the selected text as the desktop's current selection (after the user selected it).
    void OfferSelection();
    // Tells the input method where the caret is, while the edit has the focus.
    void TellCaret();
    // The word or the line around pos, for the double and the triple click.
    void SelectWordAt(size_t pos);
    void SelectLineAt(size_t pos);

    // Input (EditWindow_input.cpp).
    void KeyDown(WPARAM key);
    void Char(char16_t ch);
    void NcButtonDown(TPoint screen);
    void DragThumbTo(TPoint screen);
    void VScroll(UINT code, WPARAM wp, LPARAM lp);
    int32_t TrackPosition(WPARAM wp, LPARAM lp) const;

    // Message handlers (EditWindow_messages.cpp): Proc routes each message to one.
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
    LRESULT WMLButtonDown(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT WMMouseMove(LPARAM lp);
    LRESULT WMMouseRelease(UINT msg);
    LRESULT WMMouseWheel(WPARAM wp);
    LRESULT WMMButtonDown(LPARAM lp);
    LRESULT WMContextMenu(LPARAM lp);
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
    // The last change, undone by Undo: the text and selection before it.
    bool FCanUndo = false;
    std::u16string FUndoText;
    size_t FUndoCaret = 0, FUndoAnchor = 0;
    // The clicks of a multiple click: a third in quick succession at the same place selects the line.
    uint64_t FLastClickTime = 0;
    TPoint FLastClick;
    int FClicks = 0;
};
