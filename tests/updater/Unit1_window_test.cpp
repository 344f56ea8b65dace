// SPDX-License-Identifier: MIT
// The main window on the headless backend against the simulated handset: its composition, and
// whole update runs started with a click on the update button. Runs that end the process
// (a foreign handset, the exit button, a wrong image at start) run in a child process, which
// reports what it saw on its way out.
#include "updater/Unit1.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "controls/Gz_popupmenu.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "resources/Stored_aqua.h"
#include "resources/Unit1_form.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/port_map_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"
#include "tools/aqua_gen/aqua_theme.h"
#include "tools/form_gen/form_text.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_texts.h"

namespace {

namespace T = Unit1Texts;
using TLines = std::vector<std::string>;

std::string MemoText(const TLines& Lines)
{
    std::string text;
    for (const auto& line : Lines) text += line + "\r\n";
    return text;
}

TLines FoundLines() { return {T::FileOpened, T::Searching, T::PleaseWait, "找到COM5", "GetNationalCode"}; }

TLines TransferLines()
{
    return {T::TimeStampedLine(T::EraseStart, FixedTime()), T::TimeStampedLine(T::EraseEnd, FixedTime()),
            T::TimeStampedLine(T::TransferStart, FixedTime()), T::TimeStampedLine(T::TransferEnd, FixedTime())};
}

TLines Join(TLines A, const TLines& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// What a child process checks before it ends: mismatches, or "ok".
class TVerdict {
public:
    template <class V>
    void Expect(const char* What, const V& Got, const V& Want)
    {
        if (!(Got == Want)) Text += std::string(What) + " differs; ";
    }
    void Report(int Status) const
    {
        std::fprintf(stderr, "status %d verdict[%s]\n", Status, Text.empty() ? "ok" : Text.c_str());
    }

private:
    std::string Text;
};

class Form1Test : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        TFrameworkWindowTest::SetUp();
        DemoHandset = true;  // every run starts by clearing it
        Passing = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5);
        Dir.Write(ImageFileName, Passing);
        std::string error;
        ASSERT_TRUE(Sim.Start(&error)) << error;
        Map = std::make_unique<TPortMapScope>(std::vector<TSerialPortEntry>{{"COM5", Sim.DevicePath()}});
        SetMessageBoxHook([this](const TMessageBoxInfo& Box) {
            Boxes.push_back(Box.Text);
            CloseMessageBox(Box.Window);
        });
    }
    void TearDown() override
    {
        if (Form) Form->Run().Comport.ClosePort();
        Sim.Stop();
        TFrameworkWindowTest::TearDown();
    }
    // The window, made as the program makes it, with short time limits; then a smaller image
    // takes the place of the one checked at start, and the window takes it as though it had
    // started with it (a run refuses an image that is not the one checked).
    void Open()
    {
        Dir.Write(ImageFileName, Passing);  // a window made again checks again
        Application->CreateForm(Form);
        ASSERT_TRUE(Form);
        Form->Run().Comport.Timings = ShortTimings();
        Form->Run().ClosingPauseMs = 1;
        Form->Run().LocalTime = FixedTime;
        Form->OnProgress = [this](int Position, int) { Positions.push_back(Position); };
        Form->Show();
        Pump();
        Image = ImageGen::RandomBytes(9000, 21);
        Dir.Write(ImageFileName, Image);
        TImageFingerprint checked;
        checked.Add(Image);
        Form->Run().CheckedImage = checked;
    }
    void Click(TControl& Control)
    {
        Backend->InjectClick(Centre(Control));
        Pump();
    }
    // A click on the update button, then the window served as its message loop serves it until
    // the run (on its own thread) has ended, or the process with it.
    void Update()
    {
        Click(*Form->Button_Download);
        ASSERT_TRUE(Form->Updating());
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Form->Updating() && std::chrono::steady_clock::now() < give_up) {
            WaitMessage(100);
            Pump();
        }
        ASSERT_FALSE(Form->Updating()) << "the run did not end";
    }
    void Play(const std::function<void(THandsetSimConfig&)>& Change)
    {
        auto config = Sim.Config();
        Change(config);
        Sim.Configure(config);
    }
    // A control's pixels on the screen, row by row.
    std::vector<uint32_t> PixelsOf(const TControl& Control)
    {
        Pump();
        std::vector<uint32_t> pixels;
        const TPixelView screen = Backend->Screen();
        for (int32_t y = 0; y < Control.Height(); ++y)
            for (int32_t x = 0; x < Control.Width(); ++x) {
                const TPoint p = Control.ClientToScreen({x, y});
                pixels.push_back(screen.At(p.X, p.Y));
            }
        return pixels;
    }
    bool Positioned(int Position) const
    {
        return std::find(Positions.begin(), Positions.end(), Position) != Positions.end();
    }

    TTempDir Dir;
    TCurrentDirectory Here{Dir.Path()};
    THandsetSim Sim;
    std::unique_ptr<TPortMapScope> Map;
    TForm1* Form = nullptr;
    std::vector<uint8_t> Passing;  // the image the window checks at start
    std::vector<uint8_t> Image;    // the image the runs send
    TLines Boxes;
    std::vector<int> Positions;
};

}  // namespace

TEST_F(Form1Test, OpensWithItsComposition)
{
    Open();
    EXPECT_EQ(Form->Caption(), "Novu QX5  軟體更新程式");
    EXPECT_EQ(Form->ClientWidth(), 370);
    EXPECT_EQ(Form->ClientHeight(), 370);
    EXPECT_EQ(Form->Left(), 419);
    EXPECT_EQ(Form->Top(), 155);
    // The resource's minimise and maximise, and the system menu the skinned frame adds.
    EXPECT_EQ(Form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize, biMaximize}));
    struct Place {
        TControl* Control;
        TRect Bounds;
        std::string Caption;
    };
    const Place places[] = {
        {Form->Label4, Bounds(1, 0, 97, 13), "使用說明及訊息"},
        {Form->mReceive, Bounds(1, 17, 368, 273), ""},
        {Form->Button_Download, Bounds(1, 297, 178, 41), "更新韌體"},
        {Form->Button_Exit_System, Bounds(192, 297, 178, 41), "結束程式"},
        {Form->Label1, Bounds(0, 342, 36, 19), "執行"},
        {Form->ProgressBar1, Bounds(1, 361, 354, 9), ""},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.Control->Name());
        EXPECT_EQ(p.Control->BoundsRect(), p.Bounds);
        if (!p.Caption.empty()) {
            EXPECT_EQ(p.Control->Caption(), p.Caption);
        }
    }
    EXPECT_EQ(Form->Label4->Font()->Name(), "華康細圓體");
    EXPECT_EQ(Form->Label1->Font()->Charset(), CHINESEBIG5_CHARSET);
    ASSERT_EQ(Form->mReceive->Lines()->Count(), 42);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(Form->mReceive->Lines()->Get(i), T::InitialMemoLines()[static_cast<size_t>(i)]) << i;
    EXPECT_NE(Form->mReceive->Lines()->Get(29).find("輸入密碼:0000後"), std::string::npos);
    EXPECT_TRUE(Form->mReceive->ReadOnly());
    EXPECT_EQ(Form->mReceive->ScrollBars(), ssVertical);
    // The memo's themed bars lie on the form after the components, and Tab never stops on them.
    const std::vector<TWinControl*> tabs = Form->TabList();
    ASSERT_GE(tabs.size(), 4u);
    EXPECT_EQ(std::vector<TWinControl*>(tabs.begin(), tabs.begin() + 4),
              (std::vector<TWinControl*>{Form->ProgressBar1, Form->mReceive, Form->Button_Download,
                                         Form->Button_Exit_System}));
    for (size_t i = 4; i < tabs.size(); ++i) {
        EXPECT_NE(dynamic_cast<TGzInplaceScrollBar*>(tabs[i]), nullptr) << i;
        EXPECT_FALSE(tabs[i]->TabStop()) << i;
    }
    EXPECT_EQ(Form->ProgressBar1->Min(), 0);
    EXPECT_EQ(Form->ProgressBar1->Max(), 100);
    EXPECT_EQ(Form->ProgressBar1->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_TRUE(Form->Button_Download->Enabled());
    EXPECT_TRUE(Form->Button_Exit_System->Enabled());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(std::string(Form->Run().HandsetVersion, HandsetVersionSize), std::string(HandsetVersionSize, '\0'));
}

// What the user sees: the label, the memo's first lines and the button's caption are drawn,
// and 42 instruction lines need the memo's vertical bar. The picture goes to main_window.png in
// the build directory.
TEST_F(Form1Test, ShowsItsTextsOnTheScreen)
{
    Open();
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Form->mReceive->Handle(), SB_VERT, si));
    EXPECT_EQ(si.nMax, 42);
    EXPECT_LT(static_cast<int>(si.nPage), 42);
    const TPixelView screen = Backend->Screen();  // composed once for every count
    auto dark = [&](const TControl& Control, TRect Area) {
        int count = 0;
        for (int32_t y = Area.Top; y < Area.Bottom; ++y)
            for (int32_t x = Area.Left; x < Area.Right; ++x) {
                const TPoint p = Control.ClientToScreen({x, y});
                count += (screen.At(p.X, p.Y) & 0xFF) < 0x60;
            }
        return count;
    };
    EXPECT_GT(dark(*Form->Label4, Rect(0, 0, Form->Label4->Width(), Form->Label4->Height())), 30);
    EXPECT_GT(dark(*Form->mReceive, Rect(0, 0, 200, 40)), 100);
    EXPECT_GT(dark(*Form->Button_Download, Rect(40, 10, 140, 30)), 30);
    // The caption is drawn: taking it away changes the caption band.
    const TRect window = GetWindowRect(Form->WindowHandle());
    const TRect band = Rect(window.Left + 40, window.Top, window.Right - 80, Form->ClientToScreen({0, 0}).Y);
    auto capture = [&] {
        Pump();
        std::vector<uint32_t> pixels;
        const TPixelView now = Backend->Screen();
        for (int32_t y = band.Top; y < band.Bottom; ++y)
            for (int32_t x = band.Left; x < band.Right; ++x) pixels.push_back(now.At(x, y));
        return pixels;
    };
    const std::vector<uint32_t> withCaption = capture();
    Form->SetCaption("");
    const std::vector<uint32_t> without = capture();
    Form->SetCaption(T::FormCaption);
    int differing = 0;
    for (size_t i = 0; i < withCaption.size(); ++i) differing += withCaption[i] != without[i];
    EXPECT_GT(differing, 100);
    EXPECT_TRUE(Backend->WriteWindowPng(GetNativeWindow(Form->WindowHandle()), QX5_BINARY_DIR "/main_window.png"));
}

TEST_F(Form1Test, UpdateButtonRunsAWholeUpdate)
{
    Open();
    Update();
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), TransferLines())));
    EXPECT_EQ(Boxes, TLines{"更新完成." + std::string(20, ' ')});
    EXPECT_TRUE(Form->Button_Download->Enabled());
    EXPECT_FALSE(Form->Run().Comport.IsOpen());
    EXPECT_EQ(Form->Run().LastOutcome(), TRunOutcome::roDone);
    EXPECT_TRUE(Positioned(50));
    EXPECT_TRUE(Positioned(8000));
    EXPECT_EQ(Form->ProgressBar1->Max(), 9000);
    EXPECT_EQ(Form->ProgressBar1->Position(), 0);
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    EXPECT_EQ(Sim.Received().Image, Image);
    EXPECT_TRUE(Sim.Received().ChecksumOk);
}

TEST_F(Form1Test, AfterARunTheScreenHoldsWhatAWholeRepaintDraws)
{
    // The window is drawn into two buffers in turn, each brought up to date only where a paint
    // reads what the last frame drew: after a run's many small paints (log lines scrolling, the
    // bar, the buttons turning off and on, the box over the window) the screen must show what
    // one whole repaint into a single buffer shows.
    Open();
    Update();
    const TPixelView now = Backend->Screen();
    const std::vector<uint32_t> shown(now.Bits, now.Bits + static_cast<size_t>(now.Stride) * now.Height);
    Backend->SetKeepsPresentedBuffers(false);
    RedrawWindow(Form->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    const TPixelView repainted = Backend->Screen();
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != repainted.Bits[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(Form1Test, DemonstrationHandsetAndASecondRunThatStartsClean)
{
    Open();
    Play([](auto& c) { c.BuildName = "QX5-DEMO-EF-Z103-1-V2"; });
    Update();
    TLines expected = Join(Join(FoundLines(), {"QX5-DEMO-EF-Z103-1-V2"}), TransferLines());
    expected.push_back("SetNationalCode Ok ");
    EXPECT_EQ(Form->mReceive->Text(), MemoText(expected));
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    const std::string name = "QX5-NOVU-TW-Z103-1-V4_12_0,";
    std::vector<uint8_t> payload{27};
    payload.insert(payload.end(), name.begin(), name.end());
    EXPECT_EQ(Sim.Received().WritePayload, payload);

    Play([](auto& c) { c.BuildName = "QX5-OPR-TW-Z103-1"; });
    Update();
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), TransferLines())));
    EXPECT_FALSE(DemoHandset);
    EXPECT_EQ(Boxes, (TLines{T::UpdateDone, T::UpdateDone}));
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 2; }, 2000));
    EXPECT_EQ(Sim.Received().Writes, 1);
}

TEST_F(Form1Test, EraseFailureLeavesTheButtonEnabledAndTheNextRunFindsThePort)
{
    Open();
    Play([](auto& c) {
        c.EraseProgress = {10, 20, 200};
        c.ByteLimitMs = 100;
    });
    Update();
    EXPECT_EQ(Boxes, TLines{"清除FLASH 失敗."});
    EXPECT_TRUE(Form->Button_Download->Enabled());
    EXPECT_TRUE(Form->Run().Comport.IsOpen());
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), {TransferLines()[0]})));

    Play([](auto& c) { c.EraseProgress = {0, 100}; });
    Update();
    EXPECT_EQ(Boxes, (TLines{"清除FLASH 失敗.", T::UpdateDone}));
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), TransferLines())));
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    EXPECT_EQ(Sim.Received().Image, Image);
}

TEST_F(Form1Test, ForeignHandsetEndsTheProcessAfterItsBox)
{
    EXPECT_EXIT(
        {
            Open();
            Play([](auto& c) { c.BuildName = "QX5-NOVU-HK-Z103-1"; });
            Form->OnExitProcess = [this](int Status) {
                TVerdict v;
                v.Expect("memo", Form->mReceive->Text(),
                         MemoText(Join(FoundLines(), {"System Error: GetNationalCode TW Error !!!"})));
                v.Expect("boxes", Boxes,
                         TLines{"偵測到錯誤！\n請檢查您的手機是否為QX5台灣中文版。\n請拔開USB線和手機電池重新開機!!"});
                v.Expect("erases", Sim.Received().EraseLength, 0u);
                v.Report(Status);
            };
            Update();
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

TEST_F(Form1Test, ExitButtonDuringTheTransferClosesThePortAndEnds)
{
    EXPECT_EXIT(
        {
            Open();
            bool clicked = false;
            // The second block's answer comes a second late, so that the window has handled the
            // click before the transfer can end, however loaded the machine; the run waits that
            // long.
            Form->Run().Comport.Timings = TComportTimings::Quick(3000);
            Play([](THandsetSimConfig& c) {
                c.Faults.GapBeforeBlockAck = 1;
                c.Faults.GapMs = 1000;
            });
            Form->OnProgress = [&](int Position, int Max) {
                if (!clicked && Max == 9000 && Position >= 4000) {
                    clicked = true;
                    Backend->InjectClick(Centre(*Form->Button_Exit_System));
                }
            };
            Form->OnExitProcess = [&](int Status) {
                TVerdict v;
                v.Expect("clicked", clicked, true);
                v.Expect("port open", Form->Run().Comport.IsOpen(), false);
                v.Expect("boxes", Boxes, TLines{});
                v.Expect("memo", Form->mReceive->Text(),
                         MemoText(Join(FoundLines(), {TransferLines()[0], TransferLines()[1], TransferLines()[2]})));
                v.Expect("transfers", Sim.Received().Transfers, 0);
                v.Report(Status);
            };
            Update();
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

TEST_F(Form1Test, WithoutAHandsetTheBarCyclesAndTheExitButtonStillWorks)
{
    EXPECT_EXIT(
        {
            Map = std::make_unique<TPortMapScope>(std::vector<TSerialPortEntry>{});
            Open();
            bool wrapped = false;
            Form->OnProgress = [&](int Position, int) {
                if (Position == 0 && Positioned(99)) wrapped = true;
                Positions.push_back(Position);
                if (wrapped && Position == 3) Backend->InjectClick(Centre(*Form->Button_Exit_System));
            };
            Form->OnExitProcess = [&](int Status) {
                TVerdict v;
                v.Expect("wrapped", wrapped, true);
                v.Expect("memo", Form->mReceive->Text(), MemoText({T::FileOpened, T::Searching, T::PleaseWait}));
                v.Expect("update button", Form->Button_Download->Enabled(), false);
                v.Expect("boxes", Boxes, TLines{});
                v.Report(Status);
            };
            Update();
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

// The window while the run waits on the handset: the run's dialogue goes on its own thread, so
// whatever the user does with the window (a drag held across the erase, the system menu held
// open across a block's acknowledgement, a second start) leaves the handset's bytes as they
// are, and the exit button ends a wait at once.
using TTranscript = std::vector<std::pair<bool, uint8_t>>;

// The dialogue as the handset saw it, once it has seen Closings closing bytes: each byte with its
// direction, without times.
TTranscript Transcript(const THandsetSim& Sim, int Closings)
{
    EXPECT_TRUE(Sim.WaitUntil([Closings](const THandsetReceived& r) { return r.Closings == Closings; }, 2000));
    TTranscript bytes;
    for (const THandsetByte& b : Sim.Log()) bytes.emplace_back(b.FromHost, b.Value);
    return bytes;
}

TEST_F(Form1Test, TheDialogueIsTheSameWhateverTheWindowDoesDuringTheRun)
{
    Open();
    Update();
    const TTranscript quiet = Transcript(Sim, 1);
    const std::string quietMemo = Form->mReceive->Text();
    ASSERT_GT(quiet.size(), 200u);
    Sim.ClearLog();

    const TRect before = GetWindowRect(Form->WindowHandle());
    const TPoint caption{before.Left + 120, before.Top + 10};
    const TPoint moved{caption.X + 40, caption.Y + 30};
    const auto menuOpen = [this] {
        const TGzPopupMenu* menu = Form->GzForm1->BuiltInSysMenu();  // made when first opened
        return menu && menu->IsOpen();
    };
    bool dragging = false, menuAsked = false, menuOpenAtAck = false;
    // The second block's answer comes a second late, so that the window has handled the click
    // that opens the menu before it, however loaded the machine; the run waits that long.
    Form->Run().Comport.Timings = TComportTimings::Quick(3000);
    Play([](THandsetSimConfig& c) {
        c.Faults.GapBeforeBlockAck = 1;
        c.Faults.GapMs = 1000;
    });
    Form->OnProgress = [&](int Position, int Max) {
        // Each of these runs on the window thread between two steps of the run; what it injects
        // is handled after it returns, while the run goes on.
        if (Max == 100 && Position > 0 && !dragging) {
            dragging = true;  // a caption drag held from the erase into the transfer
            Backend->InjectMouseDown(caption);
            Backend->InjectMouseMove({caption.X + 20, caption.Y + 15});
            Backend->InjectMouseMove(moved);
            InvalidateRect(Form->WindowHandle(), nullptr, true);
        } else if (Max == 9000 && Position == 4000) {
            Backend->InjectMouseUp(moved);
            Backend->InjectClick(moved, mbRight);  // the system menu, opened on the moved caption
            menuAsked = true;
        } else if (Max == 9000 && Position == 8000 && menuAsked) {
            menuOpenAtAck = menuOpen();
            // Closed directly: an Escape key queued now could reach the result box instead, when
            // the run's last steps come first on a slow machine.
            if (menuOpenAtAck) Form->GzForm1->BuiltInSysMenu()->CloseMenu();
        }
    };
    Update();
    EXPECT_TRUE(dragging);
    EXPECT_TRUE(menuOpenAtAck) << "the system menu was not open when the second block's answer came";
    EXPECT_FALSE(menuOpen());
    const TRect after = GetWindowRect(Form->WindowHandle());
    EXPECT_EQ(after.Left - before.Left, 40);
    EXPECT_EQ(after.Top - before.Top, 30);
    EXPECT_TRUE(Transcript(Sim, 2) == quiet) << "the handset saw another dialogue";
    EXPECT_EQ(Form->mReceive->Text(), quietMemo);
    EXPECT_EQ(Boxes, (TLines{T::UpdateDone, T::UpdateDone}));
}

// A start while the run goes (a press from outside reaches the button's handler even while the
// button is disabled) neither nests a second run nor waits for this one to end.
TEST_F(Form1Test, ASecondStartDuringTheRunIsIgnored)
{
    Open();
    Update();
    const TTranscript quiet = Transcript(Sim, 1);
    Sim.ClearLog();
    int presses = 0;
    Form->OnProgress = [&](int Position, int Max) {
        if ((Max == 100 && Position == 50) || (Max == 9000 && Position == 4000)) {
            ++presses;
            Form->Button_Download->Click();
        }
    };
    Update();
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(Transcript(Sim, 2) == quiet) << "the handset saw another dialogue";
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), TransferLines())));
    EXPECT_EQ(Boxes, (TLines{T::UpdateDone, T::UpdateDone}));
    EXPECT_FALSE(Form->Updating());
}

// With the protocol's own time limits, a silent handset keeps the run in a 3 s wait for its
// echo; the exit button ends it, and the process, at once, with the port closed.
TEST_F(Form1Test, TheExitButtonEndsASilentWaitAtOnce)
{
    EXPECT_EXIT(
        {
            Open();
            Play([](auto& c) { c.Faults.Silent = true; });
            Form->Run().Comport.Timings = TComportTimings{};
            Click(*Form->Button_Download);
            // Into the first echo wait: the settling and the search's pause take 200 ms.
            const auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) {
                WaitMessage(50);
                Pump();
            }
            std::chrono::steady_clock::time_point pressed;
            Form->OnExitProcess = [&](int Status) {
                const auto took = std::chrono::steady_clock::now() - pressed;
                TVerdict v;
                v.Expect("in time", took < std::chrono::milliseconds(250), true);
                v.Expect("port open", Form->Run().Comport.IsOpen(), false);
                v.Expect("boxes", Boxes, TLines{});
                v.Report(Status);
            };
            pressed = std::chrono::steady_clock::now();
            Click(*Form->Button_Exit_System);
            WaitMessage(5000);
            Pump();
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

// The text kept in the source tree, with the generated theme in its place, is exactly what the
// program embeds, in both directions.
TEST(Form1Resource, TextAndBinaryFormsConvertIntoEachOtherByteForByte)
{
    std::ifstream file(QX5_SOURCE_DIR "/resources/Unit1_form.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(FormText::FirstNonCanonicalLine(text), 0);
    const std::string full = FormText::WithBinaryValue(text, "ThemeStream", StoredAquaTheme());
    const std::string_view embedded = Unit1FormResource();
    EXPECT_TRUE(FormText::ToBinary(full) == embedded);
    EXPECT_TRUE(FormText::ToText(embedded) == full);
}

TEST_F(Form1Test, ComponentsComeFromTheResourceInItsOrderWithTheirReferences)
{
    Open();
    std::vector<std::string> names;
    for (int i = 0; i < Form->ComponentCount(); ++i) names.push_back(Form->Components(i)->Name());
    EXPECT_EQ(names, (TLines{"Label1", "Label4", "ProgressBar1", "mReceive", "Button_Download", "Button_Exit_System",
                             "GzGlazier1", "GzThemeList1", "GzThemeLink1", "GzForm1"}));
    EXPECT_EQ(Form->GzForm1->ThemeLink(), Form->GzThemeLink1);
    EXPECT_EQ(Form->GzGlazier1->ThemeList(), Form->GzThemeList1);
    EXPECT_EQ(Form->GzThemeLink1->ThemeList(), Form->GzThemeList1);
    EXPECT_EQ(Form->GzGlazier1->State(), "2,0,0,0");
    EXPECT_EQ(Form->GzThemeLink1->ThemeIndex(), 0);
    ASSERT_EQ(Form->GzThemeList1->Themes()->Count(), 1);
    TGzThemeStream* item = Form->GzThemeList1->Themes()->Items(0);
    EXPECT_EQ(item->ThemeStore, "Aqua");
    EXPECT_FALSE(item->Theme);  // only the bytes stay once loading has ended
    EXPECT_EQ(item->Data.Size() + 17, static_cast<int64_t>(StoredAquaTheme().size()));
    // Frame and controls decode the one stored theme each into an object of their own.
    if (CurrentTheme) {
        EXPECT_NE(Form->GzThemeLink1->GetTheme(), nullptr);
        EXPECT_NE(Form->GzThemeLink1->GetTheme(), CurrentTheme);
    }
}

// A theme that no registered kind reads leaves the window plain, and the update is the same.
TEST_F(Form1Test, WithoutAKindForItsThemeTheWindowIsPlainAndUpdatesAsBefore)
{
    const std::string text = FormText::WithBinaryValue(FormText::ToText(Unit1FormResource()), "ThemeStream",
                                                       Aqua::WrapEnvelope("Aqua", "no kind reads this"));
    RegisterFormResource(TForm1::StaticClassName, FormText::ToBinary(text));
    struct TRestore {
        ~TRestore() { UnregisterFormResource(TForm1::StaticClassName); }
    } restore;
    ReleaseTheme();
    Open();
    EXPECT_EQ(CurrentTheme, nullptr);
    EXPECT_EQ(Form->GzThemeLink1->GetTheme(), nullptr);
    EXPECT_EQ(Form->GzThemeList1->Themes()->Items(0)->ThemeStore, "Aqua");
    Update();
    EXPECT_EQ(Form->mReceive->Text(), MemoText(Join(FoundLines(), TransferLines())));
    EXPECT_EQ(Boxes, TLines{T::UpdateDone});
}

TEST_F(Form1Test, AResourceWithoutOneOfTheWindowsComponentsIsRefused)
{
    const std::string text = FormText::ToText(Unit1FormResource());
    const std::string label = "  object Label1: TLabel\n";
    const size_t start = text.find(label);
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find("  end\n", start) + 6;
    std::string missing = text, otherClass = text;
    missing.erase(start, end - start);
    otherClass.replace(start, label.size(), "  object Label1: TButton\n");
    for (const std::string& damaged : {missing, otherClass}) {
        RegisterFormResource(TForm1::StaticClassName, FormText::ToBinary(damaged));
        try {
            Application->CreateForm(Form);
            ADD_FAILURE() << "made a window without its Label1";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("Label1"), std::string::npos) << e.what();
        }
        UnregisterFormResource(TForm1::StaticClassName);
        EXPECT_EQ(Form, nullptr);
    }
}

// The glazier's hue reaches the controls that draw with the application theme, not the frame,
// which draws with the link's own copy.
TEST_F(Form1Test, AHueShiftOnTheGlazierRecoloursTheButtonsButNotTheFrame)
{
    Open();
    ASSERT_NE(CurrentTheme, nullptr);
    const TRect window = GetWindowRect(Form->WindowHandle());
    auto frame = [&] {
        Pump();
        std::vector<uint32_t> pixels;
        const TPixelView screen = Backend->Screen();
        for (int32_t y = window.Top; y < Form->ClientToScreen({0, 0}).Y; ++y)
            for (int32_t x = window.Left; x < window.Right; ++x) pixels.push_back(screen.At(x, y));
        return pixels;
    };
    const auto frameBefore = frame();
    const auto buttonBefore = PixelsOf(*Form->Button_Download);
    Form->GzGlazier1->SetDeltaHue(120);
    EXPECT_EQ(frame(), frameBefore);
    const auto buttonAfter = PixelsOf(*Form->Button_Download);
    int changed = 0;
    for (size_t i = 0; i < buttonAfter.size(); ++i) changed += buttonAfter[i] != buttonBefore[i];
    EXPECT_GT(changed, static_cast<int>(buttonAfter.size()) / 4);
}

// The theme neither paints nor hooks the labels and the progress bar.
TEST_F(Form1Test, PlainLabelsAndProgressBarLookTheSameWithAndWithoutTheTheme)
{
    Open();
    ASSERT_NE(CurrentTheme, nullptr);
    Form->ProgressBar1->SetPosition(40);
    const auto label1 = PixelsOf(*Form->Label1), label4 = PixelsOf(*Form->Label4), bar = PixelsOf(*Form->ProgressBar1);
    delete Form;
    Form = nullptr;
    const std::string text = FormText::WithBinaryValue(FormText::ToText(Unit1FormResource()), "ThemeStream",
                                                       Aqua::WrapEnvelope("Aqua", "no kind reads this"));
    RegisterFormResource(TForm1::StaticClassName, FormText::ToBinary(text));
    struct TRestore {
        ~TRestore() { UnregisterFormResource(TForm1::StaticClassName); }
    } restore;
    ReleaseTheme();
    Open();
    ASSERT_EQ(CurrentTheme, nullptr);
    Form->ProgressBar1->SetPosition(40);
    EXPECT_TRUE(PixelsOf(*Form->Label1) == label1);
    EXPECT_TRUE(PixelsOf(*Form->Label4) == label4);
    EXPECT_TRUE(PixelsOf(*Form->ProgressBar1) == bar);
}

TEST_F(Form1Test, TheSkinnedCloseButtonClosesThroughTheSameHandlerAsTheExitButton)
{
    EXPECT_EXIT(
        {
            Open();
            // As after an erase failure: the port is open when the window closes.
            if (!Form->Run().Comport.OpenPort(Sim.DevicePath())) std::_Exit(3);
            Form->OnExitProcess = [this](int Status) {
                TVerdict v;
                v.Expect("port open", Form->Run().Comport.IsOpen(), false);
                v.Report(Status);
            };
            const TRect close = Form->GzForm1->GetCaptionButtonRect(kbiClose);
            const TRect window = GetWindowRect(Form->WindowHandle());
            ASSERT_FALSE(close.IsEmpty());
            Backend->InjectClick(
                {window.Left + (close.Left + close.Right) / 2, window.Top + (close.Top + close.Bottom) / 2});
            Pump();
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

// The main window behind another: its title bar is graphite from end to end, the corner right of
// the caption buttons too (the window sizes itself after its theme's frame was first laid out).
TEST_F(Form1Test, BehindAnotherWindowTheTitleBarIsGraphiteToItsEnds)
{
    Open();
    const HWND h = Form->WindowHandle();
    const HWND other = MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {0, 0, 100, 80});
    SetActiveWindow(other);
    Pump();
    ASSERT_FALSE(Form->GzForm1->FrameActive());
    const TRect window = GetWindowRect(h);
    const int captionBottom = Form->GzForm1->GetClientBounds().Top;
    TRegion shape;
    const bool shaped = GetWindowRgn(h, shape) != NULLREGION;
    const TPixelView screen = Backend->Screen();
    int blue = 0;
    for (int y = 0; y < captionBottom; ++y)
        for (int x = 0; x < window.Width(); ++x) {
            if (shaped && !shape.ContainsPoint(x, y)) continue;
            const uint32_t c = screen.At(window.Left + x, window.Top + y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (b - r > 30 && b - g > 10) ++blue;
        }
    EXPECT_EQ(blue, 0);
}

TEST_F(Form1Test, WrongImageAtStartEndsBeforeTheWindowShows)
{
    EXPECT_EXIT(
        {
            Dir.Write(ImageFileName, ImageGen::RandomBytes(5000, 1));
            SetMessageBoxHook([&](const TMessageBoxInfo& Box) {
                TVerdict v;
                v.Expect("box", Box.Text, std::string("BIN files Error"));
                v.Expect("main window shown", Application->MainForm() && Application->MainForm()->Showing(), false);
                v.Report(0);
                CloseMessageBox(Box.Window);
            });
            Application->CreateForm(Form);
        },
        ::testing::ExitedWithCode(0), "status 0 verdict\\[ok\\]");
}

// Every action of the window by keys alone, as a user without a mouse (or behind a screen
// reader) reaches it: Tab to the update button and Return runs the update, the result box
// closes with Return, and the caption buttons' actions are the system menu's items, opened with
// Alt+Space and chosen by their letters.
TEST_F(Form1Test, TheUpdateAndTheCaptionButtonsActionsByKeysAlone)
{
    SetMessageBoxHook([this](const TMessageBoxInfo& Box) {
        Boxes.push_back(Box.Text);
        Backend->InjectKeyDown(VK_RETURN);
        Backend->InjectKeyUp(VK_RETURN);
    });
    Open();
    const auto key = [this](uint32_t Key, char16_t Typed = 0, bool Alt = false) {
        Backend->InjectKeyDown(Key, Typed, Alt);
        Backend->InjectKeyUp(Key, Alt);
        Pump();
    };
    ASSERT_TRUE(Form->mReceive->Focused());
    key(VK_TAB);
    ASSERT_TRUE(Form->Button_Download->Focused());
    key(VK_RETURN);
    ASSERT_TRUE(Form->Updating());
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Form->Updating() && std::chrono::steady_clock::now() < give_up) {
        WaitMessage(100);
        Pump();
    }
    EXPECT_EQ(Form->Run().LastOutcome(), TRunOutcome::roDone);
    EXPECT_EQ(Boxes, TLines{"更新完成." + std::string(20, ' ')});
    EXPECT_TRUE(OpenMessageBoxes().empty());

    struct TCase {
        char16_t Letter;
        TGzWindowState State;
    };
    const TCase cases[] = {
        {u'x', kwsMaximized}, {u'r', kwsNormal}, {u'l', kwsRollup}, {u'r', kwsNormal}, {u'n', kwsMinimized},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.Letter));
        // Queued together: the letter waits for the menu that Alt+Space opens.
        Backend->InjectKeyDown(VK_SPACE, u' ', true);
        Backend->InjectKeyUp(VK_SPACE, true);
        key(std::toupper(c.Letter), c.Letter);
        EXPECT_EQ(Form->GzForm1->WindowState(), c.State);
    }
}

// Tab and Shift+Tab walk the window's controls both ways round, each working control once.
TEST_F(Form1Test, TabAndShiftTabWalkTheControlsBothWaysRound)
{
    Open();
    struct TStep {
        bool Shift;
        TWinControl* Focused;
    };
    const TStep steps[] = {
        {true, Form->Button_Exit_System}, {true, Form->Button_Download},     {true, Form->mReceive},
        {false, Form->Button_Download},   {false, Form->Button_Exit_System}, {false, Form->mReceive},
    };
    ASSERT_TRUE(Form->mReceive->Focused());
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Focused->Name() + (step.Shift ? " by Shift+Tab" : " by Tab"));
        if (step.Shift) Backend->InjectKeyDown(VK_SHIFT);
        Backend->InjectKeyDown(VK_TAB);
        Backend->InjectKeyUp(VK_TAB);
        if (step.Shift) Backend->InjectKeyUp(VK_SHIFT);
        Pump();
        EXPECT_TRUE(step.Focused->Focused());
    }
}

TEST_F(Form1Test, ExitByKeysAloneThroughTheButtonAndTheSystemMenu)
{
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "system menu" : "exit button");
        EXPECT_EXIT(
            {
                Open();
                Form->OnExitProcess = [](int Status) { std::fprintf(stderr, "ended %d\n", Status); };
                if (menu) {
                    Backend->InjectKeyDown(VK_SPACE, u' ', true);
                    Backend->InjectKeyUp(VK_SPACE, true);
                    Backend->InjectKeyDown('C', u'c');
                } else {
                    for (int i = 0; i < 2; ++i) {
                        Backend->InjectKeyDown(VK_TAB);
                        Backend->InjectKeyUp(VK_TAB);
                    }
                    Pump();
                    if (!Form->Button_Exit_System->Focused()) std::_Exit(3);
                    Backend->InjectKeyDown(VK_SPACE, u' ');
                    Backend->InjectKeyUp(VK_SPACE);
                }
                Pump();
                std::_Exit(4);
            },
            ::testing::ExitedWithCode(0), "ended 0");
    }
}
