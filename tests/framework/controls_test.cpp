// SPDX-License-Identifier: MIT
// Canvas tools, controls, forms, the application's loops and the message box, on the headless
// window system with injected input.
#include "framework/ComCtrls.h"
#include "framework/Dialogs.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Drawing tools

TEST(GraphicsTools, FontSizeAndHeightAreOneValue)
{
    // Each pair fits rounding at a 72/96 ratio both ways: -13 * 72 / 96 = 9.75 rounds to size 10,
    // and 10 * 96 / 72 = 13.33 rounds back to height -13.
    struct Case {
        int32_t Height;
        int32_t Size;
    };
    // Both directions are checked on one font, so setting Size after Height must give back the
    // exact Height the case started from.
    for (const Case& c : {Case{-11, 8}, Case{-12, 9}, Case{-13, 10}, Case{-16, 12}}) {
        TFont f;
        f.SetHeight(c.Height);
        EXPECT_EQ(f.Size(), c.Size) << c.Height;
        f.SetSize(c.Size);
        EXPECT_EQ(f.Height(), c.Height) << c.Size;
    }
}

TEST(GraphicsTools, FontTellsEveryChangeOnceAndAssignCopiesAll)
{
    TFont a;
    int changes = 0;
    // The handler counts through a captured reference, so the count can be read after the setters
    // return.
    a.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    a.SetName("華康細圓體");
    // Setting the same name again is not a change, so it must not fire OnChange.
    a.SetName("華康細圓體");
    a.SetStyle({fsBold, fsUnderline});
    a.SetCharset(CHINESEBIG5_CHARSET);
    a.SetColor(clRed);
    // Four changes: the name once, then style, charset and colour.
    EXPECT_EQ(changes, 4);
    TFont b;
    // Assign takes the source font by pointer and must carry every property, not only the one last
    // changed.
    b.Assign(&a);
    EXPECT_EQ(b.Name(), "華康細圓體");
    EXPECT_EQ(b.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(b.Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(b.Color(), clRed);
    // The handle's logical font is built from the copied style: bold gives FW_BOLD weight and
    // underline sets Underline.
    EXPECT_EQ(b.Handle()->LogFont().Weight, FW_BOLD);
    EXPECT_TRUE(b.Handle()->LogFont().Underline);
}

TEST(GraphicsTools, SystemColoursResolveThroughTheScheme)
{
    // The top byte 0x80 marks a system colour, and the low byte is the COLOR_BTNFACE index, which
    // ColorToRGB looks up in the current scheme.
    EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
    // Named colours round-trip by name, while a colour with no name is written as 0x and eight hex
    // digits.
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(StringToColor("clBtnFace"), clBtnFace);
    EXPECT_EQ(ColorToString(0x00E8E8E8), "0x00E8E8E8");
}

TEST(GraphicsTools, CanvasDrawsWithItsBrushPenAndFont)
{
    // A 40 by 20 image filled with opaque black, so any pixel left unpainted stays visibly
    // different.
    TTestImage image(40, 20, 0xFF000000u);
    TDeviceContext dc(image.View());
    TCanvas canvas;
    // The canvas has no device of its own and draws only through the context handed to it here.
    canvas.SetHandle(&dc);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(Rect(0, 0, 40, 20));
    // The brush's system colour is resolved through the scheme before it reaches the pixels.
    EXPECT_EQ(image.At(5, 5), ColorToPixel(GetSysColor(COLOR_BTNFACE)));
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(0, 19);
    canvas.LineTo(40, 19);
    // Pixels are 0xAARRGGBB with full alpha, so red is 0xFFFF0000; the line runs along row 19 and
    // the middle pixel is checked.
    EXPECT_EQ(image.At(20, 19), 0xFFFF0000u);
    // A colour change after the brush was selected must reach the next fill.
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(image.At(1, 1), 0xFF0000FFu);
    canvas.Brush()->SetColor(clWhite);
    // White over rows 0 to 18 leaves the red line on row 19 untouched.
    canvas.FillRect(Rect(0, 0, 40, 19));
    canvas.Font()->SetColor(clBlack);
    canvas.TextOut(2, 2, std::string("更新"));
    // The low byte is the blue channel: on white, only the glyphs' black ink drops below 0x80, so
    // more than 10 such pixels shows that text was drawn, whatever the glyphs' exact shapes.
    int dark = 0;
    for (int32_t y = 0; y < 19; ++y)
        for (int32_t x = 0; x < 40; ++x) dark += (image.At(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 10);
    // A longer string must measure wider with the same font.
    EXPECT_GT(canvas.TextWidth("更新韌體"), canvas.TextWidth("更新"));
}

// ---------------------------------------------------------------------------------------------
// Controls on forms

class TControlsTest : public TFrameworkWindowTest {
protected:
    // CreateForm fills the pointer passed by reference; in a test, the first form created becomes
    // the application's main form, which the close test relies on.
    TForm* MakeForm(int32_t ClientWidth = 300, int32_t ClientHeight = 200)
    {
        TForm* form;
        Application->CreateForm(form);
        // The client size is set before any window exists and must survive the window's creation.
        form->SetClientSize(ClientWidth, ClientHeight);
        return form;
    }
    template <class T>
    T* Put(TForm* Form, TRect Bounds)
    {
        // Owned by the form, the control is freed with it; parented to it, the control is shown
        // inside it.
        T* c = CreateOwned<T>(*Form);
        c->SetParent(Form);
        // SetBounds takes left, top, width and height, so the TRect is split into those four
        // values.
        c->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        return c;
    }
};

TEST_F(TControlsTest, FormGetsTheClientSizeAskedBeforeItsWindowAndShowsItsCaption)
{
    // The size is asked for before Show, when the form has no window yet.
    TForm* form = MakeForm(370, 370);
    form->SetCaption("Novu QX5  軟體更新程式");
    form->Show();
    Pump();
    EXPECT_EQ(form->ClientWidth(), 370);
    EXPECT_EQ(form->ClientHeight(), 370);
    EXPECT_EQ(GetClientRect(form->WindowHandle()).Width(), 370);
    // The native title is UTF-16, so the UTF-8 caption must arrive converted, with its double
    // space kept.
    EXPECT_EQ(Backend->NativeTitle(GetNativeWindow(form->WindowHandle())), u"Novu QX5  軟體更新程式");
    EXPECT_TRUE(Backend->IsNativeVisible(GetNativeWindow(form->WindowHandle())));
    // The client area is painted in the form's colour.
    const TPoint p = At(*form, {200, 100});
    // The mask drops the alpha byte and compares only the colour.
    EXPECT_EQ(Backend->ScreenPixel(p) & 0xFFFFFF, ColorToPixel(ColorToRGB(clBtnFace)) & 0xFFFFFF);
}

TEST_F(TControlsTest, ButtonClicksOnlyWhenEnabledAndReleasedOverIt)
{
    TForm* form = MakeForm();
    auto* button = Put<TButton>(form, Bounds(10, 10, 100, 30));
    int clicks = 0;
    button->OnClick = TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });
    form->Show();
    Pump();
    // InjectClick queues a press and a release at the same point; nothing reaches the button until
    // Pump dispatches them.
    Backend->InjectClick(Centre(*button));
    Pump();
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released outside: no click.
    Backend->InjectMouseDown(Centre(*button));
    Backend->InjectMouseMove(At(*form, {250, 150}));
    Backend->InjectMouseUp(At(*form, {250, 150}));
    Pump();
    EXPECT_EQ(clicks, 1);

    // While disabled, neither a mouse click nor the space bar may fire OnClick.
    button->SetEnabled(false);
    Pump();
    Backend->InjectClick(Centre(*button));
    button->SetFocus();
    Backend->InjectKeyDown(VK_SPACE, u' ');
    Backend->InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(clicks, 1);

    button->SetEnabled(true);
    button->SetFocus();
    // Space down then up on the focused, enabled button counts as one click.
    Backend->InjectKeyDown(VK_SPACE, u' ');
    Backend->InjectKeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(clicks, 2);
}

TEST_F(TControlsTest, ProcessMessagesInsideAHandlerDispatchesAClickOnAnotherButton)
{
    TForm* form = MakeForm();
    auto* busy = Put<TButton>(form, Bounds(10, 10, 100, 30));
    auto* other = Put<TButton>(form, Bounds(150, 10, 100, 30));
    std::vector<std::string> order;
    other->OnClick = TNotifyEvent([&](TObject*) { order.push_back("other"); });
    // ProcessMessages runs a nested loop inside this handler, so the click injected on the other
    // button is dispatched before this handler returns.
    busy->OnClick = TNotifyEvent([&](TObject*) {
        order.push_back("busy starts");
        Backend->InjectClick(Centre(*other));
        Application->ProcessMessages();
        order.push_back("busy ends");
    });
    form->Show();
    Pump();
    Backend->InjectClick(Centre(*busy));
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"busy starts", "other", "busy ends"}));
}

TEST_F(TControlsTest, LabelPaintsItsCaptionOnItsParentAndSizesToIt)
{
    TForm* form = MakeForm();
    // Zero bounds: with automatic sizing, the caption alone sets the label's width and height.
    auto* label = Put<TLabel>(form, Bounds(10, 10, 0, 0));
    label->SetCaption("使用說明及訊息");
    EXPECT_GT(label->Width(), 40);
    EXPECT_GT(label->Height(), 8);
    const int32_t wide = label->Width();
    // A larger font resizes the label at once, before the form is ever shown.
    label->Font()->SetHeight(-20);
    EXPECT_GT(label->Width(), wide);
    form->Show();
    Pump();
    const TPixelView screen = Backend->Screen();  // composed once; the screen starts at (0, 0)
    int dark = 0;
    for (int32_t y = 0; y < label->Height(); ++y)
        for (int32_t x = 0; x < label->Width(); ++x) {
            const TPoint p = At(*label, {x, y});
            // The label draws on its parent's surface, so its pixels are read from the screen; a
            // low byte below 0x60 counts as dark ink against the button face.
            dark += (screen.At(p.X, p.Y) & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 20);
}

TEST_F(TControlsTest, ProgressBarKeepsPositionInItsRange)
{
    TForm* form = MakeForm();
    auto* bar = Put<TProgressBar>(form, Bounds(1, 100, 200, 12));
    struct Step {
        int32_t Min, Max, Set, Expected;
    };
    // Position is clamped into [Min, Max]: 101 becomes 100, -5 becomes 0, and 5 becomes 10 once
    // Min is 10.
    for (const Step& s : {Step{0, 100, 50, 50}, Step{0, 100, 101, 100}, Step{0, 100, -5, 0}, Step{10, 20, 5, 10},
                          Step{10, 20, 15, 15}}) {
        bar->SetMin(s.Min);
        bar->SetMax(s.Max);
        bar->SetPosition(s.Set);
        EXPECT_EQ(bar->Position(), s.Expected) << s.Min << ".." << s.Max << " set " << s.Set;
    }
    bar->SetMin(0);
    bar->SetMax(100);
    bar->SetPosition(90);
    // Lowering Max under the current position pulls the position down with it, from 90 to 50.
    bar->SetMax(50);
    EXPECT_EQ(bar->Position(), 50);
    // Half full: the left half shows the highlight, the right half does not.
    bar->SetPosition(25);
    form->Show();
    Pump();
    const uint32_t highlight = ColorToPixel(GetSysColor(COLOR_HIGHLIGHT)) & 0xFFFFFF;
    EXPECT_EQ(Backend->ScreenPixel(At(*bar, {5, 6})) & 0xFFFFFF, highlight);
    EXPECT_NE(Backend->ScreenPixel(At(*bar, {180, 6})) & 0xFFFFFF, highlight);
}

// Position changes that leave the drawing as it was (less than a pixel of filling, or within the
// last block) must not repaint: the updater moves the bar on every transfer block. A second bar,
// repainted in full at each position, says what the first one ought to show.
TEST_F(TControlsTest, ProgressBarRepaintsOnlyWhenItsPixelsChange)
{
    struct Case {
        const char* Name;
        bool Smooth;
        int32_t Max;
        std::vector<int32_t> Positions;
    };
    // upTo(Last, Step) yields Step, 2 * Step and so on up to Last, never 0; upTo(7, 1) is 1 to 7.
    auto upTo = [](int32_t Last, int32_t Step) {
        std::vector<int32_t> p;
        for (int32_t v = Step; v <= Last; v += Step) p.push_back(v);
        return p;
    };
    std::vector<int32_t> backAndForth = upTo(120, 1);
    // After climbing to 120, the position steps back by one, jumps, goes to the end at 200, then
    // returns to 0 and 1.
    for (const int32_t v : {119, 118, 90, 91, 200, 0, 1}) backAndForth.push_back(v);
    // On a 60-pixel filling, Max 180 gives three positions per pixel, and Max 7 gives more than
    // eight pixels per position.
    const Case cases[] = {
        {"smooth, several steps per pixel", true, 180, upTo(180, 1)},
        {"smooth, several pixels per step", true, 7, upTo(7, 1)},
        {"blocks, several steps per block", false, 180, upTo(180, 1)},
        {"blocks, back and forth", false, 200, backAndForth},
        {"smooth, back and forth", true, 200, backAndForth},
    };
    TForm* form = MakeForm();
    // A 60-pixel filling 8 pixels high: blocks of 5 with gaps of 2.
    auto* bar = Put<TProgressBar>(form, Bounds(10, 10, 64, 12));
    auto* reference = Put<TProgressBar>(form, Bounds(10, 40, 64, 12));
    form->Show();
    Pump();
    const TNativeWindow window = GetNativeWindow(form->WindowHandle());
    // The pixels are read from the window's presented image rather than the screen, shifted by the
    // native window's origin.
    auto pixels = [&](TProgressBar& b) {
        const TPixelView presented = Backend->WindowPixels(window);
        const TPoint origin = Backend->NativeBounds(window).TopLeft();
        std::vector<uint32_t> p;
        for (int32_t y = 0; y < b.Height(); ++y)
            for (int32_t x = 0; x < b.Width(); ++x) {
                const TPoint at = At(b, {x, y});
                p.push_back(presented.At(at.X - origin.X, at.Y - origin.Y) & 0xFFFFFF);
            }
        return p;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both bars are reset the same way, so the reference starts where the bar under test does.
        for (TProgressBar* b : {bar, reference}) {
            b->SetSmooth(c.Smooth);
            b->SetMax(c.Max);
            b->SetPosition(0);
        }
        Pump();
        // The reference's pixels at position 0 are the baseline for the first change.
        std::vector<uint32_t> shown = pixels(*reference);
        int repaints = 0, changes = 0;
        for (const int32_t position : c.Positions) {
            SCOPED_TRACE(position);
            bar->SetPosition(position);
            // This reads whether SetPosition left an update region, taken before Pump paints and
            // clears it.
            const bool invalidated = GetUpdateRect(bar->WindowHandle(), nullptr, false);
            reference->SetPosition(position);
            // The reference is always invalidated, so it is repainted in full and shows what the
            // position should look like.
            reference->Invalidate();
            Pump();
            const std::vector<uint32_t> expected = pixels(*reference);
            const bool changed = expected != shown;
            // Both ways are checked: no repaint when nothing changes, and no change without a
            // repaint.
            EXPECT_EQ(invalidated, changed);
            // ASSERT ends the case at the first wrong image rather than reporting every later
            // position.
            ASSERT_EQ(pixels(*bar), expected);
            repaints += invalidated;
            changes += changed;
            shown = expected;
        }
        EXPECT_EQ(repaints, changes);
        // This makes sure the case really moved the filling, so matching zero repaints against
        // zero changes cannot pass by accident.
        EXPECT_GT(changes, 0);
    }
}

TEST_F(TControlsTest, AnchoredControlFollowsItsParentsEdges)
{
    TForm* form = MakeForm(370, 370);
    form->SetBorderStyle(bsSizeable);
    auto* bar = Put<TProgressBar>(form, Bounds(1, 361, 354, 9));
    bar->SetAnchors({akLeft, akTop, akRight, akBottom});
    form->Show();
    Pump();
    form->SetClientSize(400, 380);
    // With all four anchors, the 30 extra pixels of width and 10 of height go to the right and
    // bottom edges: right 355 + 30 = 385, bottom 370 + 10 = 380, and the top stays at 361.
    EXPECT_EQ(bar->BoundsRect(), Rect(1, 361, 385, 380));
}

TEST_F(TControlsTest, CloseGoesThroughWmCloseAndTheMainFormEndsTheApplication)
{
    TForm* main = MakeForm();
    TForm* second = MakeForm();
    std::vector<std::string> closed;
    main->OnClose = TCloseEvent([&](TObject*, TCloseAction&) { closed.push_back("main"); });
    second->OnClose = TCloseEvent([&](TObject*, TCloseAction& action) {
        closed.push_back("second");
        // caHide only hides the form, so its window survives the close.
        action = caHide;
    });
    EXPECT_EQ(Application->MainForm(), main);
    main->Show();
    second->Show();
    Pump();
    // SendMessage runs WM_CLOSE at once, so OnClose and the hiding are done before it returns,
    // with no Pump.
    SendMessage(second->WindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(second->Visible());
    EXPECT_TRUE(IsWindow(second->WindowHandle()));
    // Close also goes through WM_CLOSE; the main form's default action asks the application to
    // terminate.
    main->Close();
    EXPECT_EQ(closed, (std::vector<std::string>{"second", "main"}));
    Application->Run();  // returns at once: the main form's close asked to terminate
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(TControlsTest, TabMovesTheFocusInTabOrder)
{
    TForm* form = MakeForm();
    auto* a = Put<TButton>(form, Bounds(10, 10, 60, 25));
    auto* b = Put<TButton>(form, Bounds(80, 10, 60, 25));
    auto* c = Put<TButton>(form, Bounds(150, 10, 60, 25));
    // Tab orders 2, 0 and 1 make the sequence b, c, a.
    a->SetTabOrder(2);
    b->SetTabOrder(0);
    c->SetTabOrder(1);
    form->Show();
    Pump();
    b->SetFocus();
    Pump();
    std::vector<TWinControl*> seen;
    for (int i = 0; i < 3; ++i) {
        Backend->InjectKeyDown(VK_TAB, u'\t');
        Backend->InjectKeyUp(VK_TAB);
        Pump();
        seen.push_back(form->ActiveControl());
    }
    // After a, the third Tab wraps around to b, the first in tab order.
    EXPECT_EQ(seen, (std::vector<TWinControl*>{c, a, b}));
}

// ---------------------------------------------------------------------------------------------
// Form resources

class TResourceForm : public TForm {
    QX5_CLASS(TResourceForm, TForm)
public:
    explicit TResourceForm(TComponent* AOwner = nullptr) : TForm(AOwner) {}
    // OnCreate runs once the resource's children exist, so Label1 is already found.
    void FormCreate(TObject*) { CreatedWithLabel = FindComponent("Label1") != nullptr; }
    void Button1Click(TObject*) { ++Clicks; }
    bool CreatedWithLabel = false;
    int Clicks = 0;
};

TClass TResourceForm::StaticClass()
{
    // Built once on the first call; the names given here are what a resource's event values, such
    // as OnCreate = FormCreate, are matched against.
    static const TClassInfo Info = TClassBuilder<TResourceForm>()
                                       .Method("FormCreate", &TResourceForm::FormCreate)
                                       .Method("Button1Click", &TResourceForm::Button1Click)
                                       .Build();
    return &Info;
}

TEST_F(TControlsTest, FormIsReadFromItsResourceWithEventsBoundToItsMethods)
{
    // The class must be registered so that the resource's TResourceForm type can be found by name.
    RegisterClass(TResourceForm::StaticClass());
    // Text form of a resource: the #-numbers are character codes joined to the quoted parts,
    // Lines.Strings is a list, and Images1 is a component that is not a control.
    const char* text =
        "object Form1: TResourceForm\n"
        "  Left = 419\n  Top = 155\n  BorderIcons = [biMinimize, biMaximize]\n  BorderStyle = bsSingle\n"
        "  Caption = 'Novu QX5  '#36575#39636\n  ClientWidth = 370\n  ClientHeight = 370\n  Color = clBtnFace\n"
        "  Font.Height = -10\n  Font.Name = 'MS Sans Serif'\n  OnCreate = FormCreate\n"
        "  object Label1: TLabel\n    Left = 0\n    Top = 342\n    Width = 36\n    Height = 19\n"
        "    AutoSize = False\n    Caption = #22519#34892\n    Font.Charset = CHINESEBIG5_CHARSET\n    Font.Height = "
        "-12\n  end\n"
        "  object mReceive: TMemo\n    Left = 1\n    Top = 17\n    Width = 368\n    Height = 273\n"
        "    Lines.Strings = (\n      'one'\n      'two')\n    ReadOnly = True\n    ScrollBars = ssVertical\n    "
        "TabOrder = 1\n  end\n"
        "  object Button1: TButton\n    Left = 1\n    Top = 297\n    Width = 178\n    Height = 41\n"
        "    Caption = #26356#26032\n    OnClick = Button1Click\n  end\n"
        "  object ProgressBar1: TProgressBar\n    Left = 1\n    Top = 361\n    Width = 354\n    Height = 9\n"
        "    Anchors = [akLeft, akTop, akRight, akBottom]\n    Max = 100\n  end\n"
        "  object Images1: TImageList\n  end\n"
        "end\n";
    TStringStream in(text), binary;
    // The registry holds resources in binary form, so the text is converted first.
    ObjectTextToBinary(in, binary);
    RegisterFormResource("TResourceForm", binary.DataString());

    TResourceForm* form;
    // CreateForm finds the resource by the class name and reads the form and its children from it.
    Application->CreateForm(form);
    // Unregistered once it has been read, so forms in later tests are created without it.
    UnregisterFormResource("TResourceForm");
    EXPECT_TRUE(form->CreatedWithLabel);
    EXPECT_EQ(form->Caption(), "Novu QX5  軟體");
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biMinimize, biMaximize}));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    auto* memo = dynamic_cast<TMemo*>(form->FindComponent("mReceive"));
    auto* button = dynamic_cast<TButton*>(form->FindComponent("Button1"));
    auto* bar = dynamic_cast<TProgressBar*>(form->FindComponent("ProgressBar1"));
    ASSERT_TRUE(label && memo && button && bar);
    EXPECT_EQ(label->Parent(), form);
    EXPECT_EQ(label->Caption(), "執行");
    EXPECT_EQ(label->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(label->Font()->Name(), "MS Sans Serif");  // the rest of the font came from the form
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Get(1), "two");
    EXPECT_TRUE(memo->ReadOnly());
    // The memo's resource sets no font, so it takes the form's height of -10.
    EXPECT_EQ(memo->Font()->Height(), -10);
    form->Show();
    Pump();
    EXPECT_EQ(form->ClientWidth(), 370);
    Backend->InjectClick(Centre(*button));
    Pump();
    // The click reaches Button1Click through the name bound from the resource.
    EXPECT_EQ(form->Clicks, 1);

    // Written back and read again, the settings survive.
    TMemoryStream again;
    // WriteComponent writes the form with every component it owns.
    WriteComponent(again, *form);
    TStringStream asText;
    // The stream is rewound so the conversion reads from the start of what was written.
    again.SetPosition(0);
    ObjectBinaryToText(again, asText);
    const std::string written = asText.DataString();
    EXPECT_NE(written.find("object mReceive: TMemo"), std::string::npos);
    EXPECT_NE(written.find("ScrollBars = ssVertical"), std::string::npos);
    EXPECT_NE(written.find("OnClick = Button1Click"), std::string::npos);
    // A component no control holds is written too, after the controls.
    const size_t images = written.find("object Images1: TImageList");
    ASSERT_NE(images, std::string::npos);
    EXPECT_GT(images, written.find("object ProgressBar1: TProgressBar"));
}

// ---------------------------------------------------------------------------------------------
// Memo

class TMemoTest : public TControlsTest {
protected:
    void SetUp() override
    {
        // Every memo test gets a shown form holding a 368 by 120 memo with a vertical bar, pumped
        // so its window exists.
        TControlsTest::SetUp();
        Form = MakeForm(400, 300);
        Memo = Put<TMemo>(Form, Bounds(1, 17, 368, 120));
        Memo->SetScrollBars(ssVertical);
        Form->Show();
        Pump();
    }
    std::string ManyLines(int Count)
    {
        std::string text;
        // Each line ends in CR LF, so Count lines make Count + 1 lines, the last one empty.
        for (int i = 0; i < Count; ++i) text += "line " + std::to_string(i) + "\r\n";
        return text;
    }
    SCROLLINFO Bar()
    {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        // SIF_ALL asks for range, page, position and track position; a failed query is reported,
        // but the struct is still returned.
        EXPECT_TRUE(GetScrollInfo(Memo->Handle(), SB_VERT, si));
        return si;
    }
    // Typed is the character carried by the key, and 0 for keys such as arrows that type nothing.
    void Key(uint32_t Vk, char16_t Typed = 0)
    {
        Backend->InjectKeyDown(Vk, Typed);
        Backend->InjectKeyUp(Vk);
        Pump();
    }
    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
};

TEST_F(TMemoTest, CrLfTextShowsAsLinesAndLinesWriteCrLf)
{
    Memo->SetText("a\r\nbb\r\n\r\nccc");
    // Four lines: a, bb, an empty line and ccc.
    EXPECT_EQ(SendMessage(Memo->Handle(), EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(Memo->Lines()->Count(), 4);
    EXPECT_EQ(Memo->Lines()->Get(3), "ccc");
    EXPECT_EQ(SendMessage(Memo->Handle(), EM_LINEINDEX, 3, 0), 9);
    // Add puts the line after the last break and ends it with CR LF.
    Memo->Lines()->Add("dddd");
    EXPECT_EQ(Memo->Text(), "a\r\nbb\r\n\r\nccc\r\ndddd\r\n");
    // The updater's way of logging: the whole text read, one line appended, written back.
    Memo->SetText(Memo->Text() + "更新完成\r\n");
    EXPECT_EQ(Memo->Lines()->Get(5), "更新完成");
    Memo->Clear();
    EXPECT_EQ(Memo->Lines()->Count(), 0);
}

// Line numbers and positions come from callers: those past the end are answered, not followed.
TEST_F(TMemoTest, LineQueriesPastTheEndAreRefusedOrClamped)
{
    Memo->SetText("a\r\nbb\r\nccc");
    const HWND h = Memo->Handle();
    struct Case {
        UINT Msg;
        WPARAM W;
        LRESULT Expected;
    };
    const Case cases[] = {
        {EM_LINEINDEX, 2, 7},
        {EM_LINEINDEX, 3, -1},
        {EM_LINEINDEX, 0x80000002u, -1},  // not line 2 nor a negative line once narrowed
        {EM_LINEINDEX, ~WPARAM{0}, 0},    // the caret's line (SetText puts it at the start)
        {EM_LINEFROMCHAR, 0x80000000u, 2},
        {EM_LINELENGTH, 0x80000000u, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(h, c.Msg, c.W, 0), c.Expected) << "message " << c.Msg << " with " << c.W;
}

TEST_F(TMemoTest, ScrollBarAppearsWhenTheTextOutgrowsTheMemoAndFollowsIt)
{
    Memo->SetText("short\r\n");
    const int32_t fullWidth = Memo->ClientWidth();
    SCROLLBARINFO info;
    SendMessage(Memo->Handle(), SBM_GETSCROLLBARINFO, static_cast<WPARAM>(OBJID_VSCROLL),
                reinterpret_cast<LPARAM>(&info));
    // rgstate[0] describes the bar as a whole; with short text the bar is hidden.
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);

    Memo->SetText(ManyLines(60));
    // Once shown, the bar takes its width out of the client area.
    EXPECT_EQ(Memo->ClientWidth(), fullWidth - GetSystemMetrics(SM_CXVSCROLL));
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 60);  // 60 lines and the empty one after the last break
    // The page is the number of lines that fit in the memo's height, so 120 pixels hold more than
    // three.
    EXPECT_GT(si.nPage, 3u);
    EXPECT_EQ(si.nPos, 0);
    info = SCROLLBARINFO{};
    SendMessage(Memo->Handle(), SBM_GETSCROLLBARINFO, static_cast<WPARAM>(OBJID_VSCROLL),
                reinterpret_cast<LPARAM>(&info));
    // 0 means the bar is both visible and enabled.
    EXPECT_EQ(info.rgstate[0], 0u);
    EXPECT_EQ(info.rcScrollBar.Width(), GetSystemMetrics(SM_CXVSCROLL));

    // The bar's down arrow scrolls one line; the thumb moves down with it.
    const int32_t thumbBefore = info.xyThumbTop;
    // rcScrollBar is in screen coordinates; three pixels in from its left and bottom lands on the
    // down arrow.
    Backend->InjectClick({info.rcScrollBar.Left + 3, info.rcScrollBar.Bottom - 3});
    Pump();
    EXPECT_EQ(Bar().nPos, 1);
    SendMessage(Memo->Handle(), SBM_GETSCROLLBARINFO, static_cast<WPARAM>(OBJID_VSCROLL),
                reinterpret_cast<LPARAM>(&info));
    EXPECT_GE(info.xyThumbTop, thumbBefore);
    // The wheel scrolls three lines a notch (it goes to the focused window).
    Memo->SetFocus();
    // Minus one WHEEL_DELTA is one notch towards the user, scrolling down three lines: from 1 to
    // 4.
    Backend->InjectWheel(Centre(*Memo), -WHEEL_DELTA);
    Pump();
    EXPECT_EQ(Bar().nPos, 4);

    Memo->SetText("short again");
    // With the short text the bar hides again and gives its width back to the client area.
    EXPECT_EQ(Memo->ClientWidth(), fullWidth);
}

TEST_F(TMemoTest, ReadOnlyRefusesTypingButMovesTheCaret)
{
    Memo->SetText("abc");
    Memo->SetReadOnly(true);
    int changes = 0;
    Memo->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    Memo->SetFocus();
    Pump();
    // End still moves the caret, to 3, while typing, Back, Delete and Return change nothing.
    Key(VK_END);
    Key('X', u'x');
    Key(VK_BACK, u'\b');
    Key(VK_DELETE);
    Key(VK_RETURN, u'\r');
    EXPECT_EQ(Memo->Text(), "abc");
    // Refused keys must not fire OnChange either.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Memo->SelStart(), 3);

    Memo->SetReadOnly(false);
    // Four edits follow: x, the break, y and the Back, one OnChange each, so the count reaches 4.
    Key('X', u'x');
    Key(VK_RETURN, u'\r');
    Key('Y', u'y');
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_BACK, u'\b');  // the two Lefts passed "y" and the line break as one
    EXPECT_EQ(Memo->Text(), "abc\r\ny");
    EXPECT_EQ(changes, 4);
}

TEST_F(TMemoTest, KeyboardSelectsAndScrolls)
{
    Memo->SetText(ManyLines(60));
    Memo->SetReadOnly(true);
    Memo->SetFocus();
    Pump();
    // Shift with arrows selects; the caret's line comes into view as it moves.
    Backend->SetModifiers(true, false);
    Backend->InjectKeyDown(VK_SHIFT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Backend->InjectKeyUp(VK_SHIFT);
    Backend->SetModifiers(false, false);
    Pump();
    EXPECT_EQ(Memo->SelStart(), 0);
    EXPECT_EQ(Memo->SelLength(), 10);  // "line 0\r\n" and "li"
    EXPECT_EQ(Memo->FirstVisibleLine(), 0);
    // Page Down without Shift drops the selection and scrolls the view down one page.
    Key(VK_NEXT);
    const int32_t page = static_cast<int32_t>(Bar().nPage);
    EXPECT_EQ(Memo->FirstVisibleLine(), page);
    EXPECT_EQ(Memo->SelLength(), 0);
    Backend->InjectKeyDown(VK_CONTROL);
    Key(VK_END);
    Backend->InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(Memo->CaretPos().Y, 60);
    EXPECT_EQ(Memo->FirstVisibleLine(), 61 - page);
    Key(VK_PRIOR);
    // Page Up moves the view one page back from there.
    EXPECT_EQ(Memo->FirstVisibleLine(), 61 - 2 * page);
}

TEST_F(TMemoTest, MouseDragSelectsText)
{
    Memo->SetText("first line\r\nsecond line");
    Pump();
    // The press starts on the first line's first character and also gives the memo the focus.
    Backend->InjectMouseDown(At(*Memo, {3, 3}));
    Backend->InjectMouseMove(At(*Memo, {200, 20}));
    Backend->InjectMouseUp(At(*Memo, {200, 20}));
    Pump();
    EXPECT_TRUE(Memo->Focused());
    EXPECT_EQ(Memo->SelStart(), 0);
    // The drag ends past the second line's end, so the whole text is selected; length counts
    // UTF-16 units, with CR LF as two.
    EXPECT_EQ(Memo->SelLength(), static_cast<int32_t>(std::u16string(u"first line\r\nsecond line").size()));
}

// ---------------------------------------------------------------------------------------------
// Message box and exceptions

TEST_F(TControlsTest, MessageBoxBlocksItsCallerUntilOkWhileOtherWindowsPaint)
{
    TForm* form = MakeForm();
    auto* button = Put<TButton>(form, Bounds(10, 10, 100, 30));
    int paints = 0;
    form->OnPaint = TNotifyEvent([&](TObject*) { ++paints; });
    std::vector<std::string> order;
    button->OnClick = TNotifyEvent([&](TObject*) {
        order.push_back("before");
        // ShowMessage blocks the handler until the box closes, so "after" comes last.
        ShowMessage("更新完成.                    \r\nsecond line\nthird line");
        order.push_back("after");
    });
    // The hook runs while the box is open inside its own loop, which is the only point where the
    // test can act on it.
    SetMessageBoxHook([&](const TMessageBoxInfo& box) {
        order.push_back("box: " + box.Caption);
        ASSERT_EQ(OpenMessageBoxes().size(), 1u);
        EXPECT_EQ(box.Text, "更新完成.                    \r\nsecond line\nthird line");
        // The box disables its owner while it waits.
        EXPECT_FALSE(IsWindowEnabled(form->WindowHandle()));
        // The caller's window still paints while the box waits.
        const int before = paints;
        form->Invalidate();
        // Messages keep flowing while the box waits, so the invalidated form repaints.
        Application->ProcessMessages();
        EXPECT_GT(paints, before);
        // Three lines make the box taller than one would.
        EXPECT_GT(GetClientRect(box.Window).Height(), 3 * 10 + 23);
        // FindControl maps the OK button's window to its control; the box's loop dispatches the
        // click, which closes the box and lets ShowMessage return.
        Backend->InjectClick(Centre(*TWinControl::FindControl(box.OkButton)));
    });
    // The box's caption is the application's title, as the order check shows.
    Application->SetTitle("Novu QX5");
    form->Show();
    Pump();
    Backend->InjectClick(Centre(*button));
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "box: Novu QX5", "after"}));
    EXPECT_TRUE(OpenMessageBoxes().empty());
    // Closing the box enables its owner again.
    EXPECT_TRUE(IsWindowEnabled(form->WindowHandle()));
}

// A box opens centred over the window it belongs to, where the user is looking, and stays whole
// on that window's work area; without a window to belong to it is centred on the work area.
TEST_F(TControlsTest, MessageBoxIsCentredOverItsOwnerAndStaysOnItsWorkArea)
{
    const TRect left = Rect(0, 0, 1024, 740), right = Rect(1024, 0, 2048, 740);
    // Two monitors side by side, each work area 28 pixels shorter than its monitor.
    Backend->SetMonitors({{Rect(0, 0, 1024, 768), left}, {Rect(1024, 0, 2048, 768), right}});
    struct Case {
        const char* What;
        bool Shown;
        TRect Owner;
        bool PushedX, PushedY;  // the area's edge, not the centre, decides the place
    };
    // At the bottom right, the owner overlaps the second monitor more, and its centre y of 800
    // lies below that work area's bottom at 740, so the box is pushed up; the owner mostly on the
    // second monitor is centred at x 1040, too near 1024 for the box to stay centred.
    const Case cases[] = {
        {"in the middle", true, Bounds(300, 150, 376, 400), false, false},
        {"at the bottom right corner", true, Bounds(900, 600, 376, 400), true, true},
        {"mostly on the second monitor", true, Bounds(980, 100, 120, 100), true, false},
        {"not shown", false, Bounds(300, 150, 376, 400), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm* form = MakeForm();
        // The form gets its window before its bounds are set, so the unshown case still has one to
        // measure.
        form->HandleNeeded();
        form->SetBounds(c.Owner.Left, c.Owner.Top, c.Owner.Width(), c.Owner.Height());
        if (c.Shown) form->Show();
        Pump();
        TRect box;
        // The hook records where the box opened, then closes it so ShowMessage returns.
        SetMessageBoxHook([&](const TMessageBoxInfo& Box) {
            box = GetWindowRect(Box.Window);
            CloseMessageBox(Box.Window);
        });
        ShowMessage("更新完成.                    ");
        // A form that is not shown is no owner, so the box is measured against the first monitor's
        // work area.
        const TRect over = c.Shown ? GetWindowRect(form->WindowHandle()) : left;
        const TRect area = MonitorFromRect(over).WorkArea;
        ASSERT_FALSE(box.IsEmpty());
        EXPECT_TRUE(box.Left >= area.Left && box.Top >= area.Top && box.Right <= area.Right &&
                    box.Bottom <= area.Bottom);
        // Centres are computed in integers, so a tolerance of one pixel absorbs the rounding of
        // odd widths.
        const int32_t dx = (box.Left + box.Right) / 2 - (over.Left + over.Right) / 2;
        const int32_t dy = (box.Top + box.Bottom) / 2 - (over.Top + over.Bottom) / 2;
        if (c.PushedX) EXPECT_TRUE(box.Left == area.Left || box.Right == area.Right);
        else EXPECT_LE(std::abs(dx), 1);
        if (c.PushedY) EXPECT_TRUE(box.Top == area.Top || box.Bottom == area.Bottom);
        else EXPECT_LE(std::abs(dy), 1);
        // Each case's form is freed before the next one is created.
        delete form;
    }
}

TEST_F(TControlsTest, ExceptionInAHandlerIsShownInTheBoxAndTheLoopGoesOn)
{
    TForm* form = MakeForm();
    auto* button = Put<TButton>(form, Bounds(10, 10, 100, 30));
    // The application catches the exception, shows its message in a box, and keeps dispatching.
    button->OnClick = TNotifyEvent([&](TObject*) { throw EConvertError("'x' is not a valid integer value"); });
    std::vector<std::string> shown;
    SetMessageBoxHook([&](const TMessageBoxInfo& box) {
        shown.push_back(box.Text);
        CloseMessageBox(box.Window);
    });
    form->Show();
    Pump();
    Backend->InjectClick(Centre(*button));
    Pump();
    Backend->InjectClick(Centre(*button));
    Pump();
    // The second click gets the same box, which shows that the loop survived the first exception.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"'x' is not a valid integer value", "'x' is not a valid integer value"}));
}

}  // namespace

TEST_F(TControlsTest, MessageBoxHookSeesTheBoxWithItsTextDrawn)
{
    // A hook that takes a screenshot must see the whole box, text included, not a half-painted
    // one: the text's ink on the box's face, where an unpainted box is black all over.
    int darkPixels = -1, area = 0;
    SetMessageBoxHook([&](const TMessageBoxInfo& box) {
        // Both rectangles are in screen coordinates, so they can index the screen's pixels
        // directly.
        const TRect ok = GetWindowRect(box.OkButton);
        TPoint origin{0, 0};
        ClientToScreen(box.Window, origin);
        const TRect client = OffsetRect(GetClientRect(box.Window), origin.X, origin.Y);
        darkPixels = 0;
        // Only the client rows above the OK button are counted: the part of the box that holds the
        // text.
        area = (ok.Top - client.Top) * client.Width();
        for (int32_t y = client.Top; y < ok.Top; ++y)
            for (int32_t x = client.Left; x < client.Right; ++x)
                if (const uint32_t p = Backend->ScreenPixel({x, y});
                    ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60)
                    ++darkPixels;
        CloseMessageBox(box.Window);
    });
    // Shown from a click handler, as the updater shows its result box.
    TForm* form = MakeForm();
    auto* button = Put<TButton>(form, Bounds(10, 10, 100, 30));
    // The box opens from inside a click handler, and so inside the dispatch of the injected click.
    button->OnClick = TNotifyEvent([&](TObject*) { ShowMessage("更新完成.                    "); });
    form->Show();
    Pump();
    Backend->InjectClick(Centre(*button));
    Pump();
    // More than 20 dark pixels means the text's ink was on the screen when the hook ran.
    EXPECT_GT(darkPixels, 20);
    EXPECT_LT(darkPixels, area / 4) << "the box was not on the screen yet";
}
