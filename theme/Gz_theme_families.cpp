// SPDX-License-Identifier: MIT
// The base look of every family but the window frame: what a kind falls back to for what it
// does not draw itself.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_look.h"

#include <algorithm>

using namespace GzLook;

namespace {

// kmg... and ktig... share their order up to the glyph kinds the base draws.
void DrawItemGlyph(TCanvas& Canvas, const TRect& R, int Kind, const TgzBitmap* Glyph)
{
    switch (Kind) {
    case kmgCheckGlyph: DrawMenuCheckMark(Canvas, R); break;
    case kmgRadioGlyph: DrawMenuRadioDot(Canvas, R); break;
    case kmgSubMenuGlyph: DrawSubMenuArrow(Canvas, R); break;
    case kmgGlyph: DrawGlyphCentred(Canvas, Glyph, R); break;
    default: break;
    }
}
static_assert(int(kmgCheckGlyph) == int(ktigCheckGlyph) && int(kmgGlyph) == int(ktigGlyph) &&
              int(kmgSubMenuGlyph) == int(ktigSubMenuGlyph) && int(kmgRadioGlyph) == int(ktigRadioGlyph));

// Item fills by state: normal, hot, selected, focused, disabled (lists, trees and grids).
TColor ItemFill(int State)
{
    static constexpr TColor kFill[] = {clWhite, clYellow, clNavy, clBlue, clSilver};
    return State >= 0 && State < 5 ? kFill[State] : clWhite;
}

}  // namespace

// ---- Hint, label, panel ---------------------------------------------------------------------

bool TgzTheme::IsHintDefined(TgzHintSubclass, std::string_view) { return false; }
// Every method in this file leaves its trailing string_view unnamed, so the result depends only on
// the subclass and the info passed. This one shrinks the hint rect by ScaleLength(10) and
// ScaleLength(13), in the order Inset takes them, so the area left for content sits inside the
// frame that HintDraw paints.
TRect TgzTheme::HintGetClientRect(TgzHintSubclass, TCanvas&, const TgzHintInfo& Info, std::string_view)
{
    // Both lengths are 96-dpi pixels scaled to the desktop, so at scale 1 the rect loses 10 and 13
    // pixels per side.
    return Inset(Info.Rect, ScaleLength(10), ScaleLength(13));
}
void TgzTheme::HintDraw(TgzHintSubclass, TCanvas& Canvas, const TgzHintInfo& Info, std::string_view)
{
    // FillFrame takes the fill colour first and the frame colour second: here a yellow face in a
    // red frame, covering the whole hint rect.
    FillFrame(Canvas, Info.Rect, clYellow, clRed);
}

// False for every subclass and name.
bool TgzTheme::IsLabelDefined(TgzLabelSubclass, std::string_view) { return false; }
// A label paints no background of its own; only LabelDrawText puts ink on the canvas, so whatever
// lies behind it shows through.
bool TgzTheme::IsLabelTransparent(TgzLabelSubclass, std::string_view) { return true; }
// The label info is taken by value and ignored; only the text record decides what is drawn.
void TgzTheme::LabelDrawText(TgzLabelSubclass, TCanvas& Canvas, TgzLabelInfo, const TgzTextInfo& Text, std::string_view)
{
    DrawThemeText(Canvas, Text);
}

// False for every subclass and name.
bool TgzTheme::IsPanelDefined(TgzPanelSubclass, std::string_view) { return false; }
// A panel is opaque: PanelDraw covers its whole rect.
bool TgzTheme::IsPanelTransparent(TgzPanelSubclass, std::string_view) { return false; }
// The client rect is the full rect, so the edge rings that PanelDraw paints lie inside the area
// given to children and text.
TRect TgzTheme::PanelGetClientRect(TgzPanelSubclass, const TgzPanelInfo& Info, std::string_view) { return Info.Rect; }
// Fills first and draws the edges afterwards, so the rings sit on top of the face rather than
// under it.
void TgzTheme::PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect, clSilver);
    // A header panel gets a black outer ring and, one line inside it, a sunken edge ring. Every
    // other subclass gets a single raised edge ring on its outer rect.
    if (Subclass == kpscHeader) {
        DrawRing(Canvas, Info.Rect, clBlack);
        // The inset by LineWidth puts the sunken ring just inside the black ring instead of over
        // it; at scale 1 both rings are one pixel wide and touch.
        DrawEdgeRing(Canvas, Inset(Info.Rect, LineWidth(), LineWidth()), clBtnShadow, clBtnHighlight);
    } else {
        // DrawEdgeRing takes the top-left colour first, as PanelDrawButton's raised and pressed
        // cases show, so highlight-then-shadow reads as raised.
        DrawEdgeRing(Canvas, Info.Rect, clBtnHighlight, clBtnShadow);
    }
}
// Returns at once on an empty rect, so neither the fill nor the edge ring is drawn for a zero-size
// button.
void TgzTheme::PanelDrawButton(TgzPanelSubclass, TCanvas& Canvas, const TgzPanelButtonInfo& Info, std::string_view)
{
    // A plain raised face, sunken while pressed.
    if (Info.Rect.IsEmpty()) return;
    // Only the hot state changes the face, to silver. Pressed, normal and any other state keep
    // clBtnFace.
    FillRect(Canvas, Info.Rect, Info.State == kpbdsHot ? clSilver : clBtnFace);
    // Pressed swaps the edge colours, giving shadow at top-left, so the face reads as sunken.
    if (Info.State == kpbdsPressed) DrawEdgeRing(Canvas, Info.Rect, clBtnShadow, clBtnHighlight);
    else DrawEdgeRing(Canvas, Info.Rect, clBtnHighlight, clBtnShadow);
}
void TgzTheme::PanelDrawText(TgzPanelSubclass, TCanvas& Canvas, const TgzPanelInfo&, const TgzTextInfo& Text,
                             std::string_view)
{
    DrawThemeText(Canvas, Text);
}

// ---- Button ---------------------------------------------------------------------------------

bool TgzTheme::IsButtonDefined(TgzButtonSubclass, std::string_view) { return false; }
// A button is opaque: ButtonDraw paints its ring and face over the whole rect.
bool TgzTheme::IsButtonTransparent(TgzButtonSubclass, std::string_view) { return false; }

// Draws in layers: an outer ring, an optional edge band for pressed or hot, the face fill, then
// the focus shade. Each inset keeps the next layer off the one before it.
void TgzTheme::ButtonDraw(TgzButtonSubclass, TCanvas& Canvas, const TgzButtonInfo& Info, std::string_view)
{
    // The state is read once and drives the colour choice, the ring colour and which edge band is
    // drawn.
    const TgzButtonDrawState s = Info.State;
    // Disabled and pressed each get their own theme colour. The chosen colour k fills the face and
    // is the base from which both edge shades are derived.
    const TColor k = ThemeColor(s == kbdsDisabled  ? ktcButtonDisabled
                                : s == kbdsPressed ? ktcButtonPressed
                                : s == kbdsHot     ? ktcButtonNormal
                                                   : ktcButtonFocused);
    // Shade moves k by +30 and -30 to give the light and dark edge colours, so a theme only has to
    // supply one colour per state.
    const TColor light = Shade(k, 30);
    const TColor dark = Shade(k, -30);
    // A disabled button keeps its place: a flat face in a grey frame.
    const int line = LineWidth();
    // The outer ring is drawn in every state, grey for disabled and black otherwise, so the
    // button's size never changes with its state.
    DrawRing(Canvas, Info.Rect, s == kbdsDisabled ? clGray : clBlack);
    // Steps one line inside the ring; every later layer starts from r.
    TRect r = Inset(Info.Rect, line, line);
    // Pressed draws a full sunken ring (dark top-left) and then steps inside it, so the face fill
    // below cannot cover it.
    if (s == kbdsPressed) {
        DrawEdgeRing(Canvas, r, dark, light);
        // Without this second inset the face fill would paint over the sunken ring.
        r = Inset(r, line, line);
    } else if (s == kbdsHot) {
        // Light along the top and the left, each stopping a line short of the far corner.
        FillRect(Canvas, TRect{r.Left, r.Top, r.Right - line, r.Top + line}, light);
        FillRect(Canvas, TRect{r.Left, r.Top, r.Left + line, r.Bottom - line}, light);
        // The inset keeps the face fill off the light strips.
        r = Inset(r, line, line);
    }
    // For normal, disabled and focused there was no extra inset, so the face fills everything
    // inside the outer ring.
    FillRect(Canvas, r, k);
    if (s == kbdsFocused) {
        // The shade goes on top of the face, else the fill would cover it.
        FillRect(Canvas, TRect{r.Left, r.Bottom - line, r.Right - line, r.Bottom}, dark);
        FillRect(Canvas, TRect{r.Right - line, r.Top, r.Right, r.Bottom - line}, dark);
    }
}

// The button info is ignored; the text record alone fixes what and where text is drawn.
void TgzTheme::ButtonDrawText(TgzButtonSubclass, TCanvas& Canvas, const TgzButtonInfo&, const TgzTextInfo& Text,
                              std::string_view)
{
    DrawThemeText(Canvas, Text);
}

void TgzTheme::ButtonDrawGlyph(TgzButtonSubclass, TCanvas& Canvas, const TgzButtonInfo&, const TgzGlyphInfo& Glyph,
                               std::string_view)
{
    // The glyph is placed at its rect's top-left corner rather than centred. List, tree and grid
    // glyphs, by contrast, go through DrawGlyphCentred.
    DrawGlyphAt(Canvas, Glyph.Glyph, Glyph.Rect.Left, Glyph.Rect.Top);
}

// ---- Check box and radio button -------------------------------------------------------------

bool TgzTheme::IsCheckDefined(TgzCheckSubclass, std::string_view) { return false; }
// A check box is transparent: CheckDraw paints only the box or disc, and the caption's background
// shows through.
bool TgzTheme::IsCheckTransparent(TgzCheckSubclass, std::string_view) { return true; }

// The state's position in the enum carries two facts at once: its group (checked, unchecked,
// mixed) and its place within the group.
void TgzTheme::CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info, std::string_view)
{
    // A 13 x 13 box (a disc for radio buttons) centred in Rect: white, grey when disabled or
    // pressed, with a black mark when checked and a grey one when mixed.
    const int state = Info.State;
    // Relies on the checked states coming first in the enum; any state up to kcdsCheckedFocused
    // counts as checked.
    const bool checked = state <= kcdsCheckedFocused;
    // Mixed states are the ones from kcdsMixedNormal onward. States between the two groups are
    // neither, so they draw the empty box only.
    const bool mixed = state >= kcdsMixedNormal;
    // Each group holds five states in the same order, so state % 5 gives the position within the
    // group. For example, state 7 gives 7 % 5 = 2, which is pressed.
    const int within = state % 5;  // normal, hot, pressed, disabled, focused
    // Pressed (2) and disabled (3) get a silver face; normal, hot and focused stay white.
    const TColor face = within == 2 || within == 3 ? clSilver : clWhite;
    // Only disabled greys the mark; every other position inks it black.
    const TColor ink = within == 3 ? clGray : clBlack;
    // Its lengths are 96-dpi pixels, drawn at the desktop's scale.
    const auto s = [](int Length) { return ScaleLength(Length); };
    // The box is 13 x 13 at 96 dpi, centred in Rect, so a larger Rect only adds space around it.
    const TRect box = CentredBox(Info.Rect, s(13), s(13));
    // Radio buttons are drawn in three layers: a grey disc, a face disc one line inside it, then
    // the dot. At scale 1 the dot, inset 4 on each side, is 5 x 5.
    if (Subclass == kcscRadioButton) {
        FillEllipse(Canvas, box, clGray);
        FillEllipse(Canvas, Inset(box, LineWidth(), LineWidth()), face);
        // A mixed radio button shows a grey dot even when not disabled; a checked one uses ink,
        // which is grey only when disabled.
        if (checked || mixed) FillEllipse(Canvas, Inset(box, s(4), s(4)), mixed ? clGray : ink);
        // The return keeps the square box and tick below from being drawn over the disc.
        return;
    }
    // The square box is the face colour in a grey frame.
    FillFrame(Canvas, box, face, clGray);
    // Mixed takes priority over checked: a grey square inset 3, which is 7 x 7 at scale 1.
    if (mixed) FillRect(Canvas, Inset(box, s(3), s(3)), clGray);
    else if (checked) {
        // The six tick points are offsets inside the box. At scale 1 with the box at the origin
        // they are (3,5), (5,7), (9,3), (9,6), (5,10) and (3,8): a band that runs down to x = 5
        // and then up to x = 9.
        const std::vector<TPoint> mark{{box.Left + s(3), box.Top + s(5)},  {box.Left + s(5), box.Top + s(7)},
                                       {box.Left + s(9), box.Top + s(3)},  {box.Left + s(9), box.Top + s(6)},
                                       {box.Left + s(5), box.Top + s(10)}, {box.Left + s(3), box.Top + s(8)}};
        // The polygon closes from the last point back to the first, making a filled tick in the
        // ink colour.
        FillPolygon(Canvas, mark, ink);
    }
}

void TgzTheme::CheckDrawText(TgzCheckSubclass, TCanvas& Canvas, const TgzCheckInfo&, const TgzTextInfo& Text,
                             std::string_view)
{
    DrawThemeText(Canvas, Text);
}

// Returns the same scaled 13 x 13 that CheckDraw centres its box in, for every subclass.
TSize TgzTheme::CheckGetSize(TgzCheckSubclass, std::string_view) { return TSize{ScaleLength(13), ScaleLength(13)}; }

// ---- Splitter, scroll bar, progress bar, track bar ------------------------------------------

bool TgzTheme::IsSplitterDefined(TgzSplitterSubclass, std::string_view) { return false; }
// A splitter is opaque: SplitterDraw fills its whole rect.
bool TgzTheme::IsSplitterTransparent(TgzSplitterSubclass, std::string_view) { return false; }
void TgzTheme::SplitterDraw(TgzSplitterSubclass, TCanvas& Canvas, const TgzSplitterInfo& Info, std::string_view)
{
    // A yellow face in a red frame, with no dependence on state.
    FillFrame(Canvas, Info.Rect, clYellow, clRed);
}

bool TgzTheme::IsScrollDefined(TgzScrollSubclass, std::string_view) { return false; }
// A scroll bar reports itself opaque even though ScrollDraw paints nothing, because the buttons
// and areas cover the bar.
bool TgzTheme::IsScrollTransparent(TgzScrollSubclass, std::string_view) { return false; }
// The info is ignored, and nothing is drawn for any subclass.
void TgzTheme::ScrollDraw(TgzScrollSubclass, TCanvas&, const TgzScrollInfo&, std::string_view)
{
    // The buttons and areas cover the whole bar.
}

void TgzTheme::ScrollDrawButton(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollButtonInfo& Info, std::string_view)
{
    // Pressed is blue, hot red, disabled silver, and normal or any other state grey.
    const TColor fill = Info.State == ksbdsPressed    ? clBlue
                        : Info.State == ksbdsHot      ? clRed
                        : Info.State == ksbdsDisabled ? clSilver
                                                      : clGray;
    // The fill and frame cover the whole button rect before the inner mark is drawn.
    FillFrame(Canvas, Info.Rect, fill, clBlack);
    // The mark area is ScaleLength(5) and ScaleLength(4) in from the button's edges, in the order
    // Inset takes them.
    const TRect inner = Inset(Info.Rect, ScaleLength(5), ScaleLength(4));
    // Every button class ordered up to ksbcPageDown gets LineWidth concentric rounded outlines,
    // each one pixel further in, with a corner radius 2 smaller per step and never below 0. For
    // example, with ScaleLength(5) = 10 and LineWidth 2 the radii are 10 and then 8. Slider
    // classes get a square navy ring instead, and any other class only the fill and frame.
    if (Info.ButtonClass <= ksbcPageDown)
        for (int i = 0; i < LineWidth(); ++i)
            DrawRoundRect(Canvas, Inset(inner, i, i), std::max(0, ScaleLength(5) - 2 * i), clNavy);
    else if (Info.ButtonClass == ksbcHorzSlider || Info.ButtonClass == ksbcVertSlider) DrawRing(Canvas, inner, clNavy);
}

void TgzTheme::ScrollDrawArea(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollAreaInfo& Info, std::string_view)
{
    // Uses the same state-to-colour choice as the scroll buttons, so an area and a button in the
    // same state match.
    const TColor fill = Info.State == ksadsPressed    ? clBlue
                        : Info.State == ksadsHot      ? clRed
                        : Info.State == ksadsDisabled ? clSilver
                                                      : clGray;
    // Each area is a flat fill in a black frame, with no mark inside.
    FillFrame(Canvas, Info.Rect, fill, clBlack);
}

bool TgzTheme::IsProgressDefined(TgzProgressSubclass, std::string_view) { return false; }
bool TgzTheme::IsProgressTransparent(TgzProgressSubclass, std::string_view) { return false; }
// The client rect is the full rect, so chunks and fill may be laid out up to the bar's edge.
TRect TgzTheme::ProgressGetClientRect(TgzProgressSubclass, const TgzProgressInfo& Info, std::string_view)
{
    return Info.Rect;
}
// Each part arrives as its own call; the part decides between the sunken bar and a flat fill.
void TgzTheme::ProgressDraw(TgzProgressSubclass, TCanvas& Canvas, const TgzProgressInfo& Info, std::string_view)
{
    // The bar a sunken face, the chunks and the solid fill in the selection colour.
    const bool disabled = Info.State == kpdsDisabled;
    // Only the two bar parts get the sunken face. Every other part, such as chunks or the solid
    // fill, is a flat highlight-colour rect.
    switch (Info.Part) {
    case kppBarVert:
    case kppBarHorz:
        FillRect(Canvas, Info.Rect, clBtnFace);
        // Shadow is listed first, so the bar reads as sunken.
        DrawEdge(Canvas, Info.Rect, clBtnShadow, clBtnHighlight);
        break;
    // The disabled state only matters here; a disabled bar looks the same as an enabled one, and
    // only its fill turns grey.
    default: FillRect(Canvas, Info.Rect, disabled ? clGray : clHighlight); break;
    }
}

bool TgzTheme::IsTrackDefined(TgzTrackSubclass, std::string_view) { return false; }
// A track bar is transparent, so the parent shows around its channel and thumb.
bool TgzTheme::IsTrackTransparent(TgzTrackSubclass, std::string_view) { return true; }
void TgzTheme::TrackDraw(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackInfo& Info, std::string_view)
{
    // A blue face in a red frame over the whole control rect, whatever its state.
    FillFrame(Canvas, Info.Rect, clBlue, clRed);
}
void TgzTheme::TrackBarDraw(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackBarInfo& Info, std::string_view)
{
    // The channel the thumb runs in.
    FillRect(Canvas, Info.Rect, Info.State == ktrbdsDisabled ? clBtnFace : clWindow);
    // The edge goes after the fill so it stays visible; disabled only changes the channel's fill
    // to clBtnFace.
    DrawEdge(Canvas, Info.Rect, clBtnShadow, clBtnHighlight);
}
void TgzTheme::TrackDrawThumb(TgzTrackSubclass, TCanvas& Canvas, const TgzTrackThumbInfo& Info, std::string_view)
{
    // The thumb is a yellow face in a blue frame, whatever its state.
    FillFrame(Canvas, Info.Rect, clYellow, clBlue);
}
TPoint TgzTheme::TrackGetThumbSize(TgzTrackSubclass, TCanvas&, const TgzTrackThumbInfo&, std::string_view)
{
    // Returns a zero size for every thumb and subclass.
    return TPoint{0, 0};
}

// ---- Header, status bar, edit, group box, memo, box -----------------------------------------

bool TgzTheme::IsHeaderDefined(TgzHeaderSubclass, std::string_view) { return false; }
// A header is opaque: HeaderDraw fills its whole rect.
bool TgzTheme::IsHeaderTransparent(TgzHeaderSubclass, std::string_view) { return false; }
void TgzTheme::HeaderDraw(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderInfo& Info, std::string_view)
{
    // A white face in a black frame behind all the sections.
    FillFrame(Canvas, Info.Rect, clWhite, clBlack);
}
void TgzTheme::HeaderDrawSection(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info, std::string_view)
{
    // The section fill is indexed by state. Index 1 and index 6 are both grey.
    static constexpr TColor kFill[] = {clSilver, clGray, clGreen, clBlue, clYellow, clRed, clGray};
    // Any state of 7 or more falls back to silver, so states added to the enum beyond the table
    // still draw.
    FillFrame(Canvas, Info.Rect, Info.State < 7 ? kFill[Info.State] : clSilver, clBlack);
}
void TgzTheme::HeaderDrawText(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo&, const TgzTextInfo& Text,
                              std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::HeaderDrawGlyph(TgzHeaderSubclass, TCanvas& Canvas, const TgzHeaderSectionInfo&,
                               const TgzGlyphInfo& Glyph, std::string_view)
{
    // Draws only when a glyph is set and not empty; otherwise nothing is painted. The glyph's own
    // Draw places it in Glyph.Rect.
    if (Glyph.Glyph && !Glyph.Glyph->Empty()) Glyph.Glyph->Draw(Canvas, Glyph.Rect);
}

bool TgzTheme::IsStatusDefined(TgzStatusSubclass, std::string_view) { return false; }
// A status bar is opaque: StatusDraw fills its whole rect.
bool TgzTheme::IsStatusTransparent(TgzStatusSubclass, std::string_view) { return false; }
TRect TgzTheme::StatusGetClientRect(TgzStatusSubclass, const TgzStatusInfo& Info, std::string_view)
{
    // Panels are laid out ScaleLength(5) and ScaleLength(2) in from the bar's edges.
    return Inset(Info.Rect, ScaleLength(5), ScaleLength(2));
}
void TgzTheme::StatusDraw(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusInfo& Info, std::string_view)
{
    // A silver bar in a black frame, under the grey panels that StatusDrawPanel draws.
    FillFrame(Canvas, Info.Rect, clSilver, clBlack);
}
void TgzTheme::StatusDrawPanel(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info, std::string_view)
{
    // Each panel is a grey face in a black frame, whatever its state.
    FillFrame(Canvas, Info.Rect, clGray, clBlack);
}
void TgzTheme::StatusDrawText(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusPanelInfo&, const TgzTextInfo& Text,
                              std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::StatusDrawGlyph(TgzStatusSubclass, TCanvas& Canvas, const TgzStatusPanelInfo&, const TgzGlyphInfo& Glyph,
                               std::string_view)
{
    // Uses the same null and empty guard as HeaderDrawGlyph.
    if (Glyph.Glyph && !Glyph.Glyph->Empty()) Glyph.Glyph->Draw(Canvas, Glyph.Rect);
}

bool TgzTheme::IsEditDefined(TgzEditSubclass, std::string_view) { return false; }
// An edit is opaque: EditDraw fills its whole rect.
bool TgzTheme::IsEditTransparent(TgzEditSubclass, std::string_view) { return false; }
TRect TgzTheme::EditGetClientRect(TgzEditSubclass, TCanvas&, const TgzEditInfo& Info, std::string_view)
{
    // Text keeps ScaleLength(3) clear of every side, 3 pixels at scale 1.
    return Inset(Info.Rect, ScaleLength(3), ScaleLength(3));
}
void TgzTheme::EditDraw(TgzEditSubclass, TCanvas& Canvas, const TgzEditInfo& Info, std::string_view)
{
    // A blue face in a red frame, whatever the subclass or state.
    FillFrame(Canvas, Info.Rect, clBlue, clRed);
}
void TgzTheme::EditDrawButton(TgzEditSubclass, TCanvas& Canvas, const TgzEditButtonInfo& Info, std::string_view)
{
    // An edit button is a green face in a yellow frame.
    FillFrame(Canvas, Info.Rect, clGreen, clYellow);
}

bool TgzTheme::IsGroupDefined(TgzGroupSubclass, std::string_view) { return false; }
// A group box is transparent: GroupDraw draws only a ring, so the parent's background shows inside
// and out.
bool TgzTheme::IsGroupTransparent(TgzGroupSubclass, std::string_view) { return true; }
// The client rect is the full rect, including the margin around the ring.
TRect TgzTheme::GroupGetClientRect(TgzGroupSubclass, const TgzGroupInfo& Info, std::string_view) { return Info.Rect; }
void TgzTheme::GroupDraw(TgzGroupSubclass, TCanvas& Canvas, const TgzGroupInfo& Info, std::string_view)
{
    // The ring sits ScaleLength(5) in from every side, and its top edge goes a further
    // ScaleLength(4) down. For example, at scale 1 the rect {0,0,100,50} gives the ring
    // {5,9,95,45}.
    TRect r = Inset(Info.Rect, ScaleLength(5), ScaleLength(5));
    r.Top += ScaleLength(4);
    // Only an outline is drawn, so the inside stays transparent.
    DrawRing(Canvas, r, clBlack);
}
void TgzTheme::GroupDrawText(TgzGroupSubclass, TCanvas& Canvas, const TgzGroupInfo&, const TgzTextInfo& Text,
                             std::string_view)
{
    DrawThemeText(Canvas, Text);
}

bool TgzTheme::IsMemoDefined(TgzMemoSubclass, std::string_view) { return false; }
// A memo is opaque: MemoDraw fills its whole rect.
bool TgzTheme::IsMemoTransparent(TgzMemoSubclass, std::string_view) { return false; }
TRect TgzTheme::MemoGetClientRect(TgzMemoSubclass, TCanvas&, const TgzMemoInfo& Info, std::string_view)
{
    // The client rect is the full rect, frame included.
    return Info.Rect;
}
void TgzTheme::MemoDraw(TgzMemoSubclass, TCanvas& Canvas, const TgzMemoInfo& Info, std::string_view)
{
    // A blue face in a red frame, whatever the state.
    FillFrame(Canvas, Info.Rect, clBlue, clRed);
}

bool TgzTheme::IsBoxDefined(TgzBoxSubclass, std::string_view) { return false; }
// A box is opaque: BoxDraw fills its whole rect.
bool TgzTheme::IsBoxTransparent(TgzBoxSubclass, std::string_view) { return false; }
TRect TgzTheme::BoxGetClientRect(TgzBoxSubclass, TCanvas&, const TgzBoxInfo& Info, std::string_view)
{
    // The client rect is the full rect, so content may overlap the sunken edge.
    return Info.Rect;
}
void TgzTheme::BoxDraw(TgzBoxSubclass, TCanvas& Canvas, const TgzBoxInfo& Info, std::string_view)
{
    // A sunken well.
    FillRect(Canvas, Info.Rect, Info.State == kbxdsDisabled ? clBtnFace : clWindow);
    // The edge goes after the fill, shadow first, so the well reads as sunken; disabled only
    // changes the fill to clBtnFace.
    DrawEdge(Canvas, Info.Rect, clBtnShadow, clBtnHighlight);
}

// ---- Menu, dock, tool bar, bar dock, bar ----------------------------------------------------

bool TgzTheme::IsMenuDefined(TgzMenuSubclass, std::string_view) { return false; }
// A menu is opaque: MenuDraw fills its whole rect.
bool TgzTheme::IsMenuTransparent(TgzMenuSubclass, std::string_view) { return false; }
TRect TgzTheme::MenuGetClientRect(TgzMenuSubclass, const TgzMenuInfo& Info, std::string_view)
{
    // Items are laid out ScaleLength(3) and ScaleLength(5) in from the menu's edges.
    return Inset(Info.Rect, ScaleLength(3), ScaleLength(5));
}
void TgzTheme::MenuDraw(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuInfo& Info, std::string_view)
{
    // A white face in a red frame behind every item.
    FillFrame(Canvas, Info.Rect, clWhite, clRed);
}
void TgzTheme::MenuDrawItem(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo& Info, std::string_view)
{
    if (Info.ItemClass == kmicNormal) {
        // Disabled is white, selected grey, hot yellow, and normal or any other state silver.
        const TColor fill = Info.State == kmidsDisabled   ? clWhite
                            : Info.State == kmidsSelected ? clGray
                            : Info.State == kmidsHot      ? clYellow
                                                          : clSilver;
        // The fill and frame cover the whole item rect, so the text and glyph calls paint on top
        // of it.
        FillFrame(Canvas, Info.Rect, fill, clRed);
    } else if (Info.ItemClass == kmicSeparator) {
        // A line's width high, centred (at scale 1 none for an even height).
        FillRect(Canvas, Inset(Info.Rect, ScaleLength(3), (Info.Rect.Height() - LineWidth() + 1) / 2), clRed);
    }
}
void TgzTheme::MenuDrawItemText(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo&, const TgzTextInfo& Text,
                                std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::MenuDrawItemGlyph(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo&,
                                 const TgzMenuGlyphInfo& Glyph, std::string_view)
{
    // The menu glyph kind goes straight to the shared helper; kinds it does not list draw nothing.
    DrawItemGlyph(Canvas, Glyph.Rect, Glyph.Kind, Glyph.Glyph);
}

bool TgzTheme::IsDockDefined(TgzDockSubclass, std::string_view) { return false; }
// The client rect is the full rect; DockDraw adds no border.
TRect TgzTheme::DockGetClientRect(TgzDockSubclass, const TgzDockInfo& Info, std::string_view) { return Info.Rect; }
void TgzTheme::DockDraw(TgzDockSubclass, TCanvas& Canvas, const TgzDockInfo& Info, std::string_view)
{
    // A plain clBtnFace fill with no frame, whatever the state.
    FillRect(Canvas, Info.Rect, clBtnFace);
}

bool TgzTheme::IsToolDefined(TgzToolSubclass, std::string_view) { return false; }
TRect TgzTheme::ToolGetClientRect(TgzToolSubclass, const TgzToolInfo& Info, std::string_view)
{
    // The client rect loses ScaleLength(2) on every side and then ScaleLength(9) more on the left.
    // For example, at scale 1 the rect {0,0,200,30} gives {11,2,198,28}.
    TRect r = Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
    r.Left += ScaleLength(9);
    return r;
}
void TgzTheme::ToolDraw(TgzToolSubclass, TCanvas& Canvas, const TgzToolInfo& Info, std::string_view)
{
    // A green face in a blue frame over the whole tool bar rect.
    FillFrame(Canvas, Info.Rect, clGreen, clBlue);
}
void TgzTheme::ToolDrawItem(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo& Info, std::string_view)
{
    // Only hot, pressed and checked items show: raised when hot, sunken when pressed or checked.
    if (Info.ItemClass != kticNormal) return;
    // Hot draws a raised edge. Pressed and every checked state draw a sunken one. Other states
    // draw nothing, so the tool bar's fill shows through.
    switch (Info.State) {
    case mtidsHot: DrawEdge(Canvas, Info.Rect, clBtnHighlight, clBtnShadow); break;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedHot:
    case mtidsCheckedPressed: DrawEdge(Canvas, Info.Rect, clBtnShadow, clBtnHighlight); break;
    default: break;
    }
}
void TgzTheme::ToolDrawItemText(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo&, const TgzTextInfo& Text,
                                std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::ToolDrawItemGlyph(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo&,
                                 const TgzToolGlyphInfo& Glyph, std::string_view)
{
    // Tool bar glyph kinds go through the menu helper; the static_assert near the top keeps their
    // values equal to the kmg ones it switches on.
    DrawItemGlyph(Canvas, Glyph.Rect, Glyph.Kind, Glyph.Glyph);
}

bool TgzTheme::IsBarDockDefined(TgzBarDockSubclass, std::string_view) { return false; }
TRect TgzTheme::BarDockGetClientRect(TgzBarDockSubclass, TCanvas&, const TgzBarDockInfo& Info, std::string_view)
{
    // Bars are laid out ScaleLength(3) in from every side of the bar dock.
    return Inset(Info.Rect, ScaleLength(3), ScaleLength(3));
}
void TgzTheme::BarDockDraw(TgzBarDockSubclass, TCanvas& Canvas, const TgzBarDockInfo& Info, std::string_view)
{
    // A yellow face in a red frame, whatever the subclass.
    FillFrame(Canvas, Info.Rect, clYellow, clRed);
}

bool TgzTheme::IsBarDefined(TgzBarSubclass, std::string_view) { return false; }
// A bar is opaque: BarDraw fills its whole rect.
bool TgzTheme::IsBarTransparent(TgzBarSubclass, std::string_view) { return false; }
TRect TgzTheme::BarGetClientRect(TgzBarSubclass, TCanvas&, const TgzBarInfo& Info, std::string_view)
{
    // The client rect is the full rect.
    return Info.Rect;
}
void TgzTheme::BarDraw(TgzBarSubclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view)
{
    // A plain clBtnFace fill with no frame.
    FillRect(Canvas, Info.Rect, clBtnFace);
}
void TgzTheme::BarDrawCaption(TgzBarSubclass, TCanvas& Canvas, const TgzBarCaptionInfo& Info, std::string_view)
{
    // The caption is a green face in a black frame.
    FillFrame(Canvas, Info.Rect, clGreen, clBlack);
}
void TgzTheme::BarDrawButton(TgzBarSubclass, TCanvas& Canvas, const TgzBarButtonInfo& Info, std::string_view)
{
    // Bar buttons are a red face in a blue frame, whatever their state.
    FillFrame(Canvas, Info.Rect, clRed, clBlue);
}
void TgzTheme::BarDrawItem(TgzBarSubclass, TCanvas& Canvas, const TgzBarItemInfo& Info, std::string_view)
{
    // Bar items are a green face in a yellow frame, whatever their state.
    FillFrame(Canvas, Info.Rect, clGreen, clYellow);
}
void TgzTheme::BarDrawText(TgzBarSubclass, TCanvas& Canvas, const TgzTextInfo& Text, std::string_view)
{
    DrawThemeText(Canvas, Text);
}

// ---- Tab, list, tree, grid ------------------------------------------------------------------

bool TgzTheme::IsTabDefined(TgzTabSubclass, std::string_view) { return false; }
// A tab control is transparent, though TabDraw still fills its rect.
bool TgzTheme::IsTabTransparent(TgzTabSubclass, std::string_view) { return true; }
// The client rect is the full rect.
TRect TgzTheme::TabGetClientRect(TgzTabSubclass, const TgzTabInfo& Info, std::string_view) { return Info.Rect; }
void TgzTheme::TabDraw(TgzTabSubclass, TCanvas& Canvas, const TgzTabInfo& Info, std::string_view)
{
    // A silver face in a yellow frame.
    FillFrame(Canvas, Info.Rect, clSilver, clYellow);
}
void TgzTheme::TabDrawItem(TgzTabSubclass, TCanvas& Canvas, const TgzTabItemInfo& Info, std::string_view)
{
    // A tab item is only a blue outline; its inside keeps whatever TabDraw painted.
    DrawRect(Canvas, Info.Rect, clBlue);
}
void TgzTheme::TabDrawButton(TgzTabSubclass, TCanvas& Canvas, const TgzTabButtonInfo& Info, std::string_view)
{
    // A tab button is a yellow face in a red frame.
    FillFrame(Canvas, Info.Rect, clYellow, clRed);
}
void TgzTheme::TabDrawText(TgzTabSubclass, TCanvas& Canvas, const TgzTabItemInfo&, const TgzTextInfo& Text,
                           std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::TabDrawGlyph(TgzTabSubclass, TCanvas& Canvas, const TgzTabItemInfo&, const TgzGlyphInfo& Glyph,
                            std::string_view)
{
    // As with buttons, the glyph is placed at its rect's top-left corner and is not centred.
    DrawGlyphAt(Canvas, Glyph.Glyph, Glyph.Rect.Left, Glyph.Rect.Top);
}

bool TgzTheme::IsListDefined(TgzListSubclass, std::string_view) { return false; }
// A list is opaque: ListDraw fills its whole rect.
bool TgzTheme::IsListTransparent(TgzListSubclass, std::string_view) { return false; }
TRect TgzTheme::ListGetClientRect(TgzListSubclass, const TgzListInfo& Info, std::string_view)
{
    // Items are laid out ScaleLength(4) and ScaleLength(5) in from the list's edges.
    return Inset(Info.Rect, ScaleLength(4), ScaleLength(5));
}
void TgzTheme::ListDraw(TgzListSubclass, TCanvas& Canvas, const TgzListInfo& Info, std::string_view)
{
    // The face comes from the theme colour ktcList, in a red frame.
    FillFrame(Canvas, Info.Rect, ThemeColor(ktcList), clRed);
}
void TgzTheme::ListDrawColumn(TgzListSubclass, TCanvas& Canvas, const TgzListColumnInfo& Info, std::string_view)
{
    // A column header: a raised face.
    FillRect(Canvas, Info.Rect, clBtnFace);
    // The edge goes after the fill, highlight first, so the column header reads as raised.
    DrawEdge(Canvas, Info.Rect, clBtnHighlight, clBtnShadow);
}
void TgzTheme::ListDrawItem(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo& Info, std::string_view)
{
    // ItemFill maps the state to the face colour; out-of-range states get white, the same as
    // normal.
    FillFrame(Canvas, Info.Rect, ItemFill(Info.State), clBlue);
}
void TgzTheme::ListDrawText(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo&, const TgzTextInfo& Text,
                            std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::ListDrawGlyph(TgzListSubclass, TCanvas& Canvas, const TgzListItemInfo&, const TgzListGlyphInfo& Glyph,
                             std::string_view)
{
    // A custom glyph is centred in its rect. The return skips the box that the check kinds draw.
    if (Glyph.Kind == klgCustom) {
        DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect);
        return;
    }
    // Every non-custom kind draws a 16 x 16 box, scaled and centred: a red face in a black frame.
    const TRect box = CentredBox(Glyph.Rect, ScaleLength(16), ScaleLength(16));
    FillFrame(Canvas, box, clRed, clBlack);
    const int mark = ScaleLength(3);
    // Checked fills a black square ScaleLength(3) inside the box, 10 x 10 at scale 1. Mixed fills
    // the same square in grey. Any other kind leaves the box empty.
    if (Glyph.Kind == klgChecked) FillRect(Canvas, Inset(box, mark, mark), clBlack);
    else if (Glyph.Kind == klgMixed) FillRect(Canvas, Inset(box, mark, mark), clGray);
}

bool TgzTheme::IsTreeDefined(TgzTreeSubclass, std::string_view) { return false; }
// A tree is opaque: TreeDraw fills its whole rect.
bool TgzTheme::IsTreeTransparent(TgzTreeSubclass, std::string_view) { return false; }
TRect TgzTheme::TreeGetClientRect(TgzTreeSubclass, const TgzTreeInfo& Info, std::string_view)
{
    // Items are laid out ScaleLength(2) in from every side.
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
void TgzTheme::TreeDraw(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeInfo& Info, std::string_view)
{
    // The face comes from the theme colour ktcTree, in a red frame.
    FillFrame(Canvas, Info.Rect, ThemeColor(ktcTree), clRed);
}
void TgzTheme::TreeDrawItem(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeItemInfo& Info, std::string_view)
{
    // Uses the same state fill as list and grid items, so the three controls agree on hot,
    // selected and focused.
    FillFrame(Canvas, Info.Rect, ItemFill(Info.State), clBlue);
}
void TgzTheme::TreeDrawText(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeItemInfo&, const TgzTextInfo& Text,
                            std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::TreeDrawGlyph(TgzTreeSubclass, TCanvas& Canvas, const TgzTreeItemInfo&, const TgzGlyphInfo& Glyph,
                             std::string_view)
{
    // The tree glyph is always centred, with no kind check.
    DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect);
}

bool TgzTheme::IsGridDefined(TgzGridSubclass, std::string_view) { return false; }
// A grid is opaque: GridDraw fills its whole rect.
bool TgzTheme::IsGridTransparent(TgzGridSubclass, std::string_view) { return false; }
TRect TgzTheme::GridGetClientRect(TgzGridSubclass, const TgzGridInfo& Info, std::string_view)
{
    // Cells are laid out ScaleLength(2) in from every side.
    return Inset(Info.Rect, ScaleLength(2), ScaleLength(2));
}
void TgzTheme::GridDraw(TgzGridSubclass, TCanvas& Canvas, const TgzGridInfo& Info, std::string_view)
{
    // A white face in a red frame behind every cell.
    FillFrame(Canvas, Info.Rect, clWhite, clRed);
}
void TgzTheme::GridDrawItem(TgzGridSubclass, TCanvas& Canvas, const TgzGridItemInfo& Info, std::string_view)
{
    // Fixed cells get only a grey outline and no fill, so the grid's white face shows inside them.
    // Every other cell class gets the state fill in a blue frame.
    if (Info.ItemClass == kgicFixed) DrawRect(Canvas, Info.Rect, clGray);
    else FillFrame(Canvas, Info.Rect, ItemFill(Info.State), clBlue);
}
void TgzTheme::GridDrawText(TgzGridSubclass, TCanvas& Canvas, const TgzGridItemInfo&, const TgzTextInfo& Text,
                            std::string_view)
{
    DrawThemeText(Canvas, Text);
}
void TgzTheme::GridDrawGlyph(TgzGridSubclass, TCanvas& Canvas, const TgzGridItemInfo&, const TgzGlyphInfo& Glyph,
                             std::string_view)
{
    // The cell glyph is always centred.
    DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect);
}

// Returns NullRect for any name.
TRect TgzTheme::GetBounds(std::string_view) { return NullRect; }
// Returns clNone for any name.
TColor TgzTheme::CustomColor(std::string_view) { return clNone; }
