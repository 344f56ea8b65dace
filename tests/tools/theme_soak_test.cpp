// SPDX-License-Identifier: MIT
// The short form of the theme-switching soak (scripts/soak runs the long one): the application
// theme changed a hundred times among the built-in themes and a skin file, with the main window
// painted after each; the platform's live objects and the resident memory end where they began,
// and each theme paints the window as it did the first time.
#include "tools/soak/theme_soak.h"

#include <gtest/gtest.h>

#include "tests/support/framework_window_test.h"

namespace {

class ThemeSoakTest : public TFrameworkWindowTest {};

}  // namespace

TEST_F(ThemeSoakTest, AHundredChangesLeaveNothingBehind)
{
    TThemeSoakOptions options;
    options.Changes = 100;
    const TThemeSoakResult result = RunThemeSoak(options);
    for (const std::string& problem : result.Problems) ADD_FAILURE() << problem;
    EXPECT_EQ(result.Changes, 100);
    EXPECT_GT(result.ObjectsBefore.Windows, 0);
    EXPECT_GT(result.ObjectsBefore.Bitmaps, 0);
    EXPECT_GT(result.ObjectsBefore.Fonts, 0);
    EXPECT_EQ(result.ObjectsAfter, result.ObjectsBefore)
        << FormatLiveObjects(result.ObjectsBefore) << " -> " << FormatLiveObjects(result.ObjectsAfter);
    if (ResidentMemoryIsMeaningful()) {
        EXPECT_LE(result.ExtraResidentBytes(), ThemeSoakLeakAllowance())
            << FormatProcessFigures(result.FiguresBefore) << " -> " << FormatProcessFigures(result.FiguresAfter);
    }
}
