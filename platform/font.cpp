// SPDX-License-Identifier: MIT
#include "platform/font.h"

#include "platform/display_scale.h"
#include "platform/font_match.h"
#include "platform/live_objects.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// Heights far outside any real font occur in stored theme data; they are drawn at these limits
// instead of allocating glyph images of absurd size.
constexpr int32_t kMinPixelSize = 1;
// Positive cell heights are capped at four times this before they are converted to an em size.
constexpr int32_t kMaxPixelSize = 400;
// The em size for a height of 0, taken through ScaleLength: 12 at scale 1, 15 at 1.25.
constexpr int32_t kDefaultPixelSize = 12;

FT_Library Library()
{
    // Created on first call and kept for the process; every face in this file is opened from it.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

int32_t RoundDiv(int64_t num, int64_t den)
{
    if (den == 0) return 0;
    // Rounds half away from zero for a positive divisor: RoundDiv(5, 2) is 3 and RoundDiv(-5, 2)
    // is -3; a zero divisor yields 0.
    return static_cast<int32_t>(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}

bool IsZeroWidth(char32_t c)
{
    // Characters in these ranges get an empty glyph with zero advance and Found true, so they
    // neither draw nor count as missing.
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || (c >= 0x202A && c <= 0x202E);
}

// Vertical extent of a face in font units, as the platform measures cells: the Windows metrics
// of the OS/2 table where present.
void CellUnits(FT_Face face, int32_t& ascent, int32_t& descent)
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A table whose version is 0xFFFF, or whose two win metrics sum to zero, is passed over for
    // FreeType's ascender and descender; FreeType keeps the descender negative, hence the sign
    // change.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
    // Last resort: four fifths of the em above the baseline, the rest below; 2048 units per em
    // gives 1638 and 410.
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 4 / 5;
        descent = face->units_per_EM - ascent;
    }
}

// One opened face; Embolden and Slant ask Render for the synthetic bold and italic that the file
// itself lacks.
struct TLoadedFace {
    FT_Face Face = nullptr;
    bool Embolden = false;
    bool Slant = false;
};

// Both renderings of one character; each TGlyph's Coverage points into its own vector here, and
// the Have flags tell which renderings are filled.
struct TGlyphEntry {
    TGlyph Gray;
    TGlyph Mono;
    std::vector<uint8_t> GrayBits;
    std::vector<uint8_t> MonoBits;
    bool HaveGray = false;
    bool HaveMono = false;
    uint64_t LastUse = 0;  // the cache's clock at the latest lookup

    // The cache's accounting unit; it counts capacity, which is what the vectors actually hold.
    size_t Bytes() const { return sizeof(TGlyphEntry) + GrayBits.capacity() + MonoBits.capacity(); }
};

}  // namespace

// The FreeType faces behind one realised font and its glyph cache.
class TFontFaces {
public:
    TFontFaces(const TFontFile& primary, int32_t pixelSize, bool embolden) : PixelSize(pixelSize), EmboldenAll(embolden)
    {
        // Primary stays null when the matched file is missing or fails to open; FaceFor then
        // leaves every character to the fallbacks.
        Primary = Load(primary);
        FamilyUsed = primary.Family;
    }

    ~TFontFaces()
    {
        for (auto& [key, face] : Loaded)
            if (face.Face) FT_Done_Face(face.Face);
    }

    TLoadedFace* Load(const TFontFile& file)
    {
        // An empty path is no face. A failed open is stored as well, so that file is not tried
        // again; the entries of a std::map keep their addresses as more are added, which Primary
        // relies on.
        if (file.Path.empty()) return nullptr;
        auto key = std::make_pair(file.Path, file.Index);
        auto it = Loaded.find(key);
        if (it == Loaded.end()) {
            TLoadedFace lf;
            if (FT_New_Face(Library(), file.Path.c_str(), file.Index, &lf.Face) != 0) lf.Face = nullptr;
            if (lf.Face) {
                FT_Select_Charmap(lf.Face, FT_ENCODING_UNICODE);
                // A width of 0 makes FreeType use the height for both dimensions.
                FT_Set_Pixel_Sizes(lf.Face, 0, static_cast<FT_UInt>(PixelSize));
                // EmboldenAll, set from the face name, makes every face bold, the fallbacks
                // included.
                lf.Embolden = file.NeedsBold || EmboldenAll;
                lf.Slant = file.NeedsItalic;
            }
            it = Loaded.emplace(key, lf).first;
        }
        return it->second.Face ? &it->second : nullptr;
    }

    // The face that has the character, and its glyph index; the primary face's missing-glyph
    // box when none has it.
    TLoadedFace* FaceFor(char32_t c, FT_UInt& index, bool& found)
    {
        found = true;
        // Glyph index 0 means that the face lacks the character. The fallbacks inherit the
        // primary's synthetic bold and italic, so mixed text keeps one style.
        if (Primary && (index = FT_Get_Char_Index(Primary->Face, c)) != 0) return Primary;
        TFontFile cjk = CjkFallbackFace();
        cjk.NeedsBold = Primary && Primary->Embolden;
        cjk.NeedsItalic = Primary && Primary->Slant;
        if (TLoadedFace* f = Load(cjk); f && (index = FT_Get_Char_Index(f->Face, c)) != 0) return f;
        TFontFile any = FaceForCharacter(c);
        any.NeedsBold = cjk.NeedsBold;
        any.NeedsItalic = cjk.NeedsItalic;
        if (TLoadedFace* f = Load(any); f && (index = FT_Get_Char_Index(f->Face, c)) != 0) return f;
        // Nothing has it: index 0 of the primary draws that face's missing-glyph box, and Found
        // false lets HasGlyph say so; without a primary the glyph stays empty.
        found = false;
        index = 0;
        return Primary;
    }

    // About one pixel per 32 pixels of em, never less than one: 12 px gives 1, 48 px gives 2, 80
    // px gives 3.
    int32_t EmboldenPixels() const { return std::max(1, (PixelSize + 16) / 32); }

    void Render(char32_t c, bool mono, TGlyphEntry& e)
    {
        TGlyph& g = mono ? e.Mono : e.Gray;
        std::vector<uint8_t>& bits = mono ? e.MonoBits : e.GrayBits;
        g = TGlyph{};
        g.Found = true;
        // Reset first, so a glyph that fails at any later step keeps no stale bitmap from before.
        if (IsZeroWidth(c)) return;
        FT_UInt index = 0;
        bool found = false;
        TLoadedFace* lf = FaceFor(c, index, found);
        g.Found = found;
        if (!lf) return;
        // FT_LOAD_NO_BITMAP passes over embedded bitmap strikes, so the outline-only emboldening
        // and slanting below always apply.
        FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (FT_Load_Glyph(lf->Face, index, flags) != 0) return;
        FT_GlyphSlot slot = lf->Face->glyph;
        int32_t extra = 0;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (lf->Embolden) {
                extra = EmboldenPixels();
                // Widens the outline horizontally by `extra` pixels, given in 26.6 units (64 per
                // pixel); the advance grows by the same amount, so the next glyph does not touch
                // this one.
                FT_Outline_EmboldenXY(&slot->outline, extra * 64, 0);
            }
            if (lf->Slant) {
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        // Measuring and drawing must agree whatever the mode, so the advance always comes from
        // the grey rendering.
        g.Advance = mono && e.HaveGray ? e.Gray.Advance : static_cast<int32_t>((slot->advance.x + 32) >> 6) + extra;
        // A failed render leaves the advance set but no coverage: Width and Height stay 0 and
        // Coverage stays null.
        if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
        const FT_Bitmap& bm = slot->bitmap;
        g.Left = slot->bitmap_left;
        g.Top = slot->bitmap_top;
        g.Width = static_cast<int32_t>(bm.width);
        g.Height = static_cast<int32_t>(bm.rows);
        bits.assign(static_cast<size_t>(g.Width) * g.Height, 0);
        for (int32_t y = 0; y < g.Height; ++y) {
            // Rows are read `pitch` bytes apart. Monochrome rows pack eight pixels per byte, most
            // significant bit first; they are widened to 0 or 255 so both modes hand out one byte
            // per pixel.
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            uint8_t* dst = bits.data() + static_cast<size_t>(y) * g.Width;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int32_t x = 0; x < g.Width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                std::copy(src, src + g.Width, dst);
            }
        }
        // Valid for as long as the entry stays in Cache and that rendering is not redone.
        g.Coverage = bits.data();
    }

    const TGlyph& Glyph(char32_t c, bool mono)
    {
        // Characters below 128 skip the hash lookup through Ascii; unordered_map keeps element
        // addresses when it rehashes, so these pointers stay good until Evict clears them.
        TGlyphEntry* e = c < Ascii.size() ? Ascii[c] : nullptr;
        if (!e) {
            e = &Cache[c];
            if (c < Ascii.size()) Ascii[c] = e;
        }
        e->LastUse = ++Clock;
        // The grey rendering is always made first, so a monochrome render finds the grey advance
        // to copy.
        if (!e->HaveGray || (mono && !e->HaveMono)) {
            // A new entry counts whole, a grey glyph gaining its monochrome twin by the growth.
            const size_t before = e->HaveGray ? e->Bytes() : 0;
            if (!e->HaveGray) {
                Render(c, false, *e);
                e->HaveGray = true;
            }
            if (mono && !e->HaveMono) {
                Render(c, true, *e);
                e->HaveMono = true;
            }
            CachedBytes += e->Bytes() - before;
            // The current entry is never evicted, so the reference returned below holds;
            // references handed out earlier for other characters may be gone.
            if (CachedBytes > TRealisedFont::kGlyphCacheBudget) Evict(*e);
        }
        return mono ? e->Mono : e->Gray;
    }

    // Drops the glyphs used longest ago until a quarter of the budget is free again; `keep`, the
    // glyph being looked up, stays.
    void Evict(const TGlyphEntry& keep)
    {
        // The pairs sort by LastUse first, so the loop removes the glyphs used longest ago first.
        std::vector<std::pair<uint64_t, char32_t>> byAge;
        byAge.reserve(Cache.size());
        for (const auto& [c, e] : Cache)
            if (&e != &keep) byAge.emplace_back(e.LastUse, c);
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [use, c] : byAge) {
            // With the 4 MiB budget, eviction stops at 3 MiB (3145728 bytes); if every other glyph
            // goes first, the kept entry alone may still be over it.
            if (CachedBytes <= TRealisedFont::kGlyphCacheBudget / 4 * 3) break;
            auto it = Cache.find(c);
            CachedBytes -= it->second.Bytes();
            if (c < Ascii.size()) Ascii[c] = nullptr;
            Cache.erase(it);
        }
    }

    int32_t PixelSize;
    bool EmboldenAll;
    TLoadedFace* Primary = nullptr;
    std::string FamilyUsed;
    // Every face opened for this font, primary and fallbacks alike, keyed by file path and face
    // index; the destructor closes their FT_Face handles.
    std::map<std::pair<std::string, int32_t>, TLoadedFace> Loaded;
    std::unordered_map<char32_t, TGlyphEntry> Cache;
    std::array<TGlyphEntry*, 128> Ascii{};
    size_t CachedBytes = 0;
    // Advanced on every lookup; its value becomes the entry's LastUse.
    uint64_t Clock = 0;
};

int32_t PointsToHeight(int32_t points)
{
    // At scale 1 the arithmetic is integer: 8 points is 8 × 96 / 72 ≈ 10.67, rounded to 11 and
    // returned as -11; at scale 1.5 it is exactly -16.
    if (DisplayScale() == 1.0) return -RoundDiv(static_cast<int64_t>(points) * kScreenDpi, 72);
    return -static_cast<int32_t>(std::lround(points * kScreenDpi * DisplayScale() / 72.0));
}

int32_t HeightToPoints(int32_t height)
{
    int64_t h = height < 0 ? -static_cast<int64_t>(height) : height;
    // Either sign works. At scale 1, 11 gives (792 + 48) / 96 = 8, so PointsToHeight(8) comes back
    // to 8 points.
    if (DisplayScale() == 1.0) return static_cast<int32_t>((h * 72 + kScreenDpi / 2) / kScreenDpi);
    return static_cast<int32_t>(std::lround(h * 72.0 / (kScreenDpi * DisplayScale())));
}

TRealisedFont::TRealisedFont(const TLogFont& lf) : FLogFont(lf)
{
    // Weights of 600 and above ask for a bold face.
    const bool bold = lf.Weight >= 600;
    TFontFile file = MatchFontFace(lf.FaceName, bold, lf.Italic);
    // The em size needs the primary face's cell proportions when the height is a cell height.
    int32_t px = ScaleLength(kDefaultPixelSize);
    FT_Face probe = nullptr;
    // A second face, opened only to read its metrics and closed at the end; without one, 800 and
    // 200 units on an em of 1000 stand in.
    if (!file.Path.empty() && FT_New_Face(Library(), file.Path.c_str(), file.Index, &probe) != 0) probe = nullptr;
    int32_t cellAscent = 800, cellDescent = 200, upem = 1000;
    if (probe) {
        CellUnits(probe, cellAscent, cellDescent);
        upem = probe->units_per_EM ? probe->units_per_EM : 1000;
    }
    // A negative height is the em size itself, capped at kMaxPixelSize; widening to int64 before
    // negating keeps the lowest int defined. A positive height is a cell height scaled by the em's
    // share of the cell: 16 with ascent 900, descent 250 and 1000 units gives 13.9, so 14.
    if (lf.Height < 0) px = static_cast<int32_t>(std::min<int64_t>(-static_cast<int64_t>(lf.Height), kMaxPixelSize));
    else if (lf.Height > 0)
        px = RoundDiv(static_cast<int64_t>(std::min(lf.Height, kMaxPixelSize * 4)) * upem, cellAscent + cellDescent);
    FPixelSize = std::clamp(px, kMinPixelSize, kMaxPixelSize);

    // Made before the metrics below, because AveCharWidth may need CharWidth, which renders
    // through FFaces.
    FFaces = std::make_unique<TFontFaces>(file, FPixelSize, FaceNameImpliesHeavy(lf.FaceName));

    // The example continued: 900 × 14 / 1000 gives ascent 13 and 3.5 gives descent 4, so Height is
    // 17 and InternalLeading 3; rounding can move the cell off the requested 16.
    FMetrics.Ascent = RoundDiv(static_cast<int64_t>(cellAscent) * FPixelSize, upem);
    FMetrics.Descent = RoundDiv(static_cast<int64_t>(cellDescent) * FPixelSize, upem);
    FMetrics.Height = FMetrics.Ascent + FMetrics.Descent;
    FMetrics.InternalLeading = std::max(0, FMetrics.Height - FPixelSize);
    FMetrics.Weight = lf.Weight;
    FMetrics.Italic = lf.Italic;
    FMetrics.Underlined = lf.Underline;
    FMetrics.StruckOut = lf.StrikeOut;

    int32_t thickness = 0, underline = 0, strike = 0, avg = 0, maxAdvance = 0;
    if (probe) {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(probe, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF) {
            avg = os2->xAvgCharWidth;
            strike = os2->yStrikeoutPosition;
        }
        thickness = probe->underline_thickness;
        underline = probe->underline_position;
        maxAdvance = probe->max_advance_width;
        FT_Done_Face(probe);
    }
    FLineThickness = std::max(1, RoundDiv(static_cast<int64_t>(thickness) * FPixelSize, upem));
    // FreeType's underline_position is negative below the baseline, hence the negation. The clamp
    // starts the bar at least one pixel below the baseline and, where the descent allows, ends it
    // inside the descent.
    FUnderlinePos = underline ? RoundDiv(-static_cast<int64_t>(underline) * FPixelSize, upem) : FMetrics.Descent / 2;
    FUnderlinePos = std::clamp(FUnderlinePos, 1, std::max(1, FMetrics.Descent - FLineThickness));
    // yStrikeoutPosition counts upward, so it is negated into an offset above the baseline;
    // without it the bar sits a third of the ascent up.
    FStrikePos = strike ? -RoundDiv(static_cast<int64_t>(strike) * FPixelSize, upem) : -FMetrics.Ascent / 3;
    // Mirrors what Load sets as Embolden for the primary, so the widths include the pixels that
    // synthetic bold adds.
    const int32_t emboldened = (file.NeedsBold || FaceNameImpliesHeavy(lf.FaceName)) ? FFaces->EmboldenPixels() : 0;
    FMetrics.AveCharWidth =
        avg > 0 ? RoundDiv(static_cast<int64_t>(avg) * FPixelSize, upem) + emboldened : CharWidth(U'x');
    FMetrics.MaxCharWidth = RoundDiv(static_cast<int64_t>(maxAdvance) * FPixelSize, upem) + emboldened;
    // Paired with NoteFontGone in the destructor.
    NoteFontMade();
}

TRealisedFont::~TRealisedFont() { NoteFontGone(); }

const std::string& TRealisedFont::FamilyUsed() const { return FFaces->FamilyUsed; }

const TGlyph& TRealisedFont::Glyph(char32_t c, bool mono) const { return FFaces->Glyph(c, mono); }

size_t TRealisedFont::GlyphCacheBytes() const { return FFaces->CachedBytes; }

std::shared_ptr<const TRealisedFont> TRealisedFont::Create(const TLogFont& lf)
{
    // Fonts are few (a form's fonts and the theme's); they live for the process.
    static std::vector<std::shared_ptr<const TRealisedFont>> fonts;
    // A linear search comparing every field of TLogFont, CharSet included; the vector holds a
    // reference to each font, so none is ever released.
    for (const auto& f : fonts)
        if (f->LogFont() == lf) return f;
    // Plain new, because std::make_shared cannot reach the private constructor.
    fonts.push_back(std::shared_ptr<const TRealisedFont>(new TRealisedFont(lf)));
    return fonts.back();
}

std::shared_ptr<const TRealisedFont> TRealisedFont::Default()
{
    TLogFont lf;
    lf.FaceName = "MS Sans Serif";
    // The height depends on DisplayScale at the time of the call, so a call before the scale is
    // set describes another font than a call after it.
    lf.Height = PointsToHeight(8);
    return Create(lf);
}
