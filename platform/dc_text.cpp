// SPDX-License-Identifier: MIT
// Text: measuring and drawing UTF-16 text with the selected font, grey or monochrome glyphs.
#include "platform/coverage_blend.h"
#include "platform/dc.h"
#include "platform/dc_painter.h"
#include "platform/prepared_text.h"
#include "platform/text_layout.h"
#include "platform/utf16.h"

#include <algorithm>

namespace {

struct TTextPainter {
    const TDcPainter& P;
    const TRealisedFont& Font;
    TRect Limit;  // view rectangle text may not leave (the DC's clip bounds or the DrawText box)
    uint32_t Color;
    bool Mono;
    // Grey coverage is composited, monochrome written where it is not 0: the choice made once.
    const TCoverageBlendFunc Composite = Mono ? CoverageOps().Fill : CoverageOps().Blend;

    // Kept inline in the glyph loop of DrawText, where a call per glyph shows.
    [[gnu::always_inline]] inline void Glyph(const TGlyph& g, int32_t penX, int32_t baseline) const
    {
        if (g.Width <= 0 || g.Height <= 0) return;
        const TRect box{penX + g.Left, baseline - g.Top, penX + g.Left + g.Width, baseline - g.Top + g.Height};
        Mask(box, g.Coverage, g.Width);
    }

    // Coverage rows `stride` bytes apart composited over box (view coordinates), clipped.
    [[gnu::always_inline]] inline void Mask(const TRect& box, const uint8_t* coverage, int32_t stride) const
    {
        const TRect limited = IntersectRect(box, Limit);
        if (limited.IsEmpty()) return;
        for (const TRect& c : P.Clip) {
            const TRect r = IntersectRect(limited, c);
            if (r.IsEmpty()) continue;
            const TCoverageBlock block{
                P.View.Row(r.Top) + r.Left,
                P.View.Stride,
                coverage + static_cast<ptrdiff_t>(r.Top - box.Top) * stride + (r.Left - box.Left),
                stride,
                r.Width(),
                r.Height()};
            Composite(block, Color);
        }
    }

    void Bar(int32_t left, int32_t right, int32_t top) const
    {
        const TRect r = IntersectRect({left, top, right, top + Font.LineThickness()}, Limit);
        if (!r.IsEmpty()) P.FillRect(r, TPaint{TPaintKind::solid, Color});
    }

    void Background(int32_t x, int32_t y, int32_t width, int32_t lineHeight, const TPaint* background) const
    {
        if (background && width > 0) P.FillRect(IntersectRect({x, y, x + width, y + lineHeight}, Limit), *background);
    }

    // The font's own underline and strike-out under and through a whole line.
    void LineBars(int32_t x, int32_t width, int32_t baseline) const
    {
        if (width > 0 && Font.LogFont().Underline) Bar(x, x + width, baseline + Font.UnderlinePosition());
        if (width > 0 && Font.LogFont().StrikeOut) Bar(x, x + width, baseline + Font.StrikeOutPosition());
    }

    // One laid-out line with its top-left at (x, y) in view coordinates.
    void Line(const TLayoutLine& line, int32_t x, int32_t y, int32_t lineHeight, const TPaint* background) const
    {
        Background(x, y, line.Width, lineHeight, background);
        const int32_t baseline = y + Font.Metrics().Ascent;
        for (const TLayoutChar& ch : line.Chars) {
            Glyph(Font.Glyph(ch.Char, Mono), x + ch.X, baseline);
            if (ch.Underlined) Bar(x + ch.X, x + ch.X + ch.Advance, baseline + Font.UnderlinePosition());
        }
        LineBars(x, line.Width, baseline);
    }

    // The same line prepared: its glyphs composited a layer at a time, then the prefix
    // underlines. A bar is the text colour at full alpha, which a glyph composited over it leaves
    // as it is, so drawing the bars last changes no pixel.
    void Line(const TPreparedLine& line, int32_t x, int32_t y, int32_t lineHeight, const TPaint* background) const
    {
        Background(x, y, line.Width, lineHeight, background);
        const int32_t baseline = y + Font.Metrics().Ascent;
        const TRect& ink = line.Ink;
        const size_t layerSize = static_cast<size_t>(ink.Width()) * ink.Height();
        for (int32_t l = 0; l < line.Layers; ++l) {
            const TRect& used = line.LayerInk[static_cast<size_t>(l)];
            if (used.IsEmpty()) continue;
            const uint8_t* first = line.Coverage.data() + l * layerSize +
                                   static_cast<size_t>(used.Top - ink.Top) * ink.Width() + (used.Left - ink.Left);
            Mask(OffsetRect(used, x, baseline), first, ink.Width());
        }
        for (const TPreparedLine::TBar& bar : line.Underlines)
            Bar(x + bar.X, x + bar.X + bar.Advance, baseline + Font.UnderlinePosition());
        LineBars(x, line.Width, baseline);
    }
};

// Where DrawText puts the lines of a box: the first line's logical top, and the box and the
// rectangle text may not leave in view coordinates.
struct TTextBox {
    int32_t Top;
    TRect Box;
    TRect Limit;

    TTextBox(const TDcPainter& p, const TRect& r, UINT format, int32_t lineHeight) : Top(r.Top), Box(p.ToView(r))
    {
        if (format & DT_SINGLELINE) {
            if (format & DT_VCENTER) Top = r.Top + (r.Height() - lineHeight) / 2;
            else if (format & DT_BOTTOM) Top = r.Bottom - lineHeight;
        }
        Limit = (format & DT_NOCLIP) ? p.ClipBounds() : IntersectRect(Box, p.ClipBounds());
    }
    int32_t LineLeft(int32_t width, UINT format) const
    {
        if (format & DT_CENTER) return Box.Left + (Box.Width() - width) / 2;
        if (format & DT_RIGHT) return Box.Right - width;
        return Box.Left;
    }
};

// The lines of a box, laid out or prepared, where DrawText puts them.
template <typename TLines>
void DrawLines(const TTextPainter& tp, const TTextBox& box, UINT format, int32_t lineHeight, const TLines& lines,
               const TPaint* background)
{
    int32_t y = box.Top + tp.P.Dy;
    for (const auto& line : lines) {
        tp.Line(line, box.LineLeft(line.Width, format), y, lineHeight, background);
        y += lineHeight;
    }
}

}  // namespace

TSize TDeviceContext::GetTextExtent(std::u16string_view text) const
{
    return {CachedTextWidth(Font(), text), Font()->Metrics().Height};
}

TSize TDeviceContext::GetTextExtentEx(std::u16string_view text, int32_t maxExtent, int32_t* fit,
                                      std::vector<int32_t>* extents) const
{
    const TRealisedFont& font = *Font();
    if (extents) extents->assign(text.size(), 0);
    int32_t width = 0, fitted = 0;
    for (size_t i = 0; i < text.size();) {
        const TUtf16Char c = DecodeUtf16At(text, i);
        width += font.CharWidth(c.Code);
        if (width <= maxExtent && fitted == static_cast<int32_t>(i)) fitted += static_cast<int32_t>(c.Units);
        if (extents)
            for (size_t k = 0; k < c.Units; ++k) (*extents)[i + k] = width;
        i += c.Units;
    }
    if (fit) *fit = fitted;
    return {width, font.Metrics().Height};
}

bool TDeviceContext::TextOut(int32_t x, int32_t y, std::u16string_view text)
{
    return ExtTextOut(x, y, 0, nullptr, text);
}

bool TDeviceContext::ExtTextOut(int32_t x, int32_t y, UINT options, const TRect* rect, std::u16string_view text)
{
    const TRealisedFont& font = *Font();
    TDcPainter p(*this);
    if (rect && (options & ETO_OPAQUE)) p.FillRect(p.ToView(*rect), TDcPainter::Solid(FState.BkColor));
    TLayoutLine line;
    int32_t pen = 0;
    for (char32_t c : DecodeUtf16(text)) {
        const int32_t adv = font.CharWidth(c);
        line.Chars.push_back(TLayoutChar{c, pen, adv, false});
        pen += adv;
    }
    line.Width = pen;
    const TRect limit =
        rect && (options & ETO_CLIPPED) ? IntersectRect(p.ToView(*rect), p.ClipBounds()) : p.ClipBounds();
    const TTextPainter tp{p, font, limit, ColorToPixel(FState.TextColor), FState.MonoText};
    const TPaint bk = TDcPainter::Solid(FState.BkColor);
    const TPoint v = p.ToView(TPoint{x, y});
    // An opaque rectangle already is the background.
    const bool cells = FState.BkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
    tp.Line(line, v.X, v.Y, font.Metrics().Height, cells ? &bk : nullptr);
    return true;
}

int32_t TDeviceContext::DrawText(std::u16string_view text, TRect& r, UINT format)
{
    const TRealisedFont& font = *Font();
    const TTextLayout& layout = CachedLayoutText(Font(), text, r.Width(), format);
    if (format & DT_CALCRECT) {
        r.Right = r.Left + layout.Width;
        r.Bottom = r.Top + layout.Height();
        return layout.Height();
    }
    TDcPainter p(*this);
    const TTextBox box(p, r, format, layout.LineHeight);
    const TPaint bk = TDcPainter::Solid(FState.BkColor);
    DrawLines(TTextPainter{p, font, box.Limit, ColorToPixel(FState.TextColor), FState.MonoText}, box, format,
              layout.LineHeight, layout.Lines, FState.BkMode == OPAQUE ? &bk : nullptr);
    return (box.Top - r.Top) + layout.Height();
}

int32_t TDeviceContext::DrawText(const TPreparedText& prepared)
{
    TRect r = prepared.Rect();
    if (!prepared.Prepared() || Font() != prepared.Font() || FState.MonoText != prepared.Monochrome())
        return DrawText(prepared.Text(), r, prepared.Format());
    const UINT format = prepared.Format();
    const int32_t lineHeight = prepared.LineHeight();
    TDcPainter p(*this);
    const TTextBox box(p, r, format, lineHeight);
    const TPaint bk = TDcPainter::Solid(FState.BkColor);
    DrawLines(TTextPainter{p, *Font(), box.Limit, ColorToPixel(FState.TextColor), FState.MonoText}, box, format,
              lineHeight, prepared.Lines(), FState.BkMode == OPAQUE ? &bk : nullptr);
    return (box.Top - r.Top) + lineHeight * static_cast<int32_t>(prepared.Lines().size());
}
