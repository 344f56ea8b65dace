// SPDX-License-Identifier: MIT
// The families' texts: a skin styles a control's caption or an item's text with a text child
// of the family's object, so that text matches the pieces it sits on (white on a hot aqua item,
// grey when disabled) without the control knowing the skin.
#include <algorithm>
#include <utility>

#include "framework/Graphics.h"
#include "graphics/Gz_utils.h"
#include "platform/text_flags.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3_parts.h"
#include "skin/Theme_fc3objects.h"

using namespace fc3;

namespace {

// The same colour greys the text of a disabled part and paints the offset copy of a shadowed text.
constexpr TColor ShadowColor = 0x808080;

// An alignment value A gives column A / 3 and row A % 3; for example 5 gives column 1 and row 2,
// centred at the bottom.
int Column(TgzTextAlign A) { return static_cast<int>(A) / 3; }  // 0 left, 1 centre, 2 right
int Row(TgzTextAlign A) { return static_cast<int>(A) % 3; }     // 0 top, 1 middle, 2 bottom

// Left and right exchanged, centred kept.
TgzTextAlign Mirrored(TgzTextAlign A) { return static_cast<TgzTextAlign>((2 - Column(A)) * 3 + Row(A)); }

// The part's font in State: the state fonts of the classes that have them.
void StateFont(TFont& Font, const TFcSkinObject& Part, TFcState State)
{
    // Colour-button objects carry a font per state: the part's own font is copied first, and a
    // state font replaces it only where one is set.
    if (auto* c = dynamic_cast<const TFcColorButtonObject*>(&Part)) {
        Font.Assign(Part.GetFont());
        const TFont* state = State == ssHot        ? c->HotFont.get()
                             : State == ssPressed  ? c->PressedFont.get()
                             : State == ssFocused  ? c->FocusedFont.get()
                             : State == ssDisabled ? c->DisabledFont.get()
                                                   : nullptr;
        // A missing state font, or a state with none of its own (normal, or any state not listed
        // above), keeps the part's base font.
        if (state) Font.Assign(state);
        return;
    }
    // Every other class takes its font for State from FillFont.
    FillFont(Font, Part, State);
}

// Text in R with the request's line flags and the given alignment: one line is placed by the
// platform, several lines are measured and moved as a block.
void DrawAligned(TCanvas& Canvas, const std::u16string& Text, const TRect& R, UINT Flags, TgzTextAlign Align)
{
    // Indexed by Column and Row, so the alignment must be one of the nine values whose column and
    // row lie in 0 to 2.
    static constexpr UINT kColumn[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static constexpr UINT kRow[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    TRect m = R;
    // The platform places only single-line text vertically (top, centre or bottom flags act only
    // with DT_SINGLELINE), so one line is handed over with both flags.
    if (Flags & DT_SINGLELINE) {
        DrawText(Canvas, Text, m, Flags | kColumn[Column(Align)] | kRow[Row(Align)]);
        return;
    }
    // DT_CALCRECT measures into m without drawing. The block is then moved: R 100 high and 40
    // measured in the middle row give dy = 30; R 200 wide and 120 measured in the right column
    // give dx = 80.
    DrawText(Canvas, Text, m, Flags | kColumn[Column(Align)] | DT_CALCRECT);
    const int dx = Column(Align) == 0 ? 0 : Column(Align) == 1 ? (R.Width() - m.Width()) / 2 : R.Width() - m.Width();
    const int dy = Row(Align) == 0 ? 0 : Row(Align) == 1 ? (R.Height() - m.Height()) / 2 : R.Height() - m.Height();
    m = OffsetRect(m, dx, dy);
    // Only the column flag is passed here, because the vertical place already comes from the
    // offset.
    DrawText(Canvas, Text, m, Flags | kColumn[Column(Align)]);
}

// The request's text drawn as Part says: its font in State (grey when the part is disabled), a
// text object's alignment in place of the request's, its text margins, its shadow. A right-to-
// left request mirrors the part sideways (alignment and margins) and reads right to left.
void DrawSkinText(TgzTheme& Theme, TCanvas& Canvas, TFcSkinObject& Part, const TgzTextInfo& Info, TFcState State)
{
    // A local font keeps the canvas font independent of the part's, which the state and colour
    // changes below must not alter.
    TFcFont font;
    StateFont(font, Part, State);
    // A disabled part greys its text whatever State the request gives.
    if (!Part.Enabled) font.SetColor(ShadowColor);
    Canvas.Font()->Assign(&font);
    // A clear brush keeps the text from filling its rectangle over the skin pieces already drawn
    // below it.
    Canvas.Brush()->SetStyle(bsClear);
    if (Info.Orientation != ktxoHorizontal) {
        // Turned text keeps the renderer's own placement; the part gives it its font.
        Theme.DrawThemeText(Canvas, Info);
        return;
    }
    const bool rtl = Info.Style.Contains(ktxsRTLReading);
    // Only a text object's alignment replaces the request's. Any other part keeps Info.Align.
    TgzTextAlign align = dynamic_cast<const TFcTextObject*>(&Part) ? TextAlignOf(Part.TextAlign) : Info.Align;
    int left = Part.TextMarginLeft, right = Part.TextMarginRight;
    // Right to left, top-left becomes top-right, for example, and the left text margin is laid on
    // the right side.
    if (rtl) {
        align = Mirrored(align);
        std::swap(left, right);
    }
    // Top, left and right text margins narrow the rectangle. No bottom margin is taken, so the
    // text reaches the request's bottom edge.
    const TRect r{Info.Rect.Left + left, Info.Rect.Top + Part.TextMarginTop, Info.Rect.Right - right, Info.Rect.Bottom};
    // The flags come only from the request's style; DrawAligned adds the alignment flags.
    UINT flags = rtl ? DT_RTLREADING : 0;
    if (Info.Style.Contains(ktxsNoPrefix)) flags |= DT_NOPREFIX;
    if (Info.Style.Contains(ktxsWordBreak)) flags |= DT_WORDBREAK;
    if (Info.Style.Contains(ktxsSingleLine)) flags |= DT_SINGLELINE;
    // The shadow is drawn first, one pixel right and down, and the font colour is put back before
    // the main text is drawn on top of it. For a disabled part that colour is the shadow colour
    // too.
    if (Part.TextEffect == teShadow) {
        Canvas.Font()->SetColor(ShadowColor);
        DrawAligned(Canvas, Info.Text, OffsetRect(r, 1, 1), flags, align);
        Canvas.Font()->SetColor(font.Color());
    }
    DrawAligned(Canvas, Info.Text, r, flags, align);
}

// ---- each family's text child -------------------------------------------------------------

constexpr TFamilyPart kPanelText{TFcSkinSlot::fsContainer, {"Text"}};
// A group box tries Caption before Text. The unused entries of the name array are empty and end
// the search.
constexpr TFamilyPart kGroupText{TFcSkinSlot::fsGroupBox, {"Caption", "Text"}};
// Item families style their text with an ItemText child; tree items reuse the list box's row
// below.
constexpr TFamilyPart kHeaderText{TFcSkinSlot::fsHeader, {"ItemText"}};
constexpr TFamilyPart kStatusText{TFcSkinSlot::fsStatusBar, {"ItemText"}};
constexpr TFamilyPart kToolText{TFcSkinSlot::fsControlBar, {"ItemText"}};
constexpr TFamilyPart kTabText{TFcSkinSlot::fsTabs, {"ItemText"}};
constexpr TFamilyPart kListText{TFcSkinSlot::fsListBox, {"ItemText"}};
constexpr TFamilyPart kGridText{TFcSkinSlot::fsGrid, {"ItemText"}};
// Radio buttons and check boxes read the Text child of their own trees.
TFamilyPart CheckText(TgzCheckSubclass Subclass) { return {CheckSlot(Subclass), {"Text"}}; }
TFamilyPart MenuText(TgzMenuSubclass Subclass) { return {MenuSlot(Subclass), {"ItemText"}}; }

}  // namespace

// Looks up the named parts below the object Pick returns for the name and the row's slot. False
// when none exists, so each caller falls back to the base theme's text. The row's Whole flag is
// not read here.
bool TGzSkinFile::DrawFamilyText(const TFamilyPart& Row, std::string_view ObjectName, TCanvas& Canvas,
                                 const TgzTextInfo& Text, TFcState State)
{
    TFcSkinObject* part = FirstPart(Pick(ObjectName, Row.Slot), Row.Names);
    if (!part) return false;
    DrawSkinText(*this, Canvas, *part, Text, State);
    return true;
}

void TGzSkinFile::PanelDrawText(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& Info,
                                const TgzTextInfo& Text, std::string_view ObjectName)
{
    // Panel text has a single look and is always drawn in the normal state.
    if (!DrawFamilyText(kPanelText, ObjectName, Canvas, Text, ssNormal))
        TgzTheme::PanelDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::CheckDrawText(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info,
                                const TgzTextInfo& Text, std::string_view ObjectName)
{
    // CheckLook folds the check state modulo 5, so checked, unchecked and mixed share the same
    // five looks.
    if (!DrawFamilyText(CheckText(Subclass), ObjectName, Canvas, Text, CheckLook(Info.State)))
        TgzTheme::CheckDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::GroupDrawText(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& Info,
                                const TgzTextInfo& Text, std::string_view ObjectName)
{
    // A group box has only two looks: disabled, or normal for every other state.
    if (!DrawFamilyText(kGroupText, ObjectName, Canvas, Text, Info.State == kgdsDisabled ? ssDisabled : ssNormal))
        TgzTheme::GroupDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::HeaderDrawText(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                 const TgzTextInfo& Text, std::string_view ObjectName)
{
    if (!DrawFamilyText(kHeaderText, ObjectName, Canvas, Text, SectionState(Info.State)))
        TgzTheme::HeaderDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::StatusDrawText(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info,
                                 const TgzTextInfo& Text, std::string_view ObjectName)
{
    // A status panel is disabled only through its panel class; any other class draws normal.
    if (!DrawFamilyText(kStatusText, ObjectName, Canvas, Text, Info.PanelClass == kspcDisabled ? ssDisabled : ssNormal))
        TgzTheme::StatusDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::MenuDrawItemText(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                                   const TgzTextInfo& Text, std::string_view ObjectName)
{
    if (!DrawFamilyText(MenuText(Subclass), ObjectName, Canvas, Text, MenuItemState(Info.State)))
        TgzTheme::MenuDrawItemText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::ToolDrawItemText(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& Info,
                                   const TgzTextInfo& Text, std::string_view ObjectName)
{
    if (!DrawFamilyText(kToolText, ObjectName, Canvas, Text, ToolItemState(Info.State)))
        TgzTheme::ToolDrawItemText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& Info,
                              const TgzTextInfo& Text, std::string_view ObjectName)
{
    if (!DrawFamilyText(kTabText, ObjectName, Canvas, Text, TabItemState(Info.State)))
        TgzTheme::TabDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::ListDrawText(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& Info,
                               const TgzTextInfo& Text, std::string_view ObjectName)
{
    if (!DrawFamilyText(kListText, ObjectName, Canvas, Text, ItemState(Info.State)))
        TgzTheme::ListDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::TreeDrawText(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& Info,
                               const TgzTextInfo& Text, std::string_view ObjectName)
{
    // Tree items share the list box's text child and item states, so both families look alike.
    if (!DrawFamilyText(kListText, ObjectName, Canvas, Text, ItemState(Info.State)))
        TgzTheme::TreeDrawText(Subclass, Canvas, Info, Text, ObjectName);
}

void TGzSkinFile::GridDrawText(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& Info,
                               const TgzTextInfo& Text, std::string_view ObjectName)
{
    // Grid cells map their state through the item families' common order.
    if (!DrawFamilyText(kGridText, ObjectName, Canvas, Text, ItemState(Info.State)))
        TgzTheme::GridDrawText(Subclass, Canvas, Info, Text, ObjectName);
}
