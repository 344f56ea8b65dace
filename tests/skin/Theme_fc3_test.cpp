// SPDX-License-Identifier: MIT
// The skin-file theme on a small skin made here: a 20 x 12 frame with keyed top corners, a close
// button with a hover look, plain borders and a client. Its window operations at a larger size
// (client rectangle, hit tests, button rectangles and drawing, region), loading by extension
// and by content, refused input, colour shifts starting from the stored pixels, and copies that
// outlive the theme they were taken from.
#include "skin/Theme_fc3.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_theme_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace SkinTest;

namespace {

constexpr TgzColor Yellow = 0xFFFFFF00, Navy = 0xFF000080, Fuchsia = 0xFFFF00FF;

// The frame bitmap, 16 x 4: corners (keyed at the outer pixels), the title bar's middle, and
// the close button's normal and hover looks.
std::unique_ptr<TgzBitmap> FrameBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            b->SetPixel(x, y, x < 3 || (x >= 9 && x < 12) ? Red : x < 9 ? Green : x < 14 ? Blue : Yellow);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {11, 0}, {10, 0}, {11, 1}})
        b->SetPixel(x, y, gzTransparentVar);
    b->Name = "frame.bmp";
    b->Transparent = true;
    return b;
}

template <class T>
T* Add(TFcSkinObject& Parent, const char* Name, TFcAlign Align, TFcKind Kind, const TRect& Bounds)
{
    T* o = CreateOwned<T>(Parent);
    o->SetName(Name);
    o->SetAlign(Align);
    o->SetKind(Kind);
    o->SetBoundsRect(Bounds);
    return o;
}

void Link(TgzBitmapLink& L, const TRect& R)
{
    L.Name = "frame.bmp";
    L.SetRect(R);
}

// The skin, stored 20 x 12: a title bar 4 high, borders 2 wide, a close button 3 from the right.
std::unique_ptr<TFcSkinSource> SampleSkin()
{
    auto s = Create<TFcSkinSource>();
    s->SkinName = "Tiny";
    s->Bitmaps().Add(FrameBitmap());
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetKind(skForm);
    form->SetBoundsRect({0, 0, 20, 12});
    auto* top = Add<TFcSkinObject>(*form, "Top", saTop, skCaption, {0, 0, 20, 4});
    top->SetColor(clNone);
    Link(Add<TFcBitmapSkinObject>(*top, "TopLeft", saLeft, skTopLeft, {0, 0, 3, 4})->Bitmap, {0, 0, 3, 4});
    Link(Add<TFcBitmapSkinObject>(*top, "TopRight", saRight, skTopRight, {17, 0, 20, 4})->Bitmap, {9, 0, 12, 4});
    auto* center = Add<TFcBitmapSkinObject>(*top, "TopCenter", saClient, skCaption, {3, 0, 17, 4});
    center->TileStyle = tsStretch;
    Link(center->Bitmap, {3, 0, 9, 4});
    auto* close = Add<TFcSysButtonSkinObject>(*top, "Close", saTopRight, skSysButton, {14, 0, 16, 4});
    close->Action = sbaClose;
    Link(close->Bitmap, {12, 0, 14, 4});
    Link(close->BitmapHover, {14, 0, 16, 4});
    for (auto [name, align, kind, bounds] : {std::tuple{"Bottom", saBottom, skBottom, TRect{0, 10, 20, 12}},
                                             {"Left", saLeft, skLeft, TRect{0, 4, 2, 10}},
                                             {"Right", saRight, skRight, TRect{18, 4, 20, 10}}})
        Add<TFcSkinObject>(*form, name, align, kind, bounds)->SetColor(clNavy);
    Add<TFcSkinObject>(*form, "Client", saClient, skClient, {2, 4, 18, 10})->SetColor(clFuchsia);
    s->AddLoaded(std::move(form));
    return s;
}

std::string SkinBytes(TClass Filter)
{
    std::unique_ptr<TFcSkinSource> skin = SampleSkin();
    std::unique_ptr<TObject> made = CreateObject(Filter);
    auto* filter = static_cast<TFcSkinFilter*>(made.get());
    filter->SetSkinSource(skin.get());
    TStringStream out;
    filter->WriteSkin(out);
    return out.DataString();
}

std::unique_ptr<TGzSkinFile> LoadSample()
{
    auto theme = Create<TGzSkinFile>();
    TStringStream in{SkinBytes(TFcSkinFilterCompressed::StaticClass())};
    EXPECT_TRUE(theme->LoadFromStream(in));
    return theme;
}

constexpr TRect Window{0, 0, 24, 14};

TgzWindowInfo Info(TgzWindowButtons Buttons, bool DisabledNCArea = false)
{
    return WindowInfo(Window, TgzWindowDrawStates{kwdsActive}, NullRect, Buttons, u"Sample", DisabledNCArea);
}

// Draws with Paint into a white 24 x 14 bitmap.
template <class F>
std::unique_ptr<TgzBitmap> Render(F&& Paint)
{
    auto target = std::make_unique<TgzBitmap>();
    target->SetSize(Window.Right, Window.Bottom);
    target->Clear(White);
    TCanvas canvas;
    canvas.SetHandle(target->DC());
    Paint(canvas);
    canvas.SetHandle(nullptr);
    return target;
}

std::vector<TgzColor> Pixels(const TgzBitmap& B)
{
    std::vector<TgzColor> p;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x) p.push_back(B.GetPixel(x, y));
    return p;
}

std::unique_ptr<TgzBitmap> WholeWindow(TGzSkinFile& Theme)
{
    return Render([&](TCanvas& C) {
        Theme.WindowDraw(kwscStandard, C, Info({kwbClose}), "default");
        Theme.WindowDrawClient(kwscStandard, C, Theme.WindowGetClientRect(kwscStandard, Window, "default"), "default");
        Theme.WindowDrawButton(
            kwscStandard, C,
            WindowButtonInfo(Theme.WindowGetButtonRect(kwscStandard, Info({kwbClose}), kwbClose, "default"), kwbClose,
                             kwbdsHot, nullptr),
            "default");
    });
}

TEST(SkinFileWindow, ClientRectangleAtTheStoredAndALargerSize)
{
    auto theme = LoadSample();
    ASSERT_TRUE(theme->IsWindowDefined(kwscStandard, "default"));
    EXPECT_FALSE(theme->IsWindowDefined(kwscMessage, "default"));
    // The stored size lays nothing out: the client's stand-in must already have its place.
    EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, {0, 0, 20, 12}, "default"), (TRect{2, 4, 18, 10}));
    EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, Window, "default"), (TRect{2, 4, 22, 12}));
    EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, {0, 0, 20, 12}, "default"), (TRect{2, 4, 18, 10}));
    // A named tree is laid out whole and answers its own client.
    EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, Window, "form"), (TRect{2, 4, 22, 12}));
}

TEST(SkinFileWindow, HitTestGrid)
{
    auto theme = LoadSample();
    struct TCase {
        int X, Y;
        TgzWindowHitTest Disabled, Enabled;  // answers with DisabledNCArea true and false
    };
    const TCase cases[] = {
        {10, 1, kwhtCaption, kwhtCaption},  // the title bar's middle
        {0, 8, kwhtLeft, kwhtLeft},         // borders, by their kinds when the area is disabled
        {23, 8, kwhtRight, kwhtRight},
        {10, 13, kwhtBottom, kwhtBottom},
        {0, 13, kwhtBottom, kwhtBottomLeft},  // the bottom border's kind wins over the corner
        {10, 8, kwhtClient, kwhtClient},
        {1, 2, kwhtTopLeft, kwhtTopLeft},  // a corner piece has no kind that answers
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, Info({kwbClose}, true), c.X, c.Y, "default"), c.Disabled)
            << c.X << "," << c.Y;
        EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, Info({kwbClose}, false), c.X, c.Y, "default"), c.Enabled)
            << c.X << "," << c.Y;
    }
}

TEST(SkinFileWindow, CaptionButtonRectangles)
{
    auto theme = LoadSample();
    // Kept 4 from the right edge when the window grows.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, Info({kwbClose}), kwbClose, "default"), (TRect{18, 0, 20, 4}));
    // A class the window does not have, even though the skin has the button.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, Info({kwbMin}), kwbClose, "default"), NullRect);
    // A class the window has and the skin has not.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, Info({kwbClose, kwbMin}), kwbMin, "default"), NullRect);
}

TEST(SkinFileWindow, FrameLeavesTheButtonToItsOwnDrawing)
{
    auto theme = LoadSample();
    auto frame = Render([&](TCanvas& C) { theme->WindowDraw(kwscStandard, C, Info({kwbClose}), "default"); });
    EXPECT_EQ(frame->GetPixel(19, 2), Green);  // the stretched middle: the button is hidden there
    EXPECT_EQ(frame->GetPixel(10, 8), White);  // the client stand-in paints nothing
    EXPECT_EQ(frame->GetPixel(1, 8), Navy);

    const TRect close = theme->WindowGetButtonRect(kwscStandard, Info({kwbClose}), kwbClose, "default");
    struct TCase {
        TgzWindowButtonDrawState State;
        TgzColor Expected;
    };
    for (const TCase& c : {TCase{kwbdsNormal, Blue}, {kwbdsHot, Yellow}, {kwbdsPressed, Blue}, {kwbdsInactive, Blue}}) {
        auto b = Render([&](TCanvas& C) {
            theme->WindowDrawButton(kwscStandard, C, WindowButtonInfo(close, kwbClose, c.State, nullptr), "default");
        });
        for (int y = close.Top; y < close.Bottom; ++y)
            for (int x = close.Left; x < close.Right; ++x) EXPECT_EQ(b->GetPixel(x, y), c.Expected) << int(c.State);
        EXPECT_EQ(b->GetPixel(close.Left - 1, 1), White);
    }

    auto client = Render([&](TCanvas& C) { theme->WindowDrawClient(kwscStandard, C, {2, 4, 22, 12}, "default"); });
    EXPECT_EQ(client->GetPixel(2, 4), Fuchsia);
    EXPECT_EQ(client->GetPixel(21, 11), Fuchsia);
    EXPECT_EQ(client->GetPixel(1, 4), White);
}

TEST(SkinFileWindow, RegionMissesExactlyTheKeyPixels)
{
    auto theme = LoadSample();
    const std::unique_ptr<TRegion> region = theme->WindowGetRegion(kwscStandard, Window, "default");
    ASSERT_TRUE(region);
    const std::vector<std::pair<int, int>> keys = {{0, 0}, {1, 0}, {0, 1}, {23, 0}, {22, 0}, {23, 1}};
    for (int y = -1; y <= Window.Bottom; ++y)
        for (int x = -1; x <= Window.Right; ++x) {
            const bool inside = Window.Contains(TPoint{x, y});
            const bool key = std::find(keys.begin(), keys.end(), std::pair{x, y}) != keys.end();
            EXPECT_EQ(region->ContainsPoint(x, y), inside && !key) << x << "," << y;
        }
}

TEST(SkinFileLoading, ByExtensionAndByContent)
{
    TTempDir dir;
    auto write = [&](const std::string& Name, const std::string& Bytes) {
        std::ofstream(dir.File(Name), std::ios::binary) << Bytes;
        return dir.File(Name);
    };
    const std::string byExtension = write("tiny.xskn", SkinBytes(TFcSkinFilterUltraCompressed::StaticClass()));
    std::unique_ptr<TgzTheme> a = ThemeManager().LoadFromFile(byExtension);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ClassName(), "TGzSkinFile");
    EXPECT_EQ(a->Name, "Tiny");
    EXPECT_EQ(a->FileName, byExtension);

    // No extension a kind knows: the kinds look at the bytes.
    for (TClass filter : {TFcSkinFilterUncompressed::StaticClass(), TFcSkinFilterMaxCompression::StaticClass()}) {
        const std::string byContent = write("tiny.bin", SkinBytes(filter));
        std::unique_ptr<TgzTheme> b = ThemeManager().LoadFromFile(byContent);
        ASSERT_TRUE(b) << filter->Name;
        EXPECT_EQ(b->ClassName(), "TGzSkinFile");
        EXPECT_EQ(b->WindowGetClientRect(kwscStandard, Window, "default"), (TRect{2, 4, 22, 12}));
    }

    // The probe leaves a known sign where it was.
    TStringStream probe{SkinBytes(TFcSkinFilterMaxCompression::StaticClass())};
    EXPECT_TRUE(TGzSkinFile::CheckStream(probe));
    EXPECT_EQ(probe.Position(), 0);
}

TEST(SkinFileLoading, SavedAndLoadedAgain)
{
    auto theme = LoadSample();
    TStringStream saved;
    ASSERT_TRUE(theme->SaveToStream(saved));
    saved.SetPosition(0);
    auto again = Create<TGzSkinFile>();
    ASSERT_TRUE(again->LoadFromStream(saved));
    EXPECT_EQ(Pixels(*WholeWindow(*again)), Pixels(*WholeWindow(*theme)));
}

TEST(SkinFileLoading, DamagedInputIsRefusedWhole)
{
    const std::string good = SkinBytes(TFcSkinFilterCompressed::StaticClass());
    auto empty = Create<TFcSkinSource>();
    std::unique_ptr<TObject> made = CreateObject(TFcSkinFilterUncompressed::StaticClass());
    static_cast<TFcSkinFilter*>(made.get())->SetSkinSource(empty.get());
    TStringStream noObjects;
    static_cast<TFcSkinFilter*>(made.get())->WriteSkin(noObjects);

    const std::pair<const char*, std::string> cases[] = {
        {"nothing", ""},
        {"junk", "not a skin at all"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut before the end", good.substr(0, good.size() - 1)},
        {"no objects", noObjects.DataString()},
    };
    auto loaded = LoadSample();
    const auto before = Pixels(*WholeWindow(*loaded));
    for (const auto& [what, bytes] : cases) {
        auto fresh = Create<TGzSkinFile>();
        TStringStream in{bytes};
        EXPECT_FALSE(fresh->LoadFromStream(in)) << what;
        EXPECT_FALSE(fresh->IsWindowDefined(kwscStandard, "default")) << what;
        EXPECT_EQ(fresh->WindowGetRegion(kwscStandard, Window, "default"), nullptr) << what;

        // A theme that held a skin keeps it.
        TStringStream again{bytes};
        EXPECT_FALSE(loaded->LoadFromStream(again)) << what;
        EXPECT_EQ(loaded->Name, "Tiny") << what;
        EXPECT_EQ(Pixels(*WholeWindow(*loaded)), before) << what;
    }
}

TEST(SkinFileColours, HueTenThenTwentyEqualsTwentyAtOnce)
{
    auto stepwise = LoadSample();
    stepwise->ChangeThemeHue(10);
    stepwise->ChangeThemeHue(20);
    auto direct = LoadSample();
    direct->ChangeThemeHue(20);
    const auto shifted = Pixels(*WholeWindow(*direct));
    EXPECT_EQ(Pixels(*WholeWindow(*stepwise)), shifted);
    EXPECT_EQ(stepwise->Colors()[ktcWindow], direct->Colors()[ktcWindow]);
    EXPECT_NE(shifted, Pixels(*WholeWindow(*LoadSample())));
    // Back to 0 is the stored look again.
    direct->ChangeThemeHue(0);
    EXPECT_EQ(Pixels(*WholeWindow(*direct)), Pixels(*WholeWindow(*LoadSample())));
}

TEST(SkinFileCopies, OutliveTheirSourceAndEveryReset)
{
    auto original = LoadSample();
    const auto expected = Pixels(*WholeWindow(*original));
    std::unique_ptr<TgzTheme> copy = original->CreateCopy();
    ASSERT_TRUE(copy);
    original.reset();
    auto& skin = dynamic_cast<TGzSkinFile&>(*copy);
    EXPECT_EQ(Pixels(*WholeWindow(skin)), expected);
    // Each reset replaces the bitmaps the copies of the frame were drawn from.
    for (int i = 0; i < 3; ++i) skin.ResetTheme();
    skin.ChangeThemeBrightness(30);
    skin.ChangeThemeBrightness(0);
    EXPECT_EQ(Pixels(*WholeWindow(skin)), expected);
}

}  // namespace
