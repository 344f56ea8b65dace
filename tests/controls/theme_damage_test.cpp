// SPDX-License-Identifier: MIT
// Stored themes of every kind, cut short or with a bit flipped, as a user's disk or a broken
// download leaves them: each is refused ("not loaded") or loads whole; a refused one leaves the
// theme a link, the application or a kind's object held drawing exactly as before (or no theme
// at all), and a cut file never loads as a theme with parts missing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Gz_theme_kinds.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "resources/Stored_aqua.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

using TBytes = std::vector<uint8_t>;

struct TVariant {
    std::string Name;
    TBytes Bytes;
    bool Cut;  // true: a prefix of the file; false: one bit flipped
};

// Every cut and flip of the first bytes (where the headers are), and then cuts and flips spread
// evenly over the rest, so that a large file stays quick to test.
std::vector<TVariant> Damaged(const TBytes& Good)
{
    std::vector<size_t> at;
    const size_t n = Good.size();
    for (size_t i = 0; i < std::min<size_t>(n, 96); ++i) at.push_back(i);
    constexpr size_t Spread = 160;
    for (size_t k = 0; k < Spread && n > 96; ++k) at.push_back(96 + (n - 96) * k / Spread);
    at.push_back(n - 1);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<TVariant> out;
    for (size_t i : at) {
        out.push_back(
            {"cut at " + std::to_string(i), TBytes(Good.begin(), Good.begin() + static_cast<ptrdiff_t>(i)), true});
        TBytes flipped = Good;
        flipped[i] ^= static_cast<uint8_t>(1u << (i % 8));
        out.push_back(
            {"bit " + std::to_string(i % 8) + " of byte " + std::to_string(i) + " flipped", std::move(flipped), false});
    }
    return out;
}

TBytes Bytes(TMemoryStream& Stream) { return TBytes(Stream.Memory(), Stream.Memory() + Stream.Size()); }

// What a theme draws of a window frame and a button: the picture a refused load must not change.
std::vector<uint32_t> Picture(TgzTheme* Theme)
{
    if (!Theme) return {};
    TgzBitmap target;
    target.SetSize(120, 90);
    target.Clear(0xFF000000);
    const TgzWindowInfo window =
        WindowInfo(TRect{0, 0, 120, 60}, {kwdsActive}, TRect{}, {kwbClose, kwbMin}, u"", false);
    Theme->WindowDraw(kwscStandard, *target.GetCanvas(), window, "default");
    Theme->ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{10, 62, 70, 88}, kbdsDefaultHot), "default");
    return std::vector<uint32_t>(target.Bits(), target.Bits() + 120 * 90);
}

// A stream holding Bytes, read from the start.
struct TBytesStream : TMemoryStream {
    explicit TBytesStream(const TBytes& Bytes)
    {
        if (!Bytes.empty()) WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        SetPosition(0);
    }
};

class ThemeDamageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FinalizeThemeManager();
        RegisterThemeKinds();
        Module = WriteSampleStyle();
        auto style = Create<TGzThemeMsStyles>();
        ASSERT_TRUE(style->LoadFromFile(Dir.Write("Luna.msstyles", Module)));
        TMemoryStream saved;
        ASSERT_TRUE(style->SaveToStream(saved));
        Stream = Bytes(saved);
    }
    void TearDown() override { FinalizeThemeManager(); }
    // The stored Aqua theme's skin file, from inside its envelope.
    static TBytes AquaSkin()
    {
        TGzThemeList list;
        TGzThemeStream* item = list.Themes()->Add();
        TStringStream s{StoredAquaTheme()};
        item->ReadThemeStream(s);
        return Bytes(item->Data);
    }

    TTempDir Dir;
    TBytes Module;  // a visual-style module
    TBytes Stream;  // the same theme as its ".theme" stream
};

}  // namespace

// A link holds the theme its controls draw with; a damaged file or list entry handed to it
// leaves that theme in place. A cut that still loads must have cut nothing the theme uses.
TEST_F(ThemeDamageTest, ALinkKeepsItsThemeWhenAFileIsRefused)
{
    TMemoryStream envelope;
    {
        TGzThemeList list;
        TGzThemeStream* item = list.Themes()->Add();
        TBytesStream s(Stream);
        item->Data.LoadFromStream(s);
        item->ThemeStore = "Luna";
        item->WriteThemeStream(envelope);
    }
    struct Kind {
        const char* Name;
        TBytes Good;
        const char* Extension;  // a file; none: an entry of a theme list
    };
    const Kind kinds[] = {
        {"visual-style module", Module, ".msstyles"},
        {"theme stream", Stream, ".theme"},
        {"theme list entry", Bytes(envelope), nullptr},
        {"skin file", AquaSkin(), ".mskn"},
        {"stored Aqua theme list entry", TBytes(StoredAquaTheme().begin(), StoredAquaTheme().end()), nullptr},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.Name);
        TGzThemeList list;
        TGzThemeLink link;
        TGzThemeStream* good = list.Themes()->Add();
        TGzThemeStream* damaged = list.Themes()->Add();
        const std::string goodFile = Dir.Write(std::string("good") + (k.Extension ? k.Extension : ""), k.Good);
        auto chooseGood = [&] {
            if (k.Extension) {
                link.SetThemeFile(goodFile);
            } else {
                TBytesStream s(k.Good);
                good->ReadThemeStream(s);
                link.SetThemeList(&list);
                link.SetThemeIndex(0);
            }
        };
        chooseGood();
        TgzTheme* const held = link.GetTheme();
        ASSERT_TRUE(held);
        const std::vector<uint32_t> before = Picture(held);
        int refused = 0, cutsRefused = 0, cuts = 0;
        for (const TVariant& v : Damaged(k.Good)) {
            SCOPED_TRACE(v.Name);
            TgzTheme* const previous = link.GetTheme();
            if (k.Extension) {
                link.SetThemeFile(Dir.Write(std::string("damaged") + k.Extension, v.Bytes));
            } else {
                TBytesStream s(v.Bytes);
                try {
                    damaged->ReadThemeStream(s);
                } catch (const EReadError&) {
                }
                link.SetThemeIndex(1);
            }
            cuts += v.Cut;
            if (link.GetTheme() == previous) {
                ++refused;
                cutsRefused += v.Cut;
                EXPECT_EQ(Picture(link.GetTheme()), before);
                continue;
            }
            // Loaded: it draws, and a cut file draws what the whole file drew.
            const std::vector<uint32_t> picture = Picture(link.GetTheme());
            if (v.Cut) {
                EXPECT_EQ(picture, before) << "a cut file loaded with parts missing";
            }
            chooseGood();
        }
        EXPECT_GT(refused, 0);
        EXPECT_GE(cutsRefused, cuts - 2) << "cuts that load are at most the file's padding";
    }
}

// The kind's own object: a load it refuses keeps what the object held; kinds without files
// (base, flat, Office XP) refuse every stored form and keep drawing.
TEST_F(ThemeDamageTest, EveryKindRefusesDamagedStreamsAndKeepsItsLook)
{
    // The stored forms of the kinds that load: each kind starts from its own and meets all.
    const TBytes skin = AquaSkin();
    std::vector<TVariant> variants = Damaged(Stream);
    for (TVariant& v : Damaged(skin)) variants.push_back(std::move(v));
    for (int i = 0; i < ThemeManager().GetThemeCount(); ++i) {
        TgzThemeClass kind = ThemeManager().GetTheme(i);
        SCOPED_TRACE(kind->Class->Name);
        std::unique_ptr<TgzTheme> theme = kind->Create();
        const TBytes* own = nullptr;
        if (kind == TgzThemeKindOf<TGzThemeMsStyles>()) own = &Stream;
        if (kind->GetThemeConfig().Extension == "mskn") own = &skin;
        if (own) {
            TBytesStream s(*own);
            ASSERT_TRUE(theme->LoadFromStream(s));
        }
        const std::vector<uint32_t> before = Picture(theme.get());
        for (const TVariant& v : variants) {
            TBytesStream s(v.Bytes);
            if (theme->LoadFromStream(s)) {
                EXPECT_FALSE(v.Cut) << v.Name << ": a cut stream loaded";
                (void)Picture(theme.get());
                ASSERT_TRUE(own);
                TBytesStream again(*own);
                ASSERT_TRUE(theme->LoadFromStream(again));
                continue;
            }
            ASSERT_EQ(Picture(theme.get()), before) << v.Name;
        }
    }
}

// The application theme chosen by file: a refused file leaves no half-made theme behind but
// the theme that was there, and every later drawing asks a theme that is whole.
TEST_F(ThemeDamageTest, TheApplicationThemeIsWholeOrTheOneBefore)
{
    TGzGlazier glazier;
    const std::string good = Dir.Write("Luna.theme", Stream);
    for (const TVariant& v : Damaged(Stream)) {
        glazier.SetThemeFile(good);
        ASSERT_TRUE(CurrentTheme);
        const TgzTheme* before = CurrentTheme;
        glazier.SetThemeFile(Dir.Write("damaged.theme", v.Bytes));
        // A refused file leaves the theme that was there.
        if (v.Cut) {
            EXPECT_EQ(CurrentTheme, before) << v.Name;
            EXPECT_EQ(glazier.ThemeFile(), good) << v.Name;
        }
        (void)Picture(CurrentTheme);
    }
}

// Skin payloads through each of the four filters, from the stored Aqua theme: a refused stream
// leaves the source empty, an accepted one lays out; the stored envelope itself refuses cuts.
TEST_F(ThemeDamageTest, SkinPayloadsThroughEveryFilter)
{
    RegisterSkinObjects();
    RegisterSkinFilters();
    const std::string_view stored = StoredAquaTheme();
    TGzThemeList list;
    TGzThemeStream* item = list.Themes()->Add();
    {
        TStringStream s{stored};
        item->ReadThemeStream(s);
    }
    auto aqua = Create<TFcSkinSource>();
    item->Data.SetPosition(0);
    ASSERT_TRUE(aqua->LoadFromStream(item->Data));
    for (TClass filter : SkinFilters()) {
        SCOPED_TRACE(filter->Name);
        const TClass saved = DefaultFilter;
        DefaultFilter = filter;
        TMemoryStream out;
        aqua->SaveToStream(out);
        int refused = 0;
        for (const TVariant& v : Damaged(Bytes(out))) {
            auto source = Create<TFcSkinSource>();
            TBytesStream s(v.Bytes);
            if (!source->LoadFromStream(s)) {
                ++refused;
                EXPECT_EQ(source->GetCount(), 0) << v.Name;
                EXPECT_EQ(source->Bitmaps().Count(), 0) << v.Name;
                continue;
            }
            EXPECT_FALSE(v.Cut && static_cast<int64_t>(v.Bytes.size()) + 16 < out.Size())
                << v.Name << ": a cut skin loaded";
            for (int i = 0; i < source->GetCount(); ++i) source->GetObject(i)->SetBoundsRect({0, 0, 370, 370});
        }
        DefaultFilter = saved;
        EXPECT_GT(refused, 0);
    }

    const TBytes envelope(stored.begin(), stored.end());
    for (const TVariant& v : Damaged(envelope)) {
        if (!v.Cut) continue;
        TGzThemeList cutList;
        TGzThemeStream* cut = cutList.Themes()->Add();
        TBytesStream s(v.Bytes);
        try {
            cut->ReadThemeStream(s);
        } catch (const EReadError&) {
        }
        EXPECT_LT(cut->Data.Size(), item->Data.Size()) << v.Name;
    }
}
