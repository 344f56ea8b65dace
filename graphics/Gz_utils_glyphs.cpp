// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include <algorithm>

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/system_metrics.h"

// The frame-control glyphs are this library's own drawings, made to the size of the control:
// caption glyphs take a square of about nine sixteenths of the control's smaller side, arrows a
// base of about seven sixteenths, so a 16 x 14 caption button and a 16 x 16 scroll button look
// as the classic scheme's controls do, and larger controls get proportionally larger glyphs.

namespace {

class TGlyphMask {
public:
    TGlyphMask(int W, int H, int DX, int DY) : FW(W), FH(H), FDX(DX), FDY(DY), FBits(static_cast<size_t>(W) * H) {}

    void Set(int X, int Y, bool On = true)
    {
        X += FDX;
        Y += FDY;
        if (X >= 0 && X < FW && Y >= 0 && Y < FH) FBits[static_cast<size_t>(Y) * FW + X] = On ? 1 : 0;
    }
    void Fill(int L, int T, int R, int B, bool On = true)
    {
        for (int y = T; y < B; ++y)
            for (int x = L; x < R; ++x) Set(x, y, On);
    }
    // A box outline with a heavier top bar, as window buttons draw a window.
    void WindowOutline(int L, int T, int Size, int TopBar)
    {
        Fill(L, T, L + Size, T + TopBar);
        Fill(L, T, L + 1, T + Size);
        Fill(L + Size - 1, T, L + Size, T + Size);
        Fill(L, T + Size - 1, L + Size, T + Size);
    }
    std::vector<uint8_t> Take() { return std::move(FBits); }

private:
    int FW, FH, FDX, FDY;
    std::vector<uint8_t> FBits;
};

// The question mark, drawn on a 5 x 8 grid and scaled to the glyph box.
constexpr const char* kHelpGlyph[8] = {".###.", "#...#", "....#", "...#.", "..#..", "..#..", ".....", "..#.."};

void DrawCaptionGlyph(TGlyphMask& M, int W, int H, UINT Code)
{
    const int S = std::min(W, H);
    const int g = std::max(3, S * 9 / 16);
    const int t = std::max(1, (g + 3) / 5);  // stroke
    const int bar = std::max(2, t);          // the heavy bars of window outlines and the minimise bar
    const int L = (W - g) / 2;
    const int T = (H - g) / 2;
    switch (Code) {
    case DFCS_CAPTIONCLOSE: {
        // Two diagonals t pixels wide across rows: the box is t - 1 wider than high, so the
        // cross stays symmetric.
        const int w = g + t - 1;
        const int l = (W - w) / 2;
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < w; ++x) {
                const int d1 = x - y;
                const int d2 = (w - 1 - x) - y;
                if ((d1 >= 0 && d1 < t) || (d2 >= 0 && d2 < t)) M.Set(l + x, T + y);
            }
        break;
    }
    case DFCS_CAPTIONMIN: M.Fill(L, T + g - bar, L + std::max(2, g * 2 / 3), T + g); break;
    case DFCS_CAPTIONMAX: M.WindowOutline(L, T, g, bar); break;
    case DFCS_CAPTIONRESTORE: {
        const int s = std::max(3, g * 3 / 4);
        M.WindowOutline(L + g - s, T, s, bar);
        M.Fill(L, T + g - s, L + s, T + g, false);
        M.WindowOutline(L, T + g - s, s, bar);
        break;
    }
    case DFCS_CAPTIONHELP: {
        // Eight rows at least, or the gap above the dot would be lost.
        const int gh = std::min(H, std::max(8, g));
        const int gw = std::max(5, (gh * 5 + 4) / 8);
        const int gl = (W - gw) / 2;
        const int gt = (H - gh) / 2;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                if (kHelpGlyph[y * 8 / gh][x * 5 / gw] == '#') M.Set(gl + x, gt + y);
        break;
    }
    default: break;
    }
}

// A filled arrow with its base across and its point Direction (0 up, 1 down, 2 left, 3 right).
void DrawArrow(TGlyphMask& M, int W, int H, int Direction)
{
    const int S = std::min(W, H);
    int base = std::max(3, S * 7 / 16);
    if (base % 2 == 0) --base;
    const int depth = (base + 1) / 2;
    const bool vertical = Direction <= 1;
    const int L = (W - (vertical ? base : depth)) / 2;
    const int T = (H - (vertical ? depth : base)) / 2;
    for (int r = 0; r < depth; ++r) {
        // Row r counted from the point: it spans 2r + 1 pixels of the base direction.
        const int from = depth - 1 - r;
        const int to = base - from;
        for (int k = from; k < to; ++k) {
            switch (Direction) {
            case 0: M.Set(L + k, T + r); break;
            case 1: M.Set(L + k, T + depth - 1 - r); break;
            case 2: M.Set(L + r, T + k); break;
            default: M.Set(L + depth - 1 - r, T + k); break;
            }
        }
    }
}

}  // namespace

std::vector<uint8_t> FrameControlGlyphMask(int Width, int Height, UINT Kind, UINT State)
{
    if (Width <= 0 || Height <= 0) return {};
    const int shift = (State & DFCS_PUSHED) ? 1 : 0;
    TGlyphMask mask(Width, Height, shift, shift);
    if (State & DFCS_INACTIVE) return mask.Take();
    const UINT code = State & 0xFF;
    switch (Kind) {
    case DFC_CAPTION: DrawCaptionGlyph(mask, Width, Height, code); break;
    case DFC_MENU:
        if (code == DFCS_MENUARROW) DrawArrow(mask, Width, Height, 3);
        break;
    case DFC_SCROLL:
        if (code <= DFCS_SCROLLRIGHT) DrawArrow(mask, Width, Height, static_cast<int>(code));
        break;
    default: break;
    }
    return mask.Take();
}

void DrawFrameControlGlyph(TDeviceContext& DC, const TRect& Rect, UINT Kind, UINT State, TColor Colour)
{
    const int W = RectWidth(Rect);
    const int H = RectHeight(Rect);
    if (W <= 0 || H <= 0) return;
    const std::vector<uint8_t> mask = FrameControlGlyphMask(W, H, Kind, State);
    TgzBitmap glyph;
    glyph.SetSize(W, H);
    const TgzColor ink = gzColor(Colour, 255);
    TgzColor* p = glyph.Bits();
    for (size_t i = 0; i < mask.size(); ++i) p[i] = mask[i] ? ink : gzTransparentVar;
    glyph.Transparent = true;
    glyph.Draw(DC, Rect.Left, Rect.Top);
}

void DrawGlyphShadow(TDeviceContext& DC, int X, int Y, const TgzBitmap& Bitmap, TColor Colour)
{
    if (Bitmap.Empty()) return;
    TgzBitmap shadow;
    shadow.Assign(Bitmap);
    shadow.CheckingTransparent(gzTransparentVar);
    const TgzColor ink = gzColor(Colour, 100);
    TgzColor* p = shadow.Bits();
    const size_t count = static_cast<size_t>(shadow.Width()) * shadow.Height();
    for (size_t i = 0; i < count; ++i)
        if (AlphaOf(p[i]) != 0) p[i] = ink;
    shadow.AlphaBlend = true;
    shadow.Draw(DC, X, Y);
}

void DrawIcon(TDeviceContext& DC, const TRect& Rect, const TgzBitmap* Icon)
{
    if (!Icon || Icon->Empty()) return;
    TRect box{0, 0, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    RectCenter(box, Rect);
    Icon->Draw(DC, box.Left, box.Top);
}
