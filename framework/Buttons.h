// SPDX-License-Identifier: MIT
#pragma once
// The framework's bitmap-button vocabulary: the stock button kinds and where a glyph sits
// beside the caption.
struct TEnumInfo;

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

extern const TEnumInfo TBitBtnKindInfo;
extern const TEnumInfo TButtonLayoutInfo;
