// SPDX-License-Identifier: MIT
// The visual-style theme's element families beyond buttons and edits, drawn from the sample
// module: every part of the sample is a strip whose frames have colours of their own, so the
// pixel in the middle of a drawing tells which section and which frame a state chose.
#include <gtest/gtest.h>

#include <functional>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "platform/region.h"
#include "tests/support/temp_dir.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

// Every case starts on this colour, and cases whose drawing leaves the middle unpainted expect it
// back.
constexpr TgzColor kBackground = 0xFF102030;
// The drawing box and also the size of Target, whose middle pixel is (20,15).
constexpr TRect kBox{0, 0, 40, 30};

// Each test gets a new theme loaded with the sample style from a file in a temporary directory,
// plus a target bitmap the size of kBox.
struct TFamiliesFixture : ::testing::Test {
    // Created without a style; SetUp loads one into it.
    std::unique_ptr<TGzThemeMsStyles> Theme = Create<TGzThemeMsStyles>();
    // Holds the module files the tests write; Dir.Write's result is what LoadFromFile is given.
    TTempDir Dir;
    TgzBitmap Target;

    void SetUp() override
    {
        // WriteSampleStyle builds the module bytes. A failed load ends the test here, because
        // every check reads the sample's objects.
        ASSERT_TRUE(Theme->LoadFromFile(Dir.Write("Luna.msstyles", WriteSampleStyle())));
        // Target keeps this size for the whole test; each check clears it instead.
        Target.SetSize(kBox.Width(), kBox.Height());
    }
    // Drawing goes through the bitmap's canvas, so its output is read back with Target.GetPixel.
    TCanvas& Canvas() { return *Target.GetCanvas(); }
    // The colour inside the border of frame F of Slot's image strip.
    TgzColor Frame(TmsuxSlot Slot, int F) const
    {
        // Dereferenced without a check: the slot must be present in the loaded style.
        const TmsuxThemeObject& o = *Theme->Object(Slot);
        const TgzBitmap& b = *o.Image->Bitmap();
        // msuxFrameRect finds frame F in the strip from the object's layout and frame count. That
        // frame's middle pixel lies inside its border and shows the frame's own colour.
        const TRect r = msuxFrameRect(b, o.ImageLayout, o.ImageCount, F);
        return b.GetPixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A system colour of the theme at full alpha, for cases that fill rather than draw an image.
    TgzColor Sys(TColor C) const { return gzColor(Theme->SysColors().GetColor(C), 255); }
    // The middle of the target, (20,15).
    TgzColor Centre() const { return Target.GetPixel(kBox.Width() / 2, kBox.Height() / 2); }
};

// Expected is a function of the fixture, so each colour is looked up in the loaded theme after
// drawing instead of being fixed in the table.
struct TDrawCase {
    const char* Name;
    std::function<void(TGzThemeMsStyles&, TCanvas&)> Draw;
    std::function<TgzColor(const TFamiliesFixture&)> Expected;
};

// Slot and F are captured by value, so the closure can outlive this call.
std::function<TgzColor(const TFamiliesFixture&)> FrameOf(TmsuxSlot Slot, int F)
{
    return [=](const TFamiliesFixture& f) { return f.Frame(Slot, F); };
}

// C is captured by value, as in FrameOf.
std::function<TgzColor(const TFamiliesFixture&)> SysColour(TColor C)
{
    return [=](const TFamiliesFixture& f) { return f.Sys(C); };
}

TEST_F(TFamiliesFixture, EachStateDrawsItsPartAndFrame)
{
    using T = TGzThemeMsStyles;
    // The string passed as the last argument of every drawing call in this test.
    const std::string_view d = "default";
    // Each row draws one element state into kBox and names the colour its middle must show: a
    // frame of some slot's strip, a system colour, a theme colour, or the untouched background.
    // Several states share a frame, and some classes borrow another family's slot.
    const TDrawCase cases[] = {
        {"track horizontal",
         [&](T& t, TCanvas& c) {
             // Horizontal and vertical tracks use different slots, and the disabled vertical track
             // still shows frame 1.
             t.TrackBarDraw(ktscTrackBar, c, TrackBarInfo(kBox, ktbcHorizontal, ktrbdsNormal), d);
         },
         FrameOf(TmsuxSlot::msoTrackTrack, 1)},
        {"track vertical",
         [&](T& t, TCanvas& c) {
             t.TrackBarDraw(ktscTrackBar, c, TrackBarInfo(kBox, ktbcVertical, ktrbdsDisabled), d);
         },
         FrameOf(TmsuxSlot::msoTrackTrackVert, 1)},
        {"thumb hot",
         [&](T& t, TCanvas& c) { t.TrackDrawThumb(ktscTrackBar, c, TrackThumbInfo(kBox, ktbmHorzBoth, kttdsHot), d); },
         FrameOf(TmsuxSlot::msoTrackThumb, 2)},
        {"thumb top pressed",
         [&](T& t, TCanvas& c) {
             // The top, bottom, vertical, left and right thumbs each have their own slot. Across
             // these rows the state picks the frame: normal 1, hot 2, pressed 3, focused 4,
             // disabled 5. The range bar class uses the same slots.
             t.TrackDrawThumb(ktscTrackBar, c, TrackThumbInfo(kBox, ktbmHorzTop, kttdsPressed), d);
         },
         FrameOf(TmsuxSlot::msoTrackThumbTop, 3)},
        {"thumb bottom focused",
         [&](T& t, TCanvas& c) {
             t.TrackDrawThumb(ktscTrackBar, c, TrackThumbInfo(kBox, ktbmHorzBottom, kttdsFocused), d);
         },
         FrameOf(TmsuxSlot::msoTrackThumbBottom, 4)},
        {"thumb vertical disabled",
         [&](T& t, TCanvas& c) {
             t.TrackDrawThumb(ktscTrackBar, c, TrackThumbInfo(kBox, ktbmVertBoth, kttdsDisabled), d);
         },
         FrameOf(TmsuxSlot::msoTrackThumbVert, 5)},
        {"thumb left",
         [&](T& t, TCanvas& c) {
             t.TrackDrawThumb(ktscTrackBar, c, TrackThumbInfo(kBox, ktbmVertLeft, kttdsNormal), d);
         },
         FrameOf(TmsuxSlot::msoTrackThumbLeft, 1)},
        {"thumb right",
         [&](T& t, TCanvas& c) { t.TrackDrawThumb(ktscRangeBar, c, TrackThumbInfo(kBox, ktbmVertRight, kttdsHot), d); },
         FrameOf(TmsuxSlot::msoTrackThumbRight, 2)},
        {"header", [&](T& t, TCanvas& c) { t.HeaderDraw(khscHeader, c, HeaderInfo(kBox), d); },
         FrameOf(TmsuxSlot::msoHeader, 1)},
        {"section pressed",
         [&](T& t, TCanvas& c) {
             // Header sections map pressed and under-drag to frame 3, dragging and hot to frame 2,
             // and dragged-out to frame 1, whatever the section's position.
             t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(kBox, khssFirst, khdsPressed), d);
         },
         FrameOf(TmsuxSlot::msoHeaderItem, 3)},
        {"section under drag",
         [&](T& t, TCanvas& c) {
             t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(kBox, khssLast, khdsUnderDrag), d);
         },
         FrameOf(TmsuxSlot::msoHeaderItem, 3)},
        {"section dragging",
         [&](T& t, TCanvas& c) {
             t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(kBox, khssMiddle, khdsDragging), d);
         },
         FrameOf(TmsuxSlot::msoHeaderItem, 2)},
        {"section hot",
         [&](T& t, TCanvas& c) { t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(kBox, khssMiddle, khdsHot), d); },
         FrameOf(TmsuxSlot::msoHeaderItem, 2)},
        {"section dragged out",
         [&](T& t, TCanvas& c) {
             t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(kBox, khssMiddle, khdsDraggedOut), d);
         },
         FrameOf(TmsuxSlot::msoHeaderItem, 1)},
        {"status", [&](T& t, TCanvas& c) { t.StatusDraw(ksscStatusBar, c, StatusInfo(kBox), d); },
         FrameOf(TmsuxSlot::msoStatus, 1)},
        {"status pane disabled",
         [&](T& t, TCanvas& c) { t.StatusDrawPanel(ksscStatusBar, c, StatusPanelInfo(kBox, kspcDisabled), d); },
         FrameOf(TmsuxSlot::msoStatusPane, 1)},
        {"gripper pane",
         [&](T& t, TCanvas& c) { t.StatusDrawPanel(ksscStatusBar, c, StatusPanelInfo(kBox, kspcGripperPanel), d); },
         FrameOf(TmsuxSlot::msoStatusGripperPane, 1)},
        {"gripper",
         [&](T& t, TCanvas& c) { t.StatusDrawPanel(ksscStatusBar, c, StatusPanelInfo(kBox, kspcGripper), d); },
         FrameOf(TmsuxSlot::msoStatusGripper, 1)},
        {"drop-down focused",
         [&](T& t, TCanvas& c) {
             // The drop-down button slot serves every button class, for edits and combo boxes
             // alike: focused 1, hot 2, pressed 3, disabled 4.
             t.EditDrawButton(kescComboBox, c, EditButtonInfo(kBox, kebdsFocused, kebcDropDown), d);
         },
         FrameOf(TmsuxSlot::msoComboDropDownButton, 1)},
        {"drop-down hot",
         [&](T& t, TCanvas& c) { t.EditDrawButton(kescComboBox, c, EditButtonInfo(kBox, kebdsHot, kebcUp), d); },
         FrameOf(TmsuxSlot::msoComboDropDownButton, 2)},
        {"drop-down pressed",
         [&](T& t, TCanvas& c) { t.EditDrawButton(kescEdit, c, EditButtonInfo(kBox, kebdsPressed, kebcDialog), d); },
         FrameOf(TmsuxSlot::msoComboDropDownButton, 3)},
        {"drop-down disabled",
         [&](T& t, TCanvas& c) {
             t.EditDrawButton(kescComboBox, c, EditButtonInfo(kBox, kebdsDisabled, kebcDropDown), d);
         },
         FrameOf(TmsuxSlot::msoComboDropDownButton, 4)},
        {"tab pane", [&](T& t, TCanvas& c) { t.TabDraw(ktscTab, c, TabInfo(kBox), d); },
         FrameOf(TmsuxSlot::msoTabPane, 1)},
        {"first tab active",
         [&](T& t, TCanvas& c) { t.TabDrawItem(ktscTab, c, TabItemInfo(kBox, ktisTopFirst, ktidsActive), d); },
         FrameOf(TmsuxSlot::msoTabTopTabItemLeftEdge, 5)},
        {"tab hot", [&](T& t, TCanvas& c) { t.TabDrawItem(ktscTab, c, TabItemInfo(kBox, ktisTopMiddle, ktidsHot), d); },
         FrameOf(TmsuxSlot::msoTabTopTabItem, 2)},
        {"tab active disabled",
         [&](T& t, TCanvas& c) { t.TabDrawItem(ktscTab, c, TabItemInfo(kBox, ktisTopLast, ktidsActiveDisabled), d); },
         FrameOf(TmsuxSlot::msoTabTopTabItem, 4)},
        {"tab active hot",
         [&](T& t, TCanvas& c) { t.TabDrawItem(ktscPage, c, TabItemInfo(kBox, ktisLeftFirst, ktidsActiveHot), d); },
         FrameOf(TmsuxSlot::msoTabTopTabItem, 5)},
        {"tab button down hot",
         [&](T& t, TCanvas& c) { t.TabDrawButton(ktscTab, c, TabButtonInfo(kBox, ktbcDown, ktbdsHot), d); },
         FrameOf(TmsuxSlot::msoArrowBtn, 6)},
        {"tab button right disabled",
         [&](T& t, TCanvas& c) { t.TabDrawButton(ktscTab, c, TabButtonInfo(kBox, ktbcRight, ktbdsDisabled), d); },
         FrameOf(TmsuxSlot::msoArrowBtn, 16)},
        {"tab button close pressed",
         [&](T& t, TCanvas& c) { t.TabDrawButton(ktscTab, c, TabButtonInfo(kBox, ktbcClose, ktbdsPressed), d); },
         FrameOf(TmsuxSlot::msoArrowBtn, 3)},
        {"tool button hot",
         [&](T& t, TCanvas& c) { t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticNormal, mtidsHot), d); },
         FrameOf(TmsuxSlot::msoToolbarButton, 2)},
        {"home button checked pressed",
         [&](T& t, TCanvas& c) {
             // The home and expand buttons use the plain toolbar button slot: checked-pressed
             // gives frame 3 and unused frame 5.
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticHomeButton, mtidsCheckedPressed), d);
         },
         FrameOf(TmsuxSlot::msoToolbarButton, 3)},
        {"expand button unused",
         [&](T& t, TCanvas& c) {
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticExpandButton, mtidsUnused), d);
         },
         FrameOf(TmsuxSlot::msoToolbarButton, 5)},
        {"separator",
         [&](T& t, TCanvas& c) { t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticSeparator, mtidsNormal), d); },
         FrameOf(TmsuxSlot::msoToolbarSeparator, 1)},
        {"split button disabled",
         [&](T& t, TCanvas& c) {
             // The split button's two parts have separate slots: the disabled button part shows
             // frame 4, the checked drop-down part frame 5, and a plain drop-down button that is
             // checked and hot shows frame 6.
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticComboButton, mtidsDisabled), d);
         },
         FrameOf(TmsuxSlot::msoToolbarSplitButton, 4)},
        {"split drop-down checked",
         [&](T& t, TCanvas& c) {
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticComboDropDown, mtidsChecked), d);
         },
         FrameOf(TmsuxSlot::msoToolbarSplitButtonDropDown, 5)},
        {"drop-down checked hot",
         [&](T& t, TCanvas& c) {
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticDropDown, mtidsCheckedHot), d);
         },
         FrameOf(TmsuxSlot::msoToolbarDropDownButton, 6)},
        {"gripper hot",
         [&](T& t, TCanvas& c) { t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticGripper, mtidsHot), d); },
         FrameOf(TmsuxSlot::msoRebarGripper, 1)},
        {"vertical gripper",
         [&](T& t, TCanvas& c) {
             // Grippers come from the rebar slots and show frame 1 whatever the state.
             t.ToolDrawItem(ktscToolBar, c, ToolItemInfo(kBox, kticGripperVert, mtidsPressed), d);
         },
         FrameOf(TmsuxSlot::msoRebarGripperVert, 1)},
        {"dock", [&](T& t, TCanvas& c) { t.DockDraw(kdscDock, c, DockInfo(kBox), d); },
         FrameOf(TmsuxSlot::msoRebar, 1)},
        {"MDI min hot",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscMenuBar, c, MenuItemInfo(kBox, kmicMin, kmidsHot), d); },
         FrameOf(TmsuxSlot::msoMDIMinButton, 2)},
        {"MDI restore disabled",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscMenuBar, c, MenuItemInfo(kBox, kmicRestore, kmidsDisabled), d); },
         FrameOf(TmsuxSlot::msoMDIRestoreButton, 3)},
        {"MDI close selected",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscMenuBar, c, MenuItemInfo(kBox, kmicClose, kmidsSelected), d); },
         FrameOf(TmsuxSlot::msoMDICloseButton, 2)},
        {"MDI close",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscMenuBar, c, MenuItemInfo(kBox, kmicClose, kmidsNormal), d); },
         FrameOf(TmsuxSlot::msoMDICloseButton, 1)},
        {"explorer bar", [&](T& t, TCanvas& c) { t.BarDraw(kbscExplorerBar, c, BarInfo(kBox), d); },
         FrameOf(TmsuxSlot::msoExplorerSpecialGroupBackground, 1)},
        {"bar caption", [&](T& t, TCanvas& c) { t.BarDrawCaption(kbscExplorerBar, c, BarCaptionInfo(kBox, u"x"), d); },
         FrameOf(TmsuxSlot::msoExplorerNormalGroupHead, 1)},
        {"collapse hot",
         [&](T& t, TCanvas& c) { t.BarDrawButton(kbscExplorerBar, c, BarButtonInfo(kBox, kbbcUp, kbbdsHot), d); },
         FrameOf(TmsuxSlot::msoExplorerNormalGroupCollapse, 2)},
        {"expand pressed",
         [&](T& t, TCanvas& c) { t.BarDrawButton(kbscExplorerBar, c, BarButtonInfo(kBox, kbbcDown, kbbdsPressed), d); },
         FrameOf(TmsuxSlot::msoExplorerNormalGroupExpand, 3)},
        // The sample has no close button of its own for bars: the window's is used.
        {"bar close disabled",
         [&](T& t, TCanvas& c) {
             t.BarDrawButton(kbscExplorerBar, c, BarButtonInfo(kBox, kbbcClose, kbbdsDisabled), d);
         },
         FrameOf(TmsuxSlot::msoCloseButton, 1)},
        {"list checked",
         [&](T& t, TCanvas& c) {
             // A list's check glyphs come from the check box strip: unchecked frame 1, checked 5,
             // mixed 9.
             t.ListDrawGlyph(klscListBox, c, ListItemInfo(kBox, klidsNormal), ListGlyphInfo(kBox, klgChecked), d);
         },
         FrameOf(TmsuxSlot::msoCheckBox, 5)},
        {"list unchecked",
         [&](T& t, TCanvas& c) {
             t.ListDrawGlyph(klscListBox, c, ListItemInfo(kBox, klidsNormal), ListGlyphInfo(kBox, klgUnchecked), d);
         },
         FrameOf(TmsuxSlot::msoCheckBox, 1)},
        {"list mixed",
         [&](T& t, TCanvas& c) {
             t.ListDrawGlyph(klscListBox, c, ListItemInfo(kBox, klidsNormal), ListGlyphInfo(kBox, klgMixed), d);
         },
         FrameOf(TmsuxSlot::msoCheckBox, 9)},
        {"list", [&](T& t, TCanvas& c) { t.ListDraw(klscListBox, c, ListInfo(kBox), d); },
         [](const TFamiliesFixture& f) { return gzColor(f.Theme->Object(TmsuxSlot::msoListView)->FillColor, 255); }},
        {"list item selected",
         [&](T& t, TCanvas& c) { t.ListDrawItem(klscListBox, c, ListItemInfo(kBox, klidsSelected), d); },
         SysColour(clHighlight)},
        {"list item focused",
         [&](T& t, TCanvas& c) { t.ListDrawItem(klscListBox, c, ListItemInfo(kBox, klidsFocused), d); },
         SysColour(clHighlight)},
        {"list item hot", [&](T& t, TCanvas& c) { t.ListDrawItem(klscListBox, c, ListItemInfo(kBox, klidsHot), d); },
         SysColour(clWindow)},
        {"tree item selected",
         [&](T& t, TCanvas& c) { t.TreeDrawItem(ktscTreeList, c, TreeItemInfo(kBox, kridsSelected), d); },
         SysColour(clHighlight)},
        {"tree item disabled",
         [&](T& t, TCanvas& c) { t.TreeDrawItem(ktscTreeList, c, TreeItemInfo(kBox, kridsDisabled), d); },
         SysColour(clWindow)},
        {"grid item hot",
         [&](T& t, TCanvas& c) { t.GridDrawItem(kgscGrid, c, GridItemInfo(kBox, kgidsHot, kgicNormal), d); },
         SysColour(clBtnFace)},
        {"grid item focused",
         [&](T& t, TCanvas& c) { t.GridDrawItem(kgscGrid, c, GridItemInfo(kBox, kgidsFocused, kgicNormal), d); },
         SysColour(clHighlight)},
        {"grid item disabled",
         [&](T& t, TCanvas& c) { t.GridDrawItem(kgscGrid, c, GridItemInfo(kBox, kgidsDisabled, kgicNormal), d); },
         SysColour(clWindow)},
        {"grid fixed",
         [&](T& t, TCanvas& c) { t.GridDrawItem(kgscGrid, c, GridItemInfo(kBox, kgidsSelected, kgicFixed), d); },
         SysColour(clBtnFace)},
        {"panel", [&](T& t, TCanvas& c) { t.PanelDraw(kpscPanel, c, PanelInfo(kBox), d); }, SysColour(clBtnFace)},
        {"splitter", [&](T& t, TCanvas& c) { t.SplitterDraw(ksscSplitter, c, SplitterInfo(kBox), d); },
         SysColour(clBtnFace)},
        {"bar dock", [&](T& t, TCanvas& c) { t.BarDockDraw(kbdscBarDock, c, BarDockInfo(kBox), d); },
         SysColour(clBtnFace)},
        {"popup menu", [&](T& t, TCanvas& c) { t.MenuDraw(kmscPopupMenu, c, MenuInfo(kBox), d); },
         [](const TFamiliesFixture& f) { return gzColor(f.Theme->MenuColor, 255); }},
        {"menu item hot",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscPopupMenu, c, MenuItemInfo(kBox, kmicNormal, kmidsHot), d); },
         [](const TFamiliesFixture& f) { return gzColor(f.Theme->MenuHilightColor, 255); }},
        {"menu item",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscPopupMenu, c, MenuItemInfo(kBox, kmicNormal, kmidsDisabled), d); },
         [](const TFamiliesFixture& f) { return gzColor(f.Theme->MenuColor, 255); }},
        {"tool popup", [&](T& t, TCanvas& c) { t.ToolDraw(ktscToolPopup, c, ToolInfo(kBox), d); },
         [](const TFamiliesFixture& f) { return gzColor(f.Theme->MenuColor, 255); }},
        // Tool bars other than popups get an edge only.
        {"tool bar", [&](T& t, TCanvas& c) { t.ToolDraw(ktscToolBar, c, ToolInfo(kBox), d); },
         [](const TFamiliesFixture&) { return kBackground; }},
        {"unused MDI button",
         [&](T& t, TCanvas& c) { t.MenuDrawItem(kmscMenuBar, c, MenuItemInfo(kBox, kmicClose, kmidsUnused), d); },
         [](const TFamiliesFixture&) { return kBackground; }},
        {"track", [&](T& t, TCanvas& c) { t.TrackDraw(ktscTrackBar, c, TrackInfo(kBox), d); },
         [](const TFamiliesFixture&) { return kBackground; }},
    };
    // Clearing before each draw keeps one case's pixels out of the next. Expected runs after
    // drawing, reading the theme as loaded.
    for (const TDrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.Clear(kBackground);
        c.Draw(*Theme, Canvas());
        EXPECT_EQ(Centre(), c.Expected(*this));
    }
}

TEST_F(TFamiliesFixture, EdgesSeparatorsAndTheFirstTabWithoutItsOwnSection)
{
    const std::string_view d = "default";
    // The button face colour, the base the panel's edge colours are measured against.
    const TgzColor face = Sys(clBtnFace);
    // Raised: lighter top-left, darker bottom-right; the bar dock is sunken.
    Target.Clear(kBackground);
    Theme->PanelDraw(kpscPanel, Canvas(), PanelInfo(kBox), d);
    const TgzColor light = Target.GetPixel(0, 0), dark = Target.GetPixel(kBox.Right - 1, kBox.Bottom - 1);
    // Only the lowest byte of each colour is compared: it must be higher than the face's at the
    // top-left and lower at the bottom-right.
    EXPECT_GT(light & 0xFF, face & 0xFF);
    EXPECT_LT(dark & 0xFF, face & 0xFF);
    // Drawn over the panel without clearing. The corners swap: the bar dock's top-left takes the
    // panel's dark colour and its bottom-right the light one.
    Theme->BarDockDraw(kbdscBarDock, Canvas(), BarDockInfo(kBox), d);
    EXPECT_EQ(Target.GetPixel(0, 0), dark);
    EXPECT_EQ(Target.GetPixel(kBox.Right - 1, kBox.Bottom - 1), light);

    // A separator is a highlight line across the middle, 5 pixels in from the sides.
    Theme->MenuDrawItem(kmscPopupMenu, Canvas(), MenuItemInfo(TRect{0, 0, 40, 9}, kmicSeparator, kmidsNormal), d);
    // Row 4 is the middle of the 9-row item. The line has the highlight colour there, x 4 falls
    // inside the 5-pixel inset and keeps the menu colour, and row 3 keeps it too, so the line is
    // one row thick.
    EXPECT_EQ(Target.GetPixel(20, 4), gzColor(Theme->MenuHilightColor, 255));
    EXPECT_EQ(Target.GetPixel(4, 4), gzColor(Theme->MenuColor, 255));
    EXPECT_EQ(Target.GetPixel(20, 3), gzColor(Theme->MenuColor, 255));
    // A popup is framed in the highlight colour; the menu bar is not.
    Theme->MenuDraw(kmscPopupMenu, Canvas(), MenuInfo(kBox), d);
    // Column 0 of the popup carries the highlight frame; the menu bar drawn over it leaves that
    // column in the menu colour.
    EXPECT_EQ(Target.GetPixel(0, 15), gzColor(Theme->MenuHilightColor, 255));
    Theme->MenuDraw(kmscMenuBar, Canvas(), MenuInfo(kBox), d);
    EXPECT_EQ(Target.GetPixel(0, 15), gzColor(Theme->MenuColor, 255));

    // A style without a left-edge tab draws its first tab as any other, not as nothing.
    std::string ini = SampleStyleIni(0, 0);
    const std::string edge = "[tab.toptabitemleftedge]";
    ini.replace(ini.find(edge), edge.size(), "[unused.section]");
    std::vector<TModuleResource> resources = SampleStyleResources();
    for (TModuleResource& r : resources)
        if (r.Name.Name == u"NORMALBLUE_INI") r.Data = Utf16Bytes(Widen(ini));
    // The edited module is loaded into the same theme before the tab is drawn.
    ASSERT_TRUE(Theme->LoadFromFile(Dir.Write("NoEdge.msstyles", WriteModule(resources, false))));
    Target.Clear(kBackground);
    Theme->TabDrawItem(ktscTab, Canvas(), TabItemInfo(kBox, ktisTopFirst, ktidsHot), d);
    // The first tab falls back to the ordinary tab item's hot frame 2.
    EXPECT_EQ(Centre(), Frame(TmsuxSlot::msoTabTopTabItem, 2));
}

TEST_F(TFamiliesFixture, TrueSizeThumbsMeasureTheirFrame)
{
    TgzBitmap scratch;
    // A one-pixel canvas is enough: the size query takes a canvas, and only its returned size is
    // checked.
    scratch.SetSize(1, 1);
    const auto size = [&](TgzTrackThumbClass c) {
        return Theme->TrackGetThumbSize(ktscTrackBar, *scratch.GetCanvas(), TrackThumbInfo(kBox, c, kttdsHot),
                                        "default");
    };
    // The horizontal thumb measures 11 x 19 in the sample, and the vertical one the same turned,
    // 19 x 11.
    EXPECT_EQ(size(ktbmHorzBoth), (TPoint{11, 19}));
    EXPECT_EQ(size(ktbmVertLeft), (TPoint{19, 11}));
    // A stretched part has no size of its own.
    Theme->Object(TmsuxSlot::msoTrackThumbTop)->SizingType = uxtlsStretchAll;
    EXPECT_EQ(size(ktbmHorzTop), (TPoint{0, 0}));
    // A theme with no style reports a zero size too.
    auto empty = Create<TGzThemeMsStyles>();
    EXPECT_EQ(empty->TrackGetThumbSize(ktscTrackBar, *scratch.GetCanvas(),
                                       TrackThumbInfo(kBox, ktbmHorzBoth, kttdsNormal), "default"),
              (TPoint{0, 0}));
}

TEST_F(TFamiliesFixture, GroupFrameStaysOutOfTheCaption)
{
    // The caption spans x 4 to 19 and y 0 to 7 of the box.
    const TRect box{0, 0, 40, 30}, caption{4, 0, 20, 8};
    Target.Clear(kBackground);
    Theme->GroupDraw(kgscGroupBox, Canvas(), GroupInfo(box, caption, kgdsNormal), "default");
    const TgzBitmap& strip = *Theme->Object(TmsuxSlot::msoGroupBox)->Image->Bitmap();
    // The top-left pixel of the group box strip, taken as its frame colour.
    const TgzColor frame = strip.GetPixel(0, 0);
    EXPECT_EQ(Target.GetPixel(2, 0), frame);         // the top edge left of the caption
    // x 10 is under the caption, where the frame is left out.
    EXPECT_EQ(Target.GetPixel(10, 0), kBackground);  // ... but not under it
    EXPECT_EQ(Target.GetPixel(25, 0), frame);
    // The sample's group box is hollow, which IsGroupTransparent reports as well.
    EXPECT_EQ(Target.GetPixel(20, 15), kBackground);  // the hollow inside shows through
    EXPECT_TRUE(Theme->IsGroupTransparent(kgscGroupBox, "default"));
    // With an empty caption rectangle the whole top edge is drawn, here over the previous picture
    // without clearing.
    Theme->GroupDraw(kgscGroupBox, Canvas(), GroupInfo(box, TRect{}, kgdsNormal), "default");
    EXPECT_EQ(Target.GetPixel(10, 0), frame);
}

TEST_F(TFamiliesFixture, WhatEachFamilyDefines)
{
    // A theme that has loaded nothing holds no section objects, so it defines nothing at all.
    auto empty = Create<TGzThemeMsStyles>();
    const std::string_view d = "default";
    struct TCase {
        const char* Name;
        std::function<bool(TGzThemeMsStyles&)> Defined;
    };
    // Each row asks the theme whether one family is defined for its usual class.
    const TCase cases[] = {
        {"window", [&](TGzThemeMsStyles& t) { return t.IsWindowDefined(kwscStandard, d); }},
        {"tool window", [&](TGzThemeMsStyles& t) { return t.IsWindowDefined(kwscToolWindow, d); }},
        {"button", [&](TGzThemeMsStyles& t) { return t.IsButtonDefined(kbscButton, d); }},
        {"check", [&](TGzThemeMsStyles& t) { return t.IsCheckDefined(kcscCheckBox, d); }},
        {"scroll", [&](TGzThemeMsStyles& t) { return t.IsScrollDefined(ksscScrollBar, d); }},
        {"progress", [&](TGzThemeMsStyles& t) { return t.IsProgressDefined(kpscProgressBar, d); }},
        {"edit", [&](TGzThemeMsStyles& t) { return t.IsEditDefined(kescEdit, d); }},
        {"memo", [&](TGzThemeMsStyles& t) { return t.IsMemoDefined(kmscMemo, d); }},
        {"box", [&](TGzThemeMsStyles& t) { return t.IsBoxDefined(kbscBox, d); }},
        {"track", [&](TGzThemeMsStyles& t) { return t.IsTrackDefined(ktscTrackBar, d); }},
        {"group", [&](TGzThemeMsStyles& t) { return t.IsGroupDefined(kgscGroupBox, d); }},
        {"header", [&](TGzThemeMsStyles& t) { return t.IsHeaderDefined(khscHeader, d); }},
        {"status", [&](TGzThemeMsStyles& t) { return t.IsStatusDefined(ksscStatusBar, d); }},
        {"tab", [&](TGzThemeMsStyles& t) { return t.IsTabDefined(ktscTab, d); }},
        {"list", [&](TGzThemeMsStyles& t) { return t.IsListDefined(klscListBox, d); }},
        {"tree", [&](TGzThemeMsStyles& t) { return t.IsTreeDefined(ktscTreeList, d); }},
        {"grid", [&](TGzThemeMsStyles& t) { return t.IsGridDefined(kgscGrid, d); }},
        {"tool", [&](TGzThemeMsStyles& t) { return t.IsToolDefined(ktscToolBar, d); }},
        {"bar", [&](TGzThemeMsStyles& t) { return t.IsBarDefined(kbscExplorerBar, d); }},
        {"panel", [&](TGzThemeMsStyles& t) { return t.IsPanelDefined(kpscPanel, d); }},
        {"splitter", [&](TGzThemeMsStyles& t) { return t.IsSplitterDefined(ksscSplitter, d); }},
        {"menu", [&](TGzThemeMsStyles& t) { return t.IsMenuDefined(kmscPopupMenu, d); }},
        {"dock", [&](TGzThemeMsStyles& t) { return t.IsDockDefined(kdscDock, d); }},
        {"bar dock", [&](TGzThemeMsStyles& t) { return t.IsBarDockDefined(kbdscBarDock, d); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The sample defines every family, and the empty theme defines none.
        EXPECT_TRUE(c.Defined(*Theme));
        EXPECT_FALSE(c.Defined(*empty));
    }
    EXPECT_TRUE(empty->IsThemeEmpty());
    // Every slot of the empty theme is null; a failure names the slot's section.
    for (std::size_t slot = 0; slot < msuxSlotCount; ++slot)
        EXPECT_FALSE(empty->Object(static_cast<TmsuxSlot>(slot))) << msuxSectionNames[slot];
    // Nothing is drawn by a theme without a style, and nothing breaks.
    Target.Clear(kBackground);
    // Drawing calls on the empty theme must return without painting: the middle and a point inside
    // the caption rectangle stay background.
    empty->TabDrawItem(ktscTab, Canvas(), TabItemInfo(kBox, ktisTopFirst, ktidsActive), d);
    empty->ToolDrawItem(ktscToolBar, Canvas(), ToolItemInfo(kBox, kticNormal, mtidsHot), d);
    empty->GroupDraw(kgscGroupBox, Canvas(), GroupInfo(kBox, TRect{2, 0, 10, 6}, kgdsNormal), d);
    EXPECT_EQ(Centre(), kBackground);
    EXPECT_EQ(Target.GetPixel(4, 2), kBackground);
}

TEST_F(TFamiliesFixture, MenuGlyphShadowLeavesTheCallersGlyphAlone)
{
    TgzBitmap glyph;
    glyph.SetSize(4, 4);
    glyph.Clear(0x80FF0000);  // half-transparent red
    // The glyph is drawn with alpha blending.
    glyph.AlphaBlend = true;
    // A white target, so the shadow's grey and the blend are easy to read.
    Target.Clear(0xFFFFFFFF);
    const TRect r{10, 10, 30, 30};
    // Both the item and the glyph rectangle are r, and kgfaCenter centres the 4 x 4 glyph in it.
    Theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas(), MenuItemInfo(r, kmicNormal, kmidsHot),
                             MenuGlyphInfo(r, &glyph, kgfaCenter, kmgGlyph), "default");
    // The shadow is made without writing into the caller's bitmap.
    EXPECT_EQ(glyph.GetPixel(1, 1), 0x80FF0000u);
    // The glyph moves up-left by one (to 17, 17, 21, 21) over its grey shadow two pixels
    // further down-right.
    const TgzColor shadow = Target.GetPixel(22, 22);
    // (22,22) lies past the glyph's columns 17 to 20, so it shows only the shadow: darker than
    // white and grey.
    EXPECT_LT(shadow & 0xFF, 0xFFu);
    EXPECT_EQ((shadow >> 16) & 0xFF, shadow & 0xFF);               // grey
    // Half-transparent red over white keeps the red byte at 255.
    EXPECT_EQ(Target.GetPixel(17, 17) & 0x00FF0000, 0x00FF0000u);  // red over white keeps red full
    // (15,15) is outside both the glyph and the shadow.
    EXPECT_EQ(Target.GetPixel(15, 15), 0xFFFFFFFFu);
}

TEST_F(TFamiliesFixture, ThumbsShorterThanTheirImageStayInsideTheirBox)
{
    // Thumb frames are 17 x 17 with margins of 3. A nine-grid 2 pixels long would put its
    // first corner's last column a pixel past the box; the thumb is scaled down instead. Long
    // enough thumbs are nine-grids with their border on the last pixel.
    struct TCase {
        TgzScrollButtonClass Class;
        TmsuxSlot Slot;
        TRect Box;
    } const cases[] = {
        {ksbcHorzSlider, TmsuxSlot::msoThumbBtnHorz, {0, 0, 2, 17}},
        {ksbcVertSlider, TmsuxSlot::msoThumbBtnVert, {0, 0, 17, 2}},
        {ksbcHorzSlider, TmsuxSlot::msoThumbBtnHorz, {0, 0, 25, 17}},
        {ksbcVertSlider, TmsuxSlot::msoThumbBtnVert, {0, 0, 17, 25}},
    };
    for (const TCase& c : cases) {
        const bool horz = c.Class == ksbcHorzSlider;
        SCOPED_TRACE(std::string(horz ? "horizontal " : "vertical ") +
                     std::to_string(horz ? c.Box.Right : c.Box.Bottom));
        Target.Clear(kBackground);
        Theme->ScrollDrawButton(ksscScrollBar, Canvas(), ScrollButtonInfo(c.Box, ksbdsHot, c.Class), "default");
        // Frames are 17 pixels tall, so row 17 starts frame 2; its corner pixel is the border
        // colour.
        const TgzColor border = Theme->Object(c.Slot)->Image->Bitmap()->GetPixel(0, 17);  // frame 2
        // The last pixel along the thumb's length, in row or column 8, the middle of 17.
        const TPoint last = horz ? TPoint{c.Box.Right - 1, 8} : TPoint{8, c.Box.Bottom - 1};
        const TPoint after = horz ? TPoint{c.Box.Right, 8} : TPoint{8, c.Box.Bottom};
        // For short and long thumbs alike, the box's last pixel is painted and the first one past
        // it is not.
        EXPECT_NE(Target.GetPixel(last.X, last.Y), kBackground);
        EXPECT_EQ(Target.GetPixel(after.X, after.Y), kBackground);
        // Only the 25-pixel boxes are long enough for the nine-grid: its border sits on the last
        // pixel and the middle shows frame 2's inside colour.
        if ((horz ? c.Box.Width() : c.Box.Height()) > 17) {
            EXPECT_EQ(Target.GetPixel(last.X, last.Y), border);
            EXPECT_EQ(Target.GetPixel(c.Box.Width() / 2, c.Box.Height() / 2), Frame(c.Slot, 2));
        }
    }
}

}  // namespace
