// SPDX-License-Identifier: MIT
// Geometry of the skinned frame without a window: the theme's button set, the classic layout,
// hit tests and the platform answers.
#include <gtest/gtest.h>

#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_metrics.h"
#include "controls/Gz_form_options.h"
#include "platform/messages.h"

namespace {

struct TButtonsCase {
    TGzBorderStyle Style;
    TGzBorderIcons Icons;
    TGzWindowState State;
    TgzWindowButtons Expected;
};

TEST(FormFrameGeometry, ButtonSetFollowsIconsAndState)
{
    // Every case here with a caption gets these three as well; kbsNone and kbsBorder get no
    // buttons, whatever the icons.
    const TgzWindowButtons always{kwbTopmost, kwbTopmostRestore, kwbCustom};
    const TButtonsCase cases[] = {
        {kbsNone, kDefaultBorderIcons, kwsNormal, {}},
        {kbsBorder, kDefaultBorderIcons, kwsNormal, {}},
        {kbsStandard, {kbiClose}, kwsNormal, always + TgzWindowButtons{kwbClose}},
        {kbsStandard,
         {kbiClose, kbiMinimize, kbiMaximize},
         kwsNormal,
         always + TgzWindowButtons{kwbClose, kwbMin, kwbMax}},
        {kbsStandard, {kbiMinimize, kbiMaximize}, kwsMaximized, always + TgzWindowButtons{kwbMin, kwbMaxRestore}},
        {kbsStandard, {kbiMinimize, kbiMaximize}, kwsMinimized, always + TgzWindowButtons{kwbMinRestore, kwbMax}},
        {kbsDialog, {kbiRollup, kbiHelp}, kwsRollup, always + TgzWindowButtons{kwbRollRestore, kwbHelp}},
        {kbsToolWindow,
         {kbiRollup, kbiTray, kbiSystemMenu},
         kwsTray,
         always + TgzWindowButtons{kwbRoll, kwbRollRestore, kwbTray, kwbSysMenu}},
    };
    // The state swaps a button for its restore: maximized gives kwbMaxRestore in place of kwbMax,
    // minimized gives kwbMinRestore in place of kwbMin, and rolled up gives kwbRollRestore. In the
    // tray state the rollup icon gives both kwbRoll and kwbRollRestore.
    for (const auto& c : cases)
        EXPECT_EQ(FormWindowButtons(c.Style, c.Icons, c.State).Bits(), c.Expected.Bits())
            << "style " << int(c.Style) << " state " << int(c.State);
}

TEST(FormFrameGeometry, ClassicClientBoundsNeverInvert)
{
    // The standard frame keeps 4 pixels left, right and bottom, and 22 at the top for border and
    // caption. The tool window's caption ends at 19, and a border-only frame keeps 4 on every
    // side.
    EXPECT_EQ(ClassicClientBounds(kbsStandard, 200, 150), (TRect{4, 22, 196, 146}));
    EXPECT_EQ(ClassicClientBounds(kbsToolWindow, 200, 150), (TRect{4, 19, 196, 146}));
    EXPECT_EQ(ClassicClientBounds(kbsBorder, 200, 150), (TRect{4, 4, 196, 146}));
    // Smaller than its own margins: an empty client at the frame's inner corner.
    const TRect tiny = ClassicClientBounds(kbsStandard, 6, 10);
    // The margins add up to 8 across and 26 down, more than 6 x 10, so both extents are held at
    // zero rather than going negative.
    EXPECT_TRUE(tiny.IsEmpty());
    EXPECT_GE(tiny.Right, tiny.Left);
    EXPECT_GE(tiny.Bottom, tiny.Top);
}

// NewWindow is the proposed window rectangle. ClientBounds with W and H describe the current
// frame, whose margins are carried over: left and top from ClientBounds, right as W - Right and
// bottom as H - Bottom. When Disabled is set, NewWindow comes back as it is.
struct TCalcCase {
    TRect NewWindow;
    TRect ClientBounds;
    int W, H;
    bool Disabled;
    TRect Expected;
};

TEST(FormFrameGeometry, NonClientCalcKeepsMarginsAndNeverInverts)
{
    // In the first case, margins 4, 22, 4, 4 on {100, 50, 300, 200} give {104, 72, 296, 196}. In
    // the last, right 16 - 4 = 12 and bottom 20 - 4 = 16 fall before left 14 and top 32, so each
    // is held there.
    const TCalcCase cases[] = {
        {{100, 50, 300, 200}, {4, 22, 196, 146}, 200, 150, false, {104, 72, 296, 196}},
        // The margins of the current frame applied to a new size.
        {{100, 50, 400, 400}, {4, 22, 196, 146}, 200, 150, false, {104, 72, 396, 396}},
        {{100, 50, 300, 200}, {4, 22, 196, 146}, 200, 150, true, {100, 50, 300, 200}},
        {{0, 0, 200, 150}, {0, 0, 200, 150}, 200, 150, false, {0, 0, 200, 150}},
        // A window smaller than its frame: empty, never inverted.
        {{10, 10, 16, 20}, {4, 22, 196, 146}, 200, 150, false, {14, 32, 14, 32}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameClientRect(c.NewWindow, c.ClientBounds, c.W, c.H, c.Disabled), c.Expected);
}

TEST(FormFrameGeometry, ClassicCaptionButtonsLineUpFromTheRight)
{
    const TGzBorderIcons icons{kbiClose, kbiMinimize, kbiMaximize, kbiSystemMenu};
    const TRect close = ClassicCaptionButtonRect(kbsStandard, icons, kbiClose, 200, 150);
    const TRect max = ClassicCaptionButtonRect(kbsStandard, icons, kbiMaximize, 200, 150);
    const TRect min = ClassicCaptionButtonRect(kbsStandard, icons, kbiMinimize, 200, 150);
    const TRect sys = ClassicCaptionButtonRect(kbsStandard, icons, kbiSystemMenu, 200, 150);
    // The close button ends 2 pixels inside the right border. Maximize sits 2 pixels to its left,
    // minimize abuts maximize, and the system menu lies somewhere further left.
    EXPECT_EQ(close.Right, 200 - DefaultBorderWidth - 2);
    EXPECT_EQ(max.Right, close.Left - 2);
    EXPECT_EQ(min.Right, max.Left);
    EXPECT_LT(sys.Right, min.Left);
    for (const TRect& r : {close, max, min, sys}) {
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_GE(r.Top, DefaultBorderWidth);
        EXPECT_LE(r.Bottom, ClassicClientBounds(kbsStandard, 200, 150).Top);
    }
    // Icons not asked for, and every icon without a caption, have no button.
    EXPECT_TRUE(ClassicCaptionButtonRect(kbsStandard, icons, kbiHelp, 200, 150).IsEmpty());
    EXPECT_TRUE(ClassicCaptionButtonRect(kbsBorder, icons, kbiClose, 200, 150).IsEmpty());
    EXPECT_TRUE(ClassicCaptionButtonRect(kbsNone, icons, kbiClose, 200, 150).IsEmpty());
}

struct THitCase {
    TPoint P;
    TGzWindowState State;
    TgzWindowHitTest Expected;
};

TEST(FormFrameGeometry, ClassicHitTestOnAStandardFrame)
{
    const int w = 200, h = 150;
    const TRect client = ClassicClientBounds(kbsStandard, w, h);  // (4, 22, 196, 146)
    const TGzBorderIcons icons{kbiClose, kbiMinimize};
    // The rectangles go in kHitTestIconOrder, the order ClassicHitTest reads them in; an icon not
    // asked for leaves its slot empty.
    TGzCaptionButtonRects buttons;
    for (size_t i = 0; i < kHitTestIconOrder.size(); ++i)
        buttons[i] = ClassicCaptionButtonRect(kbsStandard, icons, kHitTestIconOrder[i], w, h);
    const TRect close = ClassicCaptionButtonRect(kbsStandard, icons, kbiClose, w, h);
    const TRect min = ClassicCaptionButtonRect(kbsStandard, icons, kbiMinimize, w, h);
    // Corners reach past the border's width: (5, 2) lies right of the 4-pixel left border yet
    // counts as top-left, and (198, 10) in the right border counts as top-right rather than right.
    const THitCase cases[] = {
        {{100, 80}, kwsNormal, kwhtClient},
        {{100, 12}, kwsNormal, kwhtCaption},
        {{close.Left + 1, close.Top + 1}, kwsNormal, kwhtCloseButton},
        {{min.Left + 1, min.Top + 1}, kwsNormal, kwhtMinButton},
        {{100, 2}, kwsNormal, kwhtTop},
        {{5, 2}, kwsNormal, kwhtTopLeft},
        {{195, 2}, kwsNormal, kwhtTopRight},
        {{100, 148}, kwsNormal, kwhtBottom},
        {{2, 148}, kwsNormal, kwhtBottomLeft},
        {{198, 148}, kwsNormal, kwhtBottomRight},
        {{1, 80}, kwsNormal, kwhtLeft},
        {{198, 80}, kwsNormal, kwhtRight},
        {{198, 10}, kwsNormal, kwhtTopRight},
        // Outside the normal state the frame does not size.
        {{100, 2}, kwsMaximized, kwhtCaption},
        {{1, 80}, kwsMaximized, kwhtClient},
        {{close.Left + 1, close.Top + 1}, kwsMaximized, kwhtCloseButton},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassicHitTest(client, w, h, DefaultCaptionHeight, c.State, buttons, c.P.X, c.P.Y), c.Expected)
            << "at " << c.P.X << "," << c.P.Y << " state " << int(c.State);
}

// Part is the frame piece that was hit. Moveable, Sizeable and Maximized decide whether
// FrameHitTestResult lets the platform move or size through it.
struct TResultCase {
    TgzWindowHitTest Part;
    bool Moveable, Sizeable, Maximized;
    int Expected;
};

TEST(FormFrameGeometry, HitPartsBecomePlatformAnswers)
{
    // A caption that cannot move answers HTCLIENT, and so does any sizing edge that cannot size or
    // is maximized. The roll and tray buttons and the bare non-client area answer HTBORDER. Close
    // answers HTCLOSE even with all three flags against it.
    const TResultCase cases[] = {
        {kwhtCaption, true, true, false, HTCAPTION},
        {kwhtCaption, false, true, false, HTCLIENT},
        {kwhtLeft, true, true, false, HTLEFT},
        {kwhtLeft, true, false, false, HTCLIENT},
        {kwhtBottomRight, true, true, false, HTBOTTOMRIGHT},
        {kwhtBottomRight, true, true, true, HTCLIENT},
        {kwhtTop, true, true, true, HTCLIENT},
        {kwhtRollButton, true, true, false, HTBORDER},
        {kwhtTrayButton, true, true, false, HTBORDER},
        {kwhtNonClient, true, true, false, HTBORDER},
        {kwhtCloseButton, false, false, true, HTCLOSE},
        {kwhtHelpButton, true, true, false, HTHELP},
        {kwhtMinButton, true, true, false, HTMINBUTTON},
        {kwhtMaxButton, true, true, false, HTMAXBUTTON},
        {kwhtSysMenu, true, true, false, HTSYSMENU},
        {kwhtMenu, true, true, false, HTCLIENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameHitTestResult(c.Part, c.Moveable, c.Sizeable, c.Maximized), c.Expected) << int(c.Part);
}

TEST(FormOptions, SettersClampAndTellTheOwner)
{
    int changes = 0;
    TGzBlending blending;
    blending.OnChange = [&] { ++changes; };
    // Blending is clamped into 0 .. 255: 300 reads back 255, and -4 reads back 0.
    blending.SetValue(300);
    EXPECT_EQ(blending.Value(), 255);
    blending.SetValue(-4);
    EXPECT_EQ(blending.Value(), 0);

    TGzShadow shadow;
    shadow.OnChange = [&] { ++changes; };
    shadow.SetEnabled(true);
    // The shadow size is capped at 20, and setting it to 0 turns the shadow off.
    shadow.SetSize(25);
    EXPECT_EQ(shadow.Size(), 20);
    EXPECT_TRUE(shadow.Enabled());
    shadow.SetSize(0);
    EXPECT_FALSE(shadow.Enabled());

    // Gravitation gets no OnChange handler here, so its clamping to 1 .. 50 adds nothing to
    // changes.
    TGzGravitation gravitation;
    gravitation.SetSize(0);
    EXPECT_EQ(gravitation.Size(), 1);
    gravitation.SetSize(99);
    EXPECT_EQ(gravitation.Size(), 50);
    // The five are the two SetValue calls on blending, plus SetEnabled and the two SetSize calls
    // on shadow.
    EXPECT_EQ(changes, 5);
}

TEST(FormOptions, AnimationDirectionMapsToRotation)
{
    TGzAnimation animation;
    // kdNoRotate reads back as kdNone; each rotation reads back unchanged.
    const std::pair<TGzDirection, TGzDirection> cases[] = {{kdNone, kdNone},
                                                           {kdNoRotate, kdNone},
                                                           {kdRotate90, kdRotate90},
                                                           {kdRotate180, kdRotate180},
                                                           {kdRotate270, kdRotate270}};
    for (auto [set, read] : cases) {
        animation.SetDirection(set);
        EXPECT_EQ(animation.Direction(), read);
    }
    // The effect kind counts as stored only once one has been set.
    EXPECT_FALSE(animation.EffectKindStored());
    animation.SetEffectKind("Fade");
    EXPECT_TRUE(animation.EffectKindStored());

    TGzFormOptions copy;
    int changes = 0;
    copy.OnChange = [&] { ++changes; };
    TGzFormOptions source;
    source.Shadow()->SetEnabled(true);
    source.Blending()->SetValue(99);
    source.Animation()->SetTime(700);
    // Assign carries the shadow, blending and animation settings across and tells copy's OnChange
    // at least once.
    copy.Assign(&source);
    EXPECT_TRUE(copy.Shadow()->Enabled());
    EXPECT_EQ(copy.Blending()->Value(), 99);
    EXPECT_EQ(copy.Animation()->Time(), 700);
    EXPECT_GT(changes, 0);
}

}  // namespace
