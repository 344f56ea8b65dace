// SPDX-License-Identifier: MIT
#include "platform/types.h"

#include <gtest/gtest.h>

// Each case pairs two rectangles with their expected intersection and union. Rectangles that only
// share an edge, like (0,0,10,10) and (10,0,20,10), intersect in the empty TRect{}, and the last
// case shows negative coordinates work the same way.
TEST(Types, RectangleSetOperations)
{
    struct Case {
        TRect a, b, intersection, union_;
    };
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), Rect(5, 5, 10, 10), Rect(0, 0, 15, 15)},
        {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), TRect{}, Rect(0, 0, 20, 10)},  // touching edges
        {Rect(0, 0, 10, 10), TRect{}, TRect{}, Rect(0, 0, 10, 10)},
        {Rect(-5, -5, 0, 0), Rect(-10, -10, -4, -4), Rect(-5, -5, -4, -4), Rect(-10, -10, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntersectRect(c.a, c.b), c.intersection);
        EXPECT_EQ(UnionRect(c.a, c.b), c.union_);
    }
}

TEST(Types, MouseCoordinatesKeepTheirSign)
{
    // The points reach both ends of the signed 16-bit range, so unpacking must keep each
    // coordinate's sign, as with -32768.
    for (TPoint p : {Point(0, 0), Point(-1, -32768), Point(32767, -5), Point(-200, 300)})
        EXPECT_EQ(LParamToPoint(PointToLParam(p)), p);
}

TEST(Types, HandlesSurviveAParameterRoundTrip)
{
    // Both halves are set, the first to all ones, so the trip through the parameter must drop
    // neither.
    const HWND h{0xFFFFFFFFu, 0x12345678u};
    EXPECT_EQ(HwndFromParam(static_cast<uintptr_t>(HwndToParam(h))), h);
    EXPECT_FALSE(static_cast<bool>(HWND{}));
}
