// SPDX-License-Identifier: MIT
#pragma once
// Fonts: a logical description (face name, height, style) made into a realised font with
// metrics and cached glyphs. Glyphs come from the chosen face first and, per character, from
// fallback faces, so mixed Latin and Chinese text never shows missing-glyph boxes where any
// installed face has the character. Realised fonts are shared: asking twice for the same
// description gives the same object. All of it runs on the GUI thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr int32_t kScreenDpi = 96;

struct TLogFont {
    std::string FaceName;  // UTF-8
    int32_t Height = 0;    // pixels: < 0 character height (em), > 0 cell height, 0 default
    int32_t Weight = FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 1;  // kept for the caller; faces are chosen by name and character
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

// The height of a font of `points` points on the screen (96 dpi times the desktop's scale):
// negative, a character height.
int32_t PointsToHeight(int32_t points);
// The point size a (negative or positive) height stands for, rounded.
int32_t HeightToPoints(int32_t height);

struct TTextMetric {
    int32_t Height = 0;  // Ascent + Descent: the line step
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;  // Height minus the em size
    int32_t ExternalLeading = 0;
    int32_t AveCharWidth = 0;
    int32_t MaxCharWidth = 0;
    int32_t Weight = FW_NORMAL;
    bool Italic = false;
    bool Underlined = false;
    bool StruckOut = false;
};

// A rendered glyph: coverage bytes (0..255, or only 0 and 255 when monochrome), placed with its
// top-left at (pen x + Left, baseline − Top).
struct TGlyph {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Advance = 0;                // whole pixels, the same in both rendering modes
    bool Found = false;                 // false: no installed face has the character
    const uint8_t* Coverage = nullptr;  // Width * Height bytes, rows top-down
};

class TFontFaces;

class TRealisedFont {
public:
    // The shared realised font for a description.
    static std::shared_ptr<const TRealisedFont> Create(const TLogFont& lf);
    // The default GUI font ("MS Sans Serif", 8 points).
    static std::shared_ptr<const TRealisedFont> Default();

    ~TRealisedFont();
    TRealisedFont(const TRealisedFont&) = delete;
    TRealisedFont& operator=(const TRealisedFont&) = delete;

    const TLogFont& LogFont() const { return FLogFont; }
    const TTextMetric& Metrics() const { return FMetrics; }
    // The family of the installed face standing in for LogFont().FaceName.
    const std::string& FamilyUsed() const;
    int32_t PixelSize() const { return FPixelSize; }  // the em size in pixels

    // The glyph of a character, rendered on first use and kept while the font's glyphs stay
    // within kGlyphCacheBudget (the glyphs used longest ago make room). `mono` chooses
    // hard-edged coverage for colour-keyed images, where grey edges would mix with the key
    // colour. The reference is valid until the next call for another character.
    const TGlyph& Glyph(char32_t c, bool mono) const;
    // Bytes the kept glyphs take, their records included.
    size_t GlyphCacheBytes() const;
    static constexpr size_t kGlyphCacheBudget = size_t{4} << 20;
    int32_t CharWidth(char32_t c) const { return Glyph(c, false).Advance; }
    bool HasGlyph(char32_t c) const { return Glyph(c, false).Found; }

    // Underline and strike-out bars: offset of the bar's top below the baseline (negative is
    // above) and its thickness.
    int32_t UnderlinePosition() const { return FUnderlinePos; }
    int32_t StrikeOutPosition() const { return FStrikePos; }
    int32_t LineThickness() const { return FLineThickness; }

private:
    explicit TRealisedFont(const TLogFont& lf);

    TLogFont FLogFont;
    TTextMetric FMetrics;
    int32_t FPixelSize = 0;
    int32_t FUnderlinePos = 0;
    int32_t FStrikePos = 0;
    int32_t FLineThickness = 1;
    std::unique_ptr<TFontFaces> FFaces;
};

using TFontRef = std::shared_ptr<const TRealisedFont>;
