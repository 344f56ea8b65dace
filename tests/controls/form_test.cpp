// SPDX-License-Identifier: MIT
// The skinned form on a live window (headless backend): frame metrics and hit tests against a
// theme made in code, frame painting in every buffer mode, the caption buttons' states and the
// hover timer on the virtual clock.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "controls/Gz_form_frame.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "graphics/Gz_bitmap.h"
#include "platform/dc_scope.h"
#include "platform/window_dc.h"
#include "tests/support/skinned_form_test.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <map>
#include <vector>

namespace {

class FormTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        UseFrameTheme();
    }

    // A shown form of the given window size with a skinned frame.
    TGzForm* MakeSized(int W = 300, int H = 200, TGzFormPerformance Performance = ovfpNoBuffer)
    {
        MakeSkinned("Skinned", Bounds(100, 80, W, H), [&](TGzForm& S) { S.SetPerformance(Performance); });
        return Skin;
    }
    LRESULT HitAt(int X, int Y) const
    {
        return SendMessage(Handle(), WM_NCHITTEST, 0, PointToLParam(WindowPoint(X, Y)));
    }
    // The window's pixels as its back buffer holds them.
    std::vector<uint32_t> WindowPixels() const
    {
        TWindowSurface s;
        EXPECT_TRUE(GetWindowSurface(Handle(), true, s));
        const TRect r = GetWindowRect(Handle());
        std::vector<uint32_t> out;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) out.push_back(s.View.At(s.Origin.X + x, s.Origin.Y + y) & 0xFFFFFF);
        return out;
    }
    // The frame's pixels, the client's left out (it keeps what the window held).
    std::vector<uint32_t> FramePixels() const
    {
        std::vector<uint32_t> px = WindowPixels();
        const TRect client = Skin->GetClientBounds();
        const int w = Skin->WindowWidth();
        for (int y = client.Top; y < client.Bottom; ++y)
            for (int x = client.Left; x < client.Right; ++x) px[static_cast<size_t>(y) * w + x] = 0;
        return px;
    }
    // Fills the whole window's buffer with one colour, frame and client alike.
    void FillWindow(uint32_t Pixel) const
    {
        TWindowSurface s;
        ASSERT_TRUE(GetWindowSurface(Handle(), true, s));
        const TRect r = GetWindowRect(Handle());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) s.View.At(s.Origin.X + x, s.Origin.Y + y) = Pixel;
    }
};

TEST_F(FormTest, TheThemeSetsTheFrameMargins)
{
    MakeSized(300, 200);
    EXPECT_EQ(Skin->GetClientBounds(), (TRect{4, 22, 296, 196}));
    const TRect client = GetClientRect(Handle());
    EXPECT_EQ(client.Width(), 292);
    EXPECT_EQ(client.Height(), 174);
    TPoint origin{0, 0};
    ClientToScreen(Handle(), origin);
    EXPECT_EQ(origin, WindowPoint(4, 22));
}

TEST_F(FormTest, HitTestsFollowTheThemeAndTheSettings)
{
    MakeSized(300, 200);
    Skin->SetBorderIcons({kbiClose, kbiMinimize});
    // Close sits in the first slot from the right (C.Right - 23 .. C.Right - 1), minimise in the next.
    const struct {
        TPoint P;
        LRESULT Expected;
    } cases[] = {
        {{150, 100}, HTCLIENT},   {{100, 12}, HTCAPTION},      {{280, 10}, HTCLOSE},  {{258, 10}, HTMINBUTTON},
        {{236, 10}, HTCAPTION},   {{1, 100}, HTLEFT},          {{298, 100}, HTRIGHT}, {{150, 198}, HTBOTTOM},
        {{1, 198}, HTBOTTOMLEFT}, {{298, 198}, HTBOTTOMRIGHT},
    };
    for (const auto& c : cases) EXPECT_EQ(HitAt(c.P.X, c.P.Y), c.Expected) << c.P.X << "," << c.P.Y;

    Skin->Dragging()->SetSizeable(false);
    Skin->Dragging()->SetMoveable(false);
    EXPECT_EQ(HitAt(1, 100), HTCLIENT);
    EXPECT_EQ(HitAt(100, 12), HTCLIENT);
    EXPECT_EQ(HitAt(280, 10), HTCLOSE);
}

TEST_F(FormTest, ACaptionButtonOutsideBorderIconsHasNoRectangleAndIsNeverHit)
{
    MakeSized(300, 200);
    Skin->SetBorderIcons({kbiClose});
    EXPECT_TRUE(Skin->GetCaptionButtonRect(kbiMaximize).IsEmpty());
    EXPECT_EQ(Skin->GetCaptionButtonRect(kbiClose), (TRect{273, 4, 295, 21}));
    for (int x = 200; x < 296; ++x) EXPECT_NE(HitAt(x, 10), HTMAXBUTTON);
}

TEST_F(FormTest, AWindowSmallerThanItsFrameGetsAnEmptyClient)
{
    MakeSized(300, 200);
    WINDOWPOS pos{Handle(), {}, 100, 80, 6, 12, 0};
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = TRect{100, 80, 106, 92};
    params.lppos = &pos;
    EXPECT_EQ(SendMessage(Handle(), WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params)), 0);
    EXPECT_TRUE(params.rgrc[0].IsEmpty());
    EXPECT_GE(params.rgrc[0].Right, params.rgrc[0].Left);
    EXPECT_GE(params.rgrc[0].Bottom, params.rgrc[0].Top);
    EXPECT_EQ(params.rgrc[1], params.rgrc[0]);
}

// The base look with a caption 40 pixels tall.
class TTallCaptionTheme : public TFrameTheme {
public:
    TRect WindowGetClientRect(TgzWindowSubclass, const TRect& R, std::string_view) override
    {
        return {R.Left + 4, R.Top + 40, R.Right - 4, R.Bottom - 4};
    }
};

TEST_F(FormTest, ATallerCaptionKeepsTheClientSizeAndGrowsTheWindow)
{
    MakeSized(300, 200);
    const TRect before = GetClientRect(Handle());
    const TRect window = GetWindowRect(Handle());
    auto theme = std::make_unique<TTallCaptionTheme>();
    theme->AfterConstruction();
    ChangeTheme(std::move(theme));
    Pump();
    EXPECT_EQ(GetClientRect(Handle()), before);
    EXPECT_EQ(GetWindowRect(Handle()).Height(), window.Height() + 18);
    EXPECT_EQ(Skin->GetClientBounds().Top, 40);
}

TEST_F(FormTest, TheRegionFollowsEverySizeChange)
{
    MakeSized(300, 200);
    for (const TPoint size : {TPoint{420, 330}, TPoint{250, 150}}) {
        Form->SetBounds(100, 80, size.X, size.Y);
        Pump();
        TRegion region;
        ASSERT_NE(GetWindowRgn(Handle(), region), NULLREGION);
        EXPECT_EQ(region.Bounds(), (TRect{0, 0, size.X, size.Y}));
    }
}

TEST_F(FormTest, EveryBufferModePaintsTheSameFrameAndLeavesTheClientAlone)
{
    // Tall enough that the frame goes on below the off-screen caption band.
    MakeSized(240, 260);
    const TRect client = Skin->GetClientBounds();
    const int w = Skin->WindowWidth();
    constexpr uint32_t kSentinel = 0x123456;
    std::map<TGzFormPerformance, std::vector<uint32_t>> frames;
    for (TGzFormPerformance p : {ovfpNoBuffer, ovfpSharedBuffer, ovfpPersistentBuffer, ovfpDoubleBuffer}) {
        Skin->SetPerformance(p);
        FillWindow(kSentinel);
        Skin->UpdateNonClientArea();
        frames[p] = WindowPixels();
        const auto& px = frames[p];
        for (int y = client.Top; y < client.Bottom; ++y)
            for (int x = client.Left; x < client.Right; ++x)
                ASSERT_EQ(px[static_cast<size_t>(y) * w + x], kSentinel)
                    << "mode " << int(p) << " at " << x << "," << y;
        // Every frame pixel was painted.
        EXPECT_NE(px[0], kSentinel);
        EXPECT_NE(px[static_cast<size_t>(client.Top + 60) * w + 1], kSentinel);
    }
    for (const auto& [mode, pixels] : frames) {
        size_t differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != frames[ovfpNoBuffer][i];
        EXPECT_EQ(differing, 0u) << "mode " << int(mode);
    }
}

// A frame of one half-transparent piece, as a skin's rounded corners or glassy caption are.
class TGlassFrameTheme : public TFrameTheme {
public:
    void WindowDraw(TgzWindowSubclass, TCanvas& Canvas, const TgzWindowInfo& Info, std::string_view) override
    {
        TgzBitmap glass;
        glass.SetSize(1, 1);
        glass.Clear(0x80FF8000);
        glass.AlphaBlend = true;
        if (TDeviceContext* dc = Canvas.Handle()) glass.Draw(*dc, Info.Rect);
        Draws.push_back(Info.Rect);
    }
    std::vector<TRect> Draws;
};

TEST_F(FormTest, StraightOntoTheWindowAHalfTransparentFrameNeverShowsWhatTheWindowHeld)
{
    auto glass = std::make_unique<TGlassFrameTheme>();
    glass->AfterConstruction();
    TGlassFrameTheme* theme = glass.get();
    ChangeTheme(std::move(glass));
    MakeSized(240, 200);
    Skin->SetPerformance(ovfpDoubleBuffer);  // drawn on a cleared buffer
    FillWindow(0x123456);
    Skin->UpdateNonClientArea();
    const auto buffered = FramePixels();
    Skin->SetPerformance(ovfpNoBuffer);
    for (uint32_t held : {0x123456u, 0xFEDCBAu}) {
        FillWindow(held);
        Skin->UpdateNonClientArea();
        Skin->UpdateNonClientArea();  // and over its own picture
        EXPECT_EQ(FramePixels(), buffered) << std::hex << held;
    }
    // What shows through is worked out once for the frame's size, not on every repaint.
    const size_t draws = theme->Draws.size();
    Skin->UpdateNonClientArea();
    EXPECT_EQ(theme->Draws.size(), draws + 1);
    // A new size works it out again.
    Form->SetBounds(100, 80, 260, 220);
    Pump();
    FillWindow(0x123456);
    Skin->UpdateNonClientArea();
    const auto grown = FramePixels();
    FillWindow(0xFEDCBA);
    Skin->UpdateNonClientArea();
    EXPECT_EQ(FramePixels(), grown);
    // The first paint in a new look (this one after a theme change) clears the whole frame
    // rather than work out what shows through: nothing the window held shows either.
    FillWindow(0x123456);
    auto again = std::make_unique<TGlassFrameTheme>();
    again->AfterConstruction();
    ChangeTheme(std::move(again));
    Pump();
    EXPECT_EQ(FramePixels(), grown);
}

// An opaque frame but for one half-transparent 2x2 square over nothing, as a skin's rounded
// corner is; a negative coordinate of At counts from the right or bottom edge.
class TGlassSpotTheme : public TFrameTheme {
public:
    explicit TGlassSpotTheme(TPoint At) : At(At) {}
    void WindowDraw(TgzWindowSubclass Sub, TCanvas& Canvas, const TgzWindowInfo& Info, std::string_view Object) override
    {
        TDeviceContext* dc = Canvas.Handle();
        if (!dc) return;
        const TRect& f = Info.Rect;
        const int x = At.X < 0 ? f.Right + At.X : f.Left + At.X, y = At.Y < 0 ? f.Bottom + At.Y : f.Top + At.Y;
        const TRect spot{x, y, x + 2, y + 2};
        {
            TSavedDCScope saved(*dc);
            dc->ExcludeClipRect(spot);
            TFrameTheme::WindowDraw(Sub, Canvas, Info, Object);
        }
        TgzBitmap glass;
        glass.SetSize(1, 1);
        glass.Clear(0x80FF8000);
        glass.AlphaBlend = true;
        glass.Draw(*dc, spot);
    }
    TPoint At;
};

TEST_F(FormTest, StraightOntoTheWindowAHalfTransparentSpotOnAnySideNeverShowsWhatTheWindowHeld)
{
    // One spot on each side of the client: what shows through is found wherever the frame has it.
    const struct {
        const char* Where;
        TPoint At;
    } cases[] = {
        {"top left", {0, 0}},
        {"top right", {-2, 0}},
        {"middle of the left", {0, 100}},
        {"middle of the right", {-2, 100}},
        {"bottom left", {0, -2}},
        {"bottom right", {-2, -2}},
    };
    MakeSized(240, 200);
    for (const auto& c : cases) {
        auto spot = std::make_unique<TGlassSpotTheme>(c.At);
        spot->AfterConstruction();
        ChangeTheme(std::move(spot));
        Pump();
        Skin->SetPerformance(ovfpDoubleBuffer);  // drawn on a cleared buffer
        FillWindow(0x123456);
        Skin->UpdateNonClientArea();
        const auto buffered = FramePixels();
        Skin->SetPerformance(ovfpNoBuffer);
        for (uint32_t held : {0x123456u, 0xFEDCBAu}) {
            FillWindow(held);
            Skin->UpdateNonClientArea();
            EXPECT_EQ(FramePixels(), buffered) << c.Where << std::hex << ", over " << held;
        }
    }
}

// A frame that notes every caption it draws.
class TCaptionLogTheme : public TFrameTheme {
public:
    void WindowDrawText(TgzWindowSubclass Sub, TCanvas& Canvas, const TgzWindowInfo& Info, const TRect& Rect,
                        std::string_view Object) override
    {
        Captions.push_back(Info.Caption);
        TFrameTheme::WindowDrawText(Sub, Canvas, Info, Rect, Object);
    }
    std::vector<std::u16string> Captions;
};

TEST_F(FormTest, ACaptionIsDrawnAtOnceOrOnceByThePaintTheFrameOwes)
{
    auto log = std::make_unique<TCaptionLogTheme>();
    log->AfterConstruction();
    TCaptionLogTheme* theme = log.get();
    ChangeTheme(std::move(log));
    MakeSized(240, 200);
    Pump();
    theme->Captions.clear();
    Form->SetCaption("Now");
    EXPECT_EQ(theme->Captions, std::vector<std::u16string>{u"Now"});
    // Invalidated (as a theme change does) and then retitled: one paint, with the new title.
    theme->Captions.clear();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    Form->SetCaption("Later");
    EXPECT_TRUE(theme->Captions.empty());
    Pump();
    EXPECT_EQ(theme->Captions, std::vector<std::u16string>{u"Later"});
}

TEST_F(FormTest, ALongCaptionIsShortenedBeforeTheButtons)
{
    MakeSized(200, 120);
    Skin->SetBorderIcons({kbiClose});
    const TRect close = Skin->GetCaptionButtonRect(kbiClose);
    const TRect client = Skin->GetClientBounds();
    const auto caption = [&](const std::string& Text) {
        Form->SetCaption(Text);
        Pump();
        Skin->UpdateNonClientArea();
        return WindowPixels();
    };
    // The caption's ink: the columns of the caption band that differ from an empty caption.
    const std::vector<uint32_t> none = caption("");
    const std::vector<uint32_t> longCaption = caption(std::string(200, 'W'));
    int first = -1, last = -1;
    for (int y = 0; y < client.Top; ++y)
        for (int x = 0; x < Skin->WindowWidth(); ++x) {
            const size_t i = static_cast<size_t>(y) * Skin->WindowWidth() + x;
            if (longCaption[i] == none[i]) continue;
            if (first < 0 || x < first) first = x;
            last = std::max(last, x);
        }
    // It fills the title and stops before the close button, above and below it as well.
    EXPECT_GE(first, client.Left);
    EXPECT_LT(last, close.Left);
    EXPECT_GE(last, close.Left - 24) << "the shortened caption still fills the title";
}

TEST_F(FormTest, AHotCaptionButtonCoolsWithinTheHoverTime)
{
    MakeSized(300, 200);
    EXPECT_FALSE(KillTimer(Handle(), kFormHoverTimerId)) << "nothing is hot, so nothing is watched";
    Backend->InjectMouseMove(WindowPoint(280, 10));
    Pump();
    EXPECT_EQ(Skin->HotPart(), kwhtCloseButton);
    EXPECT_EQ(Skin->ButtonDrawState(kwhtCloseButton), kwbdsHot);
    // The pointer leaves the window straight from the button: no frame message tells the form.
    Backend->InjectMouseMove(WindowPoint(600, 600));
    Pump();
    EXPECT_EQ(Skin->HotPart(), kwhtCloseButton);
    Backend->AdvanceClock(kFormHoverTimerMs);
    Pump();
    EXPECT_NE(Skin->HotPart(), kwhtCloseButton);
    EXPECT_EQ(Skin->ButtonDrawState(kwhtCloseButton), kwbdsNormal);
    EXPECT_FALSE(KillTimer(Handle(), kFormHoverTimerId)) << "the timer stops once the button has cooled";
}

TEST_F(FormTest, AModalLoopOverASkinnedFormWaitsForInput)
{
    MakeSized(300, 200);
    // A button left hot: its timer must run until it has cooled, and then stop.
    Backend->InjectMouseMove(WindowPoint(280, 10));
    Pump();
    ASSERT_EQ(Skin->HotPart(), kwhtCloseButton);
    Backend->InjectMouseMove(WindowPoint(600, 600));

    auto* dialog = new TForm(Application);
    dialog->SetBounds(500, 300, 200, 100);
    const uint64_t start = Backend->NowMs();
    int busyTurns = 0;
    // A loop woken by a timer for ever would turn here without end: it is ended as a failure.
    Application->OnIdle = TNotifyEvent([&](TObject*) {
        if (++busyTurns > 20) dialog->SetModalResult(mrAbort);
    });
    Backend->OnIdle = [&] {
        dialog->SetModalResult(mrOk);
        Backend->InjectMouseMove(WindowPoint(610, 610));  // something to wake the loop
        return true;
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk) << "the modal loop never waited for input alone";
    Backend->OnIdle = {};
    EXPECT_NE(Skin->HotPart(), kwhtCloseButton);
    EXPECT_LE(Backend->NowMs() - start, kFormHoverTimerMs);
}

TEST_F(FormTest, ACaptionButtonActsOnlyWhenReleasedOverIt)
{
    MakeSized(300, 200);
    int closes = 0;
    Skin->OnClose = [&](TObject*, bool& Allow) {
        ++closes;
        Allow = false;  // the test keeps its form
    };
    Backend->InjectMouseMove(WindowPoint(280, 10));
    Backend->InjectMouseDown(WindowPoint(280, 10));
    Pump();
    EXPECT_EQ(Skin->ButtonDrawState(kwhtCloseButton), kwbdsPressed);
    Backend->InjectMouseMove(WindowPoint(150, 100));
    Pump();
    EXPECT_EQ(Skin->ButtonDrawState(kwhtCloseButton), kwbdsNormal);
    Backend->InjectMouseUp(WindowPoint(150, 100));
    Pump();
    EXPECT_EQ(closes, 0);

    Backend->AdvanceClock(2000);  // no double click
    Backend->InjectMouseMove(WindowPoint(280, 10));
    Backend->InjectMouseDown(WindowPoint(280, 10));
    Backend->InjectMouseUp(WindowPoint(280, 10));
    Pump();
    EXPECT_EQ(closes, 1);
}

TEST_F(FormTest, TheStateFollowsThePlatformsMinimiseAndRestore)
{
    MakeSized(300, 200);
    ShowWindow(Handle(), SW_MINIMIZE);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsMinimized);
    ShowWindow(Handle(), SW_RESTORE);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(WindowButtons(*Skin).Contains(kwbMin));
}

TEST_F(FormTest, AnInactiveFrameDrawsInactiveButtons)
{
    MakeSized(300, 200);
    SendMessage(Handle(), WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(Skin->FrameActive());
    EXPECT_EQ(Skin->ButtonDrawState(kwhtCloseButton), kwbdsInactive);
    SendMessage(Handle(), WM_NCACTIVATE, 1, 0);
    EXPECT_TRUE(Skin->FrameActive());
}

TEST_F(FormTest, WithoutTheWindowObjectTheClassicFrameAnswers)
{
    ReleaseTheme();
    MakeSized(300, 200);
    EXPECT_EQ(Skin->GetClientBounds(), ClassicClientBounds(kbsStandard, 300, 200));
    const TRect close = Skin->GetCaptionButtonRect(kbiClose);
    ASSERT_FALSE(close.IsEmpty());
    EXPECT_EQ(HitAt(close.Left + 1, close.Top + 1), HTCLOSE);
    const TRect client = GetClientRect(Handle());
    EXPECT_EQ(client.Width(), ClassicClientBounds(kbsStandard, 300, 200).Width());
}

TEST_F(FormTest, TheParentFormFindsOnlyAnActiveSkin)
{
    MakeSized(300, 200);
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    EXPECT_EQ(GetParentOvForm(label), Skin);
    EXPECT_NE(dynamic_cast<TGzForm*>(GetParentOvForm(label)), nullptr);
    Skin->SetActive(false);
    EXPECT_EQ(GetParentOvForm(label), nullptr);
    Skin->SetActive(true);
}

TEST_F(FormTest, PaintingToABitmapDrawsFrameAndClientAtTheOffset)
{
    MakeSized(200, 120);
    TgzBitmap target;
    target.SetSize(220, 140);
    target.Clear(0);
    const LRESULT r =
        SendMessage(Handle(), CM_PAINTTOBITMAP, MAKEWPARAM(10, 10), reinterpret_cast<LPARAM>(target.DC()));
    EXPECT_EQ(r, 1);
    // The outline of the base look at the offset, nothing before it.
    EXPECT_EQ(target.GetPixel(5, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(target.GetPixel(10, 60) & 0xFF000000, 0xFF000000u);
    EXPECT_EQ(target.GetPixel(100, 80) & 0xFF000000, 0xFF000000u);  // the client
}

}  // namespace
