// SPDX-License-Identifier: MIT
#pragma once
// Finding font files for the face names the system asks for. The names come from another
// platform (Tahoma, "MS Sans Serif", Traditional Chinese faces such as 華康細圓體), so each name is
// resolved through a short list of look-alike families before fontconfig picks a file; whatever
// is missing falls back per character to a face that has it.
#include <cstdint>
#include <string>

struct TFontFile {
    std::string Path;          // empty when nothing was found
    int32_t Index = 0;         // face index inside a collection (.ttc)
    std::string Family;        // the family fontconfig answered
    bool NeedsBold = false;    // the caller asked for bold and the file is not bold: embolden
    bool NeedsItalic = false;  // the caller asked for italic and the file is upright: slant
};

// The file for a face name (UTF-8) and style. Never fails while any font is installed.
TFontFile MatchFontFace(const std::string& faceName, bool bold, bool italic);

// The face used first for characters the chosen face lacks (Chinese above all).
TFontFile CjkFallbackFace();

// Any installed face that has the character, or an empty path when none has it.
TFontFile FaceForCharacter(char32_t c);

// Whether a face name is one whose own design is heavier than its regular weight suggests (the
// "粗" rounded faces): such names are drawn emboldened even without a bold request.
bool FaceNameImpliesHeavy(const std::string& faceName);
