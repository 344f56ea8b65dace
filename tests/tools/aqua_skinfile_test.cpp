// SPDX-License-Identifier: MIT
// The stored Aqua theme as the updater's window meets it: decoded from its envelope by the
// registered skin-file kind, then asked for the main window's geometry, caption buttons, region
// and the families the window uses; the families no tree of their own serves, drawn from
// children of related trees; the inactive frame and its caption buttons.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "controls/Gz_theme_kinds.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_engine.h"
#include "tools/aqua_gen/aqua_bitmaps.h"
#include "tools/aqua_gen/aqua_layout.h"

namespace {

std::unique_ptr<TGzSkinFile> Aqua()
{
    std::unique_ptr<TgzTheme> theme = ReadStoredAquaTheme();
    auto* skin = dynamic_cast<TGzSkinFile*>(theme.get());
    EXPECT_TRUE(skin);
    if (!skin) return nullptr;
    theme.release();
    return std::unique_ptr<TGzSkinFile>(skin);
}

constexpr TRect Main{0, 0, 400, 300};

TgzWindowInfo Info(TgzWindowButtons Buttons)
{
    return WindowInfo(Main, TgzWindowDrawStates{kwdsActive}, NullRect, Buttons, u"Aqua", false);
}

TEST(AquaSkinFile, FamiliesTheWindowUses)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    EXPECT_TRUE(aqua->IsWindowDefined(kwscStandard, "default"));
    EXPECT_FALSE(aqua->IsWindowDefined(kwscMessage, "default"));
    EXPECT_TRUE(aqua->IsMemoDefined(kmscMemo, "default"));
    EXPECT_TRUE(aqua->IsScrollDefined(ksscScrollBar, "default"));
    EXPECT_TRUE(aqua->IsButtonDefined(kbscButton, "default"));
}

TEST(AquaSkinFile, MainWindowGeometry)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    EXPECT_EQ(aqua->WindowGetClientRect(kwscStandard, Main, "default"), (TRect{4, 24, 396, 296}));
    // Stored 300 wide: the close button keeps its distance from the right edge.
    EXPECT_EQ(aqua->WindowGetButtonRect(kwscStandard, Info({kwbClose, kwbMin}), kwbClose, "default"),
              (TRect{372, 0, 389, 24}));
    // A maximised window shows the restore button in the maximise button's place.
    const TgzWindowInfo maximised = Info({kwbClose, kwbMaxRestore});
    const TRect restore = aqua->WindowGetButtonRect(kwscStandard, maximised, kwbMaxRestore, "default");
    TFcSkinObject* stored = aqua->Object(TFcSkinSlot::fsFormButtons)->FindObjectByName("SkinObject5");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Visible);
    EXPECT_EQ(restore, stored->GetBoundsRect());
    EXPECT_FALSE(restore.IsEmpty());
    EXPECT_EQ(aqua->WindowGetButtonRect(kwscStandard, maximised, kwbMax, "default"), NullRect);
    // Back to a normal window: the maximise button again, where the restore button was.
    EXPECT_EQ(aqua->WindowGetButtonRect(kwscStandard, Info({kwbClose, kwbMax}), kwbMax, "default"), restore);
    EXPECT_FALSE(stored->Visible);
}

TEST(AquaSkinFile, RegionCutsOnlyCornerPixels)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    const std::unique_ptr<TRegion> region = aqua->WindowGetRegion(kwscStandard, Main, "default");
    ASSERT_TRUE(region);
    EXPECT_FALSE(region->ContainsPoint(0, 0));
    EXPECT_FALSE(region->ContainsPoint(399, 0));
    // Hidden caption buttons add nothing and the client stand-in its whole rectangle: only a
    // few pixels of the outer corners are cut.
    int missing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (!region->ContainsPoint(x, y)) {
                ++missing;
                EXPECT_TRUE((x < 6 || x >= 394) && (y < 6 || y >= 294)) << x << "," << y;
            }
    EXPECT_GT(missing, 2);
    EXPECT_LT(missing, 40);
}

TEST(AquaSkinFile, HotCloseButtonDrawsItsHoverLook)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    const TgzWindowInfo info = Info({kwbClose});
    const TRect close = aqua->WindowGetButtonRect(kwscStandard, info, kwbClose, "default");
    auto draw = [&](TgzWindowButtonDrawState State) {
        TgzBitmap target;
        target.SetSize(400, 30);
        target.Clear(0xFFFFFFFF);
        TCanvas canvas;
        canvas.SetHandle(target.DC());
        aqua->WindowDrawButton(kwscStandard, canvas, WindowButtonInfo(close, kwbClose, State, nullptr), "default");
        canvas.SetHandle(nullptr);
        std::vector<TgzColor> inside;
        for (int y = close.Top; y < close.Bottom; ++y)
            for (int x = close.Left; x < close.Right; ++x) inside.push_back(target.GetPixel(x, y));
        EXPECT_EQ(target.GetPixel(close.Left - 1, 12), 0xFFFFFFFFu);
        return inside;
    };
    const auto normal = draw(kwbdsNormal), hot = draw(kwbdsHot);
    EXPECT_NE(normal, std::vector<TgzColor>(normal.size(), 0xFFFFFFFFu));
    EXPECT_NE(hot, normal);
}

// Paints on a white W x H bitmap.
std::unique_ptr<TgzBitmap> Paint(int W, int H, const std::function<void(TCanvas&)>& Draw)
{
    auto target = std::make_unique<TgzBitmap>();
    target->SetSize(W, H);
    target->Clear(0xFFFFFFFF);
    TCanvas canvas;
    canvas.SetHandle(target->DC());
    Draw(canvas);
    canvas.SetHandle(nullptr);
    return target;
}

TEST(AquaSkinFile, FamiliesWithoutATreeOfTheirOwnHaveTheAquaLook)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    EXPECT_TRUE(aqua->IsGroupDefined(kgscGroupBox, "default"));
    EXPECT_TRUE(aqua->IsHintDefined(khscHintWindow, "default"));
    EXPECT_TRUE(aqua->IsSplitterDefined(ksscSplitter, "default"));
    EXPECT_TRUE(aqua->IsBarDockDefined(kbdscBarDock, "default"));
    const TRect r{0, 0, 120, 60};
    struct TFamily {
        const char* Name;
        std::function<void(TCanvas&)> Draw;
    };
    const TFamily families[] = {
        {"group",
         [&](TCanvas& C) {
             aqua->GroupDraw(kgscGroupBox, C, GroupInfo(r, TRect{8, 0, 50, 14}, kgdsNormal), "default");
         }},
        {"hint", [&](TCanvas& C) { aqua->HintDraw(khscHintWindow, C, HintInfo(r), "default"); }},
        {"splitter",
         [&](TCanvas& C) {
             aqua->SplitterDraw(ksscSplitter, C, SplitterInfo(TRect{0, 0, 120, 6}), "default");
         }},
        {"bar dock", [&](TCanvas& C) { aqua->BarDockDraw(kbdscBarDock, C, BarDockInfo(r), "default"); }},
        {"bar items",
         [&](TCanvas& C) {
             for (int s = 0; s < 4; ++s)
                 aqua->BarDrawItem(kbscOutlookBar, C,
                                   BarItemInfo(TRect{0, s * 15, 120, s * 15 + 14}, kbicNormal, TgzBarItemDrawState(s)),
                                   "default");
         }},
    };
    // The base look's loud fills and frames.
    const TgzColor loud[] = {0xFFFFFF00, 0xFFFF0000, 0xFF008000, 0xFF0000FF, 0xFF00FF00};
    for (const TFamily& f : families) {
        SCOPED_TRACE(f.Name);
        auto b = Paint(r.Right, r.Bottom, f.Draw);
        int painted = 0;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x) {
                const TgzColor c = b->GetPixel(x, y);
                painted += c != 0xFFFFFFFF;
                for (TgzColor l : loud) ASSERT_NE(c, l) << x << "," << y;
            }
        EXPECT_GT(painted, 100);
    }
}

TEST(AquaSkinFile, InactiveFrameIsGreyAndKeepsItsShape)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    auto frame = [&](bool Active) {
        const TgzWindowInfo info = WindowInfo(Main, Active ? TgzWindowDrawStates{kwdsActive} : TgzWindowDrawStates{},
                                              NullRect, {kwbClose}, u"Aqua", false);
        return Paint(400, 300, [&](TCanvas& C) {
            aqua->WindowDraw(kwscStandard, C, info, "default");
            aqua->WindowDrawText(kwscStandard, C, info, aqua->WindowGetTitleRect(kwscStandard, info, "default"),
                                 "default");
        });
    };
    auto blueness = [](TgzColor C) { return int(C & 0xFF) - int((C >> 16) & 0xFF); };
    const auto active = frame(true);
    const auto activeRegion = aqua->WindowGetRegion(kwscStandard, Main, "default");
    const auto inactive = frame(false);
    const auto inactiveRegion = aqua->WindowGetRegion(kwscStandard, Main, "default");
    // Along the title bar, away from the text: aqua when active, graphite when not.
    for (int x : {20, 60, 320}) {
        for (int y : {4, 12, 20}) {
            EXPECT_GT(blueness(active->GetPixel(x, y)), 60) << x << "," << y;
            EXPECT_LT(blueness(inactive->GetPixel(x, y)), 30) << x << "," << y;
        }
    }
    // The same corners are cut in both states, at the top and at the bottom.
    ASSERT_TRUE(activeRegion && inactiveRegion);
    for (int y : {0, 1, 2, 3, 4, 5, 296, 297, 298, 299})
        for (int x : {0, 1, 2, 3, 4, 395, 396, 397, 398, 399})
            EXPECT_EQ(activeRegion->ContainsPoint(x, y), inactiveRegion->ContainsPoint(x, y));
    // The side and bottom borders turn graphite with the title bar.
    for (const TPoint p : {TPoint{0, 150}, TPoint{1, 150}, TPoint{398, 150}, TPoint{200, 298}, TPoint{200, 299}}) {
        EXPECT_GT(blueness(active->GetPixel(p.X, p.Y)), 30) << p.X << "," << p.Y;
        EXPECT_LT(blueness(inactive->GetPixel(p.X, p.Y)), 30) << p.X << "," << p.Y;
    }
}

// Along the caption of the 400-wide window: the buttons, the gaps between them, the title and
// the corners answer the same whether the window is active or not. A minimized window's
// restore button stands where the maximize button was and restores, so it answers for the
// minimize button.
TEST(AquaSkinFile, CaptionHitTestsDoNotDependOnTheActivity)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    const TgzWindowButtons normal{kwbClose, kwbMin, kwbMax}, maximised{kwbClose, kwbMin, kwbMaxRestore},
        minimised{kwbClose, kwbMinRestore, kwbMax};
    struct TCase {
        TgzWindowButtons Buttons;
        int X, Y;
        TgzWindowHitTest Part;
    };
    const TCase cases[] = {
        {normal, 342, 12, kwhtMinButton},    {normal, 361, 12, kwhtMaxButton},   {normal, 380, 12, kwhtCloseButton},
        {normal, 380, 0, kwhtCloseButton},   {normal, 380, 23, kwhtCloseButton}, {normal, 352, 12, kwhtCaption},
        {normal, 371, 12, kwhtCaption},      {normal, 392, 12, kwhtCaption},     {normal, 200, 12, kwhtCaption},
        {normal, 2, 12, kwhtTopLeft},        {normal, 398, 12, kwhtTopRight},    {normal, 200, 26, kwhtClient},
        {maximised, 361, 12, kwhtMaxButton}, {minimised, 342, 12, kwhtCaption},  {minimised, 361, 12, kwhtMinButton},
    };
    for (bool active : {true, false})
        for (const TCase& c : cases) {
            const TgzWindowInfo info =
                WindowInfo(Main, active ? TgzWindowDrawStates{kwdsActive} : TgzWindowDrawStates{}, NullRect, c.Buttons,
                           u"Aqua", false);
            EXPECT_EQ(int(aqua->WindowGetHitTest(kwscStandard, info, c.X, c.Y, "default")), int(c.Part))
                << c.X << "," << c.Y << (active ? " active" : " inactive");
        }
    // With the whole window as client area a press on a button still hits the button.
    const TgzWindowInfo whole = WindowInfo(Main, TgzWindowDrawStates{kwdsActive}, NullRect, normal, u"Aqua", true);
    EXPECT_EQ(aqua->WindowGetHitTest(kwscStandard, whole, 380, 12, "default"), kwhtCloseButton);
    EXPECT_EQ(aqua->WindowGetHitTest(kwscStandard, whole, 342, 12, "default"), kwhtMinButton);
}

// Drawn as the skinned form draws them, over the frame: an active window's buttons are the aqua
// cells of topbar.bmp in every state, an inactive window's are graphite with their glyphs.
TEST(AquaSkinFile, CaptionButtonsAreAquaWhileActiveAndGraphiteWhileInactive)
{
    auto aqua = Aqua();
    ASSERT_TRUE(aqua);
    const std::unique_ptr<TgzBitmap> topbar = Aqua::PaintBitmap(Aqua::BitmapEntries()[0]);
    ASSERT_EQ(topbar->Name, "topbar.bmp");
    using namespace Aqua::TopBar;
    struct TButton {
        const char* Name;
        TgzWindowButtonClass Class;
        TgzWindowButtons Buttons;
        TRect Normal, Hot, Pressed;
    };
    const TButton buttons[] = {
        {"close", kwbClose, {kwbClose, kwbMin, kwbMax}, CloseNormal, CloseHot, CloseDown},
        {"max", kwbMax, {kwbClose, kwbMin, kwbMax}, MaxNormal, MaxHot, MaxHot},
        {"min", kwbMin, {kwbClose, kwbMin, kwbMax}, MinNormal, MinHot, MinHot},
        {"restore", kwbMaxRestore, {kwbClose, kwbMin, kwbMaxRestore}, RestoreNormal, RestoreHot, RestoreHot},
    };
    auto blueness = [](TgzColor C) { return int(C & 0xFF) - int((C >> 16) & 0xFF); };
    for (const TButton& b : buttons) {
        SCOPED_TRACE(b.Name);
        auto draw = [&](TgzWindowButtonDrawState State, TRect& Where) {
            const bool active = State != kwbdsInactive;
            const TgzWindowInfo info =
                WindowInfo(Main, active ? TgzWindowDrawStates{kwdsActive} : TgzWindowDrawStates{}, NullRect, b.Buttons,
                           u"Aqua", false);
            Where = aqua->WindowGetButtonRect(kwscStandard, info, b.Class, "default");
            return Paint(400, 30, [&](TCanvas& C) {
                aqua->WindowDraw(kwscStandard, C, info, "default");
                aqua->WindowDrawButton(kwscStandard, C, WindowButtonInfo(Where, b.Class, State, nullptr), "default");
            });
        };
        const std::pair<TgzWindowButtonDrawState, TRect> activeLooks[] = {
            {kwbdsNormal, b.Normal}, {kwbdsHot, b.Hot}, {kwbdsPressed, b.Pressed}};
        for (const auto& [state, cell] : activeLooks) {
            TRect r;
            const auto shot = draw(state, r);
            ASSERT_EQ(r.Width(), cell.Width());
            ASSERT_EQ(r.Height(), cell.Height());
            int differing = 0;
            for (int y = 0; y < r.Height(); ++y)
                for (int x = 0; x < r.Width(); ++x)
                    differing += (shot->GetPixel(r.Left + x, r.Top + y) & 0xFFFFFF) !=
                                 (topbar->GetPixel(cell.Left + x, cell.Top + y) & 0xFFFFFF);
            EXPECT_EQ(differing, 0) << "state " << int(state);
        }
        TRect r;
        const auto inactive = draw(kwbdsInactive, r);
        int glyph = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TgzColor c = inactive->GetPixel(x, y);
                EXPECT_LT(blueness(c), 30) << x << "," << y;
                glyph += ((c >> 16) & 0xFF) > 225 && ((c >> 8) & 0xFF) > 225;
            }
        EXPECT_GT(glyph, 4);
    }
}

}  // namespace
