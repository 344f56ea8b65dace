// SPDX-License-Identifier: MIT
#include "graphics/Gz_color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/system_metrics.h"

namespace {

// Scales hue from 0..1 to a 0..255 level, with nearbyint rounding to nearest in the default
// rounding mode.
int HueLevel(TgzColor v)
{
    float h, s, l;
    RGBtoHSL(v, h, s, l);
    return static_cast<int>(std::nearbyint(255.0 * h));
}

int SatLevel(TgzColor v)
{
    float h, s, l;
    RGBtoHSL(v, h, s, l);
    return static_cast<int>(std::nearbyint(255.0 * s));
}

}  // namespace

TEST(GzColor, PlatformColourConversions)
{
    // FromRGB reverses the byte order of the TColor and sets alpha to 0xFF. For example, R 0x99, G
    // 0x66, B 0x33 in TColor becomes 0xFF996633.
    EXPECT_EQ(FromRGB(0x00336699), 0xFF996633u);
    EXPECT_EQ(FromRGB(static_cast<TColor>(0xAB336699u)), 0xFF996633u);  // high byte ignored
    // ToRGB drops the alpha and reverses the bytes back.
    EXPECT_EQ(ToRGB(0x80996633), 0x00336699);
    EXPECT_EQ(gzColor(TColor{0x00336699}, 0x40), 0x40996633u);
    // A system colour is first resolved through GetSysColor, then given the requested alpha.
    EXPECT_EQ(gzColor(clBtnFace, 0x80),
              (FromRGB(static_cast<TColor>(GetSysColor(COLOR_BTNFACE))) & 0xFFFFFFu) | 0x80000000u);
    EXPECT_EQ(gzColorToColor(0x12345678), ToRGB(0x12345678));
    for (TColor c : {0x00000000, 0x00FFFFFF, 0x00123456, 0x00FF0001}) EXPECT_EQ(ToRGB(FromRGB(c)), c);
}

TEST(GzColor, ChannelsClampAndPackInto16Bits)
{
    // Each argument is clamped to 0..255, so 300 gives 0xFF and -5 gives 0x00, and alpha 7 goes in
    // the top byte.
    EXPECT_EQ(gzColor(300, -5, 128, 7), 0x07FF0080u);
    EXPECT_EQ(gzColor(-100000, 100000, 255, 255), 0xFF00FFFFu);
    EXPECT_EQ(gzColorToColor16(0xFFFFFFFF), 0xFFFF);
    EXPECT_EQ(gzColorToColor15(0xFFFFFFFF), 0x7FFF);
    // In 5-6-5 packing, red 0xF8 >> 3 is 0x1F, shifted by 11 to give 0xF800. Green 0xFC >> 2 is
    // 0x3F, shifted by 5 to give 0x07E0.
    EXPECT_EQ(gzColorToColor16(0x00F80000), 0xF800);  // red in the top five bits
    EXPECT_EQ(gzColorToColor16(0x0000FC00), 0x07E0);  // six bits of green
    // In 5-5-5 packing, green 0xF8 >> 3 is 0x1F, shifted by 5 to give 0x03E0.
    EXPECT_EQ(gzColorToColor15(0x0000F800), 0x03E0);
    EXPECT_EQ(gzColorToColor15(0x000000FF), 0x001F);
}

TEST(GzColor, HslOfPrimariesAndGreys)
{
    struct Case {
        TgzColor v;
        float h, s, l;
    };
    const Case cases[] = {
        {0xFFFF0000, 0.0f, 1.0f, 0.5f},     {0xFF00FF00, 1.0f / 3, 1.0f, 0.5f},
        {0xFF0000FF, 2.0f / 3, 1.0f, 0.5f}, {0xFF808080, 0.0f, 0.0f, 128.0f / 255},
        {0x00000000, 0.0f, 0.0f, 0.0f},     {0xFFFF00FF, 5.0f / 6, 1.0f, 0.5f},  // negative raw hue wraps into 0..1
    };
    for (const auto& c : cases) {
        float h, s, l;
        RGBtoHSL(c.v, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-6) << std::hex << c.v;
        EXPECT_NEAR(s, c.s, 1e-6) << std::hex << c.v;
        EXPECT_NEAR(l, c.l, 1e-6) << std::hex << c.v;
    }
}

TEST(GzColor, HslToRgbRoundsHalvesToEven)
{
    EXPECT_EQ(HSLtoRGB(0, 1, 0.5f), 0xFFFF0000u);
    EXPECT_EQ(HSLtoRGB(1.0f / 3, 1, 0.5f), 0xFF00FF00u);
    // Zero saturation gives grey at lightness 0.5: 127.5 rounds to 128.
    EXPECT_EQ(HSLtoRGB(0.7f, 0, 0.5f), 0xFF808080u);  // nearest(127.5) = 128
    EXPECT_EQ(HSLtoRGB(0, 0, 1), 0xFFFFFFFFu);
    // A hue of 2.0 has fraction 0, which is red.
    EXPECT_EQ(HSLtoRGB(2.0f, 1, 0.5f), 0xFFFF0000u);  // only the fraction of the hue counts
}

TEST(GzColor, RgbSurvivesAnHslRoundTrip)
{
    // The steps 17, 15 and 51 each divide 255, so every channel includes both 0 and 255.
    for (uint32_t r = 0; r < 256; r += 17)
        for (uint32_t g = 0; g < 256; g += 15)
            for (uint32_t b = 0; b < 256; b += 51) {
                const TgzColor v = 0xFF000000u | (r << 16) | (g << 8) | b;
                float h, s, l;
                RGBtoHSL(v, h, s, l);
                EXPECT_EQ(HSLtoRGB(h, s, l), v);
            }
}

TEST(GzColor, HueAndSaturationLevelsWrapBy255)
{
    // (0xC8, 0x02, 0x02) has saturation level 250, and adding 10 wraps to 260 - 255 = 5.
    const TgzColor sat250 = 0xFFC80202;
    ASSERT_EQ(SatLevel(sat250), 250);
    EXPECT_EQ(SatLevel(ChangeSat(sat250, 10)), 5);

    // (0xFF, 0x12, 0x00) has hue level 3, and subtracting 10 wraps to -7 + 255 = 248.
    const TgzColor hue3 = 0xFFFF1200;
    ASSERT_EQ(HueLevel(hue3), 3);
    EXPECT_EQ(HueLevel(ChangeHue(hue3, -10)), 248);

    EXPECT_EQ(ChangeHue(hue3, 0), hue3);
    EXPECT_EQ(HueLevel(SetHue(hue3, 85)), 85);
    EXPECT_EQ(SetHue(hue3, 1000), SetHue(hue3, 255));  // the level clamps
    // Grey has no saturation, so the hue cannot move it, and only the alpha changes.
    EXPECT_EQ(SetHue(0x80808080, 40), 0xFF808080u);    // a grey stays grey and turns opaque
    // Huge deltas neither overflow nor leave the colour space.
    EXPECT_EQ(ChangeSat(sat250, INT32_MIN) >> 24, 0xFFu);
    EXPECT_EQ(ChangeHue(hue3, INT32_MAX) >> 24, 0xFFu);
}

TEST(GzColor, BrightnessAndChannelShiftsClamp)
{
    // The amount is added to each of R, G and B with clamping, and alpha is set to 0xFF. For
    // example, 0x30 - 0x20 = 0x10, and 0x10 - 0x20 clamps to 0.
    EXPECT_EQ(ChangeBrightness(0x00102030, 300), 0xFFFFFFFFu);
    EXPECT_EQ(ChangeBrightness(0x80102030, -0x20), 0xFF000010u);
    EXPECT_EQ(ChangeBrightness(0x80102030, INT32_MAX), 0xFFFFFFFFu);
    EXPECT_EQ(ChangeBrightness(0x80102030, INT32_MIN), 0xFF000000u);

    // The fifth argument adds to alpha without clamping: 0xFF + 1 wraps to 0x00.
    EXPECT_EQ(ChangeColor(0xFF102030, 0, 0, 0, 1), 0x00102030u);  // alpha wraps
    EXPECT_EQ(ChangeColor(0x00102030, 0, 0, 0, -1), 0xFF102030u);
    EXPECT_EQ(ChangeColor(0x80102030, 0x10), 0x80203040u);  // alpha kept
    // Channel by channel: 0x10 + 1 = 0x11, 0x20 - 0x20 = 0, and 0x30 + 0x7FFF clamps to 0xFF.
    EXPECT_EQ(ChangeColor(0x80102030, 1, -0x20, 0x7FFF, 0), 0x801100FFu);

    for (TgzColor v : {0xFF102030u, 0x00FFFFFFu, 0x80000000u}) {
        EXPECT_EQ(SunkenColor(v, 10), ChangeColor(v, -10));
        EXPECT_EQ(SunkenColor(v, 1, 2, 3, 4), ChangeColor(v, -1, -2, -3, -4));
        EXPECT_EQ(RaisedColor(v, 10), ChangeColor(v, 10));
        EXPECT_EQ(RaisedColor(v, 1, 2, 3, 4), ChangeColor(v, 1, 2, 3, 4));
    }
    // -32768 negates to +32768, which clamps each channel to 0xFF while alpha 0x80 is kept.
    EXPECT_EQ(SunkenColor(0x80808080, INT16_MIN), 0x80FFFFFFu);  // negating -32768 does not wrap

    // On a TColor, 0x10 is added to each byte: 0x33 becomes 0x43, 0x66 becomes 0x76, and 0x99
    // becomes 0xA9. The alpha argument is ignored.
    EXPECT_EQ(StdChangeColor(0x00336699, 0x10), 0x004376A9);
    EXPECT_EQ(StdChangeColor(0x00336699, 0, 0, 0, 0x55), 0x00336699);  // no alpha on this side
}

TEST(GzColor, MulDiv16TruncatesAndGuardsItsRange)
{
    // The result is a * b / c truncated, so 100 / 3 gives 33. A result above 0xFFFF, or a zero
    // divisor, gives 0xFFFF.
    EXPECT_EQ(MulDiv16(255, 63, 255), 63);
    EXPECT_EQ(MulDiv16(10, 10, 3), 33);
    EXPECT_EQ(MulDiv16(65535, 65535, 65535), 65535);
    EXPECT_EQ(MulDiv16(65535, 2, 1), 0xFFFF);
    EXPECT_EQ(MulDiv16(1, 1, 0), 0xFFFF);
}
