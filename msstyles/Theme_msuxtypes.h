// SPDX-License-Identifier: MIT
#pragma once
// Theme_msuxtypes: the value types of a visual-style INI and the parsers that turn its texts
// into them. The parsers live in this unit's namespace: the drawing utilities have a rectangle
// parser of their own with other rules.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Colors.h"
#include "framework/Graphics.h"
#include "platform/types.h"

enum TmsuxTileStyle : uint8_t {
    uxtlsTileAll,
    uxtlsStretchAll,
    uxtlsTileVertical,
    uxtlsTileHorizontal,
    uxtlsTrueSize,
    uxtlsBorderTileClientStretch,
    uxtlsBorderStretchClientTile
};
enum TmsuxTransparentStyle : uint8_t {
    uxtsFullOpaque,
    uxtsClientOpaque,
    uxtsClientAndBorderOpaque,
    uxtsFullTransparent
};
enum TmsuxImageLayout : uint8_t { msilVertical, msilHorizontal };
enum TmsuxBgType : uint8_t { msbtFill, msbtBorderFill, msbtImage, msbtNone };
enum TmsuxImageSelectType : uint8_t { msisNone, msisDpi, msisSize };
enum TmsuxGlyphType : uint8_t { msgtNone, msgtImage };
enum TmsuxAlignment : uint8_t { msaLeft, msaCenter, msaRight };
enum TmsuxTextShadow : uint8_t { uxtsNone, uxtsSingle, uxtsContinuous };

namespace Theme_msuxtypes {

// Words compare without regard to case; tokens are split at blanks and ( ) , : ; =.
bool StringToBool(std::string_view S);  // "true", "1" or "yes"
TmsuxImageSelectType StringToImageSelectType(std::string_view S);
TmsuxAlignment StringToAligment(std::string_view S);
// Two integers; a malformed one raises EConvertError.
TPoint StringToPoint(std::string_view S);
// ::StringToRect (four integers Left, Top, Right, Bottom; all zeros when any is malformed) after
// the "(" a visual style may write first.
TRect StringToRect(std::string_view S);
// Four integers in the order left, right, top, bottom; all zeros when any is malformed.
TRect StringToMargin(std::string_view S);
TmsuxBgType StringToBgType(std::string_view S);
TmsuxGlyphType StringToGlyphType(std::string_view S);
TmsuxImageLayout StringToImageLayout(std::string_view S);
// The resource name of an image path: "Blue\Button.bmp" gives "Blue_Button_bmp".
std::string StringToImage(std::string_view S);
// Red, green and blue integers (a missing one is 0); a malformed one raises EConvertError.
TColor StringToColor(std::string_view S);
TmsuxTileStyle StringToTileStyle(std::string_view S);
TmsuxTextShadow StringToTextShadow(std::string_view S);
// "Face, size, bold, italic, underline, strike-out", split at "," only: a non-empty third to
// sixth field adds its style whatever it says.
std::string StringToFontName(std::string_view S);
int32_t StringToFontSize(std::string_view S);
TFontStyles StringToFontStyle(std::string_view S);

}  // namespace Theme_msuxtypes
