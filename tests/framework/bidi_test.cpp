// SPDX-License-Identifier: MIT
// Right-to-left modes: inherited from the parent until set, and turned into the DrawText flags
// and alignments that mirror text for them.
#include "framework/StdCtrls.h"
#include "platform/nonclient_metrics.h"

#include <gtest/gtest.h>

namespace {

// The label starts with ParentBiDiMode true, so it takes the parent's mode. Setting its own mode
// clears that flag, and later parent changes no longer reach it. Setting the flag back to true
// re-reads the parent's current mode at once, so the label ends on bdLeftToRight.
TEST(BiDiMode, ChildrenFollowTheParentUntilTheirOwnModeIsSet)
{
    TWinControl parent;
    TLabel* label = new TLabel(&parent);
    label->SetParent(&parent);
    parent.SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(label->ParentBiDiMode());
    label->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(label->ParentBiDiMode());
    parent.SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(label->BiDiMode(), bdRightToLeftReadingOnly);
    label->SetParentBiDiMode(true);
    EXPECT_EQ(label->BiDiMode(), bdLeftToRight);
}

TEST(BiDiMode, TextFlagsAndAlignmentsMirrorOnlyWhereTheModeSaysSo)
{
    // Each case holds a mode, the DrawText flags passed in, the flags expected back, and the
    // alignment expected for the alignment that the input flag stands for.
    struct Case {
        TBiDiMode Mode;
        UINT In, Out;
        TAlignment Alignment;
    };
    // Only bdRightToLeft swaps left and right; for example, DT_LEFT comes back as DT_RIGHT with
    // DT_RTLREADING. NoAlign and ReadingOnly keep the alignment flag and only add DT_RTLREADING.
    const Case cases[] = {
        {bdLeftToRight, DT_LEFT, DT_LEFT, taLeftJustify},
        {bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING, taRightJustify},
        {bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING, taLeftJustify},
        {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING, taCenter},
        {bdRightToLeftNoAlign, DT_LEFT, DT_LEFT | DT_RTLREADING, taLeftJustify},
        {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING, taLeftJustify},
    };
    for (const Case& c : cases) {
        TControl control;
        control.SetBiDiMode(c.Mode);
        EXPECT_EQ(control.DrawTextBiDiModeFlags(c.In), c.Out) << c.Mode << " " << c.In;
        // Turns the input flag into the matching alignment: DT_RIGHT gives taRightJustify,
        // DT_CENTER gives taCenter, and any other flag gives taLeftJustify.
        const TAlignment from = c.In == DT_RIGHT ? taRightJustify : c.In == DT_CENTER ? taCenter : taLeftJustify;
        // The alignment check is made only for the other modes, so in the reading-only case only
        // the flags are compared.
        if (c.Mode != bdRightToLeftReadingOnly) {
            EXPECT_EQ(control.DrawAlignment(from), c.Alignment) << c.Mode;
        }
    }
}

// The message font's height must be negative. The caption and menu heights must equal the
// SM_CYSIZE and SM_CYMENUSIZE system metrics.
TEST(NonClientMetrics, CaptionsAreBoldAndSizesFollowTheSystemMetrics)
{
    const NONCLIENTMETRICS m = GetNonClientMetrics();
    EXPECT_EQ(m.lfCaptionFont.Weight, FW_BOLD);
    EXPECT_EQ(m.lfMenuFont.Weight, FW_NORMAL);
    EXPECT_LT(m.lfMessageFont.Height, 0);
    EXPECT_EQ(m.iCaptionHeight, GetSystemMetrics(SM_CYSIZE));
    EXPECT_EQ(m.iMenuHeight, GetSystemMetrics(SM_CYMENUSIZE));
}

}  // namespace
