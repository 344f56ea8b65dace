// SPDX-License-Identifier: MIT
// Base drawing of skin objects (fill, text, children), the regions they make, and the state
// looks of the classes without bitmaps.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/prepared_text.h"
#include "platform/region.h"
#include "platform/text_flags.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_paint.h"

namespace {

// Colour of disabled text and of the one-pixel text shadow.
constexpr TColor GrayText = 0x808080;

// Turns the nine text alignments into DrawText flags; a value outside them gets the same flags as
// taLeft.
UINT AlignFlags(TFcTextAlign A)
{
    switch (A) {
    case TFcTextAlign::taTopLeft: return DT_TOP | DT_LEFT;
    case TFcTextAlign::taTopCenter: return DT_TOP | DT_CENTER;
    case TFcTextAlign::taTopRight: return DT_TOP | DT_RIGHT;
    case TFcTextAlign::taLeft: return DT_VCENTER | DT_LEFT;
    case TFcTextAlign::taCenter: return DT_VCENTER | DT_CENTER;
    case TFcTextAlign::taRight: return DT_VCENTER | DT_RIGHT;
    case TFcTextAlign::taBottomLeft: return DT_BOTTOM | DT_LEFT;
    case TFcTextAlign::taBottomCenter: return DT_BOTTOM | DT_CENTER;
    case TFcTextAlign::taBottomRight: return DT_BOTTOM | DT_RIGHT;
    }
    return DT_VCENTER | DT_LEFT;
}

}  // namespace

// True when the object is hidden or has no area, or when a non-empty clip misses its bounds; an
// empty clip never causes a skip, which is how RegionFromPixels draws everything. Example: clip
// {0,0,10,10} and bounds {20,20,30,30} give an empty intersection, so the object is skipped.
bool TFcSkinObject::SkipDraw(const TRect& Clip) const
{
    if (!Visible || FWidth <= 0 || FHeight <= 0) return true;
    return !Clip.IsEmpty() && IntersectRect(Clip, GetBoundsRect()).IsEmpty();
}

// With FColor at clNone nothing is filled at run time; at design time the colour bits of
// gzTransparentVar are used, the value RegionFromPixels clears its bitmap to.
void TFcSkinObject::FillBackground(TCanvas& Canvas)
{
    TDeviceContext* dc = Canvas.Handle();
    if (!dc) return;
    if (FColor != clNone) ::FillRect(*dc, GetBoundsRect(), FColor);
    else if (DesignMode) ::FillRect(*dc, GetBoundsRect(), static_cast<TColor>(gzTransparentVar & 0xFFFFFF));
}

void TFcSkinObject::Draw(TCanvas& Canvas, const TRect& Clip) { DrawBase(Canvas, Clip); }

// skRoundMask objects paint nothing and only give a shape through CreateRegion; fill and text are
// drawn only by leaves or by owners with FDrawIfOwner, and children always come after, on top.
void TFcSkinObject::DrawBase(TCanvas& Canvas, const TRect& Clip)
{
    if (SkipDraw(Clip) || FKind == skRoundMask) return;
    if (GetCount() == 0 || FDrawIfOwner) {
        FillBackground(Canvas);
        DrawObjectText(Canvas);
    }
    DrawChild(Canvas, Clip);
}

// Children paint in index order, so a later child covers an earlier one where they overlap.
void TFcSkinObject::DrawChild(TCanvas& Canvas, const TRect& Clip)
{
    for (int i = 0; i < GetCount(); ++i) {
        TFcSkinObject* c = GetObject(i);
        if (c && !c->SkipDraw(Clip)) c->Draw(Canvas, Clip);
    }
}

void TFcSkinObject::DrawObjectText(TCanvas& Canvas)
{
    TDeviceContext* dc = Canvas.Handle();
    if (!dc || Text.empty()) return;
    const TRect b = GetBoundsRect();
    const TColor colour = Enabled ? GetFont()->Color() : GrayText;
    // A text of "-" is a separator: a one-pixel line inset 3 pixels on each side. Example: top 0
    // and height 20 give y = 9.
    if (Text == u"-") {
        const int32_t y = b.Top + (FHeight / 2 - 1);
        ::FillRect(*dc, TRect{b.Left + 3, y, b.Right - 3, y + 1}, colour);
        return;
    }
    // A control that reads right to left sees the object mirrored sideways: the alignment and
    // the margins change sides (centred stays centred), and right-to-left proper reads so too.
    const TFcBiDiMode reading = BiDiMode();
    const bool mirrored = reading != bdLeftToRight;
    const int32_t marginLeft = mirrored ? TextMarginRight : TextMarginLeft;
    const int32_t marginRight = mirrored ? TextMarginLeft : TextMarginRight;
    TRect r{b.Left + marginLeft, b.Top + TextMarginTop, b.Right - marginRight, b.Bottom};
    // The canvas font is overwritten with the object's font, and the brush is cleared so the text
    // leaves the fill behind it untouched.
    Canvas.Font()->Assign(GetFont());
    Canvas.Brush()->SetStyle(bsClear);
    std::u16string text = Text;
    // Titles are shortened to the width between the text margins; the TextExtent call comes first
    // so FormatStr measures with this font.
    if (FKind == skTitle) {
        Canvas.TextExtent(u"");  // selects the font into the context
        text = FormatStr(*dc, Text, FWidth - TextMarginLeft - TextMarginRight);
    }
    UINT align = AlignFlags(TextAlign);
    // Centred text keeps its flags; only left and right swap.
    if (mirrored && !(align & DT_CENTER)) align ^= DT_RIGHT;  // left and right change places
    // Every mode other than left-to-right swaps sides, but only bdRightToLeft also sets
    // right-to-left reading.
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | align | (reading == bdRightToLeft ? DT_RTLREADING : 0);
    // A caption is drawn alike on every paint: its glyphs are gathered once, shadow and face.
    if (!FTextRuns) FTextRuns = std::make_unique<TRecentPreparedTexts>();
    // The shadow is drawn first, one pixel right and down, so the face drawn next covers it.
    if (TextEffect == teShadow) {
        TRect shadow = OffsetRect(r, 1, 1);
        Canvas.Font()->SetColor(GrayText);
        ::DrawText(Canvas, *FTextRuns, text, shadow, flags);
    }
    Canvas.Font()->SetColor(colour);
    ::DrawText(Canvas, *FTextRuns, text, r, flags);
}

// ---- regions

std::unique_ptr<TRegion> TFcSkinObject::GetRegion()
{
    // These kinds and empty objects give null, which the parent's union below skips.
    if (FKind == skTranparent || FKind == skTranparentOnly || FKind == skNoMask) return nullptr;
    if (FWidth <= 0 || FHeight <= 0) return nullptr;
    // Leaves, self-drawing owners and unmasked objects use their own shape; otherwise the result
    // is the union of the visible children's regions, or null if none gives one.
    if (GetCount() == 0 || FDrawIfOwner || !FMasked) return CreateRegion();
    std::unique_ptr<TRegion> result;
    for (int i = 0; i < GetCount(); ++i) {
        TFcSkinObject* c = GetObject(i);
        if (!c || !c->Visible) continue;
        std::unique_ptr<TRegion> r = c->GetRegion();
        if (!r) continue;
        if (!result) result = std::move(r);
        else result->Combine(*result, *r, RGN_OR);
    }
    return result;
}

std::unique_ptr<TRegion> TFcSkinObject::CreateRegion()
{
    const TRect b = GetBoundsRect();
    // Corner sizes come from MarginLeft and MarginTop, and the rectangle is widened by one pixel
    // right and down.
    if (FKind == skRoundMask)
        return std::make_unique<TRegion>(
            TRegion::FromRoundRect(TRect{b.Left, b.Top, b.Right + 1, b.Bottom + 1}, MarginLeft, MarginTop));
    return std::make_unique<TRegion>(b);
}

namespace {
// Puts an object back at its bounds when the scope ends, laid out again.
class TBoundsScope {
public:
    // Saves the bounds on construction and puts them back on destruction.
    explicit TBoundsScope(TFcSkinObject& Object) : FObject(Object), FBounds(Object.GetBoundsRect()) {}
    ~TBoundsScope() { Place(FObject, FBounds); }
    static void Place(TFcSkinObject& Object, const TRect& R)
    {
        // ChangeBounds returns early on equal bounds, so Aligning is called directly to get the
        // children laid out again.
        if (Object.GetBoundsRect() == R) Object.Aligning();
        else Object.SetBoundsRect(R);
    }

private:
    TFcSkinObject& FObject;
    TRect FBounds;
};
}  // namespace

// Draws the object into a bitmap of its own size at the origin, then builds the region from those
// pixels placed back at the object's left and top.
std::unique_ptr<TRegion> TFcSkinObject::RegionFromPixels()
{
    const TRect b = GetBoundsRect();
    TgzBitmap pixels;
    try {
        pixels.SetSize(FWidth, FHeight);
    } catch (const EgzBitmapError&) {
        // A bitmap of this size that cannot be made yields the plain bounds instead.
        return std::make_unique<TRegion>(b);  // too large to look at: its bounds
    }
    pixels.Clear(gzTransparentVar);
    {
        // The scope is made before the move to the origin, and it ends after the canvas, so the
        // original bounds return once drawing is done.
        TBoundsScope back(*this);
        TBoundsScope::Place(*this, TRect{0, 0, FWidth, FHeight});
        TCanvas canvas;
        canvas.SetHandle(pixels.DC());
        // The empty clip lets SkipDraw pass every visible object.
        Draw(canvas, TRect{});
        canvas.SetHandle(nullptr);
    }
    return CreateRegionFromBitmap(pixels, b.Left, b.Top);
}

// ---- state looks of the classes without bitmaps

void TFcActiveObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // Active either by flag or by state; otherwise the disabled state picks DisabledFont and every
    // other state gets a null font.
    const bool active = Active() || IsActiveState(State());
    const TFont* font = active ? ActiveFont.get() : State() == ssDisabled ? DisabledFont.get() : nullptr;
    TColorScope c(*this, active ? ActiveColor : Color());
    TFontScope f(*Font(), font);
    DrawBase(Canvas, Clip);
}

void TFcActiveSkinObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // Only the focused and hot states count as active here, and the flag from Active() is not
    // consulted.
    const bool active = State() == ssFocused || State() == ssHot;
    TColorScope c(*this, active ? ActiveColor : Color());
    TFontScope f(*Font(), active ? ActiveFont.get() : nullptr);
    DrawBase(Canvas, Clip);
}

void TFcTextObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    const TFont* font = nullptr;
    // States not listed get a null font.
    switch (State()) {
    case ssHot: font = FontHot.get(); break;
    case ssPressed: font = FontPressed.get(); break;
    case ssFocused: font = FontFocused.get(); break;
    case ssDisabled: font = FontDisabled.get(); break;
    default: break;
    }
    TFontScope f(*Font(), font);
    DrawBase(Canvas, Clip);
}

void TFcColorButtonObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    if (Width() < 1 || Height() < 1) return;
    const TFont* font = nullptr;
    TColor colour = Color();
    // States not listed keep Color() and a null font.
    switch (State()) {
    case ssHot:
        font = HotFont.get();
        colour = HotColor;
        break;
    case ssPressed:
        font = PressedFont.get();
        colour = PressedColor;
        break;
    case ssFocused:
        font = FocusedFont.get();
        colour = FocusedColor;
        break;
    case ssDisabled:
        font = DisabledFont.get();
        colour = DisabledColor;
        break;
    default: break;
    }
    TColorScope c(*this, colour);
    TFontScope f(*Font(), font);
    DrawBase(Canvas, Clip);
}

void TFcLinkSkinObject::Draw(TCanvas& Canvas, const TRect& Clip)
{
    // Drawn only in the design state, as a white framed box with the LinkControl name; in other
    // states nothing is drawn, children included.
    if (State() != ssDesign || SkipDraw(Clip)) return;
    TDeviceContext* dc = Canvas.Handle();
    if (!dc) return;
    TRect r = GetBoundsRect();
    ::FillRect(*dc, r, clWhite);
    ::DrawRect(*dc, r, clBlack);
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetStyle({fsItalic});
    Canvas.Font()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.DrawText(Utf8ToUtf16(LinkControl), r, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
}
