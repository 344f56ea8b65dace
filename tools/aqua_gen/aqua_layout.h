// SPDX-License-Identifier: MIT
#pragma once
// Where the pieces lie inside the Aqua bitmaps: the painters draw them there and the object
// trees link to them, so both read the same rectangles.
#include "platform/types.h"

namespace Aqua {

// The caption buttons of topbar.bmp are 17 x 24 cells.
constexpr int kCaptionButtonWidth = 17;
constexpr TRect CaptionCell(int Left) { return {Left, 0, Left + kCaptionButtonWidth, 24}; }

namespace TopBar {
constexpr TRect TopLeft{0, 0, 5, 24};
constexpr TRect TopCenter{52, 0, 221, 24};
constexpr TRect TopRight{351, 0, 357, 24};
constexpr TRect RestoreNormal = CaptionCell(5);
constexpr TRect RestoreHot = CaptionCell(22);
constexpr TRect CloseHot = CaptionCell(225);
constexpr TRect CloseDown = CaptionCell(242);
constexpr TRect CloseNormal = CaptionCell(259);
constexpr TRect MaxNormal = CaptionCell(276);
constexpr TRect MaxHot = CaptionCell(293);
constexpr TRect MinNormal = CaptionCell(310);
constexpr TRect MinHot = CaptionCell(327);
}  // namespace TopBar

// border.bmp: a 12 x 12 frame, rim and a two-pixel bevel around a white middle, in aqua and,
// 12 pixels to the right, in the graphite of an inactive window.
namespace Border {
constexpr TRect Whole{0, 0, 12, 12};
constexpr TRect Left{0, 4, 4, 8};
constexpr TRect Right{8, 4, 12, 8};
constexpr TRect Bottom{4, 8, 8, 12};
constexpr TRect BottomLeft{0, 8, 4, 12};
constexpr TRect BottomRight{8, 8, 12, 12};
constexpr TRect Inactive(const TRect& R) { return {R.Left + 12, R.Top, R.Right + 12, R.Bottom}; }
constexpr TRect InactiveWhole = Inactive(Whole);
}  // namespace Border

// menu2.bmp: the menu bar's background and highlight above, popup pieces below.
namespace menu2 {
constexpr TRect BarBack{0, 0, 35, 22};
constexpr TRect BarItemHot{35, 0, 70, 22};
constexpr TRect PopupBack{0, 22, 8, 34};
constexpr TRect ProgressPiece{8, 22, 10, 24};
constexpr TRect Separator{10, 22, 40, 26};
constexpr TRect PopupItemHot{40, 22, 70, 34};
}  // namespace menu2

// USERTILEBACKGROUND.png: the title bar of an inactive window in graphite (cut like topbar.bmp,
// its middle stretched, so a few columns do) with an empty piece the active window draws
// instead, the graphite faces of the caption buttons, a group box's frame below room for its
// caption, and a hint's panel.
namespace UserTile {
constexpr TRect InactiveLeft{0, 0, 5, 24};
constexpr TRect InactiveCenter{5, 0, 11, 24};
constexpr TRect InactiveRight{11, 0, 17, 24};
constexpr TRect Empty{17, 0, 19, 24};
// A caption button's face while its window is inactive: the face of a topbar.bmp cell with one
// row above it, centred in the button it is drawn in (the rest of the cell is the bar's).
constexpr int CaptionFaceWidth = kCaptionButtonWidth - 2;
constexpr int CaptionFaceHeight = 16;
constexpr TRect CaptionFace(int Left, int Top) { return {Left, Top, Left + CaptionFaceWidth, Top + CaptionFaceHeight}; }
constexpr TRect CloseInactive = CaptionFace(19, 0);
constexpr TRect MaxInactive = CaptionFace(34, 0);
constexpr TRect MinInactive = CaptionFace(24, 24);
constexpr TRect RestoreInactive = CaptionFace(39, 24);
constexpr int GroupCaptionRoom = 16;  // above the frame: a bold 8-point caption and a gap
constexpr TRect GroupFrame{0, 24, 24, 55};
constexpr TRect Hint{26, 42, 38, 54};
}  // namespace UserTile

// States of a cell strip, in the order the strips hold them.
enum TCellState { csNormal, csHot, csPressed, csFocused, csDisabled };

// Cell I of a strip of cells W x H laid out left to right (Across) or top to bottom.
constexpr TRect Cell(int W, int H, int I, bool Across)
{
    return Across ? TRect{W * I, 0, W * I + W, H} : TRect{0, H * I, W, H * I + H};
}

}  // namespace Aqua

namespace Aqua::Boton {
constexpr TRect Normal{0, 0, 34, 22};
constexpr TRect Focused{0, 22, 34, 45};
constexpr TRect Pressed{0, 45, 34, 68};
constexpr TRect Hot{0, 68, 34, 91};
constexpr TRect Disabled{0, 91, 34, 114};
}  // namespace Aqua::Boton
