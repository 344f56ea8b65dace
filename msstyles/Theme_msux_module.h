// SPDX-License-Identifier: MIT
#pragma once
// What a visual-style module holds for its theme: the scheme name lists, the INI text of one
// colour and size scheme, and its bitmaps by resource name.
#include <string>
#include <vector>

#include "msstyles/Theme_msuxini.h"

class TResourceModule;
class TgzBitmap;

struct TmsuxStyleModule {
    std::vector<std::string> ColorNames, SizeNames, FileResNames;
    TmsuxIniLines IniLines;
};

// Reads the three name lists and the INI text of colour scheme ColorIndex and size scheme
// SizeIndex (entry sizes x colour + size of the file-resource names). False when a list or the
// text is missing, a list is empty, or an index lies outside the schemes.
bool msuxReadStyleModule(const TResourceModule& Module, int ColorIndex, int SizeIndex, TmsuxStyleModule& Out);
// The bitmap resource Name as 32-bit pixels: 32-bit resources with alpha keep it, and set the
// bitmap's AlphaBlend unless their alpha is all 0 (written without alpha) or all 255; other
// depths are opaque. False, with the bitmap unchanged, when there is no such resource or it is
// damaged.
bool msuxLoadModuleBitmap(const TResourceModule& Module, const std::string& Name, TgzBitmap& Out);
