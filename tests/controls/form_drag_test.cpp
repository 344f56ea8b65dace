// SPDX-License-Identifier: MIT
// The drag and snap arithmetic of the skinned frame.
#include <gtest/gtest.h>

#include "controls/Gz_drag_geometry.h"

namespace {

// One drag: the frame part grabbed, the pointer's offset from where the drag began, and the
// rectangle DraggedFrameRect must return from the start rectangle.
struct TDragCase {
    const char* Name;
    TgzWindowHitTest Part;
    TPoint Delta;
    TRect Expected;
};

TEST(FormDrag, EdgesFollowThePointerWithinBothLimits)
{
    const TRect start{100, 100, 400, 300};  // 300 x 200
    const TPoint minSize{140, 40}, maxSize{500, 350};
    // The edge opposite the dragged one stays put, and the moving edge stops where the size meets
    // a limit. Left moved by 250 gives width 50, so left becomes 400 - 140 = 260. Moved by -400 it
    // gives width 700, so left becomes 400 - 500 = -100. A corner clamps each axis on its own.
    const TDragCase cases[] = {
        {"caption moves whole", kwhtCaption, {-30, 15}, {70, 115, 370, 315}},
        {"left grows", kwhtLeft, {-50, 9}, {50, 100, 400, 300}},
        {"left stops at the minimum", kwhtLeft, {250, 0}, {260, 100, 400, 300}},
        {"left stops at the maximum", kwhtLeft, {-400, 0}, {-100, 100, 400, 300}},
        {"right stops at the minimum", kwhtRight, {-250, 0}, {100, 100, 240, 300}},
        {"right stops at the maximum", kwhtRight, {900, 0}, {100, 100, 600, 300}},
        {"top stops at the minimum", kwhtTop, {0, 190}, {100, 260, 400, 300}},
        {"bottom stops at the maximum", kwhtBottom, {0, 400}, {100, 100, 400, 450}},
        {"corner sizes both", kwhtTopLeft, {-10, -20}, {90, 80, 400, 300}},
        {"corner clamps each axis", kwhtBottomRight, {-1000, 1000}, {100, 100, 240, 450}},
        {"the pointer past the opposite edge", kwhtLeft, {800, 0}, {260, 100, 400, 300}},
        {"not a frame part", kwhtCloseButton, {10, 10}, {100, 100, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DraggedFrameRect(c.Part, start, c.Delta, minSize, maxSize), c.Expected) << c.Name;
    // A zero maximum is no limit.
    EXPECT_EQ(DraggedFrameRect(kwhtRight, start, {5000, 0}, minSize, {0, 0}), (TRect{100, 100, 5400, 300}));
}

struct TSnapCase {
    const char* Name;
    TRect R;
    int Shadow;
    TRect Expected;
};

TEST(FormDrag, SnapsToTheAreaOnlyWithinTheSize)
{
    const TRect area{0, 0, 1000, 700};
    // Only a gap under 20 snaps: 19 snaps and 20 stays. With a shadow, the right edge less the
    // shadow is what snaps: 1000 - 4 = 996 is 4 short of the area's edge, so the whole rectangle
    // moves 4 right.
    const TSnapCase cases[] = {
        {"19 from the left snaps", {19, 300, 219, 400}, 0, {0, 300, 200, 400}},
        {"20 from the left stays", {20, 300, 220, 400}, 0, {20, 300, 220, 400}},
        {"19 past the right snaps", {819, 300, 1019, 400}, 0, {800, 300, 1000, 400}},
        {"near top and bottom right both", {-12, 681, 188, 719}, 0, {0, 662, 200, 700}},
        {"the shadow hangs over the edge", {790, 300, 1004, 400}, 4, {790, 300, 1004, 400}},
        {"the frame, not the shadow, snaps", {781, 300, 1000, 400}, 4, {785, 300, 1004, 400}},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapToArea(c.R, area, 20, c.Shadow), c.Expected) << c.Name;
}

TEST(FormDrag, SnapsBesideAndBelowAnotherWindow)
{
    const TRect other{300, 300, 500, 450};
    // Each axis snaps on its own and the size is kept. In the first case a left 19 past the
    // other's right meets it at 500, and a top 10 below the other's top aligns to 300, giving
    // {500, 300, 600, 390}.
    const TSnapCase cases[] = {
        {"right of it, tops aligned", {519, 310, 619, 400}, 0, {500, 300, 600, 390}},
        {"left of it, bottoms aligned", {180, 340, 281, 461}, 0, {199, 329, 300, 450}},
        {"below it, lefts aligned", {310, 465, 410, 565}, 0, {300, 450, 400, 550}},
        {"20 away stays", {520, 310, 620, 400}, 0, {520, 310, 620, 400}},
        {"far away stays", {900, 900, 950, 950}, 0, {900, 900, 950, 950}},
    };
    for (const auto& c : cases) EXPECT_EQ(SnapToWindow(c.R, other, 20, c.Shadow), c.Expected) << c.Name;
}

}  // namespace
