// SPDX-License-Identifier: MIT
// The theme preview draws its sample window with its link's theme, else the application theme.
#include <gtest/gtest.h>

#include <memory>

#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "controls/Gz_theme_preview.h"
#include "graphics/Gz_bitmap.h"
#include "platform/png.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Paints theme previews into bitmaps and compares them pixel by pixel. TOwnLink is a theme link
// holding a theme of its own; Picture paints a preview by sending WM_PAINT with a bitmap's DC, and
// Same compares two pictures. A preview without a link follows ChangeTheme, while one given a link
// draws the link's theme, so a linked flat theme matches the flat picture even while the
// application uses the Office XP theme. The fixture resets the theme manager around each test.
class TOwnLink : public TgzCustomThemeLink {
public:
    std::unique_ptr<TgzTheme> Theme;
    TgzTheme* GetTheme() const override { return Theme.get(); }
};

std::unique_ptr<TgzBitmap> Picture(TGzThemePreview& Preview)
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(Preview.Width(), Preview.Height());
    Preview.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b->DC()), 0);
    return b;
}

// Walks A's extent only, so B must be at least as large as A.
bool Same(const TgzBitmap& A, const TgzBitmap& B)
{
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.GetPixel(x, y) != B.GetPixel(x, y)) return false;
    return true;
}

class GzThemePreviewTest : public ::testing::Test {
protected:
    void SetUp() override { FinalizeThemeManager(); }
    void TearDown() override
    {
        FinalizeThemeManager();
        ReleaseSharedBuffer();
    }
};

}  // namespace

TEST_F(GzThemePreviewTest, TheLinksThemeIsDrawnInsteadOfTheApplicationTheme)
{
    TGzThemePreview plain;
    const auto empty = Picture(plain);
    ChangeTheme(TgzThemeKindOf<TGzFlatTheme>());
    const auto flat = Picture(plain);
    EXPECT_FALSE(Same(*empty, *flat));  // no theme: only the background

    ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
    const auto office = Picture(plain);
    EXPECT_FALSE(Same(*flat, *office));

    TOwnLink link;
    link.Theme = TgzThemeKindOf<TGzFlatTheme>()->Create();
    TGzThemePreview linked;
    linked.SetThemeLink(&link);
    EXPECT_TRUE(Same(*flat, *Picture(linked)));
    // Keeps the Office XP picture as a PNG in the build directory.
    EXPECT_TRUE(WritePng(QX5_BINARY_DIR "/gz_theme_preview.png", office->PixelView()));
}
