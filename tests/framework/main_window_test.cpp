// The updater's window composition in plain framework controls on the headless backend: it
// opens with its Chinese texts, its memo shows the instruction lines with a vertical bar, and a
// click on a button runs the button's handler. The picture is written to main_window.png in the
// test's working directory.
#include "framework/ComCtrls.h"
#include "framework/StdCtrls.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/main_window_composition.h"

#include <gtest/gtest.h>

namespace {

class TMainWindowTest : public TFrameworkWindowTest {};

int DarkPixels(THeadlessBackend& Backend, const TControl& Control, TRect Area)
{
    // One composition of the screen for all the pixels (the screen starts at (0, 0)).
    const TPixelView screen = Backend.Screen();
    int dark = 0;
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
        for (int32_t x = Area.Left; x < Area.Right; ++x) {
            const TPoint p = Control.ClientToScreen({x, y});
            dark += (screen.At(p.X, p.Y) & 0xFF) < 0x60;
        }
    return dark;
}

TEST_F(TMainWindowTest, OpensWithItsTextsAndAButtonClickRunsItsHandler)
{
    TForm* form;
    Application->CreateForm(form);
    BuildMainWindowComposition(*form);
    auto* memo = dynamic_cast<TMemo*>(form->FindComponent("mReceive"));
    auto* download = dynamic_cast<TButton*>(form->FindComponent("Button_Download"));
    auto* exitButton = dynamic_cast<TButton*>(form->FindComponent("Button_Exit_System"));
    auto* label4 = dynamic_cast<TLabel*>(form->FindComponent("Label4"));
    auto* progress = dynamic_cast<TProgressBar*>(form->FindComponent("ProgressBar1"));
    ASSERT_TRUE(memo && download && exitButton && label4 && progress);
    bool closed = false;
    form->OnClose = TCloseEvent([&](TObject*, TCloseAction&) { closed = true; });
    int downloads = 0;
    download->OnClick = TNotifyEvent([&](TObject*) {
        ++downloads;
        download->SetEnabled(false);
        memo->SetText(memo->Text() + "開啟檔案完成\r\n");
        progress->SetPosition(40);
    });
    exitButton->OnClick = TNotifyEvent([&](TObject*) { form->Close(); });

    form->Show();
    Pump();
    EXPECT_EQ(form->ClientWidth(), 370);
    EXPECT_EQ(form->ClientHeight(), 370);
    EXPECT_EQ(memo->Lines()->Count(), 42);
    EXPECT_EQ(memo->Lines()->Get(41), MainWindowMemoLines()[41]);
    // 42 lines do not fit 273 pixels: the vertical bar is there.
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, si));
    EXPECT_EQ(si.nMax, 42);
    EXPECT_LT(static_cast<int>(si.nPage), 42);
    EXPECT_LT(memo->ClientWidth(), 368 - 4);
    EXPECT_GT(DarkPixels(*Backend, *label4, Rect(0, 0, label4->Width(), label4->Height())), 30);
    EXPECT_GT(DarkPixels(*Backend, *memo, Rect(0, 0, 200, 40)), 100);
    EXPECT_GT(DarkPixels(*Backend, *download, Rect(40, 10, 140, 30)), 30);
    EXPECT_TRUE(Backend->WriteWindowPng(GetNativeWindow(form->WindowHandle()), "main_window.png"));

    Backend->InjectClick(Centre(*download));
    Pump();
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(download->Enabled());
    EXPECT_EQ(memo->Lines()->Get(42), "開啟檔案完成");
    Backend->InjectClick(Centre(*download));  // disabled now
    Pump();
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(Backend->WriteWindowPng(GetNativeWindow(form->WindowHandle()), "main_window_clicked.png"));

    Backend->InjectClick(Centre(*exitButton));
    Pump();
    EXPECT_TRUE(closed);
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg, {}, 0, 0, PM_REMOVE) && msg.message != WM_QUIT);
}

}  // namespace
