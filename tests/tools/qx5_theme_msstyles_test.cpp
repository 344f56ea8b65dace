// qx5-theme with visual-style files: a module made in code is read, converted into a ".theme"
// stream, and that stream is read again as the same theme.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"
#include "tools/msstyles_gen/sample_style.h"

TEST(ThemeProgramMsStyles, ConvertsAVisualStyleFileIntoAThemeStream)
{
    TTempDir dir;
    dir.Write("Luna.msstyles", WriteSampleStyle());
    const TRunResult info = RunTheme(dir, "info " + dir.File("Luna.msstyles"));
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_NE(info.Out.find("kind TGzThemeMsStyles\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("name Luna\n"), std::string::npos);

    const TRunResult convert = RunTheme(dir, "convert " + dir.File("Luna.msstyles") + " " + dir.File("luna.theme"));
    ASSERT_EQ(convert.Status, 0) << convert.Err;
    const TRunResult again = RunTheme(dir, "info " + dir.File("luna.theme"));
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Out.find("name Luna\n"), std::string::npos) << again.Out;
    // Everything but the file name is the same theme.
    EXPECT_EQ(again.Out.substr(again.Out.find("kind-name")), info.Out.substr(info.Out.find("kind-name")));

    const TRunResult refused = RunTheme(dir, "convert " + dir.File("Luna.msstyles") + " " + dir.File("luna.png"));
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("cannot be written"), std::string::npos);
}
