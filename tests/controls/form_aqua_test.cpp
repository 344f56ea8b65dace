// SPDX-License-Identifier: MIT
// The skinned form with the stored Aqua theme: the frame of the main window's layout, the
// close button where the theme's worked example puts it, and the inactive window's buttons.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "framework/Icons.h"
#include "graphics/Gz_bitmap.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/skinned_form_test.h"
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

namespace {

class FormAquaTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        ASSERT_TRUE(UseStoredAquaTheme());
        MakeSkinned("QX5 軟體更新程式", {100, 80, 500, 380}, [](TGzForm& Skin) {
            Skin.SetBorderIcons({kbiClose, kbiMinimize});
        });
    }
    LRESULT HitAt(int X, int Y) const
    {
        return SendMessage(Handle(), WM_NCHITTEST, 0, PointToLParam(WindowPoint(X, Y)));
    }
    // The frame's pixels around the client, as a skinned form paints them.
    static std::vector<uint32_t> FramePixels(TForm* F, TGzForm* S)
    {
        S->UpdateNonClientArea();
        TWindowSurface s;
        EXPECT_TRUE(GetWindowSurface(F->WindowHandle(), true, s));
        const TRect client = S->GetClientBounds();
        std::vector<uint32_t> px;
        for (int y = 0; y < S->WindowHeight(); ++y)
            for (int x = 0; x < S->WindowWidth(); ++x)
                px.push_back(client.Contains({x, y}) ? 0 : s.View.At(s.Origin.X + x, s.Origin.Y + y));
        return px;
    }
    // A form painted once only, with what a kept one has come to.
    std::vector<uint32_t> FreshFramePixels(const char* Caption, int W, int H)
    {
        TForm* f = new TForm(Application);
        f->SetCaption(Caption);
        TGzForm* s = new TGzForm(f);
        s->SetBorderIcons({kbiClose, kbiMinimize});
        s->Loaded();
        f->SetBounds(100, 80, W, H);
        f->Show();
        Pump();
        const auto px = FramePixels(f, s);
        delete f;
        Pump();
        return px;
    }
};

TEST_F(FormAquaTest, TheCloseButtonSitsWhereTheThemePutsIt)
{
    ASSERT_NE(Skin->FrameTheme(), nullptr);
    EXPECT_EQ(Skin->GetClientBounds(), (TRect{4, 24, 396, 296}));
    EXPECT_EQ(Skin->GetCaptionButtonRect(kbiClose), (TRect{372, 0, 389, 24}));
    EXPECT_EQ(HitAt(380, 12), HTCLOSE);
    EXPECT_EQ(HitAt(200, 12), HTCAPTION);
    EXPECT_EQ(HitAt(200, 150), HTCLIENT);
    const TRect client = GetClientRect(Form->WindowHandle());
    EXPECT_EQ(client.Width(), 392);
    EXPECT_EQ(client.Height(), 272);
}

TEST_F(FormAquaTest, TheWindowIsShapedByTheThemesRegion)
{
    TRegion region;
    ASSERT_NE(GetWindowRgn(Form->WindowHandle(), region), NULLREGION);
    EXPECT_FALSE(region.ContainsPoint(0, 0));
    EXPECT_TRUE(region.ContainsPoint(200, 150));
    EXPECT_TRUE(region.ContainsPoint(200, 2));
    // Made for the window's size after it grew from the form's first size.
    EXPECT_TRUE(region.ContainsPoint(390, 290));
    EXPECT_FALSE(region.ContainsPoint(399, 0));
}

TEST_F(FormAquaTest, StraightToTheWindowPaintsWhatTheWholeBufferPaints)
{
    // The main window's mode draws the caption band and the rest apart; the pieces each pass
    // leaves out must come from the other.
    const auto frame = [&](TGzFormPerformance Mode) {
        Skin->SetPerformance(Mode);
        TWindowSurface s;
        EXPECT_TRUE(GetWindowSurface(Form->WindowHandle(), true, s));
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) s.View.At(s.Origin.X + x, s.Origin.Y + y) = 0x123456;
        Skin->UpdateNonClientArea();
        std::vector<uint32_t> px;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) px.push_back(s.View.At(s.Origin.X + x, s.Origin.Y + y) & 0xFFFFFF);
        return px;
    };
    const auto whole = frame(ovfpDoubleBuffer);
    const auto straight = frame(ovfpNoBuffer);
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != straight[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(straight[static_cast<size_t>(200) * 400 + 200], 0x123456u);  // the client untouched
    EXPECT_NE(straight[static_cast<size_t>(200) * 400 + 1], 0x123456u);    // the left border painted
}

TEST_F(FormAquaTest, StraightToTheWindowARepaintGivesTheSamePixelsWhateverTheWindowHeld)
{
    // The frame draws over the window's last picture: its pieces with partial alpha and key
    // pixels must not let that picture through, nor blend over their own last paint.
    Skin->SetPerformance(ovfpNoBuffer);
    // A surface holds until the window presents: taken again after each paint.
    TWindowSurface s;
    const auto paintOver = [&](uint32_t Held) {
        EXPECT_TRUE(GetWindowSurface(Form->WindowHandle(), true, s));
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (Held) s.View.At(s.Origin.X + x, s.Origin.Y + y) = Held;
        Skin->UpdateNonClientArea();
        EXPECT_TRUE(GetWindowSurface(Form->WindowHandle(), true, s));
        std::vector<uint32_t> px;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) px.push_back(s.View.At(s.Origin.X + x, s.Origin.Y + y));
        return px;
    };
    const auto first = paintOver(0xFF123456);
    EXPECT_EQ(paintOver(0), first);  // over its own picture
    // Over another picture: the same frame wherever the window's shape shows it.
    const auto other = paintOver(0x80FEDCBA);
    TRegion shape;
    ASSERT_NE(GetWindowRgn(Form->WindowHandle(), shape), NULLREGION);
    const TRect client = Skin->GetClientBounds();
    size_t differing = 0, compared = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const int x = static_cast<int>(i % 400), y = static_cast<int>(i / 400);
        if (client.Contains({x, y}) || !shape.ContainsPoint(x, y)) continue;
        ++compared;
        differing += first[i] != other[i];
    }
    EXPECT_GT(compared, 10000u);
    EXPECT_EQ(differing, 0u);
}

TEST_F(FormAquaTest, EveryBufferModeRepaintsTheFrameAlike)
{
    // A buffer kept between paints holds the last frame: pieces with partial alpha must not
    // blend over their own last paint, and every mode shows what the whole buffer shows.
    TWindowSurface s;
    const auto frameIn = [&](TGzFormPerformance Mode) {
        EXPECT_TRUE(GetWindowSurface(Form->WindowHandle(), true, s));
        Skin->SetPerformance(Mode);
        for (int y = 0; y < Skin->WindowHeight(); ++y)
            for (int x = 0; x < Skin->WindowWidth(); ++x) s.View.At(s.Origin.X + x, s.Origin.Y + y) = 0xFF123456;
        return FramePixels(Form, Skin);
    };
    const auto reference = frameIn(ovfpDoubleBuffer);
    const struct {
        const char* Name;
        TGzFormPerformance Mode;
    } modes[] = {{"no buffer", ovfpNoBuffer}, {"shared", ovfpSharedBuffer}, {"persistent", ovfpPersistentBuffer}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.Name);
        for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(frameIn(m.Mode), reference) << "paint " << paint;
    }
}

TEST_F(FormAquaTest, TheCaptionKeptBetweenRepaintsFollowsTheCaptionTheSizeAndTheTheme)
{
    const auto before = FramePixels(Form, Skin);
    Skin->SetCaption(u"A caption long enough to be shortened before the buttons of a window this narrow");
    Pump();
    EXPECT_NE(FramePixels(Form, Skin), before);
    EXPECT_EQ(
        FramePixels(Form, Skin),
        FreshFramePixels("A caption long enough to be shortened before the buttons of a window this narrow", 400, 300));
    Form->SetBounds(100, 80, 560, 300);
    Pump();
    EXPECT_EQ(
        FramePixels(Form, Skin),
        FreshFramePixels("A caption long enough to be shortened before the buttons of a window this narrow", 560, 300));
    // Another theme (a new copy of the stored one, at another address or the same).
    const auto kept = FramePixels(Form, Skin);
    ASSERT_TRUE(UseStoredAquaTheme());
    Pump();
    EXPECT_EQ(FramePixels(Form, Skin), kept);
}

TEST_F(FormAquaTest, TheFrameShowsTheTitleHoweverItIsSet)
{
    // The frame keeps the caption it read until the window's text is set again: every way a
    // program or the window's own procedure sets it must reach the next repaint.
    const HWND h = Form->WindowHandle();
    const struct {
        const char* Way;
        const char* Title;
        std::function<void(const std::u16string&)> Set;
    } cases[] = {
        {"the form's caption", "Set by the form", [&](const std::u16string& T) { Form->SetCaption(Utf16ToUtf8(T)); }},
        {"the skin's caption", "Set by the skin", [&](const std::u16string& T) { Skin->SetCaption(T); }},
        {"SetWindowText", "Set through the window", [&](const std::u16string& T) { SetWindowText(h, T); }},
        {"the default procedure", "Set past every hook",
         [&](const std::u16string& T) { DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&T)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        FramePixels(Form, Skin);  // the caption read before the change
        c.Set(Utf8ToUtf16(c.Title));
        EXPECT_EQ(FramePixels(Form, Skin), FreshFramePixels(c.Title, 400, 300));
    }
}

TEST_F(FormAquaTest, AnInactiveWindowsCaptionButtonsTurnGraphiteAndStillAnswerForThemselves)
{
    const HWND h = Form->WindowHandle();
    const TRect window = GetWindowRect(h);
    const TRect close = Skin->GetCaptionButtonRect(kbiClose);
    ASSERT_FALSE(close.IsEmpty());
    auto closeLook = [&] {
        Pump();
        std::vector<uint32_t> px;
        const TPixelView screen = Backend->Screen();
        for (int y = close.Top; y < close.Bottom; ++y)
            for (int x = close.Left; x < close.Right; ++x)
                px.push_back(screen.At(window.Left + x, window.Top + y) & 0xFFFFFF);
        return px;
    };
    // The close and minimize buttons, the gap between them, the title, the client.
    const TPoint points[] = {{380, 12}, {342, 12}, {360, 12}, {200, 12}, {200, 150}};
    auto hits = [&] {
        std::vector<LRESULT> h;
        for (const TPoint& p : points) h.push_back(HitAt(p.X, p.Y));
        return h;
    };
    const std::vector<LRESULT> expected{HTCLOSE, HTMINBUTTON, HTCAPTION, HTCAPTION, HTCLIENT};
    ASSERT_TRUE(Skin->FrameActive());
    const auto active = closeLook();
    EXPECT_EQ(hits(), expected);

    // Another window takes the activation.
    const HWND other = MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {600, 500, 700, 600});
    SetActiveWindow(other);
    Pump();
    ASSERT_FALSE(Skin->FrameActive());
    const auto inactive = closeLook();
    EXPECT_NE(inactive, active);
    for (uint32_t c : inactive) EXPECT_LT(int(c & 0xFF) - int((c >> 16) & 0xFF), 30) << std::hex << c;
    EXPECT_EQ(hits(), expected);
    // The pointer over the inactive window's button changes nothing.
    Backend->InjectMouseMove({window.Left + 380, window.Top + 12});
    EXPECT_EQ(closeLook(), inactive);

    // Away from it, and past the frame's hover timer, active again: the aqua look as before.
    Backend->InjectMouseMove({window.Left + 200, window.Top + 150});
    Backend->AdvanceClock(1000);
    Pump();
    SetActiveWindow(h);
    EXPECT_TRUE(Skin->FrameActive());
    EXPECT_EQ(closeLook(), active);
}

// The whole frame of an inactive window is graphite: caption, buttons, side and bottom borders
// (pictures of both looks beside the test binary, to look at).
TEST_F(FormAquaTest, AnInactiveWindowHasNoBluePixelInItsFrame)
{
    const HWND h = Form->WindowHandle();
    const TRect window = GetWindowRect(h);
    const TRect client = Skin->GetClientBounds();
    // A clear blue: blue well above red and above green (the graphite and the caption text's
    // pale grey-blue are not).
    const auto blue = [](uint32_t C) {
        const int r = (C >> 16) & 0xFF, g = (C >> 8) & 0xFF, b = C & 0xFF;
        return b - r > 30 && b - g > 10;
    };
    // The frame's blue pixels, by band, from the screen.
    struct TBands {
        int Caption = 0, Left = 0, Right = 0, Bottom = 0;
    };
    const auto blueIn = [&] {
        Pump();
        TBands n;
        TRegion shape;
        const bool shaped = GetWindowRgn(h, shape) != NULLREGION;
        const TPixelView screen = Backend->Screen();
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x) {
                if (client.Contains({x, y}) || (shaped && !shape.ContainsPoint(x, y))) continue;
                if (!blue(screen.At(window.Left + x, window.Top + y) & 0xFFFFFF)) continue;
                if (y < client.Top) ++n.Caption;
                else if (y >= client.Bottom) ++n.Bottom;
                else if (x < client.Left) ++n.Left;
                else ++n.Right;
            }
        return n;
    };
    const TNativeWindow native = GetNativeWindow(h);
    ASSERT_TRUE(Skin->FrameActive());
    const TBands active = blueIn();
    EXPECT_TRUE(Backend->WriteWindowPng(native, QX5_BINARY_DIR "/form_aqua_active.png"));
    // The active look is aqua all round, so the count below can tell.
    EXPECT_GT(active.Caption, 0);
    EXPECT_GT(active.Left, 0);
    EXPECT_GT(active.Right, 0);
    EXPECT_GT(active.Bottom, 0);

    const HWND other = MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {600, 500, 700, 600});
    SetActiveWindow(other);
    Pump();
    ASSERT_FALSE(Skin->FrameActive());
    const TBands inactive = blueIn();
    EXPECT_TRUE(Backend->WriteWindowPng(native, QX5_BINARY_DIR "/form_aqua_inactive.png"));
    EXPECT_EQ(inactive.Caption, 0);
    EXPECT_EQ(inactive.Left, 0);
    EXPECT_EQ(inactive.Right, 0);
    EXPECT_EQ(inactive.Bottom, 0);

    // The graphite corners follow the bar's ends whatever sizes the window went through (the
    // main window sizes itself to its contents after it is made).
    for (const int width : {200, 377, 310, 520}) {
        Form->SetBounds(100, 80, width, 300);
        const TBands resized = blueIn();
        EXPECT_EQ(resized.Caption, 0) << "width " << width;
        EXPECT_EQ(resized.Right, 0) << "width " << width;
    }
}

// The system-menu button of the stored theme shows the icon of the form it belongs to, at the
// button's corner in the small-icon size, as the form paints its frame; a form without an icon
// shows none there.
TEST_F(FormAquaTest, TheSystemMenuButtonShowsTheFormsIcon)
{
    Skin->SetBorderIcons({kbiClose, kbiMinimize, kbiSystemMenu});
    const TRect button = Skin->GetCaptionButtonRect(kbiSystemMenu);
    ASSERT_FALSE(button.IsEmpty());
    // The pure red pixels of the painted frame's caption band, and where they lie.
    const auto reds = [&] {
        Skin->UpdateNonClientArea();
        TWindowSurface s;
        EXPECT_TRUE(GetWindowSurface(Form->WindowHandle(), true, s));
        int count = 0;
        TRect at{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < button.Bottom + 4; ++y)
            for (int x = 0; x < Skin->FrameWidth(); ++x)
                if ((s.View.At(s.Origin.X + x, s.Origin.Y + y) & 0xFFFFFF) == 0xFF0000) {
                    ++count;
                    at = {std::min(at.Left, x), std::min(at.Top, y), std::max(at.Right, x + 1),
                          std::max(at.Bottom, y + 1)};
                }
        return std::make_pair(count, at);
    };
    EXPECT_EQ(reds().first, 0) << "no icon yet";
    std::vector<uint32_t> red(16 * 16, 0xFFFF0000u);
    std::string file;
    ASSERT_TRUE(EncodeIconFile({TIconEntrySource{TPixelView{red.data(), 16, 16, 16}, 32, false}}, file));
    Form->Icon()->SetData(file);
    const auto [count, at] = reds();
    const int w = GetSystemMetrics(SM_CXSMICON), h = GetSystemMetrics(SM_CYSMICON);
    EXPECT_EQ(count, w * h);
    EXPECT_EQ(at, (TRect{button.Left, button.Top, button.Left + w, button.Top + h}));
    // The painting gave the theme back as it was.
    EXPECT_EQ(Skin->FrameTheme()->ParentControl(), nullptr);
}

}  // namespace

TEST_F(FormAquaTest, AWindowMadeAgainKeepsItsFrameShapeAndPlace)
{
    // A property that needs a new window (a border style, a form style) makes the form's window
    // again: the new one must come back shown, framed and shaped as the old one was.
    const auto frame = FramePixels(Form, Skin);
    const TRect bounds = WindowRect();
    const TRect client = Skin->GetClientBounds();
    Form->RecreateWnd();
    Pump();
    ASSERT_TRUE(IsWindowVisible(Handle()));
    EXPECT_EQ(WindowRect(), bounds);
    EXPECT_EQ(Skin->GetClientBounds(), client);
    EXPECT_EQ(FramePixels(Form, Skin), frame);
}
