// SPDX-License-Identifier: MIT
// The skinned form over what lies behind it: outline dragging on the screen, the drop shadow's
// ramp, blending, the show animation, refused position changes and docked forms, on the
// headless screen over a checkerboard.
#include <gtest/gtest.h>

#include "controls/Gz_drag_geometry.h"
#include "controls/Gz_form.h"
#include "controls/Gz_form_options.h"
#include "controls/Gz_form_shadow.h"
#include "controls/Gz_popupmenu.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Forms.h"
#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "platform/window_dc.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/skinned_form_test.h"
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kLight = RGB(230, 230, 230);
constexpr COLORREF kDark = RGB(40, 80, 160);
constexpr int kSquare = 8;

// The checkerboard's colour at a screen point (the board covers the screen from (0, 0)).
uint32_t CheckerAt(TPoint P) { return ColorToPixel(((P.X / kSquare + P.Y / kSquare) & 1) ? kDark : kLight); }

uint8_t Channel(uint32_t P, int Shift) { return static_cast<uint8_t>(P >> Shift); }

// Over blended onto Under with Alpha, channel by channel.
uint32_t Blended(uint32_t Over, uint32_t Under, int Alpha)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<uint32_t>((Channel(Over, shift) * Alpha + Channel(Under, shift) * (255 - Alpha) + 127) / 255)
               << shift;
    return out;
}

// Colours equal within Tolerance per channel (rounding of the blends).
::testing::AssertionResult Near(uint32_t Actual, uint32_t Expected, int Tolerance = 2)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(Channel(Actual, shift) - Channel(Expected, shift)) > Tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << (Actual & 0xFFFFFF) << " is not near 0x" << (Expected & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

// ---- The ramp alone ----

// A 40 x 30 frame with a 4-pixel shadow; the client ends at (36, 26).
constexpr int kFrameW = 40, kFrameH = 30, kShadow = 4, kClientRight = 36, kClientBottom = 26;

TEST(ShadowRamp, FadesOutwardsWithRoundedCornersAndKeysTheNotches)
{
    TgzBitmap picture;
    picture.SetSize(kFrameW + kShadow, kFrameH + kShadow);
    ComposeShadowRamp(picture, picture.Width(), picture.Height(), kFrameW, kClientRight, kClientBottom, kShadow);
    struct TCase {
        int X, Y;
        int Alpha;
    };
    // Beyond the frame (x >= 40 or y >= 30) and a little inside it, where the frame paints over.
    const TCase cases[] = {
        // Right strip, from the outside in, well below its top.
        {43, 15, 8},
        {42, 15, 58},
        {41, 15, 108},
        {40, 15, 128},
        {37, 15, 128},
        // Its top end: the first row is faint, the steps start one row lower each.
        {40, 4, 8},
        {41, 4, 8},
        {43, 4, 8},
        {42, 5, 8},
        {40, 5, 58},
        {41, 6, 58},
        {40, 6, 108},
        {40, 7, 128},
        // Bottom strip, from the outside in, and its left end.
        {20, 33, 8},
        {20, 32, 58},
        {20, 31, 108},
        {20, 30, 128},
        {4, 30, 8},
        {5, 30, 58},
        {6, 30, 108},
        {7, 30, 128},
        {5, 32, 8},
        {6, 31, 58},
        // The corner fades towards its bottom-right, rounded.
        {40, 30, 128},
        {41, 30, 108},
        {42, 30, 58},
        {43, 30, 8},
        {40, 31, 108},
        {40, 33, 8},
        {41, 31, 58},
        {42, 32, 8},
        {43, 33, 8},
    };
    for (const TCase& c : cases) {
        const TgzColor p = picture.GetPixel(c.X, c.Y);
        EXPECT_EQ(static_cast<int>(p >> 24), c.Alpha) << "at " << c.X << "," << c.Y;
        EXPECT_EQ(p & 0xFFFFFF, kShadowColor & 0xFFFFFF) << "at " << c.X << "," << c.Y;
    }
    // Beside the strips (outside the window's shape) the colour key; above and left of them
    // nothing is touched.
    EXPECT_EQ(picture.GetPixel(42, 1), gzTransparentVar);
    EXPECT_EQ(picture.GetPixel(1, 32), gzTransparentVar);
    EXPECT_EQ(picture.GetPixel(20, 15), 0u);
}

TEST(ShadowRamp, MergedOverTheBackgroundGivesTheBlends)
{
    TgzBitmap picture, background;
    picture.SetSize(kFrameW + kShadow, kFrameH + kShadow);
    background.SetSize(picture.Width(), picture.Height());
    for (int y = 0; y < background.Height(); ++y)
        for (int x = 0; x < background.Width(); ++x) background.SetPixel(x, y, CheckerAt({x, y}));
    ComposeShadowRamp(picture, picture.Width(), picture.Height(), kFrameW, kClientRight, kClientBottom, kShadow);
    const auto strips = ShadowStrips(picture.Width(), picture.Height(), kFrameW, kClientRight, kClientBottom, kShadow);
    MergeUnder(picture, background, strips.data(), strips.size());
    struct TCase {
        int X, Y;
        int Alpha;
    };
    for (const TCase& c : {TCase{43, 15, 8}, TCase{41, 15, 108}, TCase{40, 15, 128}, TCase{20, 31, 108},
                           TCase{42, 32, 8}, TCase{8, 33, 8}}) {
        const TgzColor p = picture.GetPixel(c.X, c.Y);
        EXPECT_TRUE(Near(p, Blended(kShadowColor, CheckerAt({c.X, c.Y}), c.Alpha))) << "at " << c.X << "," << c.Y;
    }
}

// ---- On the screen ----

// A form whose host may refuse every position change.
class TRefusingForm : public TForm {
public:
    using TForm::TForm;
    bool Refuse = false;
    void WndProc(TMessage& Message) override
    {
        if (Refuse && Message.Msg == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(Message.LParam)->flags |= SWP_NOMOVE | SWP_NOSIZE;
        TForm::WndProc(Message);
    }
};

class FormShadowTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        ASSERT_TRUE(UseStoredAquaTheme());
        MakeCheckerboard();
    }
    // A window over the whole screen painted as a checkerboard, behind everything made later.
    void MakeCheckerboard()
    {
        Board = MakeWindow(WS_POPUP | WS_VISIBLE, TRect{0, 0, 1024, 768});
        Pump();
        TDeviceContext* dc = GetDC(Board);
        for (int y = 0; y < 768; y += kSquare)
            for (int x = 0; x < 1024; x += kSquare)
                dc->FillRect(TRect{x, y, x + kSquare, y + kSquare},
                             CreateSolidBrush(CheckerAt({x, y}) == ColorToPixel(kDark) ? kDark : kLight));
        ReleaseDC(Board, dc);
        PresentWindows();
    }
    // A skinned form; Configure runs before it is shown.
    template <typename TFormClass = TForm>
    TFormClass* MakeForm(TRect Bounds, const std::function<void(TGzForm&)>& Configure = {})
    {
        auto* form = new TFormClass(Application);
        form->SetCaption("Shadow");
        SkinForm(*form, Bounds, [&](TGzForm& Skin) {
            Skin.SetBorderIcons({kbiClose, kbiMinimize});
            Skin.Gravitation()->SetEnabled(false);
            if (Configure) Configure(Skin);
        });
        return form;
    }
    static TRect WindowRectOf(TCustomForm* Form) { return GetWindowRect(Form->WindowHandle()); }
    std::vector<uint32_t> ScreenPixels()
    {
        const TPixelView s = Backend->Screen();
        std::vector<uint32_t> out;
        for (int y = 0; y < s.Height; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.Width);
        return out;
    }

    HWND Board;
};

TEST_F(FormShadowTest, OutlineDragRestoresTheScreenAndMovesOnceOnRelease)
{
    TForm* form = MakeForm(TRect{100, 80, 500, 380}, [](TGzForm& Skin) { Skin.Dragging()->SetDragMode(kfdmBorder); });
    const TRect start = WindowRectOf(form);
    const std::vector<uint32_t> before = ScreenPixels();
    const TRect outline = OffsetRect(start, 40, 30);

    // Away and back: the window never moved, and the screen is as it was, pixel for pixel.
    DragWindow(form, {150, 10}, 40, 30, true, [&] {
        EXPECT_TRUE(SkinOf(form)->OutlineDragging());
        EXPECT_EQ(WindowRectOf(form), start);
        // The outline's left edge, two pixels wide, inverts what it crosses.
        for (int x : {outline.Left, outline.Left + 1}) {
            const TPoint p{x, outline.Top + 100};
            EXPECT_EQ(Backend->ScreenPixel(p) & 0xFFFFFF, (before[p.Y * 1024 + p.X] ^ 0xFFFFFF) & 0xFFFFFF);
        }
        EXPECT_EQ(Backend->ScreenPixel({outline.Left + 2, outline.Top + 100}),
                  before[(outline.Top + 100) * 1024 + outline.Left + 2]);
    });
    EXPECT_FALSE(SkinOf(form)->OutlineDragging());
    EXPECT_EQ(WindowRectOf(form), start);
    EXPECT_TRUE(ScreenPixels() == before);
    EXPECT_TRUE(Backend->ScreenDrawing().IsEmpty());

    // Released elsewhere: the window jumps there once and no trace of the outline is left,
    // also where the window was.
    DragWindow(form, {150, 10}, 40, 30);
    EXPECT_EQ(WindowRectOf(form), outline);
    EXPECT_TRUE(Backend->ScreenDrawing().IsEmpty());
    EXPECT_EQ(Backend->ScreenPixel({start.Left + 1, start.Top + 100}), CheckerAt({start.Left + 1, start.Top + 100}));
}

TEST_F(FormShadowTest, AnOutlineDragCutShortLeavesNothingBehind)
{
    TForm* form = MakeForm(TRect{100, 80, 500, 380}, [](TGzForm& Skin) { Skin.Dragging()->SetDragMode(kfdmBorder); });
    const TRect start = WindowRectOf(form);
    const std::vector<uint32_t> before = ScreenPixels();
    const TPoint from{start.Left + 150, start.Top + 10};
    Backend->AdvanceClock(2000);
    Backend->InjectMouseMove(from);
    Backend->InjectMouseDown(from);
    Backend->InjectMouseMove({from.X + 50, from.Y + 40});
    Pump();
    ASSERT_TRUE(SkinOf(form)->OutlineDragging());
    // Another window takes the pointer (a menu or a box would).
    SetCapture(Board);
    Pump();
    EXPECT_FALSE(SkinOf(form)->OutlineDragging());
    EXPECT_FALSE(SkinOf(form)->MovingSizing());
    EXPECT_TRUE(SkinOf(form)->DrawingEnabled());
    EXPECT_EQ(WindowRectOf(form), start);
    EXPECT_TRUE(ScreenPixels() == before);
    ReleaseCapture();
}

TEST_F(FormShadowTest, TheShadowShowsTheBackgroundThroughAndFollowsTheWindow)
{
    TForm* form = MakeForm(TRect{100, 80, 500, 380}, [](TGzForm& Skin) { Skin.Shadow()->SetEnabled(true); });
    TGzForm* skin = SkinOf(form);
    const int s = skin->Shadow()->Size();
    const auto check = [&](const char* When) {
        const TRect r = WindowRectOf(form);
        const int fw = skin->FrameWidth(), fh = skin->FrameHeight();
        ASSERT_EQ(fw, r.Width() - s) << When;
        struct TCase {
            TPoint At;  // window coordinates
            int Alpha;  // of the shadow; -1: outside the window, the board shows
        };
        for (const TCase& c : {TCase{{fw, fh / 2}, 128}, TCase{{fw + s - 1, fh / 2}, 8}, TCase{{fw / 2, fh + 1}, 108},
                               TCase{{fw / 2, fh + s - 1}, 8}, TCase{{fw + 1, 1}, -1}, TCase{{1, fh + 2}, -1}}) {
            const TPoint p{r.Left + c.At.X, r.Top + c.At.Y};
            const uint32_t expected = c.Alpha < 0 ? CheckerAt(p) : Blended(kShadowColor, CheckerAt(p), c.Alpha);
            EXPECT_TRUE(Near(Backend->ScreenPixel(p), expected)) << When << " at " << c.At.X << "," << c.At.Y;
        }
    };
    check("shown");
    // Moved by less than its size: the part it covered comes from the copy of before.
    DragWindow(form, {150, 10}, 3, 5);
    EXPECT_EQ(WindowRectOf(form).TopLeft(), (TPoint{103, 85}));
    check("dragged");
    skin->MoveWindow(37, 11);
    Pump();
    check("moved");
}

TEST_F(FormShadowTest, BlendingShowsTheBackgroundThroughFrameAndClient)
{
    TForm* plain = MakeForm(TRect{100, 80, 500, 380});
    const TRect r = WindowRectOf(plain);
    // Points of the caption, the left border and the client, in window coordinates.
    const TPoint points[] = {{150, 8}, {2, 150}, {200, 150}};
    std::vector<uint32_t> opaque;
    for (TPoint p : points) opaque.push_back(Backend->ScreenPixel({r.Left + p.X, r.Top + p.Y}));
    plain->Hide();
    Pump();

    // Over a copy of the screen, or by the window's opacity where a compositor runs: the user
    // sees the same.
    for (const bool composited : {false, true}) {
        Backend->SetComposited(composited);
        const int value = 100;
        TForm* blended = MakeForm(TRect{100, 80, 500, 380}, [&](TGzForm& Skin) {
            Skin.Blending()->SetEnabled(true);
            Skin.Blending()->SetValue(value);
        });
        ASSERT_EQ(WindowRectOf(blended), r);
        for (size_t i = 0; i < std::size(points); ++i) {
            const TPoint p{r.Left + points[i].X, r.Top + points[i].Y};
            EXPECT_TRUE(Near(Backend->ScreenPixel(p), Blended(opaque[i], CheckerAt(p), value), 3))
                << (composited ? "composited" : "copied") << " at " << points[i].X << "," << points[i].Y;
        }
        EXPECT_EQ(SkinOf(blended)->ScreenCopy() == nullptr, composited);
        // Turned off, the window is opaque again.
        SkinOf(blended)->Blending()->SetEnabled(false);
        Pump();
        EXPECT_EQ(Backend->ScreenPixel({r.Left + 200, r.Top + 150}), opaque[2]);
        blended->Hide();
        Pump();
    }
}

TEST_F(FormShadowTest, TheShowAnimationEndsWithTheWindowsPicture)
{
    auto* form = new TForm(Application);
    form->SetCaption("Animated");
    auto* skin = new TGzForm(form);
    skin->SetBorderIcons({kbiClose, kbiMinimize});
    skin->Shadow()->SetEnabled(true);
    skin->Animation()->SetEffectKind("Fade");
    skin->Animation()->SetTime(200);
    skin->Animation()->SetEnabled(true);
    skin->Loaded();
    form->SetBounds(100, 80, 400, 300);
    const uint64_t started = Backend->NowMs();
    // Shown without painting: what is on the screen now is the animation's last picture.
    ShowWindow(form->WindowHandle(), SW_SHOW);
    EXPECT_GE(Backend->NowMs() - started, 200u);
    const TRect r = WindowRectOf(form);
    const std::vector<uint32_t> animated = ScreenPixels();
    // Not the board any more.
    EXPECT_NE(animated[(r.Top + 150) * 1024 + r.Left + 200], CheckerAt({r.Left + 200, r.Top + 150}));
    Pump();
    const std::vector<uint32_t> shown = ScreenPixels();
    size_t differing = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) differing += shown[y * 1024 + x] != animated[y * 1024 + x];
    EXPECT_EQ(differing, 0u);
    EXPECT_TRUE(Backend->ScreenDrawing().IsEmpty());
}

// A themed popup menu's effects, as the form's: a shadow beside its frame over what lies
// behind it, translucency and a show animation; closed, the menu leaves the screen as it was,
// with or without a compositor.
TEST_F(FormShadowTest, APopupMenuWithEffectsLeavesTheScreenAsItWas)
{
    TGzPopupMenu menu;
    for (const char* caption : {"Restore", "Minimize", "Close"}) {
        auto* item = new TMenuItem;
        item->SetCaption(caption);
        menu.Items()->Add(item);
    }
    const TPoint at{300, 200};
    struct TSeen {
        TRect Window, Frame;
        uint32_t Beside = 0, Inside = 0;  // a pixel of the right shadow strip, one of the frame
        bool Drawing = false;             // what was drawn on the screen itself still shows
    };
    // Opens the menu, looks at the screen while it is open (and writes it to Picture in the
    // working directory when named, to look at), closes it with Escape.
    const auto open = [&](const std::string& Picture = {}) {
        TSeen seen;
        auto step = std::make_shared<bool>(false);
        Backend->OnIdle = [&, step] {
            if (*step) return false;
            *step = true;
            PresentWindows();
            const std::vector<HWND> windows = menu.OpenWindows();
            EXPECT_EQ(windows.size(), 1u);
            if (!windows.empty()) {
                seen.Window = GetWindowRect(windows.front());
                seen.Frame = seen.Window;
                seen.Frame.Right -= menu.LevelShadowSize();
                seen.Frame.Bottom -= menu.LevelShadowSize();
                seen.Beside = Backend->ScreenPixel({seen.Frame.Right + 1, seen.Frame.Top + 12});
                seen.Inside = Backend->ScreenPixel({seen.Frame.Left + seen.Frame.Width() / 2, seen.Frame.Bottom - 2});
                seen.Drawing = !Backend->ScreenDrawing().IsEmpty();
                if (!Picture.empty()) {
                    EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/" + Picture));
                }
            }
            Backend->InjectKeyDown(VK_ESCAPE);
            Backend->InjectKeyUp(VK_ESCAPE);
            return true;
        };
        menu.Popup(at.X, at.Y);
        Backend->OnIdle = {};
        Pump();
        return seen;
    };
    const std::vector<uint32_t> before = ScreenPixels();
    const TSeen plain = open();
    ASSERT_FALSE(plain.Frame.IsEmpty());
    EXPECT_EQ(plain.Window, plain.Frame) << "no shadow, no room for one";
    EXPECT_EQ(plain.Beside, CheckerAt({plain.Frame.Right + 1, plain.Frame.Top + 12}));

    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited ? "composited" : "over a copy of the screen");
        Backend->SetComposited(composited);
        menu.Options()->Shadow()->SetEnabled(true);
        menu.Options()->Shadow()->SetSize(4);
        const TSeen shadowed = open();
        EXPECT_EQ(shadowed.Frame, plain.Frame) << "the frame stays where it was";
        EXPECT_EQ(shadowed.Window.Right, plain.Frame.Right + 4);
        EXPECT_EQ(shadowed.Window.Bottom, plain.Frame.Bottom + 4);
        // The board shows through the shadow, darkened (the strip's second step, alpha 108).
        const TPoint beside{shadowed.Frame.Right + 1, shadowed.Frame.Top + 12};
        EXPECT_TRUE(Near(shadowed.Beside, Blended(kShadowColor, CheckerAt(beside), 108), 3));
        EXPECT_EQ(ScreenPixels(), before) << "closed, the shadow is gone";

        // Translucent, and shown through the animation: the frame lets the board through, and
        // nothing of the animation stays on the screen.
        menu.Options()->Blending()->SetEnabled(true);
        menu.Options()->Blending()->SetValue(100);
        menu.Options()->Animation()->SetEffectKind("Fade");
        menu.Options()->Animation()->SetTime(100);
        menu.Options()->Animation()->SetEnabled(true);
        const TSeen blended =
            open(std::string("popup-menu-effects-") + (composited ? "composited" : "copied") + ".png");
        const TPoint inside{blended.Frame.Left + blended.Frame.Width() / 2, blended.Frame.Bottom - 2};
        EXPECT_TRUE(Near(blended.Inside, Blended(plain.Inside, CheckerAt(inside), 100), 3));
        EXPECT_FALSE(blended.Drawing) << "the window covers what the animation drew";
        EXPECT_EQ(ScreenPixels(), before) << "closed, nothing of the menu is left";
        EXPECT_TRUE(Backend->ScreenDrawing().IsEmpty());

        menu.Options()->Blending()->SetEnabled(false);
        menu.Options()->Animation()->SetEnabled(false);
    }
}

TEST_F(FormShadowTest, ARefusedPositionChangeChangesNothing)
{
    auto* form =
        MakeForm<TRefusingForm>(TRect{100, 80, 500, 380}, [](TGzForm& Skin) { Skin.Shadow()->SetEnabled(true); });
    TGzForm* skin = SkinOf(form);
    const TRect bounds = WindowRectOf(form);
    const int frameW = skin->FrameWidth();
    const TRect copied = skin->ScreenCopyRect();
    TRegion region;
    GetWindowRgn(form->WindowHandle(), region);
    const std::vector<uint32_t> before = ScreenPixels();

    form->Refuse = true;
    skin->MoveWindow(TRect{300, 200, 650, 450});
    form->SetBounds(10, 10, 200, 200);
    DragWindow(form, {150, 10}, 40, 30);
    Pump();
    EXPECT_EQ(WindowRectOf(form), bounds);
    EXPECT_EQ(skin->FrameWidth(), frameW);
    EXPECT_EQ(skin->ScreenCopyRect(), copied);
    TRegion now;
    GetWindowRgn(form->WindowHandle(), now);
    EXPECT_TRUE(now == region);
    EXPECT_TRUE(ScreenPixels() == before);

    // Allowed again, the copy follows the window.
    form->Refuse = false;
    skin->MoveWindow(TRect{300, 200, 650, 450});
    EXPECT_EQ(WindowRectOf(form), (TRect{300, 200, 650, 450}));
    EXPECT_EQ(skin->ScreenCopyRect(), WindowRectOf(form));
}

TEST_F(FormShadowTest, DockedFormsTravelWithTheirOwner)
{
    const auto dockable = [](TGzForm& Skin) { Skin.Gravitation()->SetSnapToForms(true); };
    TForm* owner = MakeForm(TRect{100, 80, 400, 280}, [](TGzForm& Skin) {
        Skin.Gravitation()->SetEnabled(true);
        Skin.Gravitation()->SetSnapToForms(true);
        Skin.Gravitation()->SetOwnedForm(true);
    });
    const TRect o = WindowRectOf(owner);
    TForm* right = MakeForm(TRect{o.Right, o.Top + 20, o.Right + 150, o.Top + 120}, dockable);
    TForm* below = MakeForm(TRect{o.Left + 30, o.Bottom, o.Left + 230, o.Bottom + 100}, dockable);
    TForm* apart = MakeForm(TRect{700, 500, 850, 600}, dockable);
    // Touching, but it does not dock itself.
    TForm* loner = MakeForm(TRect{o.Left - 100, o.Top, o.Left, o.Top + 100});
    const TRect rightAt = WindowRectOf(right), belowAt = WindowRectOf(below), apartAt = WindowRectOf(apart),
                lonerAt = WindowRectOf(loner);

    DragWindow(owner, {150, 10}, 60, 40);
    ASSERT_EQ(WindowRectOf(owner), OffsetRect(o, 60, 40));
    EXPECT_EQ(WindowRectOf(right), OffsetRect(rightAt, 60, 40));
    EXPECT_EQ(WindowRectOf(below), OffsetRect(belowAt, 60, 40));
    EXPECT_EQ(WindowRectOf(apart), apartAt);
    EXPECT_EQ(WindowRectOf(loner), lonerAt);

    // Without owned-form docking the others stay where they are.
    SkinOf(owner)->Gravitation()->SetOwnedForm(false);
    DragWindow(owner, {150, 10}, 60, 40);
    EXPECT_EQ(WindowRectOf(right), OffsetRect(rightAt, 60, 40));
}

TEST(FormsDocked, OnlyEdgeToEdgeNeighboursAreDocked)
{
    const TRect b{100, 100, 200, 200};
    struct TCase {
        TRect Other;
        bool Docked;
    };
    for (const TCase& c :
         {TCase{{200, 120, 300, 180}, true}, TCase{{0, 100, 100, 150}, true}, TCase{{120, 200, 180, 260}, true},
          TCase{{120, 40, 180, 100}, true}, TCase{{201, 120, 300, 180}, false},  // a gap
          TCase{{190, 120, 300, 180}, false},                                    // overlapping
          TCase{{200, 300, 300, 400}, false}})                                   // on the edge's line, far away
        EXPECT_EQ(FormsDocked(b, c.Other, 20), c.Docked) << c.Other.Left << "," << c.Other.Top;
}

}  // namespace

namespace {

// The same screen with the desktop at scale 2, as QX5_SCALE sets it before the program starts.
class FormShadowAtScaleTest : public FormShadowTest {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", "2", 1);
        FormShadowTest::SetUp();
    }
    void TearDown() override
    {
        FormShadowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
};

}  // namespace

// The shadow's size is a 96-dpi length: at scale 2 a size of 4 takes 8 pixels beside and below
// the frame, all of them shaded over the board.
TEST_F(FormShadowAtScaleTest, TheShadowIsDrawnAtTheScale)
{
    TForm* form = MakeForm(TRect{100, 80, 500, 380}, [](TGzForm& Skin) {
        Skin.Shadow()->SetSize(4);
        Skin.Shadow()->SetEnabled(true);
    });
    TGzForm* skin = SkinOf(form);
    const TRect r = WindowRectOf(form);
    const int fw = skin->FrameWidth(), fh = skin->FrameHeight();
    EXPECT_EQ(r.Width() - fw, 8);
    EXPECT_EQ(r.Height() - fh, 8);
    for (const TPoint at : {TPoint{fw + 7, fh / 2}, TPoint{fw / 2, fh + 7}}) {
        const TPoint p{r.Left + at.X, r.Top + at.Y};
        EXPECT_NE(Backend->ScreenPixel(p) & 0xFFFFFF, CheckerAt(p) & 0xFFFFFF) << at.X << "," << at.Y;
    }
}

// A themed popup menu's shadow is a 96-dpi length too: at 2 a size of 4 makes its level's window
// 8 pixels wider and taller than the plain one, the last of them shaded over the board.
TEST_F(FormShadowAtScaleTest, APopupMenusShadowIsDrawnAtTheScale)
{
    TGzPopupMenu menu;
    for (const char* caption : {"Restore", "Close"}) {
        auto* item = new TMenuItem;
        item->SetCaption(caption);
        menu.Items()->Add(item);
    }
    // The open level's window, and a pixel Inside it from its bottom-right corner.
    const auto open = [&](TPoint Inside, uint32_t& Pixel) {
        TRect window;
        auto step = std::make_shared<bool>(false);
        Backend->OnIdle = [&, step] {
            if (*step) return false;
            *step = true;
            PresentWindows();
            const std::vector<HWND> windows = menu.OpenWindows();
            if (!windows.empty()) {
                window = GetWindowRect(windows.front());
                Pixel = Backend->ScreenPixel({window.Right - Inside.X, window.Top + Inside.Y});
            }
            Backend->InjectKeyDown(VK_ESCAPE);
            Backend->InjectKeyUp(VK_ESCAPE);
            return true;
        };
        menu.Popup(600, 400);
        Backend->OnIdle = {};
        Pump();
        return window;
    };
    uint32_t pixel = 0;
    const TRect plain = open({1, 1}, pixel);
    ASSERT_FALSE(plain.IsEmpty());
    menu.Options()->Shadow()->SetEnabled(true);
    menu.Options()->Shadow()->SetSize(4);
    const TPoint inStrip{1, 30};  // the right strip's last column, below its top ramp
    const TRect shadowed = open(inStrip, pixel);
    EXPECT_EQ(shadowed.Width(), plain.Width() + 8);
    EXPECT_EQ(shadowed.Height(), plain.Height() + 8);
    const TPoint at{shadowed.Right - inStrip.X, shadowed.Top + inStrip.Y};
    EXPECT_NE(pixel & 0xFFFFFF, CheckerAt(at) & 0xFFFFFF);
}
