// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/utf16.h"

namespace {

constexpr std::u16string_view kEllipsis = u"...";

int Extent(const TDeviceContext& DC, std::u16string_view Text) { return DC.GetTextExtent(Text).cx; }

}  // namespace

// Returns Text whole when it fits; otherwise keeps the longest prefix that, with "..." added,
// still fits Width. For Width 40, 8-pixel letters and a 15-pixel ellipsis, "abcdef" (48) becomes
// "abc..." (39), since "abcd..." would take 47. When not even one character fits, the result is
// "..." alone.
std::u16string FormatStr(const TDeviceContext& DC, std::u16string_view Text, int Width)
{
    if (Extent(DC, Text) <= Width) return std::u16string(Text);
    std::u16string result;
    std::u16string trial;
    for (size_t i = 0; i < Text.size();) {
        // A surrogate pair is one character: it is kept or dropped whole.
        const size_t len = DecodeUtf16At(Text, i).Units;
        trial = result;
        trial.append(Text.substr(i, len));
        trial.append(kEllipsis);
        if (Extent(DC, trial) > Width) break;
        result.append(Text.substr(i, len));
        i += len;
    }
    result.append(kEllipsis);
    return result;
}

int DrawText(TDeviceContext& DC, std::u16string_view Text, int X, int Y)
{
    // The rectangle is exactly the text's extent at (X, Y); transparent mode leaves the background
    // behind the letters unpainted.
    TRect r{X, Y, X + TextWidth(DC, Text, 0), Y + TextHeight(DC, Text)};
    DC.SetBkMode(TRANSPARENT);
    return DC.DrawText(Text, r, 0);
}

int TextWidth(TDeviceContext& DC, std::u16string_view Text, UINT Format)
{
    // Format 0 measures with the text extent; any other format lets DrawText compute the rectangle
    // from (0, 0) without drawing, so its Right is the width.
    if (Format == 0) return Extent(DC, Text);
    TRect r{};
    DC.DrawText(Text, r, Format | DT_CALCRECT);
    return r.Right;
}

int TextHeight(const TDeviceContext& DC, std::u16string_view Text) { return DC.GetTextExtent(Text).cy; }

// Draws the text level in a bitmap of swapped size, turns its pixels a quarter turn and blends
// them into Rect. For a Rect 20 wide and 100 tall, the text is laid out 100 wide and 20 high;
// clockwise, its top-left pixel lands at (19, 0), otherwise at (0, 99).
int DrawVerticalText(TDeviceContext& DC, std::u16string_view Text, const TRect& Rect, UINT Format, bool Clockwise)
{
    const int W = RectWidth(Rect);
    const int H = RectHeight(Rect);
    // An empty or inverted rectangle draws nothing and returns 0.
    if (W <= 0 || H <= 0) return 0;

    TgzBitmap upright;
    upright.SetSize(H, W);
    upright.Clear(gzTransparentVar);
    TDeviceContext& scratch = *upright.DC();
    // The scratch DC takes DC's font and text colour, so the turned text matches.
    scratch.SelectFont(DC.Font());
    scratch.SetTextColor(DC.TextColor());
    scratch.SetBkMode(TRANSPARENT);
    TRect textRect{0, 0, H, W};
    const int result = scratch.DrawText(Text, textRect, Format);

    TgzBitmap turned;
    turned.SetSize(W, H);
    turned.Clear(gzTransparentVar);
    for (int y = 0; y < W; ++y) {
        const TgzColor* row = upright.GetScanLine(y);
        for (int x = 0; x < H; ++x) {
            if (row[x] == gzTransparentVar) continue;
            if (Clockwise) *turned.GetPixelPtr(W - 1 - y, x) = row[x];
            else *turned.GetPixelPtr(y, H - 1 - x) = row[x];
        }
    }
    // Anti-aliased edges carry their coverage in alpha over the key; blending them keeps the
    // letters smooth, and the key (alpha 0) still leaves the target untouched.
    turned.CheckingAlphaBlend();
    turned.Transparent = true;
    turned.Draw(DC, Rect.Left, Rect.Top);
    return result;
}
