// SPDX-License-Identifier: MIT
// The visual-style window frame's shape, hit test and caption text. The shape follows the
// visible pixels of the caption and frame images, so rounded caption corners cut the window.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msux.h"
#include "platform/region.h"
#include "platform/text_flags.h"

std::unique_ptr<TRegion> TGzThemeMsStyles::WindowGetRegion(TgzWindowSubclass Subclass, const TRect& R,
                                                           std::string_view ObjectName)
{
    if (IsRectEmpty(R) || !FramesSubclass(Subclass)) return nullptr;
    const bool tool = Subclass == kwscToolWindow;
    const TRect c = WindowGetClientRect(Subclass, R, ObjectName);
    struct TPiece {
        TmsuxSlot Slot;
        TRect Box;  // where the piece lies on the window
    };
    const TPiece pieces[] = {
        {tool ? TmsuxSlot::msoSmallCaption : TmsuxSlot::msoCaption, {R.Left, R.Top, R.Right, c.Top}},
        {tool ? TmsuxSlot::msoSmallFrameLeft : TmsuxSlot::msoFrameLeft, {R.Left, c.Top, c.Left, c.Bottom}},
        {tool ? TmsuxSlot::msoSmallFrameRight : TmsuxSlot::msoFrameRight, {c.Right, c.Top, R.Right, c.Bottom}},
        {tool ? TmsuxSlot::msoSmallFrameBottom : TmsuxSlot::msoFrameBottom, {R.Left, c.Bottom, R.Right, R.Bottom}},
    };
    auto region = std::make_unique<TRegion>(c);
    TgzBitmap scratch;
    for (const TPiece& piece : pieces) {
        if (IsRectEmpty(piece.Box)) continue;
        scratch.SetSize(piece.Box.Width(), piece.Box.Height());
        // Every piece starts from the colour key, tool windows too: a piece of the same size as
        // the one before would otherwise take that one's pixels into its shape.
        scratch.Clear(gzTransparentVar);
        DrawObject(*scratch.GetCanvas(), piece.Slot, TRect{0, 0, piece.Box.Width(), piece.Box.Height()}, 1);
        if (std::unique_ptr<TRegion> shape = CreateRegionFromBitmap(scratch, piece.Box.Left, piece.Box.Top))
            region->Union(*shape);
    }
    return region;
}

TgzWindowHitTest TGzThemeMsStyles::WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& Info, int X, int Y,
                                                    std::string_view ObjectName)
{
    if (!FramesSubclass(Subclass)) return kwhtClient;  // no caption, edges or buttons: all client
    const TgzWindowHitTest answer = TgzTheme::WindowGetHitTest(Subclass, Info, X, Y, ObjectName);
    if (answer != kwhtTop && answer != kwhtClient) return answer;
    // The caption strip starts below the normal border width, tool windows too.
    const TRect c = WindowGetClientRect(Subclass, Info.Rect, ObjectName);
    const TRect strip{c.Left, Info.Rect.Top + BorderWidth, c.Right, c.Top};
    return strip.Contains(TPoint{X, Y}) ? kwhtCaption : answer;
}

void TGzThemeMsStyles::WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& Info,
                                      const TRect& R, std::string_view)
{
    if (!FramesSubclass(Subclass)) return;
    const bool tool = Subclass == kwscToolWindow, active = Info.DrawState.Contains(kwdsActive);
    const TmsuxThemeObject* caption = Object(tool ? TmsuxSlot::msoSmallCaption : TmsuxSlot::msoCaption);
    if (!caption) return;
    Canvas.SetFont(Fonts().GetFont(active ? ktfCaptionTextNormal : ktfCaptionTextInactive));
    TRect text = R;
    if (!tool) {
        // Keep the text clear of the caption buttons: one caption height per button group.
        const TgzWindowButtons& b = Info.Buttons;
        const bool groups[] = {b.Contains(kwbClose),
                               b.Contains(kwbMax) || b.Contains(kwbMaxRestore),
                               b.Contains(kwbMin) || b.Contains(kwbMinRestore),
                               b.Contains(kwbHelp),
                               b.Contains(kwbTray),
                               b.Contains(kwbRoll) || b.Contains(kwbRollRestore)};
        int32_t available = Info.Rect.Width() - 2 * BorderWidth;
        for (bool present : groups) available -= present ? CaptionBarHeight : 0;
        // Measured from the window's left side, which is not always at 0 (a window drawn into a
        // sheet or a buffer at an offset).
        if (available < text.Width()) text.Right = Info.Rect.Left + available;
    }
    const std::u16string shown = FormatStr(Canvas, Info.Caption, text.Width());
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                       (caption->ContentAlignment == msaCenter  ? DT_CENTER
                        : caption->ContentAlignment == msaRight ? DT_RIGHT
                                                                : DT_LEFT);
    const TmsuxThemeObject* shadow = Object(active ? TmsuxSlot::msoCaptionActive : TmsuxSlot::msoCaptionInactive);
    if (shadow && shadow->TextShadowType == uxtsSingle) {
        const TColor colour = Canvas.Font()->Color();
        Canvas.Font()->SetColor(Object(TmsuxSlot::msoCaption) ? Object(TmsuxSlot::msoCaption)->TextShadowColor
                                                              : shadow->TextShadowColor);
        TRect moved = OffsetRect(text, shadow->TextShadowOffset.X, shadow->TextShadowOffset.Y);
        DrawText(Canvas, shown, moved, flags);
        Canvas.Font()->SetColor(colour);
    }
    DrawText(Canvas, shown, text, flags);
}
