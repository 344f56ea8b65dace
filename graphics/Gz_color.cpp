// SPDX-License-Identifier: MIT
#include "graphics/Gz_color.h"

#include <algorithm>
#include <cmath>

#include "platform/system_metrics.h"

namespace {

// For example, 300 gives 255 and -5 gives 0.
uint8_t ClampChannel(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Round half to even, whatever the caller's rounding mode.
int Nearest(long double x)
{
    // Rounding is done by floor and a parity test, so 2.5 gives 2 and 3.5 gives 4.
    const long double down = std::floor(x);
    const long double frac = x - down;
    long double r = down;
    if (frac > 0.5L || (frac == 0.5L && std::fmod(down, 2.0L) != 0)) r = down + 1;
    // The clamp keeps the cast to int in range.
    return static_cast<int>(std::clamp(r, -1e9L, 1e9L));
}

// One channel of the HSL to RGB conversion; h is any real, only its fraction counts.
long double HueToChannel(long double m1, long double m2, long double h)
{
    // Only the fraction counts: -1/3 becomes 2/3. The channel rises over the first sixth, holds m2
    // to one half, falls until two thirds, then holds m1.
    h -= std::floor(h);
    if (6 * h < 1) return m1 + (m2 - m1) * 6 * h;
    if (2 * h < 1) return m2;
    if (3 * h < 2) return m1 + (m2 - m1) * (2.0L / 3.0L - h) * 6;
    return m1;
}

// Deltas arrive as int so that negating the smallest 16-bit value cannot overflow.
TgzColor ShiftChannels(TgzColor v, int dr, int dg, int db, int da)
{
    // Alpha wraps modulo 256 while the colour channels clamp in gzColor: 250 + 10 gives alpha 4
    // but red 255.
    const auto alpha = static_cast<uint8_t>((AlphaOf(v) + da) & 0xFF);
    return gzColor(RedOf(v) + dr, GreenOf(v) + dg, BlueOf(v) + db, alpha);
}

// One correction each way, by 255, as the shifting functions define it.
int WrapLevel(int n)
{
    // For example, 260 gives 5 and -3 gives 252.
    if (n > 255) n -= 255;
    if (n < 0) n += 255;
    return n;
}

// A channel delta beyond +-510 cannot change a clamped channel any further; bounding it keeps
// the integer sums far from overflow.
int BoundDelta(int d) { return std::clamp(d, -510, 510); }

// Hue and saturation levels wrap, so their deltas are only kept clear of overflow.
int BoundLevelDelta(int d) { return std::clamp(d, -(1 << 24), 1 << 24); }

}  // namespace

TgzColor FromRGB(TColor color)
{
    const auto c = static_cast<uint32_t>(color);
    // The platform's 0x00BBGGRR order is reversed. Red 0x000000FF becomes 0xFFFF0000, opaque.
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

TColor ToRGB(TgzColor v)
{
    return static_cast<TColor>((static_cast<uint32_t>(BlueOf(v)) << 16) | (static_cast<uint32_t>(GreenOf(v)) << 8) |
                               RedOf(v));
}

TgzColor gzColor(TColor c, uint8_t a)
{
    const uint32_t value = static_cast<uint32_t>(c);
    // The high bit marks a system colour, whose index is taken from the low byte.
    const COLORREF rgb = (value & 0x80000000u) ? GetSysColor(static_cast<int>(value & 0xFF)) : value;
    return (FromRGB(static_cast<TColor>(rgb)) & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

TgzColor gzColor(int r, int g, int b, uint8_t a)
{
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(ClampChannel(r)) << 16) |
           (static_cast<uint32_t>(ClampChannel(g)) << 8) | ClampChannel(b);
}

TColor gzColorToColor(TgzColor v) { return ToRGB(v); }

uint16_t gzColorToColor16(TgzColor v)
{
    // Each channel keeps its top bits, so white gives 0xFFFF.
    return static_cast<uint16_t>(((RedOf(v) >> 3) << 11) | ((GreenOf(v) >> 2) << 5) | (BlueOf(v) >> 3));
}

uint16_t gzColorToColor15(TgzColor v)
{
    // The top bit of the result stays 0.
    return static_cast<uint16_t>(((RedOf(v) >> 3) << 10) | ((GreenOf(v) >> 3) << 5) | (BlueOf(v) >> 3));
}

void RGBtoHSL(TgzColor v, float& h, float& s, float& l)
{
    const float r = RedOf(v) / 255.0f, g = GreenOf(v) / 255.0f, b = BlueOf(v) / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    l = (mx + mn) / 2;
    // Greys have no hue, so h and s are 0.
    if (mx == mn) {
        h = 0;
        s = 0;
        return;
    }
    const float d = mx - mn;
    s = l < 0.5f ? d / (mx + mn) : d / (2 - mx - mn);
    // The hue falls by the channel that is largest. With red it lies in -1..1, with green in 1..3,
    // with blue in 3..5, and it is then scaled to a fraction. Pure blue gives 4, then 2/3.
    if (r == mx) h = (g - b) / d;
    else if (g == mx) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h /= 6;
    if (h < 0) h += 1;
}

TgzColor HSLtoRGB(float h, float s, float l)
{
    if (s == 0) {
        // For example, l = 0.5 gives 127.5, which rounds to even: 128.
        const int grey = Nearest(255.0L * l);
        return gzColor(grey, grey, grey, 255);
    }
    const long double L = l, S = s, H = h;
    const long double m2 = L <= 0.5L ? L * (1 + S) : L + S - L * S;
    const long double m1 = 2 * L - m2;
    // For h = 0, s = 1, l = 0.5: m2 = 1 and m1 = 0. Red reads 1/3 and gets m2, giving 255. Green
    // reads 0 and gets 0. Blue reads -1/3, that is 2/3, and gets m1, 0. The result is pure red.
    const int r = Nearest(255 * HueToChannel(m1, m2, H + 1.0L / 3.0L));
    const int g = Nearest(255 * HueToChannel(m1, m2, H));
    const int b = Nearest(255 * HueToChannel(m1, m2, H - 1.0L / 3.0L));
    return gzColor(r, g, b, 255);
}

TgzColor SetHue(TgzColor v, int level)
{
    float h, s, l;
    RGBtoHSL(v, h, s, l);
    // The level is clamped to 0..255 and taken as a fraction of the circle: 85 is green.
    return HSLtoRGB(std::clamp(level, 0, 255) / 255.0f, s, l);
}

TgzColor ChangeHue(TgzColor v, int delta)
{
    float h, s, l;
    RGBtoHSL(v, h, s, l);
    // The hue becomes a 0..255 level before the shift: blue is 170, and +100 gives 270, which
    // wraps to 15.
    const int n = WrapLevel(Nearest(255.0L * h) + BoundLevelDelta(delta));
    return HSLtoRGB(n / 255.0f, s, l);
}

TgzColor ChangeSat(TgzColor v, int delta)
{
    float h, s, l;
    RGBtoHSL(v, h, s, l);
    // Saturation wraps like hue rather than clamping.
    const int n = WrapLevel(Nearest(255.0L * s) + BoundLevelDelta(delta));
    return HSLtoRGB(h, n / 255.0f, l);
}

TgzColor ChangeBrightness(TgzColor v, int delta)
{
    const int d = BoundDelta(delta);
    // Alpha is set to 255, whatever v held.
    return gzColor(RedOf(v) + d, GreenOf(v) + d, BlueOf(v) + d, 255);
}

TgzColor ChangeColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da)
{
    return ShiftChannels(v, dr, dg, db, da);
}

TgzColor ChangeColor(TgzColor v, int16_t d) { return ShiftChannels(v, d, d, d, 0); }

TColor StdChangeColor(TColor c, int16_t dr, int16_t dg, int16_t db, int16_t /*da*/)
{
    // da is ignored: FromRGB makes the colour opaque and ToRGB drops alpha.
    return ToRGB(ShiftChannels(FromRGB(c), dr, dg, db, 0));
}

TColor StdChangeColor(TColor c, int16_t d) { return StdChangeColor(c, d, d, d, 0); }

TgzColor RaisedColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da)
{
    return ShiftChannels(v, dr, dg, db, da);
}

TgzColor RaisedColor(TgzColor v, int16_t d) { return ShiftChannels(v, d, d, d, 0); }

TgzColor SunkenColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da)
{
    // This is RaisedColor with every delta negated.
    return ShiftChannels(v, -dr, -dg, -db, -da);
}

TgzColor SunkenColor(TgzColor v, int16_t d) { return ShiftChannels(v, -d, -d, -d, 0); }

uint16_t MulDiv16(uint16_t a, uint16_t b, uint16_t c)
{
    if (c == 0) return 0xFFFF;
    // The product fits 32 bits: 65535 squared is below 2^32. For example, 1000 * 1000 / 10 is
    // 100000, which gives 0xFFFF.
    const uint32_t q = (static_cast<uint32_t>(a) * b) / c;
    return static_cast<uint16_t>(std::min<uint32_t>(q, 0xFFFF));
}
