// SPDX-License-Identifier: MIT
// The popup menu's windows and its tracking loop: one window per open level, the mouse and the
// keyboard taken from the queue while the menu is open, the chosen item clicked after closing.
#include "framework/Encodings.h"
#include "framework/Menus.h"
#include "framework/Menus_watch.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "platform/dc_scope.h"
#include "platform/nonclient_metrics.h"
#include "platform/system_metrics.h"
#include "platform/verify.h"
#include "platform/window_dc.h"

#include <algorithm>

// Adds only OnPopup to the properties inherited from TMenu.
TClass TPopupMenu::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TPopupMenu>().Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup).Build();
    return &Info;
}

namespace {
// Hidden items and separators can never be hot. Disabled items can, so the keyboard may rest on
// them, although they are never chosen.
bool Selectable(const TMenuItem* Item) { return Item->Visible() && !Item->IsLine(); }
// Only enabled items with sub-items open a level.
bool Opens(const TMenuItem* Item) { return Item->Enabled() && Item->Count() > 0; }
}  // namespace

// Lives on Popup's stack for one opening. Levels holds the open levels outermost first, Done ends
// Run's loop, and Chosen is what Run hands back to be clicked after the windows are gone.
class __attribute__((visibility("hidden"))) TMenuTracker {
public:
    // The menu belongs to the window that is active when it opens (the one whose caption,
    // control or key opened it): its levels are that window's popups, as the desktop expects of a
    // menu (the window manager and compositor treat them as its transients).
    explicit TMenuTracker(TPopupMenu& Menu) : Menu(Menu), OwnerWindow(GetActiveWindow()) {}
    // Closes every level window; capture is released only if Run took it.
    ~TMenuTracker()
    {
        CloseLevelsFrom(0);
        if (HadCapture) ReleaseCapture();
    }

    TMenuItem* Run(TPoint At);
    // Setting Done alone would not wake a GetMessage that is blocked waiting, so a WM_NULL is
    // posted to make the loop test Done again.
    void Cancel()
    {
        Done = true;
        if (!Levels.empty()) PostMessage(Levels.front().Window, WM_NULL, 0, 0);  // wakes the loop
    }
    // Level rectangles are kept in client coordinates and are moved here by the frame's screen
    // origin.
    TRect ItemRect(const TMenuItem* Item) const
    {
        for (const TLevel& l : Levels)
            for (size_t i = 0; i < l.Items.size(); ++i)
                if (l.Items[i] == Item) {
                    const TRect frame = FrameRect(l);
                    return OffsetRect(l.Rects[i], frame.Left, frame.Top);
                }
        return {};
    }
    // An item of an open level, chosen or made hot from outside the tracker's own input (a
    // screen reader's action); false for an item that is not shown or cannot be.
    bool Click(const TMenuItem* Item);
    bool Select(const TMenuItem* Item);
    std::vector<HWND> Windows() const
    {
        std::vector<HWND> out;
        for (const TLevel& l : Levels) out.push_back(l.Window);
        return out;
    }

private:
    struct TLevel {
        TMenuItem* Parent = nullptr;
        HWND Window;
        std::vector<TMenuItem*> Items;  // the visible ones
        std::vector<TRect> Rects;       // client coordinates
        TRect Frame;                    // client coordinates; the shadow lies right and below
        // -1 means no item of the level is hot.
        int Hot = -1;
    };

    void PrepareCanvas(TCanvas& Canvas, TDeviceContext& DC, const TMenuItem* Item) const;
    // The level's frame on the screen: its window without the shadow beside it.
    TRect FrameRect(const TLevel& Level) const;
    // The level's frame and items, drawn at the origin of DC.
    void PaintLevel(const TLevel& Level, TDeviceContext& DC);
    void OpenLevel(TMenuItem* Parent, TPoint At, int32_t FlipLeft);
    void OpenSubmenu(size_t Level, int Index, bool SelectFirst);
    void CloseLevelsFrom(size_t Level);
    void SetHot(size_t Level, int Index);
    bool ItemAt(TPoint Screen, size_t& Level, int& Index) const;
    bool Find(const TMenuItem* Item, size_t& Level, int& Index) const;
    bool InsideAnyLevel(TPoint Screen) const;
    void Choose(TMenuItem* Item);
    void Paint(size_t Level);
    LRESULT WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Answers whether the message was the menu's (and so not dispatched).
    bool HandleInput(const MSG& Msg);
    void KeyDown(uint32_t Key);
    void CharTyped(char16_t Ch);
    void MoveHot(int Step);
    bool RightToLeft() const { return Menu.BiDiMode() == bdRightToLeft; }

    TPopupMenu& Menu;
    const HWND OwnerWindow;
    const int32_t Shadow = std::max(0, Menu.LevelShadowSize());
    std::vector<TLevel> Levels;
    bool Done = false;
    bool HadCapture = false;
    TMenuItem* Chosen = nullptr;
};

void TMenuTracker::PrepareCanvas(TCanvas& Canvas, TDeviceContext& DC, const TMenuItem* Item) const
{
    Canvas.SetHandle(&DC);
    const TLogFont font = GetNonClientMetrics().lfMenuFont;
    Canvas.Font()->SetName(font.FaceName);
    Canvas.Font()->SetHeight(font.Height);
    Canvas.Font()->SetStyle(Item && Item->Default() ? TFontStyles{fsBold} : TFontStyles{});
}

// A parent with no visible children opens nothing and leaves Levels unchanged, so callers test
// Levels.size(). Each item is measured with its own font (bold when Default), the widest sets the
// level's width, and rows stack downwards from the border. For example, with border 3 and heights
// 20 and 9, the rows span y 3–23 and 23–32, and the frame is 35 high.
void TMenuTracker::OpenLevel(TMenuItem* Parent, TPoint At, int32_t FlipLeft)
{
    TLevel level;
    level.Parent = Parent;
    for (int i = 0; i < Parent->Count(); ++i)
        if (Parent->Items(i)->Visible()) level.Items.push_back(Parent->Items(i));
    if (level.Items.empty()) return;

    // Measure with a scratch context carrying the menu font.
    uint32_t scratch = 0;
    // A one-pixel view gives a device context for measuring text without any window.
    TDeviceContext dc(TPixelView{&scratch, 1, 1, 1});
    TCanvas canvas;
    const int32_t border = Menu.BorderWidth();
    int32_t width = 0, y = border;
    std::vector<int32_t> heights;
    for (TMenuItem* item : level.Items) {
        PrepareCanvas(canvas, dc, item);
        const TSize size = Menu.MeasureItem(*item, canvas);
        width = std::max(width, size.cx);
        heights.push_back(size.cy);
    }
    for (int32_t h : heights) {
        level.Rects.push_back(Rect(border, y, border + width, y + h));
        y += h;
    }
    const int32_t w = width + 2 * border, h = y + border;
    level.Frame = Rect(0, 0, w, h);

    // Kept on the monitor: a level that would leave it on the right opens to the left of
    // FlipLeft (the parent level's left edge, or the popup point), one that would leave it at
    // the bottom moves up.
    const TRect area = MonitorFromPoint(At).WorkArea;
    TPoint p = At;
    // For example, At.X 1900, w 200 and a work area ending at 1920 place the level at FlipLeft -
    // 200.
    if (p.X + w > area.Right) p.X = FlipLeft - w;
    // The top level flips to open above the point; a sub-menu is pinned to the bottom edge
    // instead.
    if (p.Y + h > area.Bottom) p.Y = Levels.empty() ? At.Y - h : area.Bottom - h;
    // Clamping comes after the flips, so a level wider or taller than the work area keeps its left
    // and top edges on the monitor.
    p.X = std::max(p.X, area.Left);
    p.Y = std::max(p.Y, area.Top);

    TCreateWindowParams params;
    params.ClassName = "#32768";
    params.Style = WS_POPUP;
    // No-activate keeps the owner window active while the menu is open.
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.Parent = OwnerWindow;
    params.X = p.X;
    params.Y = p.Y;
    // The window is enlarged by the shadow, while the frame stays at its origin.
    params.Width = w + Shadow;
    params.Height = h + Shadow;
    params.Proc = [this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        return WindowProc(Window, Msg, WParam, LParam);
    };
    level.Window = CreateWindowEx(params);
    const HWND window = level.Window;
    // The level is stored before LevelOpening. The painter captures the index rather than a
    // reference because deeper levels pushed later may reallocate the vector.
    Levels.push_back(std::move(level));
    const size_t index = Levels.size() - 1;
    Menu.LevelOpening(window, [this, index](TDeviceContext& DC) { PaintLevel(Levels[index], DC); });
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    if (MenuWatch().LevelOpened) MenuWatch().LevelOpened(Menu, window, Levels[index].Items);
}

// Nothing happens when this item's level is already open, so moving the pointer within an item
// does not reopen it. Otherwise deeper levels close first, even when the item opens nothing, so
// hovering a plain item closes a sibling's sub-menu. The new level starts at the parent frame's
// inner right edge, its first row level with the item's row.
void TMenuTracker::OpenSubmenu(size_t Level, int Index, bool SelectFirst)
{
    // The tracker's own hit test or key handling chose the item.
    QX5_VERIFY(Level < Levels.size() && Index >= 0 && static_cast<size_t>(Index) < Levels[Level].Items.size());
    TLevel& level = Levels[Level];
    TMenuItem* item = level.Items[static_cast<size_t>(Index)];
    if (Levels.size() > Level + 1 && Levels[Level + 1].Parent == item) return;
    CloseLevelsFrom(Level + 1);
    if (!Opens(item)) return;
    const TRect window = FrameRect(level);
    const TRect& r = level.Rects[static_cast<size_t>(Index)];
    const int32_t border = Menu.BorderWidth();
    TPoint at{window.Right - border, window.Top + r.Top - border};
    int32_t flip = window.Left + border;
    // OpenLevel first places the level rightwards from the parent's inner left edge; it is then
    // moved to end at that edge if the monitor has room on the left.
    if (RightToLeft()) {
        // Right to left, sub-menus open towards the left unless there is no room.
        at.X = window.Left + border;
        flip = at.X;
    }
    OpenLevel(item, at, flip);
    // The size check covers OpenLevel having opened nothing.
    if (RightToLeft() && Levels.size() > Level + 1) {
        const TRect opened = FrameRect(Levels.back());
        if (window.Left + border - opened.Width() >= MonitorFromPoint(at).WorkArea.Left)
            SetWindowPos(Levels.back().Window, {}, window.Left + border - opened.Width(), opened.Top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Opened from the keyboard: the first selectable item of the new level becomes hot.
    if (SelectFirst && Levels.size() > Level + 1) {
        Levels.back().Hot = -1;
        MoveHot(1);
    }
}

// Each level is popped before its window is destroyed, so a message arriving during DestroyWindow
// no longer finds it in Levels; LevelClosed follows the destruction.
void TMenuTracker::CloseLevelsFrom(size_t Level)
{
    while (Levels.size() > Level) {
        const HWND window = Levels.back().Window;
        Levels.pop_back();
        DestroyWindow(window);
        Menu.LevelClosed(window);
        if (MenuWatch().LevelClosed) MenuWatch().LevelClosed(window);
    }
}

// Setting the same index again is ignored to avoid a repaint; otherwise the whole window is
// invalidated without erasing.
void TMenuTracker::SetHot(size_t Level, int Index)
{
    QX5_VERIFY(Level < Levels.size() && Index >= -1 && Index < static_cast<int>(Levels[Level].Items.size()));
    TLevel& level = Levels[Level];
    if (level.Hot == Index) return;
    level.Hot = Index;
    InvalidateRect(level.Window, nullptr, false);
    if (MenuWatch().HotChanged)
        MenuWatch().HotChanged(level.Window, Index >= 0 ? level.Items[static_cast<size_t>(Index)] : nullptr);
}

// Searches deepest first, since a sub-menu may overlap its parent. Any point in a frame answers
// true, with Index -1 over a separator, a hidden row or the border. The shadow lies outside
// FrameRect and counts as outside the menu.
bool TMenuTracker::ItemAt(TPoint Screen, size_t& Level, int& Index) const
{
    for (size_t l = Levels.size(); l-- > 0;) {
        const TLevel& level = Levels[l];
        const TRect window = FrameRect(level);
        if (!window.Contains(Screen)) continue;
        Level = l;
        Index = -1;
        const TPoint p{Screen.X - window.Left, Screen.Y - window.Top};
        for (size_t i = 0; i < level.Rects.size(); ++i)
            if (level.Rects[i].Contains(p) && Selectable(level.Items[i])) Index = static_cast<int>(i);
        return true;
    }
    return false;
}

bool TMenuTracker::InsideAnyLevel(TPoint Screen) const
{
    size_t level;
    int index;
    return ItemAt(Screen, level, index);
}

// Searches outermost first and skips items that cannot be hot.
bool TMenuTracker::Find(const TMenuItem* Item, size_t& Level, int& Index) const
{
    for (size_t l = 0; l < Levels.size(); ++l)
        for (size_t i = 0; i < Levels[l].Items.size(); ++i)
            if (Levels[l].Items[i] == Item && Selectable(Item)) {
                Level = l;
                Index = static_cast<int>(i);
                return true;
            }
    return false;
}

// Disabled items are refused. An item with sub-items opens them with the first selectable one hot;
// any other item is chosen and the loop is woken.
bool TMenuTracker::Click(const TMenuItem* Item)
{
    size_t level;
    int index;
    if (Done || !Find(Item, level, index)) return false;
    TMenuItem* item = Levels[level].Items[static_cast<size_t>(index)];
    if (!item->Enabled()) return false;
    SetHot(level, index);
    if (Opens(item)) OpenSubmenu(level, index, true);
    else {
        Choose(item);
        PostMessage(Levels.front().Window, WM_NULL, 0, 0);  // wakes the loop, as Cancel does
    }
    return true;
}

bool TMenuTracker::Select(const TMenuItem* Item)
{
    size_t level;
    int index;
    if (Done || !Find(Item, level, index)) return false;
    SetHot(level, index);
    OpenSubmenu(level, index, false);  // as the pointer over it: a deeper level of another item closes
    return true;
}

// The item is not clicked here; Run returns it, and Popup clicks it after the tracker is gone.
void TMenuTracker::Choose(TMenuItem* Item)
{
    Chosen = Item;
    Done = true;
}

// Acts on the deepest level and wraps around. With 4 items, Hot 3 and Step 1 moves to 0; Hot -1
// and Step -1 starts at 3. It tries at most count positions, so a level with nothing selectable
// keeps its Hot.
void TMenuTracker::MoveHot(int Step)
{
    TLevel& level = Levels.back();
    const int count = static_cast<int>(level.Items.size());
    int index = level.Hot;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (Step > 0 ? 0 : count - 1) : (index + Step + count) % count;
        if (Selectable(level.Items[static_cast<size_t>(index)])) {
            SetHot(Levels.size() - 1, index);
            return;
        }
    }
}

// Left and Right swap for right-to-left menus. The outward key and Escape close only the deepest
// level; Escape at the top level ends the menu with no choice, while the outward key there does
// nothing. Enter or Space on a disabled item does nothing.
void TMenuTracker::KeyDown(uint32_t Key)
{
    const size_t deepest = Levels.size() - 1;
    TLevel& level = Levels[deepest];
    TMenuItem* hot = level.Hot >= 0 ? level.Items[static_cast<size_t>(level.Hot)] : nullptr;
    uint32_t inward = VK_RIGHT, outward = VK_LEFT;
    if (RightToLeft()) std::swap(inward, outward);
    if (Key == VK_DOWN) MoveHot(1);
    else if (Key == VK_UP) MoveHot(-1);
    else if (Key == VK_HOME) {
        level.Hot = -1;
        MoveHot(1);
    } else if (Key == VK_END) {
        level.Hot = -1;
        MoveHot(-1);
    } else if (Key == inward) {
        if (hot && Opens(hot)) OpenSubmenu(deepest, level.Hot, true);
    } else if (Key == outward || Key == VK_ESCAPE) {
        if (deepest > 0) CloseLevelsFrom(deepest);
        else if (Key == VK_ESCAPE) Done = true;
    } else if (Key == VK_RETURN || Key == VK_SPACE) {
        if (!hot) return;
        if (Opens(hot)) OpenSubmenu(deepest, level.Hot, true);
        else if (hot->Enabled()) Choose(hot);
    }
}

// Lowered the same way as Accelerator so the two compare. Several matches cycle without choosing:
// upper_bound finds the first match after Hot, wrapping to the first, so matches {1, 4} with Hot 4
// go to 1, and with Hot -1 also to 1. A single match acts at once.
void TMenuTracker::CharTyped(char16_t Ch)
{
    const char16_t key = Ch < 128 ? static_cast<char16_t>(std::tolower(static_cast<int>(Ch))) : Ch;
    const size_t deepest = Levels.size() - 1;
    TLevel& level = Levels[deepest];
    std::vector<int> matches;
    for (size_t i = 0; i < level.Items.size(); ++i)
        if (Selectable(level.Items[i]) && level.Items[i]->Accelerator() == key) matches.push_back(static_cast<int>(i));
    if (matches.empty()) return;
    if (matches.size() > 1) {
        // Several items share the character: each press moves to the next of them.
        auto next = std::upper_bound(matches.begin(), matches.end(), level.Hot);
        SetHot(deepest, next == matches.end() ? matches.front() : *next);
        return;
    }
    SetHot(deepest, matches.front());
    TMenuItem* item = level.Items[static_cast<size_t>(matches.front())];
    if (Opens(item)) OpenSubmenu(deepest, matches.front(), true);
    else if (item->Enabled()) Choose(item);
}

// Every mouse and keyboard message listed here is consumed, so no other window receives them while
// the menu is open.
bool TMenuTracker::HandleInput(const MSG& Msg)
{
    switch (Msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        size_t level;
        int index;
        // Hovering an item makes it hot and opens its sub-menu or closes a deeper one.
        if (ItemAt(Msg.pt, level, index) && index >= 0) {
            SetHot(level, index);
            OpenSubmenu(level, index, false);
        } else if (ItemAt(Msg.pt, level, index)) {
            // Over a separator or the frame: the deepest level loses its highlight.
            if (level + 1 == Levels.size()) SetHot(level, -1);
        }
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // A press outside records the message and ends the menu. A press inside is only consumed;
        // choosing happens on release.
        if (!InsideAnyLevel(Msg.pt)) {
            Done = true;  // a click outside closes the menu
            Menu.FClosingPress = Msg;
        }
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP: {
        size_t level;
        int index;
        // Releasing over an enabled plain item chooses it. A release elsewhere, or over a disabled
        // item, leaves the menu open.
        if (ItemAt(Msg.pt, level, index) && index >= 0) {
            TMenuItem* item = Levels[level].Items[static_cast<size_t>(index)];
            if (Opens(item)) OpenSubmenu(level, index, false);
            else if (item->Enabled()) Choose(item);
        }
        return true;
    }
    case WM_MBUTTONUP: return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDown(static_cast<uint32_t>(Msg.wParam));
        // The character a key types is the menu's too (accelerators).
        if (!Done && Msg.Char && Msg.wParam != VK_ESCAPE && Msg.wParam != VK_RETURN && Msg.wParam != VK_SPACE)
            CharTyped(Msg.Char);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR: CharTyped(static_cast<char16_t>(Msg.wParam)); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP: return true;
    default: return false;
    }
}

// With no visible items, Run returns null without taking capture. Capturing on the first window
// brings mouse messages from anywhere on the screen to this loop.
TMenuItem* TMenuTracker::Run(TPoint At)
{
    OpenLevel(Menu.Items(), At, At.X);
    if (Levels.empty()) return nullptr;
    SetCapture(Levels.front().Window);
    HadCapture = true;
    while (!Done && !Levels.empty()) {
        MSG msg;
        if (!GetMessage(msg, {}, 0, 0)) {
            // GetMessage answering false means a quit message; it is posted again so the caller's
            // loop ends as well.
            PostQuitMessage(static_cast<int>(msg.wParam));  // the loop above us ends too
            break;
        }
        if (HandleInput(msg)) continue;
        // Other messages, such as paint requests and timers, are dispatched so the application
        // keeps running while the menu is open.
        DispatchMessage(msg);
        // Another window took the mouse: the menu gives up, as the platform's menus do.
        if (!Done && GetCapture() != Levels.front().Window) Done = true;
    }
    return Chosen;
}

LRESULT TMenuTracker::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    // Erasing is suppressed because painting covers the whole frame. A WM_PAINT for a window that
    // is no longer in Levels falls through to the default handling.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        for (size_t i = 0; i < Levels.size(); ++i)
            if (Levels[i].Window == Window) {
                Paint(i);
                return 0;
            }
        break;
    default: break;
    }
    return DefWindowProc(Window, Msg, WParam, LParam);
}

// For example, a window 220 pixels wide with Shadow 8 has a frame 212 pixels wide.
TRect TMenuTracker::FrameRect(const TLevel& Level) const
{
    const TRect window = GetWindowRect(Level.Window);
    return {window.Left, window.Top, window.Right - Shadow, window.Bottom - Shadow};
}

// The font is set again for each item so that Default items draw bold. The handle is cleared at
// the end so the canvas does not keep the context after it returns.
void TMenuTracker::PaintLevel(const TLevel& Level, TDeviceContext& DC)
{
    TCanvas canvas;
    PrepareCanvas(canvas, DC, nullptr);
    Menu.DrawBackground(canvas, Level.Frame);
    for (size_t i = 0; i < Level.Items.size(); ++i) {
        TMenuItem* item = Level.Items[i];
        TOwnerDrawState state;
        if (static_cast<int>(i) == Level.Hot) state.Include(odSelected);
        if (!item->Enabled()) state.Include(odDisabled);
        if (item->Checked()) state.Include(odChecked);
        if (item->Default()) state.Include(odDefault);
        PrepareCanvas(canvas, DC, item);
        Menu.DrawItem(*item, canvas, Level.Rects[i], state);
    }
    canvas.SetHandle(nullptr);
}

// The theme's PaintLevelWindow gets a painter that finds the level by its index.
void TMenuTracker::Paint(size_t Level)
{
    TLevel& level = Levels[Level];
    const TPaintScope paint(level.Window);
    if (TDeviceContext* dc = paint.DC())
        Menu.PaintLevelWindow(level.Window, *dc, [this, Level](TDeviceContext& DC) { PaintLevel(Levels[Level], DC); });
}

// ---------------------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

// Destroyed while open (from a handler during tracking), the menu asks the tracker to end its
// loop.
TPopupMenu::~TPopupMenu()
{
    if (FTracker) FTracker->Cancel();
}

// An open menu ignores the call, and FClosingPress is cleared so it reports only this opening. The
// tracker lives in the inner block, with FTracker set through TSwapScope, so its windows are
// closed before the chosen item's Click runs; OnClick may therefore open the menu again.
void TPopupMenu::Popup(int32_t X, int32_t Y)
{
    if (FTracker) return;
    FClosingPress = {};
    DoPopup();
    TMenuItem* chosen = nullptr;
    {
        TMenuTracker tracker(*this);
        const TSwapScope<TMenuTracker*> tracking(FTracker, &tracker);
        TPopupAlignment alignment = FAlignment;
        // Right to left, left and right alignment swap; centre stays.
        if (BiDiMode() == bdRightToLeft && alignment != paCenter) alignment = alignment == paLeft ? paRight : paLeft;
        // The width is known once the level is measured; right and centre alignment move the
        // point by a first measure of the items.
        if (alignment != paLeft) {
            uint32_t scratch = 0;
            TDeviceContext dc(TPixelView{&scratch, 1, 1, 1});
            TCanvas canvas;
            canvas.SetHandle(&dc);
            int32_t width = 0;
            for (int i = 0; i < Items()->Count(); ++i)
                if (Items()->Items(i)->Visible()) width = std::max(width, MeasureItem(*Items()->Items(i), canvas).cx);
            width += 2 * BorderWidth();
            X -= alignment == paRight ? width : width / 2;
        }
        chosen = tracker.Run(Point(X, Y));
    }
    if (chosen) chosen->Click();
}

void TPopupMenu::CloseMenu()
{
    if (FTracker) FTracker->Cancel();
}

// A closed menu answers false to both calls, and an empty list or rectangle below.
bool TPopupMenu::ClickItem(const TMenuItem* Item) { return FTracker && FTracker->Click(Item); }

bool TPopupMenu::SelectItem(const TMenuItem* Item) { return FTracker && FTracker->Select(Item); }

std::vector<HWND> TPopupMenu::OpenWindows() const { return FTracker ? FTracker->Windows() : std::vector<HWND>{}; }

TRect TPopupMenu::ItemRect(const TMenuItem* Item) const { return FTracker ? FTracker->ItemRect(Item) : TRect{}; }
