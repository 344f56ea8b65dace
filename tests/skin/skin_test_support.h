// SPDX-License-Identifier: MIT
#pragma once
// Small helpers the skin tests share: byte builders for object streams and records, a skin-file
// theme loaded from a source, and the registration every test needs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_theme_manager.h"

namespace SkinTest {

// Pixels as the theme's bitmaps hold them (0xAARRGGBB).
constexpr TgzColor White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

inline std::string U32(uint32_t V)
{
    return std::string{static_cast<char>(V), static_cast<char>(V >> 8), static_cast<char>(V >> 16),
                       static_cast<char>(V >> 24)};
}
// A short string: length byte and bytes.
inline std::string Str(std::string_view S) { return std::string(1, static_cast<char>(S.size())) + std::string(S); }
inline std::string Ident(std::string_view S) { return "\x07" + Str(S); }
inline std::string Int8(int8_t V) { return std::string{'\x02', static_cast<char>(V)}; }
inline std::string Int16(int16_t V) { return std::string{'\x03', static_cast<char>(V), static_cast<char>(V >> 8)}; }
inline std::string Int32(int32_t V) { return "\x04" + U32(static_cast<uint32_t>(V)); }
inline std::string Prop(std::string_view Name, const std::string& Value) { return Str(Name) + Value; }
inline std::string LenStr(std::string_view S) { return U32(static_cast<uint32_t>(S.size())) + std::string(S); }
inline std::string Record(std::string_view Class, const std::string& ObjectStream)
{
    return LenStr(Class) + LenStr(ObjectStream);
}
inline std::string Binary(const std::string& Bytes)
{
    return "\x0A" + U32(static_cast<uint32_t>(Bytes.size())) + Bytes;
}

inline std::string BinaryRecordOf(TFcSkinObject& Object)
{
    TStringStream s;
    SaveSkinObjectBinary(s, Object);
    return s.DataString();
}
inline std::string TextRecordOf(TFcSkinObject& Object)
{
    TStringStream s;
    SaveSkinObject(s, Object);
    return s.DataString();
}

// A 2 x 2 platform bitmap file, 24 bits, bottom row first: key colour below, red and blue above.
// Draws Object into a W x H bitmap cleared to Background, through a canvas as the theme does.
inline std::unique_ptr<TgzBitmap> DrawObject(TFcSkinObject& Object, int W, int H, TgzColor Background = White)
{
    auto target = std::make_unique<TgzBitmap>();
    target->SetSize(W, H);
    target->Clear(Background);
    TCanvas canvas;
    canvas.SetHandle(target->DC());
    Object.Draw(canvas, TRect{});
    canvas.SetHandle(nullptr);
    return target;
}

inline std::string TinyBitmapFile()
{
    auto u16 = [](uint16_t V) { return std::string{static_cast<char>(V), static_cast<char>(V >> 8)}; };
    const std::string bottom("\x7F\x00\x7F\x7F\x00\x7F\x00\x00", 8);
    const std::string top("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
    std::string f = "BM" + U32(54 + 16) + U32(0) + U32(54);
    f += U32(40) + U32(2) + U32(2) + u16(1) + u16(24) + U32(0) + U32(16) + U32(0) + U32(0) + U32(0) + U32(0);
    return f + bottom + top;
}

// A max payload in the oldest layout: bitmaps as platform bitmap files, objects without tables.
inline std::string OldestPayload(TFcSkinObject& Object)
{
    std::string p;
    for (const char* s : {"Old", "1", "", "", ""}) p += LenStr(s);
    p += U32(1) + LenStr("tiny.bmp") + LenStr(TinyBitmapFile());
    p += U32(1) + BinaryRecordOf(Object);
    return p;
}

// A skin-file theme loaded from what Source saves; the load is expected to succeed.
inline std::unique_ptr<TGzSkinFile> LoadedSkinFile(TFcSkinSource& Source)
{
    TStringStream bytes;
    Source.SaveToStream(bytes);
    bytes.SetPosition(0);
    auto theme = Create<TGzSkinFile>();
    EXPECT_TRUE(theme->LoadFromStream(bytes));
    return theme;
}

// What every skin test needs registered, once per program: the object classes, the filters
// and the skin-file kind.
struct TRegistered {
    TRegistered()
    {
        RegisterSkinObjects();
        RegisterSkinFilters();
        if (!GetThemeClass(TGzSkinFile::StaticClassName)) ThemeManager().RegisterTheme(TgzThemeKindOf<TGzSkinFile>());
    }
};
inline const TRegistered Registered;

}  // namespace SkinTest
