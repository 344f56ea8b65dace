// SPDX-License-Identifier: MIT
// Names of the bitmap-button enumerations, as form resources store them.
#include "framework/Buttons.h"
#include "framework/TypInfo.h"

const TEnumInfo TBitBtnKindInfo{
    "TBitBtnKind",
    {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"}};
const TEnumInfo TButtonLayoutInfo{"TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}};
