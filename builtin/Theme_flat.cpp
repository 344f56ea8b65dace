// SPDX-License-Identifier: MIT
// The flat kind's tables, queries, client rectangles and its plain filled and framed families.
#include "builtin/Theme_flat.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme_look.h"

using namespace GzLook;

// The returned value points at a function-local static, built once on the first call and shared by
// every later call, so each call answers the same class record.
TClass TGzFlatTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzFlatTheme>().Build();
    return &Info;
}

TgzThemeConfig TGzFlatTheme::GetThemeConfig()
{
    // Only IsBuilding is set to true here; every other field keeps the default of a freshly made
    // TgzThemeConfig.
    TgzThemeConfig config;
    config.IsBuilding = true;
    return config;
}

// Shared by most of the draw methods below: the fill colour is looked up in the theme's colour
// table at each call rather than held here, and Border() gives the frame.
void TGzFlatTheme::FillFramed(TCanvas& Canvas, const TRect& R, TgzThemeColor Fill)
{
    FillFrame(Canvas, R, ThemeColor(Fill), Border());
}

// ---- Tables ---------------------------------------------------------------------------------

void TGzFlatTheme::ResetThemeColors()
{
    // The flat colours are fixed: the hue and brightness shifts reach only the fonts.
    // Hint and BarDock are not this kind's to set.
    static constexpr std::pair<TgzThemeColor, TColor> kReset[] = {
        {ktcCaptionNormal, TColor(0x009CDEF7)},
        {ktcCaptionInactive, clBtnFace},
        {ktcWindowBorder, clGray},
        {ktcWindow, clBtnFace},
        {ktcBorder, TColor(0x008396A0)},
        {ktcPanelNormal, clBtnFace},
        {ktcPanelDisabled, clBtnFace},
        {ktcButtonNormal, clBtnFace},
        {ktcButtonHot, TColor(0x00E1EAEB)},
        {ktcButtonPressed, TColor(0x00996633)},
        {ktcButtonFocused, TColor(0x00996633)},
        {ktcButtonDisabled, clBtnFace},
        {ktcEditNormal, clWhite},
        {ktcEditHot, clWhite},
        {ktcEditFocused, clWhite},
        {ktcEditDisabled, clWhite},
        {ktcEditSelection, TColor(0x00B59285)},
        {ktcList, clWhite},
        {ktcTree, clWhite},
        {ktcGrid, clWhite},
    };
    // Only the indices listed in kReset are written; any index absent from the table keeps
    // whatever it held before, and a second call writes the same values again.
    for (const auto& [index, colour] : kReset) Colors().SetColor(index, colour);
}

// The flat kind asks for black caption text, grey inactive caption text, and true, so the
// static-text fonts are set as well.
void TGzFlatTheme::ResetThemeFonts() { ResetCodeDrawnFonts(clBlack, clGray, true); }

// The Tahoma fonts both code-drawn kinds use; they differ in the caption colours and in whether
// static text gets a font of its own.
void TGzFlatTheme::ResetCodeDrawnFonts(TColor CaptionText, TColor InactiveCaptionText, bool StaticText)
{
    // A reference, so each SetFont below changes the theme's own font table in place.
    TgzThemeFonts& f = Fonts();
    // One bold style for the four caption fonts, large and small.
    const TFontStyles bold{fsBold};
    ::SetFont(*f[ktfCaptionTextNormal], "Tahoma", 10, CaptionText, bold);
    ::SetFont(*f[ktfCaptionTextInactive], "Tahoma", 10, InactiveCaptionText, bold);
    ::SetFont(*f[ktfSmCaptionTextNormal], "Tahoma", 8, clWhite, bold);
    ::SetFont(*f[ktfSmCaptionTextInactive], "Tahoma", 8, clSilver, bold);
    // Sets every font from From to To inclusive by stepping through the enumeration as ints, so it
    // relies on the enumerators between the two ends being contiguous and in order; if From comes
    // after To the loop sets nothing. For example, plain(i, i, clGray) sets exactly the one font
    // i.
    auto plain = [&](TgzThemeFont From, TgzThemeFont To, TColor Colour) {
        for (int i = From; i <= To; ++i) ::SetFont(*f[static_cast<TgzThemeFont>(i)], "Tahoma", 8, Colour, {});
    };
    // With StaticText false, the static-text fonts are left as they were.
    if (StaticText) plain(ktfStaticTextNormal, ktfStaticTextDisabled, clBlack);
    plain(ktfButtonTextNormal, ktfButtonTextFocused, clBlack);
    // The range runs from the check-box normal font to the edit-box hot font and takes in every
    // enumerator declared between them.
    plain(ktfCheckBoxTextNormal, ktfEditBoxTextHot, clBlack);
    plain(ktfHeaderSectionTextNormal, ktfHeaderSectionTextDisabled, clBlack);
    // Runs after the ranges above, so if any of these disabled fonts lies inside one of those
    // ranges, its black is overwritten here with grey.
    for (TgzThemeFont i : {ktfButtonTextDisabled, ktfEditBoxTextDisabled, ktfMenuItemTextDisabled,
                           ktfToolItemTextDisabled, ktfPopupMenuItemTextDisabled})
        plain(i, i, clGray);
    // Set after the ranges for the same reason: it ends white even if a range above reached it.
    plain(ktfEditBoxTextSelected, ktfEditBoxTextSelected, clWhite);
    // Hue and brightness come last so that they act on the colours just set; calling them before
    // the SetFont calls would have those calls overwrite the shift.
    f.ChangeFontsHue(Hue());
    f.ChangeFontsBrightness(Brightness());
}

// ---- Queries --------------------------------------------------------------------------------

bool TGzFlatTheme::IsWindowDefined(TgzWindowSubclass, std::string_view) { return true; }
// Hints are the only family answered undefined for every subclass; the scroll query below is the
// one other that can answer false. None of these queries reads the object name.
bool TGzFlatTheme::IsHintDefined(TgzHintSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsLabelDefined(TgzLabelSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsPanelDefined(TgzPanelSubclass, std::string_view) { return true; }
// Among the transparency queries here, only buttons, checks, tracks and groups answer true; every
// other family answers false.
bool TGzFlatTheme::IsPanelTransparent(TgzPanelSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsButtonDefined(TgzButtonSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsButtonTransparent(TgzButtonSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsCheckDefined(TgzCheckSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsCheckTransparent(TgzCheckSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsSplitterDefined(TgzSplitterSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsSplitterTransparent(TgzSplitterSubclass, std::string_view) { return false; }
// Only the ksscScrollBar subclass is defined; any other scroll subclass answers false.
bool TGzFlatTheme::IsScrollDefined(TgzScrollSubclass Subclass, std::string_view) { return Subclass == ksscScrollBar; }
bool TGzFlatTheme::IsScrollTransparent(TgzScrollSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsProgressDefined(TgzProgressSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsProgressTransparent(TgzProgressSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsTrackDefined(TgzTrackSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsTrackTransparent(TgzTrackSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsHeaderDefined(TgzHeaderSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsHeaderTransparent(TgzHeaderSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsStatusDefined(TgzStatusSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsStatusTransparent(TgzStatusSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsEditDefined(TgzEditSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsEditTransparent(TgzEditSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsGroupDefined(TgzGroupSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsGroupTransparent(TgzGroupSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsMemoDefined(TgzMemoSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsMemoTransparent(TgzMemoSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsBoxDefined(TgzBoxSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsMenuDefined(TgzMenuSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsMenuTransparent(TgzMenuSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsDockDefined(TgzDockSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsToolDefined(TgzToolSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsBarDockDefined(TgzBarDockSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsBarDefined(TgzBarSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsBarTransparent(TgzBarSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsTabDefined(TgzTabSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsTabTransparent(TgzTabSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsListDefined(TgzListSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsListTransparent(TgzListSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsTreeDefined(TgzTreeSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsTreeTransparent(TgzTreeSubclass, std::string_view) { return false; }
bool TGzFlatTheme::IsGridDefined(TgzGridSubclass, std::string_view) { return true; }
bool TGzFlatTheme::IsGridTransparent(TgzGridSubclass, std::string_view) { return false; }

// ---- Client rectangles ----------------------------------------------------------------------

TRect TGzFlatTheme::PanelGetClientRect(TgzPanelSubclass, const TgzPanelInfo& Info, std::string_view)
{
    // Each client rectangle is Info.Rect inset by a scaled margin on both axes: 2 for panels,
    // boxes, menus, bar docks, bars, lists, trees and grids.
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::EditGetClientRect(TgzEditSubclass, TCanvas&, const TgzEditInfo& Info, std::string_view)
{
    // Edits take a margin of 4 scaled units, twice the common one.
    return Inset(Info.Rect, ScaleLength(4), ScaleLength(4));
}
TRect TGzFlatTheme::GroupGetClientRect(TgzGroupSubclass, const TgzGroupInfo& Info, std::string_view)
{
    // Groups take the widest margin, 6 scaled units.
    return Inset(Info.Rect, ScaleLength(6), ScaleLength(6));
}
TRect TGzFlatTheme::BoxGetClientRect(TgzBoxSubclass, TCanvas&, const TgzBoxInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::MenuGetClientRect(TgzMenuSubclass, const TgzMenuInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::BarDockGetClientRect(TgzBarDockSubclass, TCanvas&, const TgzBarDockInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::BarGetClientRect(TgzBarSubclass, TCanvas&, const TgzBarInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::ListGetClientRect(TgzListSubclass, const TgzListInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::TreeGetClientRect(TgzTreeSubclass, const TgzTreeInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
TRect TGzFlatTheme::GridGetClientRect(TgzGridSubclass, const TgzGridInfo& Info, std::string_view)
{
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}

// ---- Plain fills and frames -----------------------------------------------------------------

void TGzFlatTheme::PanelDraw(TgzPanelSubclass, TCanvas& Canvas, const TgzPanelInfo& Info, std::string_view)
{
    // Panels are the only framed family filled with the panel colour; most others use the button
    // colour.
    FillFramed(Canvas, Info.Rect, ktcPanelNormal);
}
void TGzFlatTheme::SplitterDraw(TgzSplitterSubclass, TCanvas& Canvas, const TgzSplitterInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
// Does not read the colour table: the area is a halftone of the fixed colours clBtnFace and
// clWhite, so the reset colours never reach it.
void TGzFlatTheme::ScrollDrawArea(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollAreaInfo& Info, std::string_view)
{
    FillHalftoneRect(Canvas, Info.Rect, clBtnFace, clWhite);
}
void TGzFlatTheme::ProgressDraw(TgzProgressSubclass, TCanvas& Canvas, const TgzProgressInfo& Info, std::string_view)
{
    // Either bar part, vertical or horizontal, gets the button-normal fill; every other progress
    // part gets the hot fill.
    const bool bar = Info.Part == kppBarVert || Info.Part == kppBarHorz;
    FillFramed(Canvas, Info.Rect, bar ? ktcButtonNormal : ktcButtonHot);
}
// An empty body: the whole-track call paints nothing, and only the bar and thumb methods below
// paint for a track.
void TGzFlatTheme::TrackDraw(TgzTrackSubclass, TCanvas&, const TgzTrackInfo&, std::string_view) {}
void TGzFlatTheme::TrackBarDraw(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackBarInfo& Info, std::string_view)
{
    // The bar is inset 2 scaled units on both axes before it is filled and framed, so it sits
    // inside the rectangle it is given.
    FillFramed(Canvas, Inset(Info.Rect, ScaleLength(2), ScaleLength(2)), ktcButtonNormal);
}
void TGzFlatTheme::TrackDrawThumb(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackThumbInfo& Info, std::string_view)
{
    // Hot and pressed thumbs share the hot fill; every other state gets the normal fill.
    const bool hot = Info.State == kttdsHot || Info.State == kttdsPressed;
    FillFramed(Canvas, Info.Rect, hot ? ktcButtonHot : ktcButtonNormal);
}
void TGzFlatTheme::HeaderDraw(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderInfo& Info, std::string_view)
{
    // The header background, like the status bar and the dock, is filled without a frame.
    FillRect(Canvas, Info.Rect, ThemeColor(ktcButtonNormal));
}
void TGzFlatTheme::HeaderDrawSection(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                     std::string_view)
{
    // Normal, pressed, dragged out, dragging, hot, under drag, disabled.
    static constexpr TgzThemeColor kFills[] = {ktcButtonNormal, ktcButtonFocused, ktcButtonDisabled, ktcButtonHot,
                                               ktcButtonHot,    ktcButtonFocused, ktcButtonDisabled};
    // The seven fills follow the order of the states named above; for example the fifth state,
    // hot, gets ktcButtonHot, and the third and seventh both get ktcButtonDisabled.
    FillFramed(Canvas, Info.Rect, FillOf(kFills, Info.State));
}
void TGzFlatTheme::StatusDraw(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect, ThemeColor(ktcButtonNormal));
}
void TGzFlatTheme::EditDraw(TgzEditSubclass, TCanvas& Canvas, const TgzEditInfo& Info, std::string_view)
{
    // A selection is a plain fill in the selection colour; every other state shares the framed
    // edit-normal fill, whether hot, focused or disabled.
    if (Info.State == kedsSelection) FillRect(Canvas, Info.Rect, ThemeColor(ktcEditSelection));
    else FillFramed(Canvas, Info.Rect, ktcEditNormal);
}
void TGzFlatTheme::MemoDraw(TgzMemoSubclass, TCanvas& Canvas, const TgzMemoInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcEditNormal);
}
void TGzFlatTheme::BoxDraw(TgzBoxSubclass, TCanvas& Canvas, const TgzBoxInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
void TGzFlatTheme::DockDraw(TgzDockSubclass, TCanvas& Canvas, const TgzDockInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect, ThemeColor(ktcButtonNormal));
}
void TGzFlatTheme::BarDockDraw(TgzBarDockSubclass, TCanvas& Canvas, const TgzBarDockInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
void TGzFlatTheme::BarDraw(TgzBarSubclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
void TGzFlatTheme::BarDrawCaption(TgzBarSubclass, TCanvas& Canvas, const TgzBarCaptionInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
void TGzFlatTheme::TabDraw(TgzTabSubclass, TCanvas& Canvas, const TgzTabInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcButtonNormal);
}
void TGzFlatTheme::ListDraw(TgzListSubclass, TCanvas& Canvas, const TgzListInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcList);
}
// An empty body: list columns get no background of their own here.
void TGzFlatTheme::ListDrawColumn(TgzListSubclass, TCanvas&, const TgzListColumnInfo&, std::string_view) {}
void TGzFlatTheme::ListDrawItem(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo& Info, std::string_view)
{
    // Selected and focused items are framed in the hot colour; all other states are a plain list
    // fill with no frame.
    if (Info.State == klidsSelected || Info.State == klidsFocused) FillFramed(Canvas, Info.Rect, ktcButtonHot);
    else FillRect(Canvas, Info.Rect, ThemeColor(ktcList));
}
void TGzFlatTheme::TreeDraw(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcTree);
}
void TGzFlatTheme::TreeDrawItem(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeItemInfo& Info, std::string_view)
{
    // Unlike list items, tree items are always framed; only the fill changes with the state.
    const bool selected = Info.State == kridsSelected || Info.State == kridsFocused;
    FillFramed(Canvas, Info.Rect, selected ? ktcButtonHot : ktcTree);
}
void TGzFlatTheme::GridDraw(TgzGridSubclass, TCanvas& Canvas, const TgzGridInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, ktcGrid);
}
void TGzFlatTheme::GridDrawItem(TgzGridSubclass, TCanvas& Canvas, const TgzGridItemInfo& Info, std::string_view)
{
    // Fixed cells ignore their state and are always a plain button-normal fill; the early return
    // keeps them out of the switch below.
    if (Info.ItemClass == kgicFixed) {
        FillRect(Canvas, Info.Rect, ThemeColor(ktcButtonNormal));
        return;
    }
    // Hot cells get an unframed hot fill, selected and focused cells a framed focused fill, and
    // every other state the plain grid colour.
    switch (Info.State) {
    case kgidsHot: FillRect(Canvas, Info.Rect, ThemeColor(ktcButtonHot)); break;
    case kgidsSelected:
    case kgidsFocused: FillFramed(Canvas, Info.Rect, ktcButtonFocused); break;
    default: FillRect(Canvas, Info.Rect, ThemeColor(ktcGrid)); break;
    }
}

// ---- Text and glyphs ------------------------------------------------------------------------

void TGzFlatTheme::HeaderDrawText(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                  const TgzTextInfo& Text, std::string_view)
{
    // A copy, so the caller's text information is left unchanged; a hot section moves its text by
    // minus LineWidth() on both axes.
    TgzTextInfo moved = Text;
    if (Info.State == khdsHot) moved.Rect = OffsetRect(moved.Rect, -LineWidth(), -LineWidth());
    DrawThemeText(Canvas, moved);
}

void TGzFlatTheme::HeaderDrawGlyph(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                   const TgzGlyphInfo& Glyph, std::string_view)
{
    // Returns without drawing when there is no glyph or it is empty; otherwise a hot section moves
    // the glyph by the same offset as its text, so the two stay together.
    if (!Glyph.Glyph || Glyph.Glyph->Empty()) return;
    const TRect r = Info.State == khdsHot ? OffsetRect(Glyph.Rect, -LineWidth(), -LineWidth()) : Glyph.Rect;
    Glyph.Glyph->Draw(Canvas, r);
}

void TGzFlatTheme::TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& Info,
                               const TgzTextInfo& Text, std::string_view ObjectName)
{
    // Tabs at the sides carry their text turned a quarter, toward the page.
    TgzTextInfo turned = Text;
    // Tabs on the left take ktxoVerticalBottom and tabs on the right ktxoVerticalTop; top and
    // bottom tabs keep the orientation the caller gave.
    switch (Info.ItemClass) {
    case ktisLeftMiddle:
    case ktisLeftFirst:
    case ktisLeftLast: turned.Orientation = ktxoVerticalBottom; break;
    case ktisRightMiddle:
    case ktisRightFirst:
    case ktisRightLast: turned.Orientation = ktxoVerticalTop; break;
    default: break;
    }
    // The drawing itself is left to the base kind, given the turned copy in place of the caller's
    // text.
    inherited::TabDrawText(Subclass, Canvas, Info, turned, ObjectName);
}
