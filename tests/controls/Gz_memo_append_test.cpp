// SPDX-License-Identifier: MIT
// Lines appended to the memo one at a time, as the updater writes its log (the text set whole,
// a line longer each time): only what changed is painted, and what the window shows after each
// line is what a repaint of the whole window shows, in the framework's own memo and the themed
// one in the classic look, the code-drawn themes and the stored Aqua theme, at scales 1 and 2,
// with the caret and a selection on show.
#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "controls/Gz_memo.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "platform/display_scale.h"
#include "resources/Stored_aqua.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The framework's own memo (its native scroll bar on show), then the themed memo in each look.
enum class TLook { Plain, Classic, Flat, OfficeXP, Aqua };

class GzMemoAppend : public TFrameworkWindowTest, public ::testing::WithParamInterface<std::tuple<TLook, const char*>> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", std::get<1>(GetParam()), 1);
        TFrameworkWindowTest::SetUp();
        switch (std::get<0>(GetParam())) {
        case TLook::Plain:
        case TLook::Classic: break;
        case TLook::Flat:
            RegisterThemeKinds();
            ChangeTheme(TgzThemeKindOf<TGzFlatTheme>());
            break;
        case TLook::OfficeXP:
            RegisterThemeKinds();
            ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
            break;
        case TLook::Aqua: {
            RegisterThemeKinds();
            TStringStream stored{StoredAquaTheme().substr(17)};
            std::unique_ptr<TgzTheme> aqua = LoadThemeFromStream(stored);
            ASSERT_NE(aqua, nullptr);
            ChangeTheme(std::move(aqua));
            break;
        }
        }
        Form = CreateOwned<TForm>(*Application);
        Form->SetBounds(30, 30, ScaleLength(320), ScaleLength(220));
        if (std::get<0>(GetParam()) == TLook::Plain) Memo = CreateOwned<TMemo>(*Form);
        else Memo = Themed = CreateOwned<TGzMemo>(*Form);
        Memo->SetParent(Form);
        Memo->SetBounds(ScaleLength(12), ScaleLength(12), ScaleLength(280), ScaleLength(150));
        Memo->SetScrollBars(ssVertical);
        Memo->SetReadOnly(true);
        Form->Show();
        Memo->SetFocus();
        Pump();
        ASSERT_TRUE(Memo->Focused());
    }
    void TearDown() override
    {
        ReleaseTheme();
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }

    std::vector<uint32_t> Shown()
    {
        PresentWindows();
        const TPixelView view = Backend->WindowPixels(GetNativeWindow(Form->WindowHandle()));
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < view.Height; ++y) pixels.insert(pixels.end(), view.Row(y), view.Row(y) + view.Width);
        Width = view.Width;
        return pixels;
    }
    // Where two pictures of the window first differ, or nothing.
    std::string FirstDifference(const std::vector<uint32_t>& A, const std::vector<uint32_t>& B) const
    {
        if (A.size() != B.size()) return "the window's size changed";
        for (size_t i = 0; i < A.size(); ++i)
            if (A[i] != B[i]) {
                std::ostringstream out;
                out << "at (" << i % static_cast<size_t>(Width) << ", " << i / static_cast<size_t>(Width) << "): 0x"
                    << std::hex << A[i] << " shown, 0x" << B[i] << " when painted whole";
                return out.str();
            }
        return {};
    }

    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
    TGzMemo* Themed = nullptr;  // the same memo where it is the themed one
    int32_t Width = 0;
};

TEST_P(GzMemoAppend, EachLineShowsAsTheWholeWindowPaintedAgain)
{
    // What happens before the next line is written; the memo's text grows by Add each step.
    enum TBefore { bfNothing, bfSelect, bfPartial };
    struct TStep {
        TBefore Before;
        std::string Add;
    };
    std::vector<TStep> steps = {
        {bfNothing, "首行 first line\r\n"},
        {bfNothing, "清除FLASH結束: Mon Mar 05 09:04:07 2007\r\n.\r\n"},
        // A line written in two pieces: the second lengthens the last line on show.
        {bfPartial, "寫入 "},
        {bfNothing, "continued 更新韌體\r\n"},
        // A selection across lines: the new text clears it.
        {bfSelect, "after a selection\r\n"},
    };
    // On until the text no longer fits (the bar shows) and lines go below the view.
    for (int i = 0; i < 14; ++i)
        steps.push_back({i == 9 ? bfSelect : bfNothing, "line " + std::to_string(i) + " ok\r\n"});

    std::string text = "◎軟體版本：\r\nQX5-NOVU-TW-Z103-1-V4.12.0\r\n";
    Memo->SetText(text);
    Pump();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].Before == bfSelect) {
            SendMessage(Memo->WindowHandle(), EM_SETSEL, 3, 20);
            Pump();
        }
        text += steps[i].Add;
        Memo->SetText(text);
        Pump();
        const std::vector<uint32_t> shown = Shown();
        RedrawWindow(Form->WindowHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        EXPECT_EQ(FirstDifference(shown, Shown()), "") << "step " << i << ", adding \"" << steps[i].Add << "\"";
    }
    // The steps reached the bar and lines below the view.
    if (Themed) {
        EXPECT_TRUE(Themed->SubScrollBar()->VertScrollBar()->Visible());
    }
    SCROLLINFO bar;
    ASSERT_TRUE(GetScrollInfo(Memo->WindowHandle(), SB_VERT, bar));
    EXPECT_GT(bar.nMax + 1, static_cast<int32_t>(bar.nPage) + 2);
}

// A line added below the last one on show paints its own row and the one under it (where its
// glyphs may ink), neither the rows above it, nor the empty rows further down, nor the memo's
// border.
TEST_P(GzMemoAppend, AnAppendedLinePaintsItsOwnRowAndTheOneBelow)
{
    const HWND memo = Memo->WindowHandle();
    TRect painted;
    int framePaints = 0;
    const TWindowProc previous = GetWindowProc(memo);
    SetWindowProc(memo, TWindowProc([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_PAINT && w == 0) GetUpdateRect(h, &painted, false);
                      framePaints += m == WM_NCPAINT;
                      return CallWindowProc(previous, h, m, w, l);
                  }));
    Memo->SetText("one\r\ntwo\r\n");
    Pump();
    framePaints = 0;
    Memo->SetText("one\r\ntwo\r\nthree\r\n");
    Pump();
    const TRect third = painted;
    Memo->SetText("one\r\ntwo\r\nthree\r\nfour");
    Pump();
    const TRect fourth = painted;
    SetWindowProc(memo, previous);

    EXPECT_EQ(framePaints, 0);
    // Row n starts n line heights down: the third at two, the fourth at three.
    const int32_t lineHeight = fourth.Top - third.Top;
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(third.Top, 2 * lineHeight);
    // The third line, the empty line its break begins, the row below; the fourth fills that
    // empty line.
    EXPECT_EQ(third.Height(), 3 * lineHeight);
    EXPECT_EQ(fourth.Height(), 2 * lineHeight);
    EXPECT_EQ(fourth.Width(), ::GetClientRect(memo).Width());
}

// The memo paints straight into the window: nothing may reach the screen while it is half
// drawn, neither as lines are added (the bar coming up on the way) nor as it scrolls.
TEST_P(GzMemoAppend, NothingReachesTheScreenWhileTheMemoPaints)
{
    const HWND memo = Memo->WindowHandle();
    int paints = 0, presentedWithin = 0;
    const TWindowProc previous = GetWindowProc(memo);
    SetWindowProc(memo, TWindowProc([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m != WM_PAINT) return CallWindowProc(previous, h, m, w, l);
                      const size_t before = Backend->PresentCount();
                      const LRESULT result = CallWindowProc(previous, h, m, w, l);
                      ++paints;
                      presentedWithin += Backend->PresentCount() != before;
                      return result;
                  }));
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += "line " + std::to_string(i) + " 更新韌體\r\n";
        Memo->SetText(text);
        Pump();
    }
    SendMessage(memo, WM_VSCROLL, SB_BOTTOM, 0);
    Pump();
    RedrawWindow(Form->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    SetWindowProc(memo, previous);
    EXPECT_GT(paints, 10);  // a paint for each line on show, and the scroll and the repaint
    EXPECT_EQ(presentedWithin, 0);
}

std::string LookName(const ::testing::TestParamInfo<std::tuple<TLook, const char*>>& Info)
{
    static const char* const names[] = {"plain", "classic", "flat", "officexp", "aqua"};
    return std::string(names[static_cast<int>(std::get<0>(Info.param))]) + "_x" + std::get<1>(Info.param);
}

INSTANTIATE_TEST_SUITE_P(Looks, GzMemoAppend,
                         ::testing::Combine(::testing::Values(TLook::Plain, TLook::Classic, TLook::Flat,
                                                              TLook::OfficeXP, TLook::Aqua),
                                            ::testing::Values("1", "2")),
                         LookName);

}  // namespace
