// SPDX-License-Identifier: MIT
// The themed control base: border geometry, the buffered painting pipeline, theme bounds,
// theme messages, font options and the background a themed parent paints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Gz_controls.h"
#include "framework/Forms.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

namespace {

// A theme that stores bounds for the object "sized".
class TBoundsTheme : public TgzTheme {
public:
    TRect Bounds;
    TRect GetBounds(std::string_view ObjectName) override { return ObjectName == "sized" ? Bounds : TRect{}; }
};

// The link owns its own bounds theme, created and finished in the constructor. Tests set
// Theme->Bounds directly.
class TTestLink : public TgzCustomThemeLink {
public:
    explicit TTestLink(TComponent* AOwner = nullptr) : TgzCustomThemeLink(AOwner)
    {
        Theme = std::make_unique<TBoundsTheme>();
        Theme->AfterConstruction();
    }
    TgzTheme* GetTheme() const override { return Theme.get(); }
    std::unique_ptr<TBoundsTheme> Theme;
};

// A windowless child that counts its paints and paints itself red.
class TCountingChild : public TGzGraphicControl {
public:
    int Paints = 0;

protected:
    void PaintBuffer() override
    {
        ++Paints;
        FillRect(*Canvas()->Handle(), GetClientRect(), clRed);
    }
};

// A windowed control that counts the calls of its paint routines and paints its face red.
class TCountingControl : public TGzControl {
public:
    int Paints = 0;

protected:
    void PaintBorder() override
    {
        ++Paints;
        TGzControl::PaintBorder();
    }
    void PaintBuffer() override
    {
        ++Paints;
        FillRect(*Canvas()->Handle(), GetClientRect(), clRed);
    }
};

// Paints Control through the WM_PAINT-with-context path into a bitmap of its size.
std::unique_ptr<TgzBitmap> PaintToBitmap(TControl& Control)
{
    auto bitmap = std::make_unique<TgzBitmap>();
    bitmap->SetSize(Control.Width(), Control.Height());
    Control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap->DC()), 0);
    return bitmap;
}

// Bitmaps of different sizes never match. Otherwise every pixel is compared, including alpha.
bool SamePixels(const TgzBitmap& A, const TgzBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.GetPixel(x, y) != B.GetPixel(x, y)) return false;
    return true;
}

// Colours read back from a bitmap are opaque, so expected values get alpha 255.
TgzColor Opaque(TColor C) { return gzColor(C, 255); }

class GzControlsTest : public ::testing::Test {
protected:
    void SetUp() override { FinalizeThemeManager(); }
    void TearDown() override
    {
        FinalizeThemeManager();
        ReleaseSharedBuffer();
    }
};

}  // namespace

TEST_F(GzControlsTest, BevelKindSetsBothBevelsAndADirectBevelClearsTheKind)
{
    TGzControl c;
    // Each kind sets both bevels from the InnerBevelKind and OuterBevelKind tables.
    for (TGzBevelKind kind : {kbkSingle, kbkTile, kbkSoft, kbkBorder, kbkFlat}) {
        c.SetBevelKind(kind);
        EXPECT_EQ(c.BevelInner(), InnerBevelKind[kind]) << int(kind);
        EXPECT_EQ(c.BevelOuter(), OuterBevelKind[kind]) << int(kind);
    }
    // Setting either bevel directly resets the kind to kbkNone. The last step shows this holds
    // even when the value is the same as the one kbkFlat set.
    c.SetBevelInner(kbvRaised);
    EXPECT_EQ(c.BevelKind(), kbkNone);
    c.SetBevelKind(kbkFlat);
    c.SetBevelOuter(kbvFlatBorder);  // the same value still leaves the shortcut
    EXPECT_EQ(c.BevelKind(), kbkNone);
}

TEST_F(GzControlsTest, BorderRectangleShrinksByRingsAndBevelsOnTheListedSides)
{
    struct Case {
        int32_t BorderWidth, BevelWidth;
        TGzBevelCut Outer, Inner;
        TGzBevelSides Sides;
        TRect Expected;  // of a 100 x 30 control
    };
    const TGzBevelSides all{kbsLeft, kbsTop, kbsRight, kbsBottom};
    // The border ring shrinks all four sides, while bevels shrink only the listed sides. Two
    // lowered bevels of width 2 take 4 from each side, giving {4, 4, 96, 26}. With border 1 and a
    // raised outer bevel on the left and bottom, left is 2, top 1, right 99 and bottom 28. With
    // border 2 and two width-1 bevels on top, top is 4 and the other sides 2.
    const Case cases[] = {
        {0, 0, kbvLowered, kbvLowered, all, {0, 0, 100, 30}},
        {0, 2, kbvLowered, kbvLowered, all, {4, 4, 96, 26}},
        {0, 2, kbvNone, kbvRaised, all, {2, 2, 98, 28}},
        {0, 3, kbvNone, kbvNone, all, {0, 0, 100, 30}},
        {1, 1, kbvRaised, kbvNone, {kbsLeft, kbsBottom}, {2, 1, 99, 28}},
        {3, 0, kbvLowered, kbvLowered, all, {3, 3, 97, 27}},
        {2, 1, kbvSpace, kbvBorder, {kbsTop}, {2, 4, 98, 28}},
    };
    for (const Case& t : cases) {
        TGzControl c;
        c.SetBorderWidth(t.BorderWidth);
        c.SetBevelWidth(t.BevelWidth);
        c.SetBevelOuter(t.Outer);
        c.SetBevelInner(t.Inner);
        c.SetBevelSides(t.Sides);
        EXPECT_EQ(c.GetBorderRect(), t.Expected) << t.BorderWidth << "/" << t.BevelWidth;
        EXPECT_EQ(c.GetClientRect(), t.Expected);  // no built-in bars
    }
}

TEST_F(GzControlsTest, BevelsAndRingsPaintTheirColoursAroundTheFace)
{
    TGzControl c;
    c.SetBounds(0, 0, 12, 10);
    c.SetColor(clYellow);
    c.SetBevelWidth(1);
    c.SetBevelOuter(kbvLowered);
    c.SetBevelInner(kbvRaised);
    c.SetBorderWidth(1);
    // In a 12 x 10 control, column 0 is the outer bevel, column 1 the inner bevel, column 2 the
    // ring, then the face. The ring is painted in the control's colour. On the right side, columns
    // 11, 10 and 9 hold the same layers.
    const auto b = PaintToBitmap(c);
    EXPECT_EQ(b->GetPixel(0, 5), Opaque(OuterBevelRaisedColor[kbvLowered]));  // outer left
    EXPECT_EQ(b->GetPixel(5, 0), Opaque(OuterBevelRaisedColor[kbvLowered]));  // outer top
    EXPECT_EQ(b->GetPixel(11, 5), Opaque(OuterBevelSunkenColor[kbvLowered]));
    EXPECT_EQ(b->GetPixel(5, 9), Opaque(OuterBevelSunkenColor[kbvLowered]));
    EXPECT_EQ(b->GetPixel(1, 5), Opaque(InnerBevelRaisedColor[kbvRaised]));
    EXPECT_EQ(b->GetPixel(10, 5), Opaque(InnerBevelSunkenColor[kbvRaised]));
    EXPECT_EQ(b->GetPixel(2, 5), Opaque(clYellow));  // the ring
    EXPECT_EQ(b->GetPixel(9, 7), Opaque(clYellow));
    EXPECT_EQ(b->GetPixel(5, 5), Opaque(clYellow));  // the face
}

TEST_F(GzControlsTest, TheThreeBufferModesPaintTheSamePixelsWithChildrenOnce)
{
    struct Case {
        int32_t BorderWidth, BevelWidth;
        TGzBevelKind Kind;
        TGzBevelSides Sides;
    };
    const Case cases[] = {
        {0, 0, kbkNone, {kbsLeft, kbsTop, kbsRight, kbsBottom}},
        {2, 1, kbkSingle, {kbsLeft, kbsTop, kbsRight, kbsBottom}},
        {1, 2, kbkBorder, {kbsTop, kbsRight}},
        {0, 1, kbkFlat, {kbsBottom}},
        {3, 0, kbkNone, {}},
    };
    // For each border case, all nine parent/child buffer-mode pairs must paint the same picture as
    // the first pair. The child must be painted exactly once each time.
    for (const Case& t : cases) {
        std::vector<std::unique_ptr<TgzBitmap>> pictures;
        for (TGzPerformance parentMode : {ovpNoBuffer, ovpSharedBuffer, ovpDoubleBuffer}) {
            for (TGzPerformance childMode : {ovpNoBuffer, ovpSharedBuffer, ovpDoubleBuffer}) {
                TGzControl c;
                c.SetBounds(0, 0, 40, 24);
                c.SetColor(clAqua);
                c.SetPerformance(parentMode);
                c.SetBorderWidth(t.BorderWidth);
                c.SetBevelWidth(t.BevelWidth);
                c.SetBevelKind(t.Kind);
                c.SetBevelSides(t.Sides);
                TCountingChild child;
                child.SetPerformance(childMode);
                child.SetParent(&c);
                child.SetBounds(6, 5, 8, 6);
                pictures.push_back(PaintToBitmap(c));
                EXPECT_EQ(child.Paints, 1) << parentMode << "/" << childMode;
                child.SetParent(nullptr);
            }
        }
        const TgzBitmap& first = *pictures.front();
        // The child covers (6, 5) to (14, 11), so (7, 6) lies inside it.
        EXPECT_EQ(first.GetPixel(7, 6), Opaque(clRed));  // the child
        for (size_t i = 1; i < pictures.size(); ++i)
            EXPECT_TRUE(SamePixels(first, *pictures[i])) << "border " << t.BorderWidth << " mode pair " << i;
    }
}

TEST_F(GzControlsTest, TheSharedBufferGrowsForAControlLargerThanIt)
{
    const TSize size = SharedBufferSize();
    TGzControl c;
    c.SetColor(clLime);
    c.SetPerformance(ovpSharedBuffer);
    // The control is 7 pixels wider than the current shared buffer and only 3 high. Its last
    // column, cx + 6, must still be painted, and the buffer must have grown to at least cx + 7
    // without losing height.
    c.SetBounds(0, 0, size.cx + 7, 3);
    const auto b = PaintToBitmap(c);
    EXPECT_EQ(b->GetPixel(size.cx + 6, 2), Opaque(clLime));
    EXPECT_GE(SharedBuffer().Width(), size.cx + 7);
    EXPECT_GE(SharedBuffer().Height(), size.cy);
}

TEST_F(GzControlsTest, AControlWithoutSizePaintsNothing)
{
    struct Case {
        int32_t Width, Height;
        bool Paints;
    };
    // The first case proves that a paint would show: the same control with a size paints.
    const Case cases[] = {{3, 3, true}, {0, 4, false}, {4, 0, false}, {0, 0, false}};
    for (const Case& t : cases) {
        for (TGzPerformance mode : {ovpNoBuffer, ovpSharedBuffer, ovpDoubleBuffer}) {
            const std::string what =
                std::to_string(t.Width) + "x" + std::to_string(t.Height) + " mode " + std::to_string(mode);
            TgzBitmap b;
            b.SetSize(6, 6);
            b.Clear(Opaque(clLime));
            TCountingControl c;
            c.SetPerformance(mode);
            c.SetBounds(0, 0, t.Width, t.Height);
            c.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.DC()), 0);
            EXPECT_EQ(c.Paints > 0, t.Paints) << what;
            int changed = 0;
            for (int32_t y = 0; y < b.Height(); ++y)
                for (int32_t x = 0; x < b.Width(); ++x) changed += b.GetPixel(x, y) != Opaque(clLime);
            EXPECT_EQ(changed, t.Paints ? t.Width * t.Height : 0) << what;
        }
    }
}

TEST_F(GzControlsTest, APlatformEraseIsAnsweredWithoutPaintingButABackgroundRequestPaintsTheParent)
{
    TGzControl parent;
    parent.SetBounds(0, 0, 60, 40);
    parent.SetColor(clFuchsia);
    TgzBitmap b;
    b.SetSize(60, 40);
    // Even the old form with a non-zero LParam is only an erase.
    EXPECT_EQ(parent.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(b.DC()), 1), 1);
    EXPECT_EQ(b.GetPixel(10, 10), 0u);

    TGzGraphicControl child;
    child.SetParent(&parent);
    child.SetBounds(20, 10, 8, 6);
    TgzBitmap under;
    under.SetSize(8, 6);
    // The background under the child at (20, 10) is the parent's fuchsia colour, from corner to
    // corner.
    DrawControlBackground(&child, *under.DC());
    EXPECT_EQ(under.GetPixel(0, 0), Opaque(clFuchsia));
    EXPECT_EQ(under.GetPixel(7, 5), Opaque(clFuchsia));
    child.SetParent(nullptr);
}

TEST_F(GzControlsTest, ThemeBoundsTable)
{
    struct Case {
        TRect Theme;
        TRect Expected;  // of a control at (3, 4, 53, 34)
    };
    // The control sits at (3, 4, 53, 34). A negative left or top in the theme keeps the control's
    // own value for that edge, so {-5, 10, 80, 40} becomes {3, 10, 80, 40}. A theme rectangle with
    // no width, or with a negative height, leaves the bounds unchanged.
    const Case cases[] = {
        {{-5, 10, 80, 40}, {3, 10, 80, 40}}, {{10, -1, 30, 20}, {10, 4, 30, 20}},
        {{7, 8, 7, 20}, {3, 4, 53, 34}},  // zero width: unchanged
        {{7, 8, 20, 2}, {3, 4, 53, 34}},  // negative height: unchanged
        {{0, 0, 0, 0}, {3, 4, 53, 34}},      {{1, 2, 11, 22}, {1, 2, 11, 22}},
    };
    for (const Case& t : cases) {
        TTestLink link;
        link.Theme->Bounds = t.Theme;
        TGzControl c;
        c.SetBounds(3, 4, 50, 30);
        c.SetThemeObject("sized");
        c.SetThemeLink(&link);
        EXPECT_EQ(c.BoundsRect(), t.Expected) << RectToString(t.Theme);
    }
}

TEST_F(GzControlsTest, ThemeObjectAndLinkChangesAndTheLinksBroadcastReapplyBounds)
{
    TTestLink link;
    link.Theme->Bounds = TRect{1, 1, 21, 11};
    TGzControl c;
    c.SetThemeLink(&link);
    // The link is set while the object is still "default", which has no bounds, so the control
    // keeps its default 100 x 30 size.
    EXPECT_EQ(c.BoundsRect(), (TRect{0, 0, 100, 30}));  // "default" has no bounds
    c.SetThemeObject("sized");
    EXPECT_EQ(c.BoundsRect(), (TRect{1, 1, 21, 11}));
    link.Theme->Bounds = TRect{2, 2, 32, 12};
    // UpdateLinkedControls re-reads the bounds only for controls that use this link.
    UpdateLinkedControls(&link);
    EXPECT_EQ(c.BoundsRect(), (TRect{2, 2, 32, 12}));
    TTestLink other;
    other.Theme->Bounds = TRect{5, 5, 6, 6};
    UpdateLinkedControls(&other);  // not this control's link
    EXPECT_EQ(c.BoundsRect(), (TRect{2, 2, 32, 12}));
}

TEST_F(GzControlsTest, FreeingTheLinkClearsTheReference)
{
    auto link = std::make_unique<TTestLink>();
    TGzControl c;
    c.SetThemeLink(link.get());
    // Destroying the link nulls the control's pointer, so the control never keeps a pointer to a
    // freed link.
    link.reset();
    EXPECT_EQ(c.ThemeLink(), nullptr);
}

TEST_F(GzControlsTest, ApplyingAnApplicationThemeMovesTheControlToItsBounds)
{
    TGzControl c;
    c.SetThemeObject("sized");
    auto theme = std::make_unique<TBoundsTheme>();
    theme->AfterConstruction();
    theme->Bounds = TRect{4, 5, 44, 25};
    ChangeTheme(std::move(theme));
    EXPECT_EQ(c.BoundsRect(), (TRect{4, 5, 44, 25}));
    // A control made while a theme is active takes its bounds at once.
    TGzControl late;
    late.SetThemeObject("sized");
    late.SetBounds(0, 0, 10, 10);
    // The late control is created after the theme change. It moves once the manager broadcasts
    // SMP_CHANGETHEME.
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_CHANGETHEME, 0);
    EXPECT_EQ(late.BoundsRect(), (TRect{4, 5, 44, 25}));
}

TEST_F(GzControlsTest, ApplyOptionsTable)
{
    struct Case {
        const char* What;
        bool Bold;
        int32_t SizeDelta;
        const char* FontName;
        TColor FontColor;
        TFontStyles StartStyle;
        TFontStyles ExpectedStyle;
        int32_t ExpectedSize;
        const char* ExpectedName;
        TColor ExpectedColor;
    };
    // The base font is Base, size 9, maroon. A delta of 10 gives 19 and -3 gives 6. Bold false
    // keeps an existing bold, while Bold true adds bold to the other styles. An empty name and
    // clNone leave the font's name and colour.
    const Case cases[] = {
        {"size delta", false, 10, "", clNone, {}, {}, 19, "Base", clMaroon},
        {"bold kept", false, 0, "", clNone, {fsBold}, {fsBold}, 9, "Base", clMaroon},
        {"bold added", true, 0, "", clNone, {fsItalic}, {fsBold, fsItalic}, 9, "Base", clMaroon},
        {"shrink", false, -3, "", clNone, {}, {}, 6, "Base", clMaroon},
        {"name and colour", false, 0, "Other", clNavy, {}, {}, 9, "Other", clNavy},
    };
    for (const Case& t : cases) {
        TGzFontOptions o;
        o.SetBold(t.Bold);
        o.SetSizeDelta(t.SizeDelta);
        o.SetFontName(t.FontName);
        o.SetFontColor(t.FontColor);
        TFont f;
        f.SetName("Base");
        f.SetSize(9);
        f.SetColor(clMaroon);
        f.SetStyle(t.StartStyle);
        o.ApplyOptions(&f);
        EXPECT_EQ(f.Style(), t.ExpectedStyle) << t.What;
        EXPECT_EQ(f.Size(), t.ExpectedSize) << t.What;
        EXPECT_EQ(f.Name(), t.ExpectedName) << t.What;
        EXPECT_EQ(f.Color(), t.ExpectedColor) << t.What;
    }
    TGzFontOptions o;
    o.ApplyOptions(nullptr);  // nothing to do
}

TEST_F(GzControlsTest, FontOptionsTellEveryChangeAndAssignCopiesAll)
{
    TGzFontOptions a;
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    // Repeating SetItalic(true) is not counted, so four calls make three changes.
    a.SetItalic(true);
    a.SetItalic(true);
    a.SetUnderline(true);
    a.SetStrikeOut(true);
    EXPECT_EQ(changes, 3);
    TGzFontOptions b;
    b.SetSizeDelta(4);
    b.SetFontName("X");
    b.SetFontColor(clRed);
    b.SetBold(true);
    // Assign counts as a single change and copies every option, including clearing italic and
    // underline.
    a.Assign(&b);
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(a.Italic());
    EXPECT_FALSE(a.Underline());
    EXPECT_TRUE(a.Bold());
    EXPECT_EQ(a.SizeDelta(), 4);
    EXPECT_EQ(a.FontName(), "X");
    EXPECT_EQ(a.FontColor(), clRed);
}

namespace {

// Grows the paint font as a control would that applied its options while painting.
class TGrowingFontControl : public TGzControl {
public:
    std::vector<int32_t> Sizes;

protected:
    // Applies a delta of 10 to PaintFont on every paint. If the paint font were not rebuilt, the
    // size would grow each time.
    void PaintBuffer() override
    {
        TGzFontOptions options;
        options.SetSizeDelta(10);
        options.ApplyOptions(PaintFont());
        Sizes.push_back(PaintFont()->Size());
    }
};

}  // namespace

TEST_F(GzControlsTest, ThePaintFontIsAFreshCopyOfFontAtEveryPaint)
{
    TGrowingFontControl c;
    c.Font()->SetSize(9);
    PaintToBitmap(c);
    PaintToBitmap(c);
    // Both paints see 9 + 10 = 19 while Font stays at 9, so PaintFont is rebuilt from Font for
    // each paint.
    EXPECT_EQ(c.Sizes, (std::vector<int32_t>{19, 19}));
    EXPECT_EQ(c.Font()->Size(), 9);
}

// ---- With windows ---------------------------------------------------------------------------

class GzControlsWindowTest : public TFrameworkWindowTest {
protected:
    // Same order as the button fixture: windows are torn down first, then the theme and the shared
    // buffer are released.
    void TearDown() override
    {
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
        ReleaseSharedBuffer();
    }
};

TEST_F(GzControlsWindowTest, AWindowPaintDrawsTheWindowlessChildrenOnceAndShowsThem)
{
    // For each buffer mode, a real window paint must draw the child exactly once and put it on
    // screen: blue at (2, 2) of the control, red at (7, 7) inside the child.
    for (TGzPerformance mode : {ovpNoBuffer, ovpSharedBuffer, ovpDoubleBuffer}) {
        auto* form = new TForm(Application);
        form->SetBounds(50, 50, 200, 150);
        auto* c = new TGzControl(form);
        c->SetParent(form);
        c->SetBounds(10, 10, 80, 40);
        c->SetColor(clBlue);
        c->SetPerformance(mode);
        auto* child = new TCountingChild();
        child->SetParent(c);
        child->SetBounds(5, 5, 10, 10);
        form->Show();
        Pump();
        EXPECT_EQ(child->Paints, 1) << mode;
        EXPECT_EQ(Backend->ScreenPixel(At(*c, {2, 2})), ColorToPixel(RGB(0, 0, 255))) << mode;
        EXPECT_EQ(Backend->ScreenPixel(At(*c, {7, 7})), ColorToPixel(RGB(255, 0, 0))) << mode;
        // The child was created without an owner, so it is deleted explicitly before its form.
        delete child;
        delete form;
    }
}

TEST_F(GzControlsWindowTest, FocusAndMouseFlagsFollowTheWindow)
{
    auto* form = new TForm(Application);
    form->SetBounds(50, 50, 200, 150);
    auto* c = new TGzControl(form);
    c->SetParent(form);
    c->SetBounds(10, 10, 80, 40);
    c->SetTabStop(true);
    int entered = 0, left = 0;
    c->OnMouseEnter = TNotifyEvent([&](TObject*) { ++entered; });
    c->OnMouseLeave = TNotifyEvent([&](TObject*) { ++left; });
    form->Show();
    Pump();
    c->SetFocus();
    Pump();
    EXPECT_TRUE(c->HasFocusFlag());
    Backend->InjectMouseMove(Centre(*c));
    Pump();
    EXPECT_TRUE(c->MouseInside());
    Backend->InjectMouseMove(At(*form, {150, 100}));
    Pump();
    EXPECT_FALSE(c->MouseInside());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    // Hiding the focused control clears its focus flag.
    c->Hide();
    EXPECT_FALSE(c->HasFocusFlag());
}
