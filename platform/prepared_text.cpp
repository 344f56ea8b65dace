// SPDX-License-Identifier: MIT
// Preparing DrawText calls: the layout once, each line's glyph coverage gathered into layered masks.
#include "platform/prepared_text.h"

#include "platform/text_layout.h"

#include <algorithm>

namespace {

// Beyond these a text is drawn as it comes: a memo's lines are seldom drawn twice alike.
constexpr size_t kLongestText = 256;
constexpr size_t kLargestMasks = size_t{256} << 10;

// A glyph's box from the pen's start on the baseline.
TRect GlyphBox(const TLayoutChar& ch, const TGlyph& g)
{
    return {ch.X + g.Left, -g.Top, ch.X + g.Left + g.Width, -g.Top + g.Height};
}

// A layer of a line's coverage: a mask of the line's ink box and the box its glyphs take so far.
struct TLayer {
    uint8_t* Mask;
    TRect Used;
};

// Whether the inked pixels of a glyph meet inked pixels of a layer: looked for only where the
// glyph's box meets the layer's glyphs, a column or two where neighbours touch.
bool Meets(const TLayer& layer, const TRect& ink, const TRect& box, const uint8_t* cov)
{
    const TRect common = IntersectRect(box, layer.Used);
    for (int32_t y = common.Top; y < common.Bottom; ++y) {
        const uint8_t* row = layer.Mask + static_cast<size_t>(y - ink.Top) * ink.Width();
        const uint8_t* from = cov + static_cast<size_t>(y - box.Top) * box.Width();
        for (int32_t x = common.Left; x < common.Right; ++x)
            if (from[x - box.Left] && row[x - ink.Left]) return true;
    }
    return false;
}

bool PrepareLine(const TRealisedFont& font, const TLayoutLine& line, bool mono, size_t& budget, TPreparedLine& out)
{
    out.Width = line.Width;
    for (const TLayoutChar& ch : line.Chars) {
        if (ch.Underlined) out.Underlines.push_back({ch.X, ch.Advance});
        const TGlyph& g = font.Glyph(ch.Char, mono);
        if (g.Width > 0 && g.Height > 0) out.Ink = UnionRect(out.Ink, GlyphBox(ch, g));
    }
    const TRect& ink = out.Ink;
    const size_t layerSize = static_cast<size_t>(ink.Width()) * ink.Height();
    std::vector<TRect> used;  // per layer
    // Each glyph is looked up again, as a glyph's reference lasts only until the next lookup.
    for (const TLayoutChar& ch : line.Chars) {
        const TGlyph& g = font.Glyph(ch.Char, mono);
        if (g.Width <= 0 || g.Height <= 0) continue;
        const TRect box = GlyphBox(ch, g);
        // Above the highest layer this glyph's ink meets, so each pixel is composited in order.
        size_t layer = 0;
        for (size_t l = used.size(); l-- > 0;)
            if (Meets({out.Coverage.data() + l * layerSize, used[l]}, ink, box, g.Coverage)) {
                layer = l + 1;
                break;
            }
        if (layer == used.size()) {
            if (layerSize > budget) return false;
            budget -= layerSize;
            used.emplace_back();
            out.Coverage.resize(layerSize * used.size(), 0);
        }
        used[layer] = UnionRect(used[layer], box);
        uint8_t* mask = out.Coverage.data() + layer * layerSize;
        for (int32_t y = 0; y < box.Height(); ++y) {
            uint8_t* row = mask + static_cast<size_t>(box.Top + y - ink.Top) * ink.Width() + (box.Left - ink.Left);
            const uint8_t* from = g.Coverage + static_cast<size_t>(y) * box.Width();
            // Where the glyph has ink the layer has none.
            for (int32_t x = 0; x < box.Width(); ++x) row[x] |= from[x];
        }
    }
    out.Layers = static_cast<int32_t>(used.size());
    out.LayerInk = std::move(used);
    return true;
}

}  // namespace

void TPreparedText::Note(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format)
{
    FPrepared = false;
    FLines.clear();
    FText.assign(text);
    FRect = r;
    FFormat = format;
    FFont = dc.Font();
    FMono = dc.TextMonochrome();
}

bool TPreparedText::Prepare(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format)
{
    Note(dc, text, r, format);
    if (!Preparable(text, format)) return false;
    // Laid out apart from the platform's cache of recent layouts, which stays as plain DrawText
    // calls leave it.
    const TTextLayout layout = LayoutText(*FFont, text, r.Width(), format);
    FLineHeight = layout.LineHeight;
    FLines.resize(layout.Lines.size());
    size_t budget = kLargestMasks;
    for (size_t i = 0; i < layout.Lines.size(); ++i)
        if (!PrepareLine(*FFont, layout.Lines[i], FMono, budget, FLines[i])) {
            FLines.clear();
            return false;
        }
    FPrepared = true;
    return true;
}

bool TPreparedText::Preparable(std::u16string_view text, UINT format)
{
    return !(format & DT_CALCRECT) && text.size() <= kLongestText;
}

const TPreparedText* TRecentPreparedTexts::Get(const TDeviceContext& dc, std::u16string_view text, const TRect& r,
                                               UINT format)
{
    for (TSlot& s : FSlots)
        if (s.Text.IsOf(dc, text, r, format)) {
            s.LastUse = ++FClock;
            if (!s.Tried) {
                s.Tried = true;
                s.Text.Prepare(dc, text, r, format);
            }
            return s.Text.Prepared() ? &s.Text : nullptr;
        }
    if (!TPreparedText::Preparable(text, format)) return nullptr;
    TSlot& s = *std::min_element(FSlots.begin(), FSlots.end(),
                                 [](const TSlot& a, const TSlot& b) { return a.LastUse < b.LastUse; });
    s.Text.Note(dc, text, r, format);
    s.Tried = false;
    s.LastUse = ++FClock;
    return nullptr;
}
