// The stored Aqua theme as the updater's window meets it: decoded from its envelope by the
// registered skin-file kind, then asked for the main window's geometry, caption buttons, region
// and the families the window uses.
#include <string>

#include <gtest/gtest.h>

#include "controls/Gz_theme_kinds.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "resources/Stored_aqua.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "theme/Gz_engine.h"

namespace {

std::unique_ptr<TGzSkinFile> Aqua()
{
    RegisterThemeKinds();
    TStringStream envelope{std::string(StoredAquaTheme())};
    TGzThemeStream item;
    item.ReadThemeStream(envelope);
    std::unique_ptr<TgzTheme> theme = item.GetTheme();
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
    TFcSkinObject* stored = aqua->Object(fsFormButtons)->FindObjectByName("SkinObject5");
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

}  // namespace
