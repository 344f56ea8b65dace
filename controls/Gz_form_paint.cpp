// SPDX-License-Identifier: MIT
// Painting of the skinned form: the frame in its buffer modes (themed and classic), the client
// background, and painting into a bitmap for the show animation.
#include "controls/Gz_form.h"

#include "controls/Gz_controls.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_metrics.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc_scope.h"
#include "platform/region.h"
#include "platform/system_metrics.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Icons in the order their buttons are drawn.
constexpr std::array<TGzBorderIcon, 7> kPaintOrder{kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize,
                                                   kbiHelp,  kbiRollup,     kbiTray};

// The four frame bands around the client bounds, leaving the client alone.
std::array<TRect, 4> FrameBands(const TRect& Client, int W, int H)
{
    // The top band spans the full width, the bottom band spans only the client's width, and the
    // side bands run from the client's top to the bottom edge, so no band overlaps another. For
    // example, client {4,22,396,296} in 400x300 gives {0,0,400,22}, {4,296,396,300}, {0,22,4,300}
    // and {396,22,400,300}.
    return {TRect{0, 0, W, Client.Top}, TRect{Client.Left, Client.Bottom, Client.Right, H},
            TRect{0, Client.Top, Client.Left, H}, TRect{Client.Right, Client.Top, W, H}};
}

void CopyBands(const TgzBitmap& Buffer, TDeviceContext& DC, const TRect& Client, int W, int H)
{
    for (const TRect& band : FrameBands(Client, W, H)) {
        // Each band is clipped to the buffer, and only the frame is copied, so the client on
        // screen stays as it is.
        const TRect r = IntersectRect(band, TRect{0, 0, Buffer.Width(), Buffer.Height()});
        if (!r.IsEmpty()) DC.BitBlt(r.Left, r.Top, r.Width(), r.Height(), *Buffer.DC(), r.Left, r.Top, SRCCOPY);
    }
}

TgzBitmap* SizedShared(int W, int H)
{
    TgzBitmap& shared = SharedBuffer();
    if (shared.Empty()) InitSharedBuffer();
    // This returns null when the shared buffer is smaller than the window; the caller then uses a
    // temporary bitmap or no buffer at all.
    if (shared.Width() < W || shared.Height() < H) return nullptr;
    return &shared;
}

}  // namespace

TgzWindowButtonDrawState TGzDefaultForm::ButtonDrawState(TgzWindowHitTest Part) const
{
    // An inactive frame draws every button as inactive, whatever the pointer does.
    if (!FActive) return kwbdsInactive;
    // The pressed look needs the pointer still on the pressed button; once it drags off, that
    // button draws normal.
    if (FLeftButtonDown && FPressedPart == Part && FHotPart == Part) return kwbdsPressed;
    // The hot look is suppressed while the window is being moved or sized.
    if (FHotPart == Part && !MovingSizing()) return kwbdsHot;
    return kwbdsNormal;
}

std::u16string TGzDefaultForm::FittedCaption(TCanvas& Canvas, int Width)
{
    const std::u16string caption = Caption();
    // A zero or negative width gives an empty caption instead of formatting.
    if (Width <= 0) return {};
    return FormatStr(Canvas, caption, Width);
}

void TGzDefaultForm::UpdateNonClientArea()
{
    SyncWindowSize();
    const HWND h = GetHandle();
    // Nothing is painted without a handle, while drawing is disabled, or at a zero size.
    if (!h || !FDrawingEnabled || FWindowWidth <= 0 || FWindowHeight <= 0) return;
    const TRect client = GetClientBounds();
    const bool shadow = FShadow->Enabled() && FWindowState != kwsMaximized;
    // A frame with no left or top margin and no shadow has nothing to paint; for example, a
    // borderless window has its client at 0,0.
    if (client.Left <= 0 && client.Top <= 0 && !shadow) return;

    TWindowDCScope windowDC(h,
                            FDisabledNCArea ? TWindowDCScope::TArea::daClient : TWindowDCScope::TArea::daWholeWindow);
    if (!windowDC) return;
    const int w = FWindowWidth, hgt = FWindowHeight;

    // A paint target set on the form wins over the form's own buffers, and it is never copied to
    // the window.
    TgzBitmap* buffer = FPaintTarget;
    std::unique_ptr<TgzBitmap> temporary;
    if (!buffer) {
        switch (FPerformance) {
        case ovfpSharedBuffer: buffer = SizedShared(w, hgt); break;
        case ovfpPersistentBuffer:
            if (!FPersistentBuffer) FPersistentBuffer = std::make_unique<TgzBitmap>();
            // The persistent buffer is resized only when the window size changes, so repeated
            // paints reuse it.
            if (FPersistentBuffer->Width() != w || FPersistentBuffer->Height() != hgt)
                FPersistentBuffer->SetSize(w, hgt);
            buffer = FPersistentBuffer.get();
            break;
        default: break;
        }
        // For example, with ovfpSharedBuffer, a shared buffer of 300x200 and a window of 400x300,
        // SizedShared gives null, so a temporary 400x300 bitmap is made.
        const bool needsBitmap = FPerformance == ovfpDoubleBuffer || shadow || FBlending->Enabled() ||
                                 (FPerformance == ovfpSharedBuffer && !buffer);
        if (!buffer && needsBitmap) {
            temporary = std::make_unique<TgzBitmap>();
            temporary->SetSize(w, hgt);
            buffer = temporary.get();
        }
    }

    TCanvas* canvas = nullptr;
    if (buffer) {
        canvas = buffer->Canvas();
    } else {
        // With no buffer, the frame is drawn straight onto the window through FCanvas. Its handle
        // is cleared at the end so FCanvas does not keep the window context after the scope
        // releases it.
        FCanvas->SetHandle(windowDC.DC());
        canvas = FCanvas.get();
    }
    TDeviceContext* dc = canvas->Handle();
    if (!dc) return;
    // The shadow goes in first, so the frame is painted over it.
    if (buffer && shadow) ComposeShadowInto(*buffer);
    {
        TSavedDCScope saved(*dc);
        // The client is excluded from clipping, so frame painting cannot touch the client pixels.
        dc->ExcludeClipRect(client);
        PaintNonClientArea(*canvas);
    }
    // Blending works on the finished frame, so it comes after the frame is painted and before the
    // copy.
    if (buffer && BlendsOverScreenCopy()) BlendFrameInto(*buffer);
    if (buffer && !FPaintTarget) CopyBands(*buffer, *windowDC.DC(), client, w, hgt);
    if (!buffer) FCanvas->SetHandle(nullptr);
}

void TGzDefaultForm::PaintNonClientArea(TCanvas& Canvas) { PaintClassicFrame(Canvas); }

void TGzDefaultForm::ClearToTransparent(TCanvas& Canvas, const std::vector<TRect>& Rects)
{
    TDeviceContext* dc = Canvas.Handle();
    // Nothing is cleared without a pixel target to write into.
    if (Rects.empty() || !dc || dc->Target().IsEmpty()) return;
    const TPixelView& view = dc->Target();
    // The rectangles are in logical coordinates; they are offset by the view position of the
    // logical origin and cut to each clip rectangle before their pixels are zeroed.
    const TPoint o = dc->LogicalToView({0, 0});
    const std::vector<TRect>& clips = dc->ViewClipRects();
    for (const TRect& rect : Rects) {
        const TRect v = OffsetRect(rect, o.X, o.Y);
        for (const TRect& clip : clips) {
            const TRect r = IntersectRect(v, clip);
            // The context is told about the area before its pixels are written directly with
            // memset.
            dc->PrepareOverwrite(r);
            for (int y = r.Top; y < r.Bottom; ++y) std::memset(view.Row(y) + r.Left, 0, sizeof(uint32_t) * r.Width());
        }
    }
}

void TGzDefaultForm::PaintClassicFrame(TCanvas& Canvas)
{
    // A borderless form still paints when the shadow is on.
    if (FBorderStyle == kbsNone && !FShadow->Enabled()) return;
    const int fw = FrameWidth(), fh = FrameHeight();
    const TRect client = GetClientBounds();
    const int captionH = ClassicCaptionHeight(FBorderStyle);

    // Every piece is opaque and laid over the face fill: straight onto the window needs no
    // clearing.
    TRect r{0, 0, fw, fh};
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.FillRect(TRect{0, 0, fw, client.Top});
    Canvas.FillRect(TRect{0, client.Top, client.Left, fh});
    Canvas.FillRect(TRect{client.Right, client.Top, fw, fh});
    Canvas.FillRect(TRect{client.Left, client.Bottom, client.Right, fh});
    // A raised edge is drawn around the whole window rectangle, over the face fill.
    if (TDeviceContext* dc = Canvas.Handle()) dc->DrawEdge(r, EDGE_RAISED, BF_RECT);
    if (captionH > 0) {
        // The caption is inset by the border width on three sides and ends one pixel short. For
        // example, border 4 and caption height 18 give {4,4,fw-4,21}.
        const TRect caption{DefaultBorderWidth, DefaultBorderWidth, fw - DefaultBorderWidth,
                            DefaultBorderWidth + captionH - 1};
        FillGradientRect(Canvas, caption, FActive ? clActiveCaption : clInactiveCaption,
                         FActive ? clGradientActiveCaption : clGradientInactiveCaption, false);
        // Text starts 4 pixels into the caption, or 2 pixels past the system icon when that button
        // has a rectangle.
        int textLeft = caption.Left + 4;
        const TRect sys = GetCaptionButtonRect(kbiSystemMenu);
        if (!sys.IsEmpty()) {
            if (FSmallIcon) DrawIcon(Canvas, sys, FSmallIcon.get());
            textLeft = sys.Right + 2;
        }
        int textRight = caption.Right - 2;
        for (TGzBorderIcon icon : kPaintOrder) {
            if (icon == kbiSystemMenu) continue;
            const TRect b = GetCaptionButtonRect(icon);
            if (b.IsEmpty()) continue;
            // The right edge of the text shrinks to 2 pixels left of the leftmost visible button.
            textRight = std::min(textRight, b.Left - 2);
            Canvas.Brush()->SetColor(clBtnFace);
            Canvas.FillRect(b);
            const TgzWindowButtonDrawState state = ButtonDrawState(BorderIconHitPart(icon));
            TRect edge = b;
            if (TDeviceContext* dc = Canvas.Handle())
                dc->DrawEdge(edge, state == kwbdsPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            // Roll-up and tray borrow the arrows: up to roll the window up (down when rolled
            // up), down into the notification area.
            UINT kind = DFC_CAPTION, code = DFCS_CAPTIONCLOSE;
            switch (icon) {
            case kbiMinimize: code = FWindowState == kwsMinimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN; break;
            case kbiMaximize: code = FWindowState == kwsMaximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX; break;
            case kbiHelp: code = DFCS_CAPTIONHELP; break;
            case kbiRollup:
                kind = DFC_SCROLL;
                code = FWindowState == kwsRollup ? DFCS_SCROLLDOWN : DFCS_SCROLLUP;
                break;
            case kbiTray:
                kind = DFC_SCROLL;
                code = DFCS_SCROLLDOWN;
                break;
            default: break;
            }
            // The glyph is inset 3 pixels inside the button's raised edge.
            const TRect glyph{b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3};
            DrawFrameControlGlyph(Canvas, glyph, kind, code | (state == kwbdsPressed ? DFCS_PUSHED : 0),
                                  state == kwbdsInactive ? clGrayText : clBtnText);
        }
        // A tool window uses the small caption font; every other style uses the normal one.
        Canvas.SetFont(FBorderStyle == kbsToolWindow ? &SmCaptionFont() : &CaptionFont());
        Canvas.Font()->SetColor(FActive ? clCaptionText : clInactiveCaptionText);
        TRect text{textLeft, caption.Top, textRight, caption.Bottom};
        const std::u16string shown = FittedCaption(Canvas, text.Width());
        if (TDeviceContext* dc = Canvas.FontHandle()) {
            TSavedDCScope saved(*dc);
            dc->SetBkMode(TRANSPARENT);
            dc->DrawText(shown, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

void TGzDefaultForm::PaintClientArea(TCanvas& Canvas)
{
    TCustomForm* form = HostForm();
    // Without a host form, the button-face color is used.
    Canvas.Brush()->SetColor(form ? form->Color() : clBtnFace);
    Canvas.FillRect(GetClientRect());
}

void TGzDefaultForm::PaintClientInto(TCanvas& Canvas)
{
    // With the non-client area disabled, the whole window is client, so the frame painting fills
    // it.
    if (FDisabledNCArea) {
        PaintNonClientArea(Canvas);
        return;
    }
    if (OnPaint && !ComponentState().Contains(csLoading)) {
        TDeviceContext* previous = FCanvas->Handle();
        // FCanvas is pointed at the given context only for the handler's call and then restored,
        // so OnPaint draws into the given picture.
        FCanvas->SetHandle(Canvas.Handle());
        OnPaint(this);
        FCanvas->SetHandle(previous);
        return;
    }
    PaintClientArea(Canvas);
}

void TGzDefaultForm::WMEraseBkgnd(TMessage& Message)
{
    // Result 1 and the handled mark are set on every path, including the early returns.
    Message.Result = 1;
    SetHandled();
    // The maximised child covers the whole client: nothing of the background would show.
    if (ActiveMDIChildMaximized()) return;
    TCustomForm* form = HostForm();
    if (!FDrawingEnabled || !form) return;
    // The erase record is trusted only when LParam is the one InvalidateRect has just set in
    // FEraseInfo; any other LParam is ignored.
    const auto* info = Message.LParam && reinterpret_cast<const void*>(Message.LParam) == FEraseInfo
                           ? static_cast<const TEraseBackgroundInfo*>(FEraseInfo)
                           : nullptr;
    auto* given = reinterpret_cast<TDeviceContext*>(Message.WParam);
    std::optional<TWindowDCScope> own;
    if (!given) {
        // With no context in WParam, the window's own context is taken and held until the handler
        // returns.
        own.emplace(GetHandle());
        given = own->DC();
    }
    if (!given) return;
    const TRect client = GetClientRect();
    if (client.IsEmpty()) return;
    TgzBitmap* buffer = nullptr;
    std::unique_ptr<TgzBitmap> temporary;
    switch (FPerformance) {
    case ovfpSharedBuffer: buffer = SizedShared(client.Width(), client.Height()); break;
    case ovfpNoBuffer: break;
    default: break;
    }
    // Translucency needs the client's picture before it reaches the window.
    if (!buffer && (FPerformance != ovfpNoBuffer || BlendsOverScreenCopy())) {
        temporary = std::make_unique<TgzBitmap>();
        temporary->SetSize(client.Width(), client.Height());
        buffer = temporary.get();
    }
    if (!buffer) {
        TCanvas canvas;
        canvas.SetHandle(given);
        PaintClientInto(canvas);
        return;
    }
    PaintClientInto(*buffer->Canvas());
    if (BlendsOverScreenCopy()) BlendClientInto(*buffer);
    TRect copy = client;
    // keaInvalidateRect copies only its rectangle's part of the client. keaPaintBackground copies
    // the whole client, limited on screen by the clip rectangle that InvalidateRect set.
    if (info && info->Action == keaInvalidateRect) copy = IntersectRect(info->Rect, client);
    if (!copy.IsEmpty())
        given->BitBlt(copy.Left, copy.Top, copy.Width(), copy.Height(), *buffer->DC(), copy.Left, copy.Top, SRCCOPY);
}

void TGzDefaultForm::InvalidateRect(const TRect& R)
{
    const HWND h = GetHandle();
    if (!h) return;
    // Only the part inside the client is painted; an empty intersection does nothing.
    const TRect r = IntersectRect(R, GetClientRect());
    if (r.IsEmpty()) return;
    TWindowDCScope dc(h);
    if (!dc) return;
    TEraseBackgroundInfo info{keaPaintBackground, r};
    TSavedDCScope saved(*dc.DC());
    dc.DC()->IntersectClipRect(r);
    // FEraseInfo points at the stack record only while the synchronous SendMessage runs, so
    // WMEraseBkgnd recognizes it.
    FEraseInfo = &info;
    SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.DC()), reinterpret_cast<LPARAM>(&info));
    FEraseInfo = nullptr;
}

void TGzDefaultForm::PaintBackgroundRequest(TDeviceContext& DC, const TRect& Rect)
{
    // With the non-client area disabled, a background handler takes over completely.
    if (FDisabledNCArea && OnPaintBackground) {
        OnPaintBackground(this, &DC, Rect);
        return;
    }
    // The context is at the form's client coordinates already.
    TSavedDCScope saved(DC);
    DC.IntersectClipRect(Rect);
    TCanvas canvas;
    canvas.SetHandle(&DC);
    PaintClientInto(canvas);
}

namespace {

bool PaintSkinnedFormBackground(TCanvas& Canvas, const TgzBackground& Background)
{
    TDeviceContext* dc = Canvas.Handle();
    // false is returned only when there is no context or no parent; every other case paints
    // something.
    if (!dc || !Background.Parent) return false;
    TGzDefaultForm* skinned = GetParentOvForm(Background.Parent);
    // A parent that is not this skinned form's own control just gets its color.
    if (!skinned || skinned->WinControl() != Background.Parent) {
        Canvas.Brush()->SetColor(Background.Parent->Color());
        Canvas.FillRect(Background.Rect);
        return true;
    }
    skinned->PaintBackgroundRequest(*dc, Background.Rect);
    return true;
}

}  // namespace

void RegisterGzFormBackground()
{
    // Registered for TCustomForm, so controls on any form ask this function for their background.
    RegisterDrawControlBackground(TCustomForm::StaticClass(), &PaintSkinnedFormBackground);
}

void TGzDefaultForm::CMPaintToBitmap(TMessage& Message)
{
    SetHandled();
    auto* dc = reinterpret_cast<TDeviceContext*>(Message.LParam);
    if (!dc) return;
    // WParam carries signed 16-bit offsets. For example, 0xFFF6000A gives x 10 and y -10, so the
    // window's corner lands at (10,-10) in the bitmap.
    const int x = static_cast<int16_t>(LOWORD(Message.WParam)), y = static_cast<int16_t>(HIWORD(Message.WParam));
    SyncWindowSize();
    const bool wasActive = FActive;
    // The picture always shows the active frame; the real activation state is put back afterwards.
    FActive = true;
    TCanvas canvas;
    canvas.SetHandle(dc);
    {
        TSavedDCScope saved(*dc);
        const TPoint org = dc->WindowOrg();
        dc->SetWindowOrg({org.X - x, org.Y - y});
        PaintNonClientArea(canvas);
    }
    {
        TSavedDCScope saved(*dc);
        const TRect client = GetClientBounds();
        const TPoint org = dc->WindowOrg();
        // The client is painted with its origin shifted further by the client's offset in the
        // window, and clipped to the client rectangle.
        dc->SetWindowOrg({org.X - x - client.Left, org.Y - y - client.Top});
        dc->IntersectClipRect(GetClientRect());
        PaintClientInto(canvas);
    }
    FActive = wasActive;
    Message.Result = 1;
}

// ---- TGzForm ----

void TGzForm::PaintNonClientArea(TCanvas& Canvas)
{
    TgzTheme* theme = FrameTheme();
    // Without a frame theme, the classic frame is drawn.
    if (!theme) return TGzDefaultForm::PaintNonClientArea(Canvas);
    // The frame's pieces follow the form: its reading order, its icon.
    const TgzParentControlScope painting(theme, HostForm());
    const TgzWindowSubclass sub = Subclass();
    TgzWindowInfo info = FrameWindowInfo();
    // The whole caption: the record's text becomes the shortened one below.
    const std::u16string caption = info.Caption;
    // Straight onto the window: what the last paint left under the frame must not show
    // through its pieces.
    if (Performance() == ovfpNoBuffer) ClearToTransparent(Canvas, ShowThroughRects(*theme, info));
    theme->WindowDraw(sub, Canvas, info, FThemeObject);
    // Measured in the font the caption is drawn with.
    const bool active = info.DrawState.Contains(kwdsActive);
    Canvas.SetFont(
        theme->Fonts().GetFontForObject(active ? ktfCaptionTextNormal : ktfCaptionTextInactive, FThemeObject));
    TCaptionFit& fit = FCaptionFit;
    // The title rectangle and the shortened text are computed again only when the theme, object,
    // rectangle, draw state, buttons or caption change; otherwise the cached fit is reused.
    if (!fit.Valid || fit.Theme != theme || fit.Object != FThemeObject || fit.Rect != info.Rect ||
        fit.DrawState != info.DrawState || fit.Buttons != info.Buttons || fit.Caption != caption) {
        const TRect title = theme->WindowGetTitleRect(sub, info, FThemeObject);
        fit = TCaptionFit{true,
                          theme,
                          FThemeObject,
                          info.Rect,
                          info.DrawState,
                          info.Buttons,
                          caption,
                          title,
                          title.Width() > 0 ? FormatStr(Canvas, caption, title.Width()) : std::u16string{}};
    }
    const TRect title = fit.Title;
    info.Caption = fit.Shown;
    if (!title.IsEmpty()) theme->WindowDrawText(sub, Canvas, info, title, FThemeObject);
    for (TGzBorderIcon icon : kPaintOrder) {
        if (!BorderIcons().Contains(icon)) continue;
        TgzWindowButtonClass c{};
        // Icons with no button class in the current window state are skipped.
        if (!BorderIconButtonClass(icon, WindowState(), c)) continue;
        const TRect r = theme->WindowGetButtonRect(sub, info, c, FThemeObject);
        // The system menu slot shows the small icon instead of a themed button.
        if (icon == kbiSystemMenu) {
            if (!r.IsEmpty() && SmallIcon()) DrawIcon(Canvas, r, SmallIcon());
            continue;
        }
        theme->WindowDrawButton(sub, Canvas, WindowButtonInfo(r, c, ButtonDrawState(BorderIconHitPart(icon)), nullptr),
                                FThemeObject);
    }
}

const std::vector<TRect>& TGzForm::ShowThroughRects(TgzTheme& Theme, const TgzWindowInfo& Info)
{
    TShowThrough& c = FShowThrough;
    const int w = Info.Rect.Width(), h = Info.Rect.Height();
    // Whenever the look changes, the cache restarts with WorkedOut false and returns all four
    // bands.
    if (!c.Valid || c.Theme != &Theme || c.Object != FThemeObject || c.Rect != Info.Rect ||
        c.DrawState != Info.DrawState || c.Buttons != Info.Buttons) {
        // The first paint in a new look (a theme switch, a resize) clears the whole frame, one
        // fill; working out which pixels show through takes eight drawings of the frame, paid
        // only when the same look is painted again, as a frame that stays is.
        c = TShowThrough{true, false, &Theme, FThemeObject, Info.Rect, Info.DrawState, Info.Buttons, {}};
        for (const TRect& band : FrameBands(GetClientBounds(), w, h))
            if (const TRect r = IntersectRect(band, TRect{0, 0, w, h}); !r.IsEmpty()) c.Rects.push_back(r);
        return c.Rects;
    }
    if (c.WorkedOut) return c.Rects;
    c.WorkedOut = true;
    c.Rects.clear();
    // A zero size leaves an empty list, marked as worked out.
    if (w <= 0 || h <= 0) return c.Rects;
    // The frame over two opposite pictures: a pixel that differs depends on what lay under it.
    // Only the bands around the client are looked at, each in a bitmap of its own size: a
    // bitmap of the whole window would be mostly client, cleared and compared for nothing.
    std::vector<TRect> runs;
    for (const TRect& band : FrameBands(GetClientBounds(), w, h)) {
        const TRect r = IntersectRect(band, TRect{0, 0, w, h});
        if (r.IsEmpty()) continue;
        TgzBitmap over[2];
        for (int i = 0; i < 2; ++i) {
            try {
                // Each band bitmap is only as large as its band; a size the bitmap rejects falls
                // back to clearing the whole window rectangle.
                over[i].SetSize(r.Width(), r.Height());
            } catch (const EgzBitmapError&) {
                c.Rects = {Info.Rect};  // too large to look at: clear it all
                return c.Rects;
            }
            // One copy starts all zero and the other all ones, so any pixel the frame does not
            // fully cover differs between the two.
            over[i].Clear(i == 0 ? 0x00000000u : 0xFFFFFFFFu);
            // The origin is shifted so the band's window coordinates land at the bitmap's 0,0.
            over[i].DC()->SetWindowOrg({r.Left, r.Top});
            Theme.WindowDraw(Subclass(), *over[i].Canvas(), Info, FThemeObject);
        }
        for (int y = 0; y < r.Height(); ++y) {
            const TgzColor* a = over[0].GetScanLine(y);
            const TgzColor* b = over[1].GetScanLine(y);
            for (int x = 0; x < r.Width();) {
                // Each row is cut into runs of differing pixels, one pixel high. For example, if
                // pixels 3 to 6 differ and 7 matches, the run is {r.Left+3, r.Top+y, r.Left+7,
                // r.Top+y+1}.
                if (a[x] == b[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < r.Width() && a[x] != b[x]) ++x;
                runs.push_back(TRect{r.Left + start, r.Top + y, r.Left + x, r.Top + y + 1});
            }
        }
    }
    // The runs are merged through a region, so neighbouring rows become fewer, larger rectangles.
    c.Rects = TRegion::FromRects(runs).Rects();
    return c.Rects;
}

void TGzForm::PaintClientArea(TCanvas& Canvas)
{
    TgzTheme* theme = FrameTheme();
    // Without a frame theme, the client is filled as the classic form fills it.
    if (!theme) return TGzDefaultForm::PaintClientArea(Canvas);
    theme->WindowDrawClient(Subclass(), Canvas, GetClientRect(), FThemeObject);
}
