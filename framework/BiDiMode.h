// SPDX-License-Identifier: MIT
#pragma once
// Right-to-left modes of controls and of what themes draw for them, apart from the controls so
// that drawing code can name them without including the controls.
//  bdRightToLeft: mirrored alignment, text read right to left;
//  bdRightToLeftNoAlign: text read right to left, the scroll bar on the left;
//  bdRightToLeftReadingOnly: text read right to left only.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
