// SPDX-License-Identifier: MIT
// The main window's frame drawn by a theme file its link holds, while the file is damaged on
// disk (cut short, emptied, overwritten with garbage): the window goes on drawing as before,
// and loading the damaged file again is refused with the held theme kept, for each kind that
// reads files.
#include "updater/Unit1.h"

#include <gtest/gtest.h>

#include "msstyles/Theme_msux.h"
#include "resources/Stored_aqua.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_engine.h"
#include "tools/image_gen/image_gen.h"
#include "tools/msstyles_gen/sample_style.h"
#include "updater/download_format.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Bytes(TMemoryStream& Stream) { return TBytes(Stream.Memory(), Stream.Memory() + Stream.Size()); }

// The stored Aqua theme's skin file, from inside its envelope.
TBytes AquaSkin()
{
    TGzThemeList list;
    TGzThemeStream* item = list.Themes()->Add();
    TStringStream s{StoredAquaTheme()};
    item->ReadThemeStream(s);
    return Bytes(item->Data);
}

// The sample visual style as its own ".theme" stream.
TBytes StyleStream(const std::string& ModuleFile)
{
    auto style = Create<TGzThemeMsStyles>();
    if (!style->LoadFromFile(ModuleFile)) return {};
    TMemoryStream saved;
    style->SaveToStream(saved);
    return Bytes(saved);
}

class ThemeFileDamageTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
        Application->CreateForm(Form);
        ASSERT_TRUE(Form);
        Form->Show();
        Pump();
    }
    // The whole window, frame included, freshly painted.
    std::vector<uint32_t> Picture()
    {
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        Pump();
        TWindowSurface surface;
        if (!GetWindowSurface(Form->Handle(), true, surface)) return {};
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < surface.View.Height; ++y)
            pixels.insert(pixels.end(), surface.View.Row(y), surface.View.Row(y) + surface.View.Width);
        return pixels;
    }

    TTempDir Dir;
    TCurrentDirectory Here{Dir.Path()};
    TForm1* Form = nullptr;
};

}  // namespace

TEST_F(ThemeFileDamageTest, TheWindowKeepsDrawingWithTheThemeItHad)
{
    const TBytes module = WriteSampleStyle();
    const std::string moduleFile = Dir.Write("source.msstyles", module);
    struct Kind {
        const char* Name;
        TBytes Good;
        const char* Extension;
    };
    const Kind kinds[] = {
        {"skin file", AquaSkin(), ".mskn"},
        {"visual-style module", module, ".msstyles"},
        {"visual-style theme stream", StyleStream(moduleFile), ".theme"},
    };
    TGzThemeLink& link = *Form->GzThemeLink1;
    const std::vector<uint32_t> stored = Picture();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.Name);
        ASSERT_FALSE(k.Good.empty());
        const TBytes half(k.Good.begin(), k.Good.begin() + static_cast<ptrdiff_t>(k.Good.size() / 2));
        TBytes garbage = ImageGen::RandomBytes(k.Good.size(), 38);
        TBytes headGarbage = k.Good;
        std::copy_n(garbage.begin(), std::min<size_t>(64, headGarbage.size()), headGarbage.begin());
        const struct {
            const char* Name;
            TBytes Bytes;
        } damages[] = {
            {"cut in half", half},
            {"emptied", {}},
            {"overwritten with garbage", garbage},
            {"its head overwritten with garbage", headGarbage},
        };
        const std::string file = Dir.Write(std::string("held") + k.Extension, k.Good);
        link.SetThemeFile(file);
        TgzTheme* const held = link.GetTheme();
        ASSERT_TRUE(held);
        const std::vector<uint32_t> before = Picture();
        if (k.Extension != std::string(".mskn")) {
            EXPECT_NE(before, stored) << "the frame does not draw with the linked file's theme";
        }
        for (const auto& d : damages) {
            SCOPED_TRACE(d.Name);
            Dir.Write(std::string("held") + k.Extension, d.Bytes);
            // Damaged under the theme that was read from it: nothing is read again.
            EXPECT_EQ(Picture(), before);
            link.SetThemeFile(file);
            EXPECT_EQ(link.GetTheme(), held) << "the damaged file was taken";
            EXPECT_EQ(Picture(), before);
        }
    }
}
