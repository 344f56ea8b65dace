// SPDX-License-Identifier: MIT
// Sample bars: tool bars in their dock, a control bar holding two tool bars, side bars with
// captions and items, a splitter and a window's size grip.
#include <algorithm>

#include "tools/theme/theme_element_draw.h"

namespace ElementDraw {

namespace {

// One entry of a sample tool row: its caption and draw state; DrawToolRow draws an entry with a
// null Text as an 8-pixel separator and ignores its State.
struct TToolButton {
    const char16_t* Text;  // null: a separator
    TgzToolItemDrawState State;
};

// The font of a tool item's text in a state.
TgzThemeFont ToolFont(TgzToolItemDrawState State)
{
    // Checked hot shares the hot font; pressed, checked and checked pressed share the selected
    // font; disabled has its own, and every other state, normal among them, falls to the normal
    // font.
    switch (State) {
    case mtidsHot:
    case mtidsCheckedHot: return ktfToolItemTextHot;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedPressed: return ktfToolItemTextSelected;
    case mtidsDisabled: return ktfToolItemTextDisabled;
    default: return ktfToolItemTextNormal;
    }
}

// One tool bar in Bar: its face, the gripper in the room its client leaves on the left, then the
// buttons from the client's left edge, each as wide as its text.
void DrawToolRow(TgzTheme& Theme, TCanvas& Canvas, const TRect& Bar, TgzToolSubclass Subclass,
                 std::initializer_list<TToolButton> Buttons)
{
    // The face is drawn first so that the gripper and items paint over it; the client rect then
    // tells where the theme leaves room for items.
    Theme.ToolDraw(Subclass, Canvas, ToolInfo(Bar), kDefault);
    const TRect client = Theme.ToolGetClientRect(Subclass, ToolInfo(Bar), kDefault);
    // The gripper is drawn only when the theme's client starts at least 4 scaled pixels in from
    // the bar's left; it spans from 2 pixels in to 1 pixel short of the client.
    if (client.Left - Bar.Left >= ScaleLength(4))
        Theme.ToolDrawItem(
            Subclass, Canvas,
            ToolItemInfo(TRect{Bar.Left + ScaleLength(2), client.Top, client.Left - ScaleLength(1), client.Bottom},
                         kticGripper, mtidsNormal),
            kDefault);
    // x walks right as items are placed; a button is followed by a 1-pixel gap, a separator by
    // none.
    int x = client.Left;
    for (const TToolButton& b : Buttons) {
        if (!b.Text) {
            const TRect separator{x, client.Top, x + ScaleLength(8), client.Bottom};
            Theme.ToolDrawItem(Subclass, Canvas, ToolItemInfo(separator, kticSeparator, mtidsNormal), kDefault);
            x = separator.Right;
            continue;
        }
        UseFont(Theme, Canvas, ToolFont(b.State));
        TRect measured{0, 0, 0, 0};
        // DT_CALCRECT only measures: it sizes measured to the text in the font just chosen, which
        // is why UseFont must come before it.
        Canvas.DrawText(b.Text, measured, DT_CALCRECT | DT_SINGLELINE);
        // The item is the text's width plus 14 scaled pixels, cut at the client's right edge: at
        // 96 dpi a 40-pixel text at x = 10 gives an item from 10 to 64 if the client reaches that
        // far.
        const TRect item{x, client.Top, std::min<int>(client.Right, x + measured.Width() + ScaleLength(14)),
                         client.Bottom};
        // Once x has reached the client's right edge the cut width is zero or less, so this and
        // the remaining buttons are dropped instead of drawn past the bar.
        if (item.Width() <= 0) break;
        const TgzToolItemInfo info = ToolItemInfo(item, kticNormal, b.State);
        Theme.ToolDrawItem(Subclass, Canvas, info, kDefault);
        // The text gets the same item info as the item, so it is drawn for the item's state.
        Theme.ToolDrawItemText(Subclass, Canvas, info, TextInfo(item, b.Text, kCaptionFlags), kDefault);
        x = item.Right + ScaleLength(1);
    }
}

}  // namespace

// State "menubar" selects the tool-menu subclass; any other state draws an ordinary tool bar.
void DrawToolBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // A tool bar (or a menu bar made of tool items) in its dock, a button in each state.
    const TgzToolSubclass subclass = State == "menubar" ? ktscToolMenu : ktscToolBar;
    // The dock is drawn first and the row goes into the dock's client, passed through Inset with 1
    // and 1.
    Theme.DockDraw(kdscDock, Canvas, DockInfo(R), kDefault);
    const TRect dock = Theme.DockGetClientRect(kdscDock, DockInfo(R), kDefault);
    // Six buttons, one per draw state, with a separator between the unchecked and the checked
    // states.
    DrawToolRow(Theme, Canvas, Inset(dock, 1, 1), subclass,
                {{u"Normal", mtidsNormal},
                 {u"Hot", mtidsHot},
                 {u"Pressed", mtidsPressed},
                 {nullptr, mtidsNormal},
                 {u"Checked", mtidsChecked},
                 {u"Checked hot", mtidsCheckedHot},
                 {u"Disabled", mtidsDisabled}});
}

// The state is ignored: there is one control bar picture.
void DrawControlBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    // A control bar holding two tool bars on two rows.
    Theme.BarDockDraw(kbdscBarDock, Canvas, BarDockInfo(R), kDefault);
    const TRect client = Theme.BarDockGetClientRect(kbdscBarDock, Canvas, BarDockInfo(R), kDefault);
    const int gap = ScaleLength(2);
    // The client height less the gap is split into two equal rows of at least 1 pixel: a client 50
    // high with a 2-pixel gap gives rows of 24.
    const int rowHeight = std::max(1, (client.Height() - gap) / 2);
    // The rows cover 3/5 and 4/5 of the client width, leaving the bar's own face visible to their
    // right; a client 200 wide gives rows 120 and 160 wide.
    const TRect first{client.Left, client.Top, client.Left + client.Width() * 3 / 5, client.Top + rowHeight};
    const TRect second{client.Left, first.Bottom + gap, client.Left + client.Width() * 4 / 5,
                       first.Bottom + gap + rowHeight};
    DrawToolRow(Theme, Canvas, first, ktscToolBar,
                {{u"File", mtidsNormal}, {u"Edit", mtidsHot}, {u"View", mtidsNormal}});
    DrawToolRow(Theme, Canvas, second, ktscToolBar,
                {{u"Update", mtidsChecked}, {nullptr, mtidsNormal}, {u"Exit", mtidsNormal}});
}

// State picks one of three bar subclasses through StateIndex.
void DrawSideBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Two captioned groups: the first open with an item in each state, the second rolled up.
    const int i = StateIndex(State, {"outlook", "explorer", "group"});
    // Kept in the same order as the names given to StateIndex, so the index maps a state name to
    // its subclass.
    static constexpr TgzBarSubclass kSubclasses[] = {kbscOutlookBar, kbscExplorerBar, kbscGroupBar};
    // Index 0 is "outlook", 1 is "explorer", 2 is "group".
    const TgzBarSubclass subclass = kSubclasses[i];
    Theme.BarDraw(subclass, Canvas, BarInfo(R), kDefault);
    const TRect client = Theme.BarGetClientRect(subclass, Canvas, BarInfo(R), kDefault);
    const int captionHeight = ScaleLength(22), itemHeight = ScaleLength(20), margin = ScaleLength(2);
    // Draws a caption box captionHeight tall across the client at Top, its roll button at the
    // right end, then the caption text between, and returns the box's bottom so the next part
    // starts below it.
    auto caption = [&](int Top, const char16_t* Text, TgzBarButtonClass Button, TgzBarButtonDrawState ButtonState) {
        const TRect box{client.Left, Top, client.Right, Top + captionHeight};
        Theme.BarDrawCaption(subclass, Canvas, BarCaptionInfo(box, Text), kDefault);
        // The button's left edge is captionHeight from the box's right, and it is inset by margin
        // at top, bottom and right: at 96 dpi a 20 by 18 button.
        const TRect button{box.Right - captionHeight, box.Top + margin, box.Right - margin, box.Bottom - margin};
        Theme.BarDrawButton(subclass, Canvas, BarButtonInfo(button, Button, ButtonState), kDefault);
        UseFont(Theme, Canvas, ktfButtonTextNormal);
        Theme.BarDrawText(
            subclass, Canvas,
            TextInfo(TRect{box.Left + ScaleLength(6), box.Top, button.Left - margin, box.Bottom}, Text, kLeftFlags),
            kDefault);
        return box.Bottom;
    };
    int y = caption(client.Top, u"Tasks", kbbcUp, kbbdsNormal);
    static constexpr const char16_t* kTexts[] = {u"Normal", u"Hot", u"Pressed", u"Disabled"};
    static constexpr TgzThemeFont kFonts[] = {ktfToolItemTextNormal, ktfToolItemTextHot, ktfToolItemTextSelected,
                                              ktfToolItemTextDisabled};
    // s indexes both tables and is cast to the bar item state, so the enumeration's first four
    // values must be in the order Normal, Hot, Pressed, Disabled.
    for (int s = 0; s < 4; ++s) {
        const TRect item{client.Left + ScaleLength(4), y + margin, client.Right - ScaleLength(4),
                         y + margin + itemHeight};
        // An item that would cross the client's bottom ends the list, so a short picture shows
        // fewer states.
        if (item.Bottom > client.Bottom) break;
        Theme.BarDrawItem(subclass, Canvas, BarItemInfo(item, kbicNormal, static_cast<TgzBarItemDrawState>(s)),
                          kDefault);
        UseFont(Theme, Canvas, kFonts[s]);
        Theme.BarDrawText(subclass, Canvas, TextInfo(Inset(item, 8, 0), kTexts[s], kLeftFlags), kDefault);
        y = item.Bottom;
    }
    // The rolled-up second group is drawn only if its whole caption fits 4 scaled pixels below the
    // last item.
    if (y + ScaleLength(4) + captionHeight <= client.Bottom)
        caption(y + ScaleLength(4), u"Details", kbbcDown, kbbdsHot);
}

// The state is ignored; the whole rect is the splitter.
void DrawSplitter(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    Theme.SplitterDraw(ksscSplitter, Canvas, SplitterInfo(R), kDefault);
}

void DrawGripper(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // WindowGripperInfo gets false only for the state "fixed" and true for every other state.
    Theme.WindowDrawGripper(kwscStandard, Canvas, WindowGripperInfo(R, State != "fixed"), kDefault);
}

}  // namespace ElementDraw
