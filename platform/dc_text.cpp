// Text: measuring and drawing UTF-16 text with the selected font, grey or monochrome glyphs.
#include "platform/coverage_blend.h"
#include "platform/dc.h"
#include "platform/dc_painter.h"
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
    const TCoverageOps& Ops = CoverageOps();

    void Glyph(const TGlyph& g, int32_t penX, int32_t baseline) const
    {
        if (g.Width <= 0 || g.Height <= 0) return;
        const TRect box{penX + g.Left, baseline - g.Top, penX + g.Left + g.Width, baseline - g.Top + g.Height};
        const TRect limited = IntersectRect(box, Limit);
        if (limited.IsEmpty()) return;
        for (const TRect& c : P.Clip) {
            const TRect r = IntersectRect(limited, c);
            if (r.IsEmpty()) continue;
            const TCoverageBlock block{
                P.View.Row(r.Top) + r.Left,
                P.View.Stride,
                g.Coverage + static_cast<ptrdiff_t>(r.Top - box.Top) * g.Width + (r.Left - box.Left),
                g.Width,
                r.Width(),
                r.Height()};
            if (Mono) Ops.Fill(block, Color);
            else Ops.Blend(block, Color);
        }
    }

    void Bar(int32_t left, int32_t right, int32_t top) const
    {
        const TRect r = IntersectRect({left, top, right, top + Font.LineThickness()}, Limit);
        if (!r.IsEmpty()) P.FillRect(r, TPaint{TPaintKind::solid, Color});
    }

    // One laid-out line with its top-left at (x, y) in view coordinates.
    void Line(const TLayoutLine& line, int32_t x, int32_t y, int32_t lineHeight, const TPaint* background) const
    {
        if (background && line.Width > 0)
            P.FillRect(IntersectRect({x, y, x + line.Width, y + lineHeight}, Limit), *background);
        const int32_t baseline = y + Font.Metrics().Ascent;
        for (const TLayoutChar& ch : line.Chars) {
            Glyph(Font.Glyph(ch.Char, Mono), x + ch.X, baseline);
            if (ch.Underlined) Bar(x + ch.X, x + ch.X + ch.Advance, baseline + Font.UnderlinePosition());
        }
        if (line.Width > 0 && Font.LogFont().Underline) Bar(x, x + line.Width, baseline + Font.UnderlinePosition());
        if (line.Width > 0 && Font.LogFont().StrikeOut) Bar(x, x + line.Width, baseline + Font.StrikeOutPosition());
    }
};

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
    int32_t top = r.Top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = r.Top + (r.Height() - layout.LineHeight) / 2;
        else if (format & DT_BOTTOM) top = r.Bottom - layout.LineHeight;
    }
    TDcPainter p(*this);
    const TRect box = p.ToView(r);
    const TRect limit = (format & DT_NOCLIP) ? p.ClipBounds() : IntersectRect(box, p.ClipBounds());
    const TTextPainter tp{p, font, limit, ColorToPixel(FState.TextColor), FState.MonoText};
    const TPaint bk = TDcPainter::Solid(FState.BkColor);
    int32_t y = top + p.Dy;
    for (const TLayoutLine& line : layout.Lines) {
        int32_t x = box.Left;
        if (format & DT_CENTER) x = box.Left + (box.Width() - line.Width) / 2;
        else if (format & DT_RIGHT) x = box.Right - line.Width;
        tp.Line(line, x, y, layout.LineHeight, FState.BkMode == OPAQUE ? &bk : nullptr);
        y += layout.LineHeight;
    }
    return (top - r.Top) + layout.Height();
}
