// SPDX-License-Identifier: MIT
// A visual-style theme decodes its images on first use: what it draws and answers must be what
// a load that decoded them all at once gave, whatever is drawn first, including where the
// colour-key checks of its sections depend on their load order.
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "tests/support/temp_dir.h"
#include "tools/msstyles_gen/bitmap_writer.h"
#include "tools/msstyles_gen/module_writer.h"

namespace {

constexpr uint32_t kCaptionKey = 0xFFFF0000, kGroupKey = 0xFF0000FF, kPlainGrey = 0xFF808080, kBrokenGreen = 0xFF00FF00;
constexpr TgzColor kUnderneath = 0xFF204060;

// SHARED_BMP: 4 x 4 grey with a red pixel at (0, 0) and a blue one at (3, 3). The caption
// checks it against red first (keying the red pixel out); the group box checks it against
// blue after that, when it is transparent already, so its blue pixel stays. The push button
// only names it, after the caption's check, and so is see-through. UNUSED_BMP is drawn by
// nothing; BROKEN_BMP's pixels are cut short.
std::vector<uint8_t> OrderedChecksModule()
{
    const std::string ini =
        "[Window.Caption]\r\n"
        "imagefile = shared.bmp\r\n"
        "transparentcolor = 255 0 0\r\n"
        "[Button.Pushbutton]\r\n"
        "imagefile1 = shared.bmp\r\n"
        "glyphtransparent = true\r\n"
        "[button.groupbox]\r\n"
        "imagefile = shared.bmp\r\n"
        "transparentcolor = 0 0 255\r\n"
        "sizingtype = truesize\r\n"
        "[status]\r\n"
        "imagefile = unused.bmp\r\n"
        "[header]\r\n"
        "imagefile = broken.bmp\r\n"
        "sizingtype = truesize\r\n";
    std::vector<uint32_t> shared(16, kPlainGrey);
    shared[0] = kCaptionKey;
    shared[15] = kGroupKey;
    std::vector<uint8_t> broken = WriteBitmapResource(Bitmap32(4, 4, std::vector<uint32_t>(16, kBrokenGreen)));
    broken.resize(broken.size() - 20);
    const auto bitmap = [](const char16_t* name, std::vector<uint8_t> data) {
        return TModuleResource{{2, {}}, {0, name}, 0x0409, std::move(data)};
    };
    return WriteModule(
        {{{0, u"COLORNAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalColor"})},
         {{0, u"SIZENAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalSize"})},
         {{0, u"FILERESNAMES"}, {1, {}}, 0x0409, StringListBytes({"NORMALBLUE_INI"})},
         {{0, u"TEXTFILE"}, {0, u"NORMALBLUE_INI"}, 0x0409, Utf16Bytes(Widen(ini))},
         bitmap(u"SHARED_BMP", WriteBitmapResource(Bitmap32(4, 4, shared))),
         bitmap(u"UNUSED_BMP", WriteBitmapResource(Bitmap32(4, 4, std::vector<uint32_t>(16, kPlainGrey)))),
         bitmap(u"BROKEN_BMP", broken)},
        false);
}

struct TLazyFixture : ::testing::Test {
    TTempDir Dir;
    std::unique_ptr<TGzThemeMsStyles> Theme = Create<TGzThemeMsStyles>();
    TgzBitmap Target;

    void SetUp() override { ASSERT_TRUE(Theme->LoadFromFile(Dir.Write("Ordered.msstyles", OrderedChecksModule()))); }
    TgzBitmap& Image(const char* Name) { return *Theme->Images.GetBitmapByName(Name); }
    // The group box drawn at its image's size over a plain background.
    void DrawGroupBox()
    {
        Target.SetSize(4, 4);
        Target.Clear(kUnderneath);
        TgzGroupInfo info;
        info.Rect = TRect{0, 0, 4, 4};
        Theme->GroupDraw(kgscGroupBox, *Target.GetCanvas(), info, "default");
    }
};

}  // namespace

TEST_F(TLazyFixture, ChecksKeepTheirLoadOrderWhateverIsDrawnFirst)
{
    // A reset rebuilds every section object (booking their checks again) before anything is
    // drawn. Drawn first, the group box must not check the shared image against its own key
    // before the caption's check, which comes first in the file.
    Theme->ResetTheme();
    DrawGroupBox();
    EXPECT_EQ(Target.GetPixel(0, 0), kUnderneath) << "the caption's key (red) is see-through";
    EXPECT_EQ(Target.GetPixel(3, 3), kGroupKey) << "the group box's key came after the image was keyed";
    EXPECT_EQ(Target.GetPixel(1, 1), kPlainGrey);
    EXPECT_TRUE(Theme->IsGroupTransparent(kgscGroupBox, "default"));
    EXPECT_TRUE(Theme->IsButtonTransparent(kbscButton, "default")) << "named after the caption keyed it";

    // A theme whose images are all decoded straight after the load answers the same.
    auto eager = Create<TGzThemeMsStyles>();
    ASSERT_TRUE(eager->LoadFromFile(Dir.Write("Eager.msstyles", OrderedChecksModule())));
    eager->DecodeImages();
    EXPECT_TRUE(eager->IsButtonTransparent(kbscButton, "default"));
    EXPECT_TRUE(eager->IsGroupTransparent(kgscGroupBox, "default"));
    const TgzBitmap& shared = *eager->Images.GetBitmapByName("SHARED_BMP");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Image("SHARED_BMP").GetPixel(x, y), shared.GetPixel(x, y)) << x << "," << y;
}

TEST_F(TLazyFixture, ImagesAreDecodedOnFirstUseAndDamagedOnesStayEmpty)
{
    // The load names every image and decodes none.
    ASSERT_EQ(Theme->Images.Count(), 3);
    for (const char* name : {"SHARED_BMP", "UNUSED_BMP", "BROKEN_BMP"}) EXPECT_EQ(Image(name).Width(), 0) << name;

    DrawGroupBox();
    EXPECT_EQ(Image("SHARED_BMP").Width(), 4) << "decoded by its first draw";
    EXPECT_EQ(Image("UNUSED_BMP").Width(), 0) << "drawn by nothing, never decoded";
    // What a draw of the header and the status bar finds: the image's size, or nothing for a
    // damaged image.
    for (TmsuxSlot slot : {TmsuxSlot::msoStatus, TmsuxSlot::msoHeader}) Theme->Object(slot)->UseImages();
    EXPECT_EQ(Theme->Object(TmsuxSlot::msoStatus)->Image->Rect(), (TRect{0, 0, 4, 4}));
    EXPECT_FALSE(Theme->Object(TmsuxSlot::msoHeader)->Image->GetAssigned()) << "a damaged image binds nothing";

    // The damaged image draws nothing, now or once everything is decoded.
    Target.Clear(kUnderneath);
    TgzHeaderInfo header;
    header.Rect = TRect{0, 0, 4, 4};
    Theme->HeaderDraw(khscHeader, *Target.GetCanvas(), header, "default");
    Theme->DecodeImages();
    EXPECT_EQ(Image("UNUSED_BMP").Width(), 4);
    EXPECT_EQ(Image("UNUSED_BMP").GetPixel(2, 2), kPlainGrey);
    EXPECT_EQ(Image("BROKEN_BMP").Width(), 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Target.GetPixel(x, y), kUnderneath) << x << "," << y;
}

TEST_F(TLazyFixture, ASaveDecodesWhatWasNeverDrawn)
{
    TMemoryStream stream;
    ASSERT_TRUE(Theme->SaveToStream(stream));
    stream.SetPosition(0);
    auto loaded = Create<TGzThemeMsStyles>();
    ASSERT_TRUE(loaded->LoadFromStream(stream));
    const TgzBitmap& unused = *loaded->Images.GetBitmapByName("UNUSED_BMP");
    EXPECT_EQ(unused.Width(), 4);
    EXPECT_EQ(unused.GetPixel(1, 1), kPlainGrey);
    const TgzBitmap& shared = *loaded->Images.GetBitmapByName("SHARED_BMP");
    EXPECT_EQ(shared.GetPixel(3, 3), kGroupKey);
    EXPECT_NE(shared.GetPixel(0, 0), kCaptionKey) << "saved as the checks left it";
}
