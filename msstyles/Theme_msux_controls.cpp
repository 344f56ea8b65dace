// SPDX-License-Identifier: MIT
// Track bars, group boxes, headers, status bars, panels, splitters, edit buttons, tabs, lists,
// trees and grids of the visual-style theme: image objects where the style has a section for
// the part, the theme's system colours where it has none.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msux.h"
#include "theme/Gz_theme_look.h"
#include "theme/Gz_theme_tables.h"

void TGzThemeMsStyles::DrawFaceEdge(TCanvas& Canvas, const TRect& R, bool Fill, bool Raised)
{
    const TColor face = SysColors().GetColor(clBtnFace);
    if (Fill) FillRect(Canvas, R, face);
    const TColor light = GzLook::Shade(face, 30), dark = GzLook::Shade(face, -30);
    DrawEdge(Canvas, R, Raised ? light : dark, Raised ? dark : light);
}

// ---- Track bars ------------------------------------------------------------------------------

namespace {

// By TgzTrackThumbClass: vertical both, right, left; horizontal both, bottom, top.
constexpr TmsuxSlot kThumbSlots[] = {TmsuxSlot::msoTrackThumbVert,   TmsuxSlot::msoTrackThumbRight,
                                     TmsuxSlot::msoTrackThumbLeft,   TmsuxSlot::msoTrackThumb,
                                     TmsuxSlot::msoTrackThumbBottom, TmsuxSlot::msoTrackThumbTop};

TmsuxSlot ThumbSlot(TgzTrackThumbClass C) { return TableRow(kThumbSlots, C, TmsuxSlot::msoTrackThumb); }

// The strips' frames (1 normal, 2 hot, 3 pressed, 4 disabled, 5 a chosen tab) by draw state.
// Header sections: normal, pressed, dragged out, dragging, hot, under drag, disabled.
constexpr int32_t kSectionFrames[] = {1, 3, 1, 2, 2, 3, 1};
// Edit buttons: normal, hot, pressed, focused, disabled.
constexpr int32_t kEditButtonFrames[] = {1, 2, 3, 1, 4};
// Tabs: normal, hot, disabled, active, active hot, active disabled.
constexpr int32_t kTabItemFrames[] = {1, 2, 4, 5, 5, 4};
// Tab buttons: normal, hot, pressed, disabled.
constexpr int32_t kTabButtonFrames[] = {1, 2, 3, 4};
// The arrow strip holds four frames a direction (up, down, left, right); by TgzTabButtonClass:
// close, left, down, up, right, custom (close and custom show the up arrow).
constexpr int32_t kTabButtonOffsets[] = {0, 8, 4, 0, 12, 0};
// The check box frames of checked, unchecked and mixed marks.
constexpr int32_t kListMarkFrames[] = {5, 1, 9};

}  // namespace

bool TGzThemeMsStyles::IsTrackDefined(TgzTrackSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoTrackBar));
}

bool TGzThemeMsStyles::IsTrackTransparent(TgzTrackSubclass, std::string_view) { return true; }

void TGzThemeMsStyles::TrackDraw(TgzTrackSubclass, TCanvas&, const TgzTrackInfo&, std::string_view) {}

void TGzThemeMsStyles::TrackBarDraw(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackBarInfo& Info, std::string_view)
{
    DrawObject(Canvas, Info.BarClass == ktbcVertical ? TmsuxSlot::msoTrackTrackVert : TmsuxSlot::msoTrackTrack,
               Info.Rect, 1);
}

void TGzThemeMsStyles::TrackDrawThumb(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackThumbInfo& Info,
                                      std::string_view)
{
    // Normal, hot, pressed, focused, disabled are the strip's frames 1 to 5.
    DrawObject(Canvas, ThumbSlot(Info.ThumbClass), Info.Rect, static_cast<int32_t>(Info.State) + 1);
}

TPoint TGzThemeMsStyles::TrackGetThumbSize(TgzTrackSubclass, TCanvas&, const TgzTrackThumbInfo& Info, std::string_view)
{
    TmsuxThemeObject* thumb = Object(ThumbSlot(Info.ThumbClass));
    if (!thumb || thumb->SizingType != uxtlsTrueSize) return {0, 0};
    // A true-size thumb is as large as its frame: a draw on the scratch canvas selects it.
    thumb->Draw(*ScratchBitmap.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 1);
    if (!thumb->LastImage) return {0, 0};
    const TRect frame = thumb->LastImage->Rect();
    return {frame.Width(), frame.Height()};
}

// ---- Group boxes, headers, status bars, panels, splitters ----------------------------------

bool TGzThemeMsStyles::IsGroupDefined(TgzGroupSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoGroupBox));
}

bool TGzThemeMsStyles::IsGroupTransparent(TgzGroupSubclass, std::string_view)
{
    TmsuxThemeObject* group = Object(TmsuxSlot::msoGroupBox);
    return group && group->IsTransparent();
}

void TGzThemeMsStyles::GroupDraw(TgzGroupSubclass, TCanvas& Canvas, const TgzGroupInfo& Info, std::string_view)
{
    const TRect& caption = Info.CaptionRect;
    if (IsRectEmpty(caption)) {
        DrawObject(Canvas, TmsuxSlot::msoGroupBox, Info.Rect, 1);
        return;
    }
    // The frame must not show behind the caption: what lies under it is put back afterwards.
    TgzBitmap saved;
    saved.SetSize(caption.Width(), caption.Height());
    const TRect whole{0, 0, caption.Width(), caption.Height()};
    saved.GetCanvas()->CopyRect(whole, Canvas, caption);
    DrawObject(Canvas, TmsuxSlot::msoGroupBox, Info.Rect, 1);
    Canvas.CopyRect(caption, *saved.GetCanvas(), whole);
}

bool TGzThemeMsStyles::IsHeaderDefined(TgzHeaderSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoHeader));
}

void TGzThemeMsStyles::HeaderDraw(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoHeader, Info.Rect, 1);
}

void TGzThemeMsStyles::HeaderDrawSection(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                         std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoHeaderItem, Info.Rect, uxFrameOf(kSectionFrames, Info.State));
}

bool TGzThemeMsStyles::IsStatusDefined(TgzStatusSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoStatus));
}

TRect TGzThemeMsStyles::StatusGetClientRect(TgzStatusSubclass, const TgzStatusInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -2);
}

void TGzThemeMsStyles::StatusDraw(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoStatus, Info.Rect, 1);
}

void TGzThemeMsStyles::StatusDrawPanel(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info,
                                       std::string_view)
{
    const TmsuxSlot slot = Info.PanelClass == kspcGripperPanel ? TmsuxSlot::msoStatusGripperPane
                           : Info.PanelClass == kspcGripper    ? TmsuxSlot::msoStatusGripper
                                                               : TmsuxSlot::msoStatusPane;
    DrawObject(Canvas, slot, Info.Rect, 1);
}

bool TGzThemeMsStyles::IsPanelDefined(TgzPanelSubclass, std::string_view) { return FLoaded; }

TRect TGzThemeMsStyles::PanelGetClientRect(TgzPanelSubclass, const TgzPanelInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -2);
}

void TGzThemeMsStyles::PanelDraw(TgzPanelSubclass, TCanvas& Canvas, const TgzPanelInfo& Info, std::string_view)
{
    DrawFaceEdge(Canvas, Info.Rect, true, true);
}

bool TGzThemeMsStyles::IsSplitterDefined(TgzSplitterSubclass, std::string_view) { return FLoaded; }

void TGzThemeMsStyles::SplitterDraw(TgzSplitterSubclass, TCanvas& Canvas, const TgzSplitterInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect, SysColors().GetColor(clBtnFace));
}

void TGzThemeMsStyles::EditDrawButton(TgzEditSubclass, TCanvas& Canvas, const TgzEditButtonInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoComboDropDownButton, Info.Rect, uxFrameOf(kEditButtonFrames, Info.State));
}

// ---- Tabs --------------------------------------------------------------------------------------

bool TGzThemeMsStyles::IsTabDefined(TgzTabSubclass, std::string_view) { return uxAssigned(Object(TmsuxSlot::msoTab)); }

TRect TGzThemeMsStyles::TabGetClientRect(TgzTabSubclass, const TgzTabInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -1);
}

void TGzThemeMsStyles::TabDraw(TgzTabSubclass, TCanvas& Canvas, const TgzTabInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoTabPane, Info.Rect, 1);
}

void TGzThemeMsStyles::TabDrawItem(TgzTabSubclass, TCanvas& Canvas, const TgzTabItemInfo& Info, std::string_view)
{
    // Every section has an object once a style is loaded; a style without the left-edge tab
    // would leave the first tab undrawn, so it falls back on the plain tab.
    const bool edge = Info.ItemClass == ktisTopFirst && uxAssigned(Object(TmsuxSlot::msoTabTopTabItemLeftEdge));
    DrawObject(Canvas, edge ? TmsuxSlot::msoTabTopTabItemLeftEdge : TmsuxSlot::msoTabTopTabItem, Info.Rect,
               uxFrameOf(kTabItemFrames, Info.State));
}

void TGzThemeMsStyles::TabDrawButton(TgzTabSubclass, TCanvas& Canvas, const TgzTabButtonInfo& Info, std::string_view)
{
    const int32_t offset = TableRow(kTabButtonOffsets, Info.ButtonClass, 0);
    DrawObject(Canvas, TmsuxSlot::msoArrowBtn, Info.Rect, uxFrameOf(kTabButtonFrames, Info.State) + offset);
}

void TGzThemeMsStyles::TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& Item,
                                   const TgzTextInfo& Text, std::string_view ObjectName)
{
    TgzTextInfo text = Text;
    switch (Item.ItemClass) {
    case ktisLeftMiddle:
    case ktisLeftFirst:
    case ktisLeftLast: text.Orientation = ktxoVerticalBottom; break;
    case ktisRightMiddle:
    case ktisRightFirst:
    case ktisRightLast: text.Orientation = ktxoVerticalTop; break;
    default: break;
    }
    TgzTheme::TabDrawText(Subclass, Canvas, Item, text, ObjectName);
}

// ---- Lists, trees, grids -----------------------------------------------------------------------

namespace {

bool Highlighted(int State, int Selected, int Focused) { return State == Selected || State == Focused; }

}  // namespace

bool TGzThemeMsStyles::IsListDefined(TgzListSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoEdit));
}

void TGzThemeMsStyles::ListDraw(TgzListSubclass, TCanvas& Canvas, const TgzListInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoListView, Info.Rect, 1);
}

void TGzThemeMsStyles::ListDrawItem(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect,
             SysColors().GetColor(Highlighted(Info.State, klidsSelected, klidsFocused) ? clHighlight : clWindow));
}

void TGzThemeMsStyles::ListDrawGlyph(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo&,
                                     const TgzListGlyphInfo& Glyph, std::string_view)
{
    if (Glyph.Kind == klgCustom) GzLook::DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect);
    else if (Glyph.Kind < std::size(kListMarkFrames))
        DrawObject(Canvas, TmsuxSlot::msoCheckBox, Glyph.Rect, kListMarkFrames[Glyph.Kind]);
}

bool TGzThemeMsStyles::IsTreeDefined(TgzTreeSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoEdit));
}

void TGzThemeMsStyles::TreeDraw(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoListView, Info.Rect, 1);
}

void TGzThemeMsStyles::TreeDrawItem(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeItemInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect,
             SysColors().GetColor(Highlighted(Info.State, kridsSelected, kridsFocused) ? clHighlight : clWindow));
}

bool TGzThemeMsStyles::IsGridDefined(TgzGridSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoEdit));
}

void TGzThemeMsStyles::GridDraw(TgzGridSubclass, TCanvas& Canvas, const TgzGridInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoListView, Info.Rect, 1);
}

void TGzThemeMsStyles::GridDrawItem(TgzGridSubclass, TCanvas& Canvas, const TgzGridItemInfo& Info, std::string_view)
{
    if (Info.ItemClass == kgicFixed) {
        DrawFaceEdge(Canvas, Info.Rect, true, true);
        return;
    }
    TColor colour = clWindow;
    if (Info.State == kgidsHot) colour = clBtnFace;
    else if (Highlighted(Info.State, kgidsSelected, kgidsFocused)) colour = clHighlight;
    FillRect(Canvas, Info.Rect, SysColors().GetColor(colour));
}
