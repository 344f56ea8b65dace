// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic of dragging the skinned frame, apart from the window so that it can be checked
// alone: the rectangle a move or a size drag gives, and snapping to areas and other windows.
#include "platform/types.h"
#include "theme/Gz_theme_types.h"

// The bounds a drag of Part by Delta (screen pixels since the press) gives the window that had
// Start when the press came. A dragged edge stops where the size would leave [MinTrack,
// MaxTrack] (a 0 maximum is no limit); the opposite edge never moves. Parts that are not frame
// parts leave Start as it is.
TRect DraggedFrameRect(TgzWindowHitTest Part, const TRect& Start, TPoint Delta, TPoint MinTrack, TPoint MaxTrack);

// Snaps R so that its edges (the shadow, Shadow pixels at the right and bottom, left out) lie on
// Area's edges when they are closer than Size pixels.
TRect SnapToArea(const TRect& R, const TRect& Area, int Size, int Shadow);
// Snaps R against another window's bounds Other: side by side (with the aligned top or bottom)
// or one above the other (with the aligned left or right), only when R grown by Size meets it.
TRect SnapToWindow(const TRect& R, const TRect& Other, int Size, int Shadow);

// Whether Other is docked to B: they touch edge to edge (an edge of B lies on the opposite edge
// of Other) and Other grown by Size still meets B.
bool FormsDocked(const TRect& B, const TRect& Other, int Size);
