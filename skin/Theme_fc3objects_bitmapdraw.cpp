// SPDX-License-Identifier: MIT
// Drawing of the bitmap classes: whole links tiled, stretched or centred, nine-part faces cut
// by the margins, and the bitmap each class picks for its state. A link's bitmap draws with a
// transparency flag of the link for the piece; the bitmap's own flag is put back afterwards.
#include "framework/Forms.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/region.h"
#include "platform/system_metrics.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_paint.h"

namespace {

// How one piece is put on the canvas: repeated across the destination, scaled to fill it, copied
// at its own size from the destination's top-left, or not drawn at all. pmNone makes DrawPiece
// return before it touches the bitmap.
enum class TPieceMode { pmTile, pmStretch, pmUnscaled, pmNone };

// The centred tile and stretch styles map to plain tiling and stretching, because by the time a
// piece is drawn its frame is already centred. Only tsCenter draws unscaled, and any style not
// listed falls through to pmNone.
TPieceMode ModeOf(TscTileStyle S)
{
    switch (S) {
    case tsTile:
    case tsVertCenterTile:
    case tsHorzCenterTile: return TPieceMode::pmTile;
    case tsStretch:
    case tsVertCenterStretch:
    case tsHorzCenterStretch: return TPieceMode::pmStretch;
    case tsCenter: return TPieceMode::pmUnscaled;
    }
    return TPieceMode::pmNone;
}

// Box faces know only tiling and stretching.
TPieceMode BoxModeOf(TscTileStyle S)
{
    // Every other style gives pmNone, tsCenter and the centred variants included. A box face in
    // those styles then leaves its middle or border pieces blank, while its corners, which never
    // use this mapping, still draw.
    return S == tsTile ? TPieceMode::pmTile : S == tsStretch ? TPieceMode::pmStretch : TPieceMode::pmNone;
}

// One piece of a link's bitmap: Src (bitmap coordinates) into Dst (canvas coordinates). Pieces
// of no size, as margins larger than their link make, are skipped.
void DrawPiece(TDeviceContext& DC, const TgzBitmapLink& Link, const TRect& Src, const TRect& Dst, TPieceMode Mode,
               bool Transparent, const TRect& Clip = TRect{})
{
    TgzBitmap* bitmap = Link.Bitmap();
    if (!bitmap || Mode == TPieceMode::pmNone || Src.IsEmpty() || Dst.IsEmpty()) return;
    // The scope runs until the function ends. Every branch of the switch therefore draws with the
    // piece's flag, and the early return above never touches the bitmap's flag.
    TSwapScope<bool> flag(bitmap->Transparent, Transparent);
    switch (Mode) {
    case TPieceMode::pmTile:
        // The default Clip is an empty TRect, so the whole destination is tiled. The one caller
        // that passes a clip is TFcBitmapObject's tsTile path, and there TileClip is used.
        if (Clip.IsEmpty()) bitmap->Tile(DC, Dst, Src);
        else bitmap->TileClip(DC, Dst, Src, Clip);
        break;
    case TPieceMode::pmStretch: bitmap->Draw(DC, Dst, Src); break;
    // Only the top-left of Dst is used here, so the size of Src decides how much is drawn. A Dst
    // smaller than Src does not crop the drawing.
    case TPieceMode::pmUnscaled: bitmap->Draw(DC, Dst.Left, Dst.Top, Src); break;
    case TPieceMode::pmNone: break;
    }
}

// The link's rectangle centred unscaled in the bounds.
TRect Centred(const TRect& Bounds, const TRect& L)
{
    // Example: bounds from 0 to 100 wide and a link 40 wide give x = 0 + 60/2 = 30, so the result
    // runs from 30 to 70. A link wider than the bounds gives a negative offset and overhangs both
    // sides. An odd leftover rounds toward zero, so a width of 101 puts the spare pixel on the
    // right.
    const int32_t x = Bounds.Left + (Bounds.Width() - L.Width()) / 2;
    const int32_t y = Bounds.Top + (Bounds.Height() - L.Height()) / 2;
    return TRect{x, y, x + L.Width(), y + L.Height()};
}

// The nine pieces of L cut by the margins M into the frame F (canvas coordinates), in the
// order middle, top, bottom, left, right, then the four corners.
struct TNinePart {
    // Src and Dst at the same index describe the same piece, first in bitmap coordinates and then
    // in canvas coordinates.
    TRect Src[9];
    TRect Dst[9];
};

// Each margin is measured inward from its side of both rectangles, so corners and border
// thicknesses are the same size in the source and the destination. Only the lengths of the middle
// and border pieces differ. Example: L = (0,0,30,30), F = (10,10,110,60) and all margins 5 give a
// middle piece Src (5,5,25,25) drawn into Dst (15,15,105,55).
TNinePart CutNine(const TRect& L, const TRect& F, const TRect& M)
{
    const int ml = M.Left, mt = M.Top, mr = M.Right, mb = M.Bottom;
    TNinePart p;
    p.Src[0] = {L.Left + ml, L.Top + mt, L.Right - mr, L.Bottom - mb};
    p.Dst[0] = {F.Left + ml, F.Top + mt, F.Right - mr, F.Bottom - mb};
    p.Src[1] = {L.Left + ml, L.Top, L.Right - mr, L.Top + mt};
    p.Dst[1] = {F.Left + ml, F.Top, F.Right - mr, F.Top + mt};
    p.Src[2] = {L.Left + ml, L.Bottom - mb, L.Right - mr, L.Bottom};
    p.Dst[2] = {F.Left + ml, F.Bottom - mb, F.Right - mr, F.Bottom};
    p.Src[3] = {L.Left, L.Top + mt, L.Left + ml, L.Bottom - mb};
    p.Dst[3] = {F.Left, F.Top + mt, F.Left + ml, F.Bottom - mb};
    p.Src[4] = {L.Right - mr, L.Top + mt, L.Right, L.Bottom - mb};
    p.Dst[4] = {F.Right - mr, F.Top + mt, F.Right, F.Bottom - mb};
    p.Src[5] = {L.Left, L.Top, L.Left + ml, L.Top + mt};
    p.Dst[5] = {F.Left, F.Top, F.Left + ml, F.Top + mt};
    p.Src[6] = {L.Right - mr, L.Top, L.Right, L.Top + mt};
    p.Dst[6] = {F.Right - mr, F.Top, F.Right, F.Top + mt};
    p.Src[7] = {L.Left, L.Bottom - mb, L.Left + ml, L.Bottom};
    p.Dst[7] = {F.Left, F.Bottom - mb, F.Left + ml, F.Bottom};
    p.Src[8] = {L.Right - mr, L.Bottom - mb, L.Right, L.Bottom};
    p.Dst[8] = {F.Right - mr, F.Bottom - mb, F.Right, F.Bottom};
    return p;
}

// Any nonzero side makes the drawers cut nine pieces instead of drawing the whole link.
bool HasMargins(const TRect& M) { return M.Left != 0 || M.Top != 0 || M.Right != 0 || M.Bottom != 0; }

// The system-menu button of a form being painted shows the form's icon instead of its bitmaps:
// the form's own, else the application's (its main form's), at the button's top-left corner
// in the platform's small-icon size (the caption-button size where that is 0). Answers whether
// the button stood for a form's system menu; a form without any icon shows nothing there.
bool DrawFormSysMenu(TCanvas& Canvas, const TFcSkinObject& Object, TFcAction Action)
{
    // Only a sysmenu button whose parent control is a TCustomForm is handled here. Every other
    // case returns false, and the caller then draws its own bitmaps.
    if (Action != sbaSysMenu) return false;
    auto* form = dynamic_cast<TCustomForm*>(Object.ParentControl());
    if (!form) return false;
    // Yields an icon only when the form exists, has an icon and that icon is not empty; otherwise
    // it yields nullptr.
    const auto usable = [](const TCustomForm* F) {
        return F && F->Icon() && !F->Icon()->Empty() ? F->Icon() : nullptr;
    };
    const TIcon* icon = usable(form);
    // Application may be null, and then only the form's own icon counts.
    if (!icon && Application) icon = usable(Application->MainForm());
    // Returning true suppresses the button's bitmaps even when nothing is drawn: with no usable
    // icon, when the button is hidden, or when it has no size.
    if (!icon || !Object.Visible || Object.Width() <= 0 || Object.Height() <= 0) return true;
    int32_t w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
    if (w <= 0 || h <= 0) {
        w = GetSystemMetrics(SM_CXSIZE);
        h = GetSystemMetrics(SM_CYSIZE);
    }
    // The rectangle takes its size from the metrics, not from the object, so the icon is not
    // scaled to fit the button.
    icon->Draw(Canvas, TRect{Object.Left(), Object.Top(), Object.Left() + w, Object.Top() + h});
    return true;
}

}  // namespace

// ---- TFcBitmapSkinObject and its heirs

void TFcBitmapSkinObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // The whole link is drawn each time, whatever the clip.
    DrawWithLink(Canvas, Bitmap);
    (void)Clip;
}

void TFcBitmapSkinObject::DrawWithLink(TCanvas& Canvas, const TgzBitmapLink& Link)
{
    TDeviceContext* dc = Canvas.Handle();
    // Nothing is drawn, text included, without a device context, while hidden, with no bitmap or
    // with zero size.
    if (!dc || !Visible || !Link.GetAssigned() || Width() <= 0 || Height() <= 0) return;
    const TRect b = GetBoundsRect();
    // Only tsTile, tsStretch and tsCenter draw the bitmap here. The centred tile and stretch
    // styles reach the default case and draw only the text.
    switch (TileStyle) {
    case tsTile: DrawPiece(*dc, Link, Link.Rect(), b, TPieceMode::pmTile, Link.Masked); break;
    case tsStretch: DrawPiece(*dc, Link, Link.Rect(), b, TPieceMode::pmStretch, Link.Masked); break;
    case tsCenter:
        DrawPiece(*dc, Link, Link.Rect(), Centred(b, Link.Rect()), TPieceMode::pmUnscaled, Link.Masked);
        break;
    default: break;
    }
    // The text is drawn after the bitmap, so it lies on top of it.
    DrawObjectText(Canvas);
}

std::unique_ptr<TRegion> TFcBitmapSkinObject::CreateRegion()
{
    // Without a bitmap or without a size there is no region, and nullptr is returned.
    if (!Bitmap.GetAssigned() || Width() <= 0 || Height() <= 0) return nullptr;
    // A client-kind object is given its full bounds rectangle instead of a region traced from the
    // bitmap's pixels.
    if (Kind() == skClient) return std::make_unique<TRegion>(GetBoundsRect());
    return RegionFromPixels();
}

void TFcFormBitmapSkinObject::Draw(TCanvas& Canvas, const TRect&)
{
    // The inactive bitmap is used only when the object is inactive and that link is assigned; in
    // all other cases Bitmap is drawn.
    DrawWithLink(Canvas, !Active() && InactiveBitmap.GetAssigned() ? InactiveBitmap : Bitmap);
}

void TFcSysButtonSkinObject::Draw(TCanvas& Canvas, const TRect&)
{
    // A form's sysmenu button returns here, before any bitmap is chosen.
    if (DrawFormSysMenu(Canvas, *this, Action)) return;
    const TgzBitmapLink* link = &Bitmap;
    // Hover and down each fall back to Bitmap when their own link is unassigned. All other button
    // states use Bitmap.
    if (ButtonState == sbsHover && BitmapHover.GetAssigned()) link = &BitmapHover;
    else if (ButtonState == sbsDown && BitmapDown.GetAssigned()) link = &BitmapDown;
    DrawWithLink(Canvas, *link);
}

void TFcBitmapBoxObject::Draw(TCanvas& Canvas, const TRect&) { DrawBoxWithLink(Canvas, Bitmap); }

void TFcBitmapBoxObject::DrawBoxWithLink(TCanvas& Canvas, const TgzBitmapLink& Link)
{
    // Without margins a box draws exactly like a plain bitmap skin object, with the same
    // tile-style limits.
    if (!HasMargins(MarginsRect())) {
        DrawWithLink(Canvas, Link);
        return;
    }
    TDeviceContext* dc = Canvas.Handle();
    if (!dc || !Visible || !Link.GetAssigned() || Width() <= 0 || Height() <= 0) return;
    // The frame is the object's whole bounds, so the border pieces stretch or tile over its full
    // width and height.
    const TNinePart p = CutNine(Link.Rect(), GetBoundsRect(), MarginsRect());
    DrawPiece(*dc, Link, p.Src[0], p.Dst[0], BoxModeOf(TileStyle), Link.Masked);
    // The four border pieces follow BorderTileStyle, while the middle piece follows TileStyle.
    for (int i = 1; i <= 4; ++i) DrawPiece(*dc, Link, p.Src[i], p.Dst[i], BoxModeOf(BorderTileStyle), Link.Masked);
    DrawPiece(*dc, Link, p.Src[5], p.Dst[5], TPieceMode::pmUnscaled, Masked());
    // The corners are drawn unscaled at their own size, so they look the same at any size of the
    // face.
    for (int i = 6; i <= 8; ++i) DrawPiece(*dc, Link, p.Src[i], p.Dst[i], TPieceMode::pmUnscaled, Link.Masked);
    DrawObjectText(Canvas);
}

void TFcActiveBitmapBoxObject::Draw(TCanvas& Canvas, const TRect&)
{
    // A hot box counts as focused as well, so hovering also shows FocusedBitmap when that link is
    // assigned.
    const bool focused = State() == ssFocused || State() == ssHot;
    DrawBoxWithLink(Canvas, focused && FocusedBitmap.GetAssigned() ? FocusedBitmap : Bitmap);
}

void TFcButtonBitmapBoxObject::Draw(TCanvas& Canvas, const TRect&)
{
    const TgzBitmapLink* link = &Bitmap;
    // State links are considered only when Bitmap itself is assigned. A state with no link of its
    // own, or a state not listed, such as normal, keeps Bitmap.
    if (Bitmap.GetAssigned()) {
        const TgzBitmapLink* state = nullptr;
        switch (State()) {
        case ssFocused: state = &FocusedBitmap; break;
        case ssHot: state = &HotBitmap; break;
        case ssDisabled: state = &DisabledBitmap; break;
        case ssPressed: state = &PressedBitmap; break;
        default: break;
        }
        if (state && state->GetAssigned()) link = state;
    }
    DrawBoxWithLink(Canvas, *link);
}

// ---- TFcBitmapObject and its heirs

void TFcBitmapObject::Draw(TCanvas& Canvas, const TRect& Clip) { DrawWithLink(Canvas, Clip, Bitmap); }

void TFcBitmapObject::DrawWithLink(TCanvas& Canvas, const TRect& Clip, const TgzBitmapLink& Link)
{
    TDeviceContext* dc = Canvas.Handle();
    if (!dc || !Visible || !Link.GetAssigned() || Width() <= 0 || Height() <= 0) return;
    const TRect b = GetBoundsRect();
    const TRect L = Link.Rect();
    const int w = Width(), h = Height();
    if (!HasMargins(MarginsRect())) {
        // With no colour the whole drawing goes to DrawBase, and the method returns before the
        // text, Aligning and child steps at its end.
        if (Color() == clNone) {
            DrawBase(Canvas, Clip);
            return;
        }
        switch (TileStyle) {
        // Only tiling receives Clip; the other styles draw their full destination.
        case tsTile: DrawPiece(*dc, Link, L, b, TPieceMode::pmTile, Link.Masked, Clip); break;
        case tsStretch: DrawPiece(*dc, Link, L, b, TPieceMode::pmStretch, Link.Masked); break;
        case tsCenter: DrawPiece(*dc, Link, L, Centred(b, L), TPieceMode::pmUnscaled, Link.Masked); break;
        case tsVertCenterStretch:
        case tsVertCenterTile: {
            // A column as wide as the link is centred across the object and runs its full height;
            // ModeOf then tiles or stretches the link along it. Example: b.Left = 10, w = 100 and
            // a link 20 wide give x = 10 + 40 = 50, so the column spans 50 to 70.
            const int32_t x = b.Left + (w - L.Width()) / 2;
            DrawPiece(*dc, Link, L, TRect{x, b.Top, x + L.Width(), b.Bottom}, ModeOf(TileStyle), Link.Masked);
            break;
        }
        case tsHorzCenterStretch:
        case tsHorzCenterTile: {
            // This is the same centring turned sideways: a band as tall as the link, centred
            // vertically and spanning the full width.
            const int32_t y = b.Top + (h - L.Height()) / 2;
            DrawPiece(*dc, Link, L, TRect{b.Left, y, b.Right, y + L.Height()}, ModeOf(TileStyle), Link.Masked);
            break;
        }
        }
    } else {
        // The frame starts in object-local coordinates and is narrowed by the tile style. The
        // offset by b later moves it into canvas coordinates.
        TRect f{0, 0, w, h};
        switch (TileStyle) {
        // For tsCenter the frame shrinks to the link's own size. Together with pmUnscaled for the
        // middle piece, the nine pieces then rebuild the link unscaled and centred.
        case tsCenter: f = Centred(f, L); break;
        case tsVertCenterStretch:
        case tsVertCenterTile:
            // The vertical variants keep the full height and narrow the frame to the link's width,
            // centred. The horizontal variants below do the same with height.
            f.Left = (w - L.Width()) / 2;
            f.Right = f.Left + L.Width();
            break;
        case tsHorzCenterStretch:
        case tsHorzCenterTile:
            f.Top = (h - L.Height()) / 2;
            f.Bottom = f.Top + L.Height();
            break;
        default: break;
        }
        const TNinePart p = CutNine(L, OffsetRect(f, b.Left, b.Top), MarginsRect());
        // Unlike the box faces, each group here takes its own mask flag from the link: the middle
        // uses Masked, the borders MaskedBorder and the corners MaskedAngles.
        DrawPiece(*dc, Link, p.Src[0], p.Dst[0], ModeOf(TileStyle), Link.Masked);
        for (int i = 1; i <= 4; ++i)
            DrawPiece(*dc, Link, p.Src[i], p.Dst[i], ModeOf(BorderTileStyle), Link.MaskedBorder);
        for (int i = 5; i <= 8; ++i)
            DrawPiece(*dc, Link, p.Src[i], p.Dst[i], TPieceMode::pmUnscaled, Link.MaskedAngles);
    }
    // The order matters: text goes over the bitmap, Aligning places the children, and DrawChild
    // then paints them last with the same clip.
    DrawObjectText(Canvas);
    Aligning();
    DrawChild(Canvas, Clip);
}

std::unique_ptr<TRegion> TFcBitmapObject::CreateRegion()
{
    if (!Bitmap.GetAssigned() || Width() <= 0 || Height() <= 0) return nullptr;
    // Unlike TFcBitmapSkinObject, an object that is not Masked also gets its plain bounds
    // rectangle instead of a pixel-traced region.
    if (Kind() == skClient || !Masked()) return std::make_unique<TRegion>(GetBoundsRect());
    return RegionFromPixels();
}

void TFcActiveBitmap::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // The object counts as active when it is Active or when its state passes IsActiveState.
    // ActiveBitmap is drawn only when it is also assigned.
    const bool active = Active() || IsActiveState(State());
    DrawWithLink(Canvas, Clip, active && ActiveBitmap.GetAssigned() ? ActiveBitmap : Bitmap);
}

void TFcButtonObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    const TgzBitmapLink* link = &Bitmap;
    // The same rule as the box buttons applies: state links count only when Bitmap is assigned,
    // and a missing state link falls back to Bitmap.
    if (Bitmap.GetAssigned()) {
        const TgzBitmapLink* state = nullptr;
        switch (State()) {
        case ssFocused: state = &BitmapFocused; break;
        case ssHot: state = &BitmapHot; break;
        case ssDisabled: state = &BitmapDisabled; break;
        case ssPressed: state = &BitmapPressed; break;
        default: break;
        }
        if (state && state->GetAssigned()) link = state;
    }
    DrawWithLink(Canvas, Clip, *link);
}

void TFcSystemButton::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // A form's sysmenu button shows the form's icon instead, and the active state is not touched.
    if (DrawFormSysMenu(Canvas, *this, Action)) return;
    const bool wasActive = Active();
    TSwapScope<bool> active(FActive, wasActive);  // put back whatever the drawing does
    // While inactive, the children are drawn as disabled for the length of this call.
    // TFcActiveBitmap::Draw then picks ActiveBitmap only if the current state passes
    // IsActiveState.
    if (!wasActive) {
        TChildStateScope children(*this, ssDisabled);
        TFcActiveBitmap::Draw(Canvas, Clip);
        return;
    }
    // Hover and down choose their own link, falling back to Bitmap, and put the children into
    // ssHot or ssPressed. The plain active case goes through TFcActiveBitmap::Draw and its
    // ActiveBitmap choice.
    if (ButtonState == sbsHover) {
        TChildStateScope children(*this, ssHot);
        // FActive is cleared only for the hover drawing; the scope above puts the saved value back
        // when the method returns.
        FActive = false;
        DrawWithLink(Canvas, Clip, BitmapHot.GetAssigned() ? BitmapHot : Bitmap);
    } else if (ButtonState == sbsDown) {
        TChildStateScope children(*this, ssPressed);
        DrawWithLink(Canvas, Clip, BitmapPressed.GetAssigned() ? BitmapPressed : Bitmap);
    } else {
        TFcActiveBitmap::Draw(Canvas, Clip);
    }
}

// ---- system-button visibility

namespace {
void VisibilityBySysButtons(TFcSkinObject& Object, TFcAction Action, TFcSysButtons Set)
{
    // Maps the button's action to the window-button class that the set is checked against. An
    // action not listed returns without changing Visible.
    TgzWindowButtonClass button;
    switch (Action) {
    case sbaSysMenu: button = kwbSysMenu; break;
    case sbaClose: button = kwbClose; break;
    case sbaHelp: button = kwbHelp; break;
    case sbaMinimize: button = kwbMin; break;
    case sbaMaximize: button = kwbMax; break;
    // Restore checks a different class depending on state: kwbMaxRestore when the object is
    // maximized, kwbMinRestore otherwise.
    case sbaRestore: button = Object.State() == ssMaximized ? kwbMaxRestore : kwbMinRestore; break;
    case sbaRollUp: button = kwbRoll; break;
    case sbaRollDown: button = kwbRollRestore; break;
    case sbaTray: button = kwbTray; break;
    default: return;
    }
    Object.Visible = Set.Contains(button);
}

// Each listed state overwrites Visible. Example: ssMaximized hides the maximize and roll-down
// buttons and shows all others. States not listed leave Visible as it was.
void VisibilityByState(TFcSkinObject& Object, TFcAction Action, TFcState State)
{
    switch (State) {
    case ssNormal: Object.Visible = Action != sbaRestore && Action != sbaRollDown; break;
    case ssMaximized: Object.Visible = Action != sbaMaximize && Action != sbaRollDown; break;
    case ssMinimized:
        Object.Visible = Action != sbaMinimize && Action != sbaMaximize && Action != sbaRollUp && Action != sbaRollDown;
        break;
    case ssRollup: Object.Visible = Action != sbaRestore && Action != sbaRollUp; break;
    default: break;
    }
}
}  // namespace

void TFcSystemButton::SetSysButtons(TFcSysButtons Value)
{
    // The base setter runs first and visibility is adjusted after it. Whichever of SetSysButtons
    // and SetState runs last decides Visible.
    TFcActiveBitmap::SetSysButtons(Value);
    VisibilityBySysButtons(*this, Action, Value);
}

void TFcSystemButton::SetState(TFcState Value)
{
    // The state is stored first, then visibility follows it.
    TFcActiveBitmap::SetState(Value);
    VisibilityByState(*this, Action, Value);
}

void TFcSysButtonSkinObject::SetSysButtons(TFcSysButtons Value)
{
    // Follows the same order as TFcSystemButton: base setter first, then visibility from the
    // button set.
    TFcBitmapSkinObject::SetSysButtons(Value);
    VisibilityBySysButtons(*this, Action, Value);
}

void TFcSysButtonSkinObject::SetState(TFcState Value)
{
    // Stores the state through the base setter, then sets visibility from it.
    TFcBitmapSkinObject::SetState(Value);
    VisibilityByState(*this, Action, Value);
}
