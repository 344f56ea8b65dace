// SPDX-License-Identifier: MIT
#pragma once
// A DrawText call worked out once, to be drawn again and again: a caption is drawn unchanged on
// every paint. It keeps the layout's lines with their glyphs' coverage gathered into one mask per
// line, so drawing it needs no layout lookup, no glyph lookups and one compositing pass a line
// instead of one a glyph. It depends on the text, the box, the flags, the font and the text mode
// (grey or monochrome) and holds only what those give; colours, the background mode, the clip,
// the origin and the target are the DC's when it is drawn, so they can never be stale.
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The glyph coverage of one laid-out line, in layers: glyphs whose inked pixels meet go into
// later layers, so every pixel is composited glyph after glyph as DrawText does it.
struct TPreparedLine {
    int32_t Width = 0;   // the layout line's width
    TRect Ink;           // the layers' box, from the pen's start on the baseline
    int32_t Layers = 0;  // masks of Ink's size, one after another in Coverage
    std::vector<uint8_t> Coverage;
    // The box each layer's glyphs take within Ink: a later layer holds a glyph or two, and
    // compositing it over the whole line's box would cost a whole line.
    std::vector<TRect> LayerInk;
    struct TBar {
        int32_t X = 0;  // a prefix-underlined character's pen position and advance
        int32_t Advance = 0;
    };
    std::vector<TBar> Underlines;
};

class TPreparedText {
public:
    // Whether this is DrawText(text, r, format) in the DC's font and text mode, prepared or not.
    bool IsOf(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format) const
    {
        return r == FRect && format == FFormat && dc.Font() == FFont && dc.TextMonochrome() == FMono && text == FText;
    }
    // Whether this holds the call prepared.
    bool Holds(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format) const
    {
        return FPrepared && IsOf(dc, text, r, format);
    }
    // Keeps the call, in the DC's font and text mode, without working it out.
    void Note(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format);
    // Works the call out for the DC's font and text mode. False for what is not worth keeping
    // (measuring with DT_CALCRECT, long texts, very large masks): the call is kept unprepared,
    // and the DC draws it afresh.
    bool Prepare(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format);
    bool Prepared() const { return FPrepared; }
    // Whether a call could be prepared at all, before any work.
    static bool Preparable(std::u16string_view text, UINT format);

    const TFontRef& Font() const { return FFont; }
    bool Monochrome() const { return FMono; }
    const std::u16string& Text() const { return FText; }
    const TRect& Rect() const { return FRect; }
    UINT Format() const { return FFormat; }
    const std::vector<TPreparedLine>& Lines() const { return FLines; }
    int32_t LineHeight() const { return FLineHeight; }

private:
    bool FPrepared = false;
    TFontRef FFont;
    bool FMono = false;
    std::u16string FText;
    TRect FRect;
    UINT FFormat = 0;
    std::vector<TPreparedLine> FLines;
    int32_t FLineHeight = 0;
};

// The few texts one drawer drew last (a theme's captions: shadow and face, title and status
// line). A call is prepared the second time it comes, so a text that changes on every paint (a
// percentage) costs no more than drawing it; a new call takes the place of the one used longest ago.
class TRecentPreparedTexts {
public:
    // The prepared DrawText(text, r, format) for the DC; null when the call is to be drawn as it
    // comes (its first time, or not to be prepared).
    const TPreparedText* Get(const TDeviceContext& dc, std::u16string_view text, const TRect& r, UINT format);

private:
    struct TSlot {
        TPreparedText Text;
        uint64_t LastUse = 0;
        bool Tried = false;  // Prepare has been asked, whatever it answered
    };
    std::array<TSlot, 4> FSlots;
    uint64_t FClock = 0;
};
