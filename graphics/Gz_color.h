// SPDX-License-Identifier: MIT
#pragma once
// The library's colour value, its conversions to the platform colour and to 16-bit pixels, the
// HSL model and the colour shifts built on it. All functions are pure.
#include <cstdint>

#include "framework/Colors.h"
#include "platform/types.h"

// 0xAARRGGBB; in memory the bytes blue, green, red, alpha. Alpha 255 is opaque.
using TgzColor = uint32_t;

struct TgzColorRec {
    uint8_t B, G, R, A;
};
static_assert(sizeof(TgzColorRec) == 4);

constexpr uint8_t AlphaOf(TgzColor v) { return static_cast<uint8_t>(v >> 24); }
constexpr uint8_t RedOf(TgzColor v) { return static_cast<uint8_t>(v >> 16); }
constexpr uint8_t GreenOf(TgzColor v) { return static_cast<uint8_t>(v >> 8); }
constexpr uint8_t BlueOf(TgzColor v) { return static_cast<uint8_t>(v); }

constexpr TgzColor gzBlack = 0xFF000000;
constexpr TgzColor gzGray = 0xFF7F7F7F;
constexpr TgzColor gzWhite = 0xFFFFFFFF;
constexpr TgzColor gzMaroon = 0xFF7F0000;
constexpr TgzColor gzGreen = 0xFF007F00;
constexpr TgzColor gzOlive = 0xFF7F7F00;
constexpr TgzColor gzNavy = 0xFF00007F;
constexpr TgzColor gzPurple = 0xFF7F007F;
constexpr TgzColor gzTeal = 0xFF007F7F;
constexpr TgzColor gzRed = 0xFFFF0000;
constexpr TgzColor gzLime = 0xFF00FF00;
constexpr TgzColor gzYellow = 0xFFFFFF00;
constexpr TgzColor gzBlue = 0xFF0000FF;
constexpr TgzColor gzFuchsia = 0xFFFF00FF;
constexpr TgzColor gzAqua = 0xFF00FFFF;
constexpr TgzColor gzMenu = 0xFFEDEDEE;
constexpr TgzColor gzBorder = 0xFF003399;
constexpr TgzColor gzWindow = 0xFFEBEBEE;
constexpr TgzColor gzBtnFace = 0xFFD2D2D2;
constexpr TgzColor gzBtnShadow = 0xFFA8A8A8;
constexpr TgzColor gzHotHighlight = 0xFFF8C751;
constexpr TgzColor gzHighlight = 0xFF64A0FF;
constexpr TgzColor gzHintBack = 0xFFEBEBEE;
constexpr TgzColor gzNone = 0x33333333;            // marker: no colour
constexpr TgzColor gzTransparentVar = 0x007F007F;  // colour key of empty pixels

// TColor is the framework's platform colour: 0x00BBGGRR or a system colour.
// Opaque TgzColor of a platform colour; its high byte is ignored.
TgzColor FromRGB(TColor c);
// The platform colour of v; alpha is dropped.
TColor ToRGB(TgzColor v);
// A system colour (0x80000000 + index) is resolved to the current scheme's colour first.
TgzColor gzColor(TColor c, uint8_t a);
// Each channel is clamped to 0..255.
TgzColor gzColor(int r, int g, int b, uint8_t a);
TColor gzColorToColor(TgzColor v);
uint16_t gzColorToColor16(TgzColor v);  // 5-6-5
uint16_t gzColorToColor15(TgzColor v);  // 5-5-5

// H, S, L each in 0..1; H is the fraction of the colour circle (0 red, 1/3 green, 2/3 blue).
void RGBtoHSL(TgzColor v, float& h, float& s, float& l);
TgzColor HSLtoRGB(float h, float s, float l);

TgzColor SetHue(TgzColor v, int level);
TgzColor ChangeHue(TgzColor v, int delta);
TgzColor ChangeSat(TgzColor v, int delta);
TgzColor ChangeBrightness(TgzColor v, int delta);

TgzColor ChangeColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da);
TgzColor ChangeColor(TgzColor v, int16_t d);
TColor StdChangeColor(TColor c, int16_t dr, int16_t dg, int16_t db, int16_t da);
TColor StdChangeColor(TColor c, int16_t d);
TgzColor RaisedColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da);
TgzColor RaisedColor(TgzColor v, int16_t d);
TgzColor SunkenColor(TgzColor v, int16_t dr, int16_t dg, int16_t db, int16_t da);
TgzColor SunkenColor(TgzColor v, int16_t d);

// (a * b) / c with the product in 32 bits, truncated; 0xFFFF when c is 0 or the quotient does
// not fit.
uint16_t MulDiv16(uint16_t a, uint16_t b, uint16_t c);
