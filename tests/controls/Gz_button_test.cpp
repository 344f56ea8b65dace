// SPDX-License-Identifier: MIT
// TGzButton: the input state machine, default and cancel buttons, stock kinds, glyph cells,
// greyed glyphs, and the caption font a theme gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Gz_button.h"
#include "framework/ActnList.h"
#include "framework/Forms.h"
#include "framework/Graphics_bitmap.h"
#include "framework/ImgList.h"
#include "framework/StdCtrls.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_color.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Each test gets a fresh 300 x 200 form at (40, 40). Clicks records every OnClick in the order the
// buttons fire, so a test can check both how many clicks happened and which button made each one.
class GzButtonTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        // The theme manager is finalized once the base setup has run, so a theme set by an earlier
        // test through ChangeTheme cannot change this test's drawing or fonts.
        FinalizeThemeManager();
        Form = new TForm(Application);
        Form->SetBounds(40, 40, 300, 200);
    }
    void TearDown() override
    {
        // The base teardown runs first. Then the theme and the shared paint buffer are released,
        // so the next test starts with neither.
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
        ReleaseSharedBuffer();
    }
    // The button is owned and parented by Form, so the raw pointer returned here stays valid until
    // the form goes away. Its OnClick appends the button itself to Clicks.
    TGzButton* AddButton(TRect Bounds, const std::string& Caption)
    {
        auto* b = new TGzButton(Form);
        b->SetParent(Form);
        b->SetBoundsRect(Bounds);
        b->SetCaption(Caption);
        b->OnClick = TNotifyEvent([this, b](TObject*) { Clicks.push_back(b); });
        return b;
    }
    // A focusable control that is no button.
    TWinControl* AddOther(TRect Bounds)
    {
        // A plain themed control with a tab stop. It can hold the focus while no button has it,
        // which the default-button tests need.
        auto* c = new TGzControl(Form);
        c->SetParent(Form);
        c->SetBoundsRect(Bounds);
        c->SetTabStop(true);
        return c;
    }
    void ShowForm()
    {
        // Pumping after Show lets activation and the first paint finish before any input is
        // injected.
        Form->Show();
        Pump();
    }
    TForm* Form = nullptr;
    std::vector<TGzButton*> Clicks;
};

// A glyph strip of W x H: cells of colour, a magenta-free bottom-left background.
std::unique_ptr<TBitmap> Strip(int32_t W, int32_t H)
{
    // The whole strip is one colour, so its bottom-left pixel, which the glyph code treats as the
    // transparent background, is olive like every other untouched pixel.
    auto b = std::make_unique<TBitmap>(W, H);
    TCanvas& c = *b->Canvas();
    c.Brush()->SetColor(clOlive);
    c.FillRect(TRect{0, 0, W, H});
    return b;
}

}  // namespace

TEST_F(GzButtonTest, APressThatLeavesAndReturnsClicksOnlyWhenReleasedInside)
{
    TGzButton* b = AddButton({10, 10, 110, 40}, "Go");
    ShowForm();
    const TPoint inside = Centre(*b);
    // Form point (200, 150) lies outside the button's 10..110 x 10..40 rectangle.
    const TPoint outside = At(*Form, {200, 150});

    Backend->InjectMouseMove(inside);
    Backend->InjectMouseDown(inside);
    Pump();
    EXPECT_TRUE(b->Pressed());
    EXPECT_EQ(b->FaceState(), kbdsPressed);
    // Moving out while the button is still held only raises the face. Moving back presses it again
    // because the capture is still tracking.
    Backend->InjectMouseMove(outside);
    Pump();
    EXPECT_FALSE(b->Pressed());  // still tracking, face up
    Backend->InjectMouseMove(inside);
    Pump();
    EXPECT_TRUE(b->Pressed());
    Backend->InjectMouseUp(inside);
    Pump();
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(Clicks.size(), 1u);

    // Down, move and up are queued together and handled in order by a single Pump.
    Backend->InjectMouseDown(inside);
    Backend->InjectMouseMove(outside);
    Backend->InjectMouseUp(outside);
    Pump();
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(Clicks.size(), 1u);  // released outside: no click
    // Once released outside, coming back does not press it again.
    Backend->InjectMouseMove(inside);
    Pump();
    EXPECT_FALSE(b->Pressed());
}

TEST_F(GzButtonTest, ADisabledButtonIgnoresPressesAndShowsDisabled)
{
    TGzButton* b = AddButton({10, 10, 110, 40}, "Go");
    b->SetEnabled(false);
    ShowForm();
    Backend->InjectClick(Centre(*b));
    Pump();
    EXPECT_FALSE(b->Pressed());
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(b->FaceState(), kbdsDisabled);
    // Disabling changes the caption font as well as the face.
    EXPECT_EQ(b->CaptionFont(), ktfButtonTextDisabled);
}

TEST_F(GzButtonTest, SpacePressesOnKeyDownAndClicksOnKeyUp)
{
    TGzButton* b = AddButton({10, 10, 110, 40}, "Go");
    ShowForm();
    b->SetFocus();
    Pump();
    Backend->InjectKeyDown(VK_SPACE, u' ');
    Pump();
    EXPECT_TRUE(b->Pressed());
    EXPECT_TRUE(Clicks.empty());
    Backend->InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(Clicks.size(), 1u);
    // A space released without having been pressed on the button does nothing.
    Backend->InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks.size(), 1u);
    // Nor does one whose press lost the focus before the release.
    Backend->InjectKeyDown(VK_SPACE, u' ');
    Pump();
    // The other control is created while space is still held, and taking the focus away drops the
    // button's press.
    TWinControl* other = AddOther({10, 60, 110, 90});
    other->SetFocus();
    Pump();
    EXPECT_FALSE(b->Pressed());
    // This key-up arrives while the other control has the focus. Refocusing the button and
    // releasing space again must not click, because the press was lost with the focus.
    Backend->InjectKeyUp(VK_SPACE);
    b->SetFocus();
    Pump();
    Backend->InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(GzButtonTest, EnterClicksTheActiveDefaultOrTheFocusedButtonAndEscTheCancelButton)
{
    TGzButton* ok = AddButton({10, 10, 110, 40}, "OK");
    TGzButton* cancel = AddButton({120, 10, 220, 40}, "Cancel");
    TWinControl* other = AddOther({10, 60, 110, 90});
    ok->SetDefault(true);
    cancel->SetCancel(true);
    ShowForm();
    other->SetFocus();
    Pump();
    // The focus is on a control that is not a button, so the default button is the active default.
    EXPECT_TRUE(ok->ActiveDefault());

    // The click is checked only after both the down and the up have been pumped.
    Backend->InjectKeyDown(VK_RETURN, u'\r');
    Backend->InjectKeyUp(VK_RETURN);
    Pump();
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], ok);

    Backend->InjectKeyDown(VK_ESCAPE, 0x1B);
    Backend->InjectKeyUp(VK_ESCAPE);
    Pump();
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[1], cancel);

    // With the focus on the cancel button, Enter is the focused button's.
    cancel->SetFocus();
    Pump();
    EXPECT_FALSE(ok->ActiveDefault());
    Backend->InjectKeyDown(VK_RETURN, u'\r');
    Backend->InjectKeyUp(VK_RETURN);
    Pump();
    ASSERT_EQ(Clicks.size(), 3u);
    EXPECT_EQ(Clicks[2], cancel);
}

TEST_F(GzButtonTest, TwoDefaultButtonsBothShowDefaultUntilOneOfThemHasTheFocus)
{
    TGzButton* a = AddButton({10, 10, 110, 40}, "A");
    TGzButton* b = AddButton({120, 10, 220, 40}, "B");
    TWinControl* other = AddOther({10, 60, 110, 90});
    a->SetDefault(true);
    b->SetDefault(true);
    ShowForm();
    other->SetFocus();
    Pump();
    // With no button focused, every button marked Default shows the default face at once.
    EXPECT_EQ(a->FaceState(), kbdsDefault);
    EXPECT_EQ(b->FaceState(), kbdsDefault);
    EXPECT_EQ(a->CaptionState(), kbdsNormal);  // the caption does not show the default
    a->SetFocus();
    Pump();
    EXPECT_FALSE(a->ActiveDefault());
    EXPECT_FALSE(b->ActiveDefault());
    // When a is focused it shows the focused face, and the other default button drops back to
    // normal.
    EXPECT_EQ(a->FaceState(), kbdsFocused);
    EXPECT_EQ(b->FaceState(), kbdsNormal);
}

TEST_F(GzButtonTest, StockKindsSetCaptionResultDefaultAndATwoCellGlyph)
{
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        int32_t Result;
        bool Default;
    };
    // Only bkOK and bkYes set Default. bkHelp and bkClose leave ModalResult at 0, and bkClose
    // instead closes the form (see the modal-result test below).
    const Case cases[] = {
        {bkOK, "OK", mrOk, true},
        {bkCancel, "Cancel", mrCancel, false},
        {bkHelp, "&Help", 0, false},
        {bkYes, "&Yes", mrYes, true},
        {bkNo, "&No", mrNo, false},
        {bkClose, "&Close", 0, false},
        {bkAbort, "Abort", mrAbort, false},
        {bkRetry, "&Retry", mrRetry, false},
        {bkIgnore, "&Ignore", mrIgnore, false},
        {bkAll, "&All", mrAll, false},
    };
    for (const Case& t : cases) {
        // A button with no owner and no window is enough to check the properties a kind sets.
        TGzButton b;
        b.SetKind(t.Kind);
        EXPECT_EQ(b.Caption(), t.Caption);
        EXPECT_EQ(b.ModalResult(), t.Result) << t.Caption;
        EXPECT_EQ(b.Default(), t.Default) << t.Caption;
        EXPECT_EQ(b.NumGlyphs(), 2) << t.Caption;
        EXPECT_EQ(b.Glyph()->Width(), 32);
        EXPECT_EQ(b.Glyph()->Height(), 16);
        // The two cells differ: the second is the disabled picture.
        const TPixelView v = b.Glyph()->PixelView();
        bool differs = false;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) differs |= v.At(x, y) != v.At(16 + x, y);
        EXPECT_TRUE(differs) << t.Caption;
    }
    // The caption is set before bkCustom, and setting the custom kind neither replaces it nor
    // loads a glyph.
    TGzButton custom;
    custom.SetCaption("Mine");
    custom.SetKind(bkCustom);
    EXPECT_EQ(custom.Caption(), "Mine");
    EXPECT_TRUE(custom.Glyph()->Empty());
}

TEST_F(GzButtonTest, GlyphCellCountFollowsTheGlyphWidth)
{
    struct Case {
        int32_t W, H, Expected;
    };
    // Cases run in order on one button that starts at 3 cells. 64 wide gives 64 / 16 = 4 cells. 80
    // wide, five squares, gives 1. 30 wide is not a whole number of squares, so it keeps the 3
    // left by the 48-wide case before it, and the cell width becomes 30 / 3 = 10.
    const Case cases[] = {{64, 16, 4}, {80, 16, 1}, {32, 16, 2}, {16, 16, 1}, {48, 16, 3}, {30, 16, 3}};
    TGzButton b;
    b.SetNumGlyphs(3);
    for (const Case& t : cases) {
        b.SetGlyph(Strip(t.W, t.H).get());
        EXPECT_EQ(b.NumGlyphs(), t.Expected) << t.W << "x" << t.H;  // 30 x 16 is no strip: kept
        EXPECT_EQ(b.GlyphCellSize().cx, t.W / t.Expected);
    }
}

TEST_F(GzButtonTest, ADisabledOneCellGlyphIsDrawnInGreysAndKeepsItsTransparentPixels)
{
    auto glyph = Strip(8, 8);
    TCanvas& c = *glyph->Canvas();
    const TColor colours[] = {clRed, clBlue, clYellow, clBlack, clWhite, clLime};
    // Six colours go in row 2 at x = 1..6. Everything else stays olive, including the background
    // pixel at (0, 7).
    for (int i = 0; i < 6; ++i) c.SetPixel(i + 1, 2, colours[i]);
    TGzButton b;
    b.SetGlyph(glyph.get());
    ASSERT_EQ(b.NumGlyphs(), 1);
    b.SetEnabled(false);
    const auto bitmap = b.GlyphBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixel(0, 7), gzTransparentVar);  // the background colour is transparent
    for (int x = 1; x <= 6; ++x) {
        const TgzColor p = bitmap->GetPixel(x, 2);
        EXPECT_EQ(AlphaOf(p), 255);
        EXPECT_EQ(RedOf(p), GreenOf(p));
        EXPECT_EQ(GreenOf(p), BlueOf(p));
        // Every coloured pixel maps to an opaque grey between 160 and 210. Black gives the low end
        // and white the high end.
        EXPECT_GE(RedOf(p), 160);
        EXPECT_LE(RedOf(p), 210);
    }
    EXPECT_EQ(RedOf(bitmap->GetPixel(4, 2)), 160);  // black
    EXPECT_EQ(RedOf(bitmap->GetPixel(5, 2)), 210);  // white
    // Enabled, the colours are kept.
    b.SetEnabled(true);
    EXPECT_EQ(b.GlyphBitmap()->GetPixel(1, 2), gzRed);
}

TEST_F(GzButtonTest, ADisabledStockGlyphUsesItsSecondCellAndBlackAndWhiteGreysUntilHovered)
{
    TGzButton b;
    b.SetKind(bkOK);
    b.SetEnabled(false);
    // A disabled stock glyph must show the second cell's pixels, forced opaque. Only pixels that
    // are not transparent are compared.
    const auto disabled = b.GlyphBitmap();
    const TPixelView v = b.Glyph()->PixelView();
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            if (AlphaOf(disabled->GetPixel(x, y)) != 0) {
                EXPECT_EQ(disabled->GetPixel(x, y), v.At(16 + x, y) | 0xFF000000u);
            }
    b.SetEnabled(true);
    // An enabled, unhovered button with BlackAndWhiteGlyph set shows every visible pixel as a grey
    // where R = G = B.
    b.SetBlackAndWhiteGlyph(true);
    const auto grey = b.GlyphBitmap();
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const TgzColor p = grey->GetPixel(x, y);
            if (AlphaOf(p) != 0) {
                EXPECT_TRUE(RedOf(p) == GreenOf(p) && GreenOf(p) == BlueOf(p));
            }
        }
}

TEST_F(GzButtonTest, ClickHandsTheModalResultToTheFormAndCloseClosesIt)
{
    TGzButton* b = AddButton({10, 10, 110, 40}, "Retry");
    b->SetModalResult(mrRetry);
    ShowForm();
    // Click passes the button's modal result to its form straight away, without a Pump.
    b->Click();
    EXPECT_EQ(Form->ModalResult(), mrRetry);
    // bkClose hides the form once the queued work has been pumped.
    b->SetKind(bkClose);
    b->Click();
    Pump();
    EXPECT_FALSE(Form->Visible());
}

namespace {

// A theme that draws buttons and records the caption font and rectangle it was given.
class TRecordingTheme : public TgzTheme {
public:
    bool IsButtonDefined(TgzButtonSubclass, std::string_view) override { return true; }
    void ButtonDrawText(TgzButtonSubclass, TCanvas& Canvas, const TgzButtonInfo& Info, const TgzTextInfo& Text,
                        std::string_view) override
    {
        FontSizes.push_back(Canvas.Font()->Size());
        TextRects.push_back(Info.Rect);
        Texts.push_back(Text.Text);
    }
    std::vector<int32_t> FontSizes;
    std::vector<TRect> TextRects;
    std::vector<std::u16string> Texts;
};

}  // namespace

TEST_F(GzButtonTest, TheMainWindowsButtonDrawsItsCaptionInTheThemeFontTenPointsLargerAndCentred)
{
    auto owned = std::make_unique<TRecordingTheme>();
    owned->AfterConstruction();
    TRecordingTheme* theme = owned.get();
    // The theme's own size is read before ChangeTheme takes ownership of the theme.
    const int32_t themeSize = theme->Fonts().GetFont(ktfButtonTextNormal)->Size();
    ChangeTheme(std::move(owned));
    TGzButton* b = AddButton({10, 10, 188, 51}, "更新韌體");
    // Without an image list, image index 0 gives no glyph, so the glyph cell width is 0 and the
    // caption has the whole face to itself.
    b->SetImageIndex(0);  // without an image list: no glyph
    b->FontOptions()->SetSizeDelta(10);
    ShowForm();
    b->Repaint();
    Pump();
    // At least two draws happen: the first show and the Repaint. Every draw must see exactly
    // themeSize + 10, which shows the delta is not added again on top of an earlier paint.
    ASSERT_GE(theme->FontSizes.size(), 2u);
    for (int32_t size : theme->FontSizes) EXPECT_EQ(size, themeSize + 10);  // never grows
    EXPECT_EQ(theme->Fonts().GetFont(ktfButtonTextNormal)->Size(), themeSize);
    EXPECT_EQ(b->GlyphCellSize().cx, 0);
    const TRect r = theme->TextRects.back();
    // The button is 178 x 41, so a centred rectangle has Left + Right about 178 and Top + Bottom
    // about 41, within one pixel of rounding.
    EXPECT_LE(std::abs((r.Left + r.Right) - 178), 1);
    EXPECT_LE(std::abs((r.Top + r.Bottom) - 41), 1);
    EXPECT_EQ(theme->Texts.back(), u"更新韌體");
}

// ---- A sheet of buttons to look at ----------------------------------------------------------

#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "controls/Gz_theme_kinds.h"
#include "platform/png.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_engine.h"

namespace {

std::unique_ptr<TgzTheme> StoredAqua() { return ReadStoredAquaTheme(); }

// Sets the flags a user's pointer and focus would.
class TPictureButton : public TGzButton {
public:
    void Hover() { FMouseInside = true; }
    void Focus() { FHasFocus = true; }
};

void DrawButton(TgzBitmap& Sheet, TControl& Button, int32_t X, int32_t Y)
{
    // The button paints through WM_PAINT with a context in WParam into a white bitmap of its own
    // size. That bitmap is then copied onto the sheet at (X, Y).
    TgzBitmap b;
    b.SetSize(Button.Width(), Button.Height());
    b.Clear(gzWhite);
    Button.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.DC()), 0);
    b.Draw(Sheet, X, Y);
}

void DrawSheetRow(TgzBitmap& Sheet, int32_t Y)
{
    // The first line of the row holds five 90 x 28 buttons, one per state, placed 100 pixels
    // apart.
    const char* names[] = {"Normal", "Hot", "Focused", "Disabled", "Default"};
    for (int i = 0; i < 5; ++i) {
        TPictureButton b;
        b.SetBounds(0, 0, 90, 28);
        b.SetCaption(names[i]);
        if (i == 1) b.Hover();
        if (i == 2) b.Focus();
        if (i == 3) b.SetEnabled(false);
        if (i == 4) b.Perform(CM_FOCUSCHANGED, 0, 0), b.SetDefault(true), b.Perform(CM_FOCUSCHANGED, 0, 0);
        DrawButton(Sheet, b, 10 + i * 100, Y);
    }
    const TBitBtnKind kinds[] = {bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll};
    for (int i = 0; i < 10; ++i) {
        for (int disabled = 0; disabled < 2; ++disabled) {
            TPictureButton b;
            b.SetBounds(0, 0, 90, 28);
            b.SetKind(kinds[i]);
            b.SetEnabled(!disabled);
            // The ten stock kinds fill two lines of five at Y + 36 and Y + 72. Their disabled
            // copies sit 72 lower, at Y + 108 and Y + 144. The last line, at Y + 180, holds the
            // large-font caption and a glyph-above-caption button.
            DrawButton(Sheet, b, 10 + (i % 5) * 100, Y + 36 + (i / 5) * 36 + disabled * 72);
        }
    }
    TPictureButton main;
    main.SetBounds(0, 0, 178, 41);
    main.SetCaption("更新韌體");
    main.FontOptions()->SetSizeDelta(10);
    DrawButton(Sheet, main, 10, Y + 36 * 5);
    TPictureButton above;
    above.SetBounds(0, 0, 120, 60);
    above.SetKind(bkRetry);
    above.SetLayout(blGlyphTop);
    DrawButton(Sheet, above, 200, Y + 36 * 5);
}

}  // namespace

TEST_F(GzButtonTest, SheetOfButtonsClassicFlatOfficeXPAndAqua)
{
    TgzBitmap sheet;
    // rowHeight = 36 * 5 + 70 = 250, which leaves room for the 60-high glyph-on-top button on the
    // last line. Four theme rows give a 520 x 1000 sheet.
    const int32_t rowHeight = 36 * 5 + 70;
    sheet.SetSize(520, 4 * rowHeight);
    sheet.Clear(gzColor(clBtnFace, 255));
    // Each theme's normal button (the first of its row, at (10, Y)): its left edge halfway
    // down, and its face beside it.
    struct TFace {
        uint32_t Edge, Face;
    };
    // Each row is drawn at y = 10 + Row * 250. (10, y + 14) is the first button's left edge
    // halfway down its 28 pixels, and (18, y + 14) is its face. The 0xFFFFFF mask drops alpha.
    const auto row = [&](int Row, const TFace& Expected) {
        const int32_t y = 10 + Row * rowHeight;
        DrawSheetRow(sheet, y);
        EXPECT_EQ(sheet.GetPixel(10, y + 14) & 0xFFFFFFu, Expected.Edge) << "row " << Row;
        EXPECT_EQ(sheet.GetPixel(18, y + 14) & 0xFFFFFFu, Expected.Face) << "row " << Row;
    };
    row(0, {0xFFFFFF, 0xD4D0C8});  // classic: the raised edge's highlight
    ChangeTheme(TgzThemeKindOf<TGzFlatTheme>());
    row(1, {0xA09683, 0xD4D0C8});  // flat: one ring of the theme's border colour
    ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
    row(2, {0x0A246A, 0xD4D0C8});  // Office XP: the selection colour's ring
    ChangeTheme(StoredAqua());
    ASSERT_NE(CurrentTheme, nullptr);
    row(3, {0x2C5988, 0x75B1EF});  // Aqua: the dark blue rim round the blue gel
    // The finished sheet is written as a PNG in the build directory for viewing.
    EXPECT_TRUE(WritePng(QX5_BINARY_DIR "/gz_buttons.png", sheet.PixelView()));
}

// ---- Reading from a form resource ------------------------------------------------------------

#include "framework/Classes.h"
#include "framework/TypInfo.h"

TEST_F(GzButtonTest, AButtonIsReadFromAFormResourceWithItsOptions)
{
    RegisterClass(TForm::StaticClass());
    RegisterGzControlClasses();
    // The text form is converted to binary and then read into a new form, the path a stored form
    // takes.
    const std::string text =
        "object Form1: TForm\n"
        "  object Button1: TGzButton\n"
        "    Left = 12\n"
        "    Top = 20\n"
        "    Width = 178\n"
        "    Height = 41\n"
        "    Caption = 'Update'\n"
        "    FontOptions.SizeDelta = 10\n"
        "    ImageIndex = 0\n"
        "    Kind = bkCancel\n"
        "    Performance = ovpSharedBuffer\n"
        "    ThemeObject = 'big'\n"
        "  end\n"
        "end\n";
    TStringStream in(text), binary;
    ObjectTextToBinary(in, binary);
    binary.SetPosition(0);
    auto* form = new TForm(Application);
    ReadComponent(binary, *form);
    auto* b = dynamic_cast<TGzButton*>(form->FindComponent("Button1"));
    ASSERT_NE(b, nullptr);
    // Left 12, Top 20, Width 178 and Height 41 give the rectangle {12, 20, 190, 61}.
    EXPECT_EQ(b->BoundsRect(), (TRect{12, 20, 190, 61}));
    // At run time SetKind replaces the caption (see the stock-kind test), but while loading, the
    // caption read before Kind is kept. The modal result still follows bkCancel.
    EXPECT_EQ(b->Caption(), "Update");  // read before the kind: kept while loading
    EXPECT_EQ(b->ModalResult(), mrCancel);
    EXPECT_EQ(b->FontOptions()->SizeDelta(), 10);
    EXPECT_EQ(b->ImageIndex(), 0);
    EXPECT_EQ(b->Performance(), ovpSharedBuffer);
    EXPECT_EQ(b->ThemeObject(), "big");
    EXPECT_TRUE(b->TabStop());

    // A fresh button's Performance matches the default the property declares.
    TGzButton fresh;
    EXPECT_EQ(fresh.Performance(), ovpDoubleBuffer);
    EXPECT_EQ(GetPropInfo(TGzButton::StaticClass(), "Performance")->Default, ovpDoubleBuffer);
}

TEST_F(GzButtonTest, AltLetterClicksTheEnabledButtonOfThatAcceleratorAndAPlainLetterOnlyOutsideText)
{
    TGzButton* save = AddButton({10, 10, 90, 40}, "&Save");
    TGzButton* open = AddButton({100, 10, 180, 40}, "&Open");
    TGzButton* other = AddButton({190, 10, 270, 40}, "&other");
    open->SetEnabled(false);
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    memo->SetBounds(10, 60, 260, 80);
    ShowForm();
    memo->SetFocus();
    Pump();
    // Alt is held as a separate key around the letter, and each event carries the Alt flag.
    auto alt = [&](uint32_t Vk, char16_t Typed) {
        Backend->InjectKeyDown(VK_MENU, 0, true);
        Backend->InjectKeyDown(Vk, Typed, true);
        Backend->InjectKeyUp(Vk, true);
        Backend->InjectKeyUp(VK_MENU, true);
        Pump();
    };
    auto type = [&](uint32_t Vk, char16_t Typed) {
        Backend->InjectKeyDown(Vk, Typed);
        Backend->InjectKeyUp(Vk);
        Pump();
    };

    struct Case {
        bool Alt;
        uint32_t Vk;
        char16_t Typed;
        TGzButton* Clicked;  // null: none
        const char* Why;
    };
    // Cases run in order and share state. The memo has the focus for the first two. Alt+O skips
    // the disabled &Open and clicks &other, whose accelerator is lowercase, so the letter matches
    // regardless of case.
    const Case cases[] = {
        {false, 'S', u's', nullptr, "a letter typed in the memo is text"},
        {true, 'S', u's', save, "Alt+S from the memo"},
        {true, 'O', u'O', other, "the disabled &Open passes it on to &other"},
        {true, 'X', u'x', nullptr, "no caption holds &X"},
    };
    for (const Case& c : cases) {
        Clicks.clear();
        c.Alt ? alt(c.Vk, c.Typed) : type(c.Vk, c.Typed);
        if (c.Clicked) {
            ASSERT_EQ(Clicks.size(), 1u) << c.Why;
            EXPECT_EQ(Clicks[0], c.Clicked) << c.Why;
        } else {
            EXPECT_TRUE(Clicks.empty()) << c.Why;
        }
    }
    // Only the plain s reached the memo. None of the Alt letters was inserted as text.
    EXPECT_EQ(memo->Text(), "s");
    EXPECT_TRUE(other->Focused()) << "the accelerator's button took the focus";

    // From a button, which takes no text, a plain letter is an accelerator.
    Clicks.clear();
    type('S', u's');
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], save);
}

TEST_F(GzButtonTest, AnActionGivesCaptionStateAndImageAndTheButtonRunsIt)
{
    auto* images = new TImageList(Form);
    // The image list is 12 x 10, unlike the 16 x 16 stock cells, so a 12 x 10 glyph can only have
    // come from the action's list.
    images->SetSize(12, 10);
    TBitmap image(12, 10);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect(TRect{0, 0, 12, 10});
    images->Add(&image);
    auto* list = new TActionList(Form);
    list->SetImages(images);
    auto* action = new TAction(Form);
    action->SetActionList(list);
    action->SetCaption("&Print");
    action->SetImageIndex(0);
    int runs = 0;
    action->OnExecute = TNotifyEvent([&](TObject*) { ++runs; });

    auto* b = new TGzButton(Form);
    b->SetParent(Form);
    b->SetBoundsRect({10, 10, 110, 40});
    b->SetAction(action);
    ShowForm();
    EXPECT_EQ(b->Caption(), "&Print");
    EXPECT_EQ(b->ImageIndex(), 0);
    const TBitmap& glyph = b->WorkingGlyph();
    EXPECT_EQ(glyph.Width(), 12) << "the action's list draws the glyph";
    EXPECT_EQ(glyph.Height(), 10);

    Backend->AdvanceClock(2000);
    Backend->InjectClick(Centre(*b));
    Pump();
    EXPECT_EQ(runs, 1);
    // This Alt+P is injected with the Alt flag only, without a separate VK_MENU event.
    Backend->InjectKeyDown('P', u'p', true);
    Backend->InjectKeyUp('P', true);
    Pump();
    EXPECT_EQ(runs, 2) << "the action's caption gives the accelerator";

    // Disabling the action disables the button, so the second click does not run it.
    action->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->FaceState(), kbdsDisabled);
    Backend->AdvanceClock(2000);
    Backend->InjectClick(Centre(*b));
    Pump();
    EXPECT_EQ(runs, 2);

    // Image index -1 from the action clears the button's index and empties its glyph.
    action->SetImageIndex(-1);
    EXPECT_EQ(b->ImageIndex(), -1);
    EXPECT_TRUE(b->WorkingGlyph().Empty());
    // Deleting the action clears the button's reference to it.
    delete action;
    EXPECT_EQ(b->Action(), nullptr);
}
