// SPDX-License-Identifier: MIT
// The painting pipeline of the themed controls: buffers, border and bevels, the face, the
// windowless children, and the background a TGzControl paints under its transparent children.
#include "controls/Gz_controls.h"
#include "controls/Gz_controls_buffer.h"

#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Points a canvas at another context for a while and back, also when a painter throws.
class TCanvasRetarget {
public:
    // The canvas stays locked while retargeted. A null context keeps the canvas on its current
    // one, which matches a TGzPaintBuffer that paints on the window itself.
    TCanvasRetarget(TCanvas& Canvas, TDeviceContext* DC) : FCanvas(Canvas), FPrevious(Canvas.Handle())
    {
        FCanvas.Lock();
        if (DC) FCanvas.SetHandle(DC);
    }
    ~TCanvasRetarget()
    {
        // The handle is restored only if it was changed, so a null DC leaves the canvas untouched.
        if (FCanvas.Handle() != FPrevious) FCanvas.SetHandle(FPrevious);
        FCanvas.Unlock();
    }
    TCanvasRetarget(const TCanvasRetarget&) = delete;
    TCanvasRetarget& operator=(const TCanvasRetarget&) = delete;

private:
    TCanvas& FCanvas;
    TDeviceContext* FPrevious;
};

bool PaintGzControlBackground(TCanvas& Canvas, const TgzBackground& Background)
{
    TDeviceContext* dc = Canvas.Handle();
    // The function returns false when there is no context or no parent. Otherwise it returns true
    // once the request has been sent, whatever the parent did with it.
    if (!dc || !Background.Parent) return false;
    TGzBackgroundRequest request{dc};
    Background.Parent->Perform(CM_GZPAINTBACKGROUND, 0, reinterpret_cast<LPARAM>(&request));
    return true;
}

}  // namespace

void RegisterGzControlBackground()
{
    RegisterDrawControlBackground(TGzControl::StaticClass(), &PaintGzControlBackground);
}

// ---- TGzControl -----------------------------------------------------------------------------

void TGzControl::WMPaint(TMessage& Message)
{
    // Paint draws the windowless children itself (into its buffer), so unlike the framework's
    // own paint this one does not draw them a second time on top.
    if (Message.WParam) {
        // A context in WParam is painted directly, without beginning a paint pass.
        PaintWindow(*reinterpret_cast<TDeviceContext*>(Message.WParam));
        return;
    }
    // When the paint pass cannot begin, nothing is drawn.
    const TPaintScope paint(FHandle);
    if (!paint) return;
    PaintWindow(*paint.DC());
}

void TGzControl::WMEraseBkgnd(TMessage& Message)
{
    // Every pixel is written once, in Paint; a platform erase paints nothing.
    Message.Result = 1;
}

void TGzControl::Paint()
{
    // Both the framework size and the cached size must be positive, because the buffer and the
    // border rectangle use the cached one.
    if (Width() <= 0 || Height() <= 0 || FCachedWidth <= 0 || FCachedHeight <= 0) return;
    TCanvas& canvas = *Canvas();
    TDeviceContext* window = canvas.Handle();
    if (!window) return;
    // PreFill clears only the shared buffer's area. The other modes draw straight on the window.
    const TGzPaintBuffer buffer(FPerformance, FCachedWidth, FCachedHeight, true);
    {
        // The canvas is pointed back at the window when this scope closes, before CopyTo. The
        // buffer itself, with any hold on the shared bitmap, is released after the copy.
        const TCanvasRetarget target(canvas, buffer.DC());
        // The copy is refreshed from Font on every paint, so changes a face makes to PaintFont
        // never build up across paints.
        FPaintFont->Assign(Font());
        canvas.SetFont(FPaintFont.get());
        PaintLayers(true);
    }
    buffer.CopyTo(*window);
}

void TGzControl::PaintLayers(bool WithChildren)
{
    TDeviceContext& dc = *Canvas()->Handle();
    TRect inner = GetBorderRect();
    // With both bars, the excluded area stops at the client rectangle. The bar strips and the
    // corner then stay open to PaintBorder, which fills the size grip there.
    if (FScrollBars == ssBoth) {
        // The bars' strip and the corner between them belong to the border.
        const TRect client = GetClientRect();
        inner.Right = client.Right;
        inner.Bottom = client.Bottom;
    }
    {
        const TSavedDCScope saved(dc);
        // The face area is clipped out while the border paints, and the saved state restores the
        // clip before the face is drawn.
        dc.ExcludeClipRect(inner);
        PaintBorder();
    }
    {
        const TSavedDCScope saved(dc);
        // With both bars, the face is kept out of the bar strips and the corner.
        if (FScrollBars == ssBoth) dc.IntersectClipRect(GetClientRect());
        PaintBuffer();
    }
    // The children are drawn on the same context, so with a buffer they go into it before the
    // copy.
    if (WithChildren) PaintControls(dc, nullptr);
}

void TGzControl::PaintBorder()
{
    TDeviceContext& dc = *Canvas()->Handle();
    const int32_t w = FCachedWidth;
    const int32_t h = FCachedHeight;
    // The size grip (this platform has no visual style to draw it with).
    if (FScrollBars == ssBoth) FillRect(dc, TRect{w - 20, h - 20, w, h}, FColor);
    if (GetBorderRect() == TRect{0, 0, w, h}) return;

    TRect r{0, 0, w, h};
    // The outer cut is drawn first, then the inner. Each is FBevelWidth rings, and r moves in by
    // one pixel per ring on each included side. Example: BevelWidth 2 with both cuts gives 4
    // rings. The sunken lines are drawn last and take the bottom and right corners.
    if (FBevelWidth > 0) {
        const struct {
            TGzBevelCut Cut;
            const std::array<TColor, 6>& Raised;
            const std::array<TColor, 6>& Sunken;
        } bevels[] = {{FBevelOuter, OuterBevelRaisedColor, OuterBevelSunkenColor},
                      {FBevelInner, InnerBevelRaisedColor, InnerBevelSunkenColor}};
        for (const auto& bevel : bevels) {
            if (bevel.Cut == kbvNone) continue;
            const TColor raised = bevel.Raised[bevel.Cut];
            const TColor sunken = bevel.Sunken[bevel.Cut];
            for (int32_t i = 0; i < FBevelWidth; ++i) {
                if (FBevelSides.Contains(kbsLeft)) {
                    MoveTo(dc, r.Left, r.Top);
                    LineTo(dc, r.Left, r.Bottom, raised);
                }
                if (FBevelSides.Contains(kbsTop)) {
                    MoveTo(dc, r.Left, r.Top);
                    LineTo(dc, r.Right, r.Top, raised);
                }
                if (FBevelSides.Contains(kbsBottom)) {
                    MoveTo(dc, r.Left, r.Bottom - 1);
                    LineTo(dc, r.Right, r.Bottom - 1, sunken);
                }
                if (FBevelSides.Contains(kbsRight)) {
                    MoveTo(dc, r.Right - 1, r.Top);
                    LineTo(dc, r.Right - 1, r.Bottom, sunken);
                }
                if (FBevelSides.Contains(kbsLeft)) ++r.Left;
                if (FBevelSides.Contains(kbsTop)) ++r.Top;
                if (FBevelSides.Contains(kbsRight)) --r.Right;
                if (FBevelSides.Contains(kbsBottom)) --r.Bottom;
            }
        }
    }
    // The border rings are drawn with or without bevels: nothing else paints that strip.
    for (int32_t i = 0; i < FBorderWidth; ++i) {
        // The border rings start where the bevels stopped, so they lie inside them.
        DrawRect(dc, r, FColor);
        r = RectOffset(r, -1);
    }
}

void TGzControl::PaintBuffer() { FillRect(*Canvas()->Handle(), GetBorderRect(), FColor); }

void TGzControl::PaintBackgroundRequest(TMessage& Message)
{
    // The message is marked handled before any check, so even a request that is skipped counts as
    // answered.
    Message.Result = 1;
    const auto* request = reinterpret_cast<const TGzBackgroundRequest*>(Message.LParam);
    if (!request || !request->DC || FCachedWidth <= 0 || FCachedHeight <= 0) return;
    const TCanvasRetarget target(*Canvas(), request->DC);
    FPaintFont->Assign(Font());
    Canvas()->SetFont(FPaintFont.get());
    // Only the border and face are drawn here. The children are left out, since the requester is
    // itself one of them.
    PaintLayers(false);
}

// ---- TGzGraphicControl ----------------------------------------------------------------------

TClass TGzGraphicControl::StaticClass()
{
    // Only Performance is streamed for windowless controls.
    static const TClassInfo Info = TClassBuilder<TGzGraphicControl>()
                                       .Enum("Performance", &TGzGraphicControl::Performance,
                                             &TGzGraphicControl::SetPerformance, TGzPerformanceInfo, ovpNoBuffer)
                                       .Build();
    return &Info;
}

TGzGraphicControl::TGzGraphicControl(TComponent* AOwner)
    : TGraphicControl(AOwner), FPaintFont(std::make_unique<TFont>())
{
    ControlStyle.Include(csOpaque);
    SetColor(clBtnFace);
    // The position already set is kept, and only the default size is given.
    SetBounds(FLeft, FTop, 100, 30);
}

TGzGraphicControl::~TGzGraphicControl() = default;

void TGzGraphicControl::Paint()
{
    if (Width() <= 0 || Height() <= 0) return;
    TCanvas& canvas = *Canvas();
    TDeviceContext* target = canvas.Handle();
    if (!target) return;
    // The size comes from the control's own width and height, with no cached size. PreFill is off,
    // so the shared buffer keeps whatever lies under this area.
    const TGzPaintBuffer buffer(FPerformance, Width(), Height(), false);
    {
        const TCanvasRetarget retarget(canvas, buffer.DC());
        FPaintFont->Assign(Font());
        canvas.SetFont(FPaintFont.get());
        // Only the face is drawn. A windowless control has no border or bevel layer.
        PaintBuffer();
    }
    buffer.CopyTo(*target);
}

void TGzGraphicControl::PaintBuffer() { FillRect(*Canvas()->Handle(), GetClientRect(), FColor); }

void TGzGraphicControl::MouseEnter()
{
    // The flag is set before the handler runs, as in TGzControl::MouseEnter.
    FMouseInside = true;
    OnMouseEnter(this);
}

void TGzGraphicControl::MouseLeave()
{
    FMouseInside = false;
    OnMouseLeave(this);
}

void TGzGraphicControl::CMMouseEnter(TMessage&) { MouseEnter(); }
void TGzGraphicControl::CMMouseLeave(TMessage&) { MouseLeave(); }
