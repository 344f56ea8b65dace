// SPDX-License-Identifier: MIT
// The flat controls that carry glyphs or change with their state: buttons, check boxes and
// radio buttons, group boxes, scroll and edit buttons, list glyphs, status panels, tabs and
// bar buttons.
#include "builtin/Theme_flat.h"

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "theme/Gz_theme_look.h"

#include <algorithm>
#include <optional>

using namespace GzLook;

namespace {

void ScrollGlyph(TCanvas& Canvas, const TRect& R, UINT Code, TColor Colour)
{
    DrawFrameControlGlyph(Canvas, R, DFC_SCROLL, Code, Colour);
}

// ---- fills by draw state ---------------------------------------------------------------------

constexpr TgzThemeColor kN = ktcButtonNormal, kH = ktcButtonHot, kP = ktcButtonPressed, kF = ktcButtonFocused,
                        kD = ktcButtonDisabled;

// Buttons: normal, hot, pressed, disabled, focused, focused hot, default; the other states
// (default hot and the checked ones) as normal.
constexpr TgzThemeColor kButtonFills[] = {kN, kH, kP, kD, kF, kN, kF};
// Check boxes, each of checked, unchecked and mixed: normal, hot, pressed (drawn focused),
// disabled, focused. Radio buttons have no mixed state.
constexpr TgzThemeColor kCheckFills[] = {kN, kH, kF, kN, kN, kN, kH, kF, kN, kN, kN, kH, kF, kN, kN};
constexpr TgzThemeColor kRadioFills[] = {kN, kH, kF, kN, kN, kN, kH, kF, kN, kN};
// Scroll buttons: normal, pressed (drawn focused), hot, disabled.
constexpr TgzThemeColor kScrollButtonFills[] = {kN, kF, kH, kD};
// Edit buttons: normal, hot, pressed, focused (as normal), disabled.
constexpr TgzThemeColor kEditButtonFills[] = {kN, kH, kP, kN, kD};
// List check marks by the item's state: normal, hot, selected and focused (drawn focused).
constexpr TgzThemeColor kListMarkFills[] = {kN, kH, kF, kF};
// Tab and bar buttons: normal, hot, pressed, disabled.
constexpr TgzThemeColor kButtonFourFills[] = {kN, kH, kP, kD};

}  // namespace

void TGzFlatTheme::ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& Info, std::string_view)
{
    if (Subclass > kbscSpinMinus) return;
    FillFramed(Canvas, Info.Rect, FillOf(kButtonFills, Info.State));
    const TRect glyph = Info.State == kbdsPressed ? OffsetRect(Info.Rect, LineWidth(), LineWidth()) : Info.Rect;
    switch (Subclass) {
    case kbscComboDropDown:
        FillRoundRect(Canvas, CentredBox(Info.Rect, ScaleLength(5), ScaleLength(5)), ScaleLength(3), clRed);
        break;
    case kbscSpinUp: ScrollGlyph(Canvas, glyph, DFCS_SCROLLUP, Border()); break;
    case kbscSpinDown: ScrollGlyph(Canvas, glyph, DFCS_SCROLLDOWN, Border()); break;
    case kbscSpinLeft: ScrollGlyph(Canvas, glyph, DFCS_SCROLLLEFT, Border()); break;
    case kbscSpinRight: ScrollGlyph(Canvas, glyph, DFCS_SCROLLRIGHT, Border()); break;
    default: break;
    }
}

void TGzFlatTheme::CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    const TgzCheckDrawState s = Info.State;
    // The focused states draw no mark: the control shows its focus by other means.
    const bool checked =
        s == kcdsCheckedNormal || s == kcdsCheckedHot || s == kcdsCheckedPressed || s == kcdsCheckedDisabled;
    if (Subclass == kcscRadioButton) {
        const int corner = ScaleLength(10);
        FillRoundRect(Canvas, r, corner, ThemeColor(FillOf(kRadioFills, s)));
        for (int i = 0; i < LineWidth(); ++i) DrawRoundRect(Canvas, Inset(r, i, i), corner - 2 * i, Border());
        if (checked) FillRoundRect(Canvas, Inset(r, ScaleLength(3), ScaleLength(3)), corner, Border());
        return;
    }
    FillFramed(Canvas, r, FillOf(kCheckFills, s));
    const bool mixed = s == kcdsMixedNormal || s == kcdsMixedHot || s == kcdsMixedPressed || s == kcdsMixedDisabled;
    if (checked)
        DrawCheckMark(Canvas, (r.Left + r.Right) / 2 - LineWidth(), (r.Top + r.Bottom) / 2 + LineWidth(), Border());
    else if (mixed) FillRect(Canvas, Inset(r, ScaleLength(3), ScaleLength(3)), Border());
}

void TGzFlatTheme::GroupDraw(TgzGroupSubclass, TCanvas& Canvas, const TgzGroupInfo& Info, std::string_view)
{
    // The caption stands in a gap of the frame; the gap lasts only for this drawing.
    std::optional<TSavedDCScope> saved;
    if (TDeviceContext* dc = Canvas.Handle()) {
        saved.emplace(*dc);
        if (!Info.CaptionRect.IsEmpty()) dc->ExcludeClipRect(Info.CaptionRect);
    }
    for (int i = 0; i < LineWidth(); ++i)
        DrawRoundRect(Canvas, Inset(Info.Rect, i, i), std::max(0, ScaleLength(5) - 2 * i), Border());
}

void TGzFlatTheme::ScrollDrawButton(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollButtonInfo& Info,
                                    std::string_view)
{
    FillFramed(Canvas, Info.Rect, FillOf(kScrollButtonFills, Info.State));
    switch (Info.ButtonClass) {
    case ksbcUp: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLUP, Border()); break;
    case ksbcDown: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLDOWN, Border()); break;
    case ksbcLeft: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLLEFT, Border()); break;
    case ksbcRight: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLRIGHT, Border()); break;
    default: break;
    }
}

void TGzFlatTheme::EditDrawButton(TgzEditSubclass, TCanvas& Canvas, const TgzEditButtonInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, FillOf(kEditButtonFills, Info.State));
    if (Info.ButtonClass == kebcDropDown || Info.ButtonClass == kebcDown)
        ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLDOWN, Border());
    else if (Info.ButtonClass == kebcUp) ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLUP, Border());
}

void TGzFlatTheme::ListDrawGlyph(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo& Item,
                                 const TgzListGlyphInfo& Glyph, std::string_view)
{
    if (Glyph.Kind == klgCustom) {
        DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect);
        return;
    }
    const TRect box = CentredBox(Glyph.Rect, ScaleLength(13), ScaleLength(13));
    FillFramed(Canvas, box, FillOf(kListMarkFills, Item.State));
    if (Glyph.Kind == klgChecked)
        DrawCheckMark(Canvas, (box.Left + box.Right) / 2 - LineWidth(), (box.Top + box.Bottom) / 2 + LineWidth(),
                      Border());
    else if (Glyph.Kind == klgMixed) FillRect(Canvas, Inset(box, ScaleLength(3), ScaleLength(3)), Border());
}

void TGzFlatTheme::StatusDrawPanel(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info, std::string_view)
{
    const TColor face = ThemeColor(ktcButtonNormal);
    FillRect(Canvas, Info.Rect, face);
    const TColor dark = Shade(face, -40);
    switch (Info.PanelClass) {
    case kspcNormal:
    case kspcDisabled: {
        // A line's width down the right edge parts the panels.
        TRect r = Inset(Info.Rect, LineWidth(), LineWidth());
        r.Left = r.Right - LineWidth();
        FillRect(Canvas, r, dark);
        break;
    }
    case kspcGripper: {
        const int in = ScaleLength(5), shift = ScaleLength(3), w = ScaleLength(2);
        const TRect r = OffsetRect(Inset(Info.Rect, in, in), shift, shift);
        FillPolygon(Canvas, {{r.Right, r.Top - w}, {r.Right, r.Top}, {r.Left, r.Bottom}, {r.Left - w, r.Bottom}}, dark);
        FillPolygon(Canvas, {{r.Right, r.Top + w}, {r.Right, r.Bottom}, {r.Left + w, r.Bottom}}, dark);
        break;
    }
    default: break;
    }
}

void TGzFlatTheme::TabDrawItem(TgzTabSubclass, TCanvas& Canvas, const TgzTabItemInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    FillRect(Canvas, r, ThemeColor(Info.State == ktidsHot ? ktcButtonHot : ktcButtonNormal));
    const bool active = Info.State == ktidsActive || Info.State == ktidsActiveHot || Info.State == ktidsActiveDisabled;
    if (active)
        if (TDeviceContext* dc = Canvas.Handle()) {
            // The active tab opens onto its page: the side facing the page is left out of this
            // frame and of whatever the caller draws next on the canvas (the page's frame).
            TRect facing = r;
            switch (Info.ItemClass) {
            case ktisTopMiddle:
            case ktisTopFirst:
            case ktisTopLast: facing.Top = r.Bottom - LineWidth(); break;
            case ktisLeftMiddle:
            case ktisLeftFirst:
            case ktisLeftLast: facing.Left = r.Right - LineWidth(); break;
            case ktisRightMiddle:
            case ktisRightFirst:
            case ktisRightLast: facing.Right = r.Left + LineWidth(); break;
            default: facing.Bottom = r.Top + LineWidth(); break;
            }
            dc->ExcludeClipRect(facing);
        }
    DrawRing(Canvas, r, Border());
}

void TGzFlatTheme::TabDrawButton(TgzTabSubclass, TCanvas& Canvas, const TgzTabButtonInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, FillOf(kButtonFourFills, Info.State));
    switch (Info.ButtonClass) {
    case ktbcClose: DrawFrameControlGlyph(Canvas, Info.Rect, DFC_CAPTION, DFCS_CAPTIONCLOSE, Border()); break;
    case ktbcLeft: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLLEFT, Border()); break;
    case ktbcDown: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLDOWN, Border()); break;
    case ktbcUp: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLUP, Border()); break;
    case ktbcRight: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLRIGHT, Border()); break;
    default: break;
    }
}

void TGzFlatTheme::BarDrawButton(TgzBarSubclass, TCanvas& Canvas, const TgzBarButtonInfo& Info, std::string_view)
{
    FillFramed(Canvas, Info.Rect, FillOf(kButtonFourFills, Info.State));
    switch (Info.ButtonClass) {
    case kbbcUp: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLUP, Border()); break;
    case kbbcDown: ScrollGlyph(Canvas, Info.Rect, DFCS_SCROLLDOWN, Border()); break;
    case kbbcClose: DrawFrameControlGlyph(Canvas, Info.Rect, DFC_CAPTION, DFCS_CAPTIONCLOSE, Border()); break;
    default: break;
    }
}
