// SPDX-License-Identifier: MIT
// The themed memo: its in-place vertical bar follows the native one (shown while the text does
// not fit, moving as lines are appended and the memo scrolls) and scrolls the memo; its border
// and background are the theme's, classic, code-drawn and with the stored Aqua theme.
#include "controls/Gz_memo.h"
#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "resources/Stored_aqua.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GzMemoTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Form = CreateOwned<TForm>(*Application);
        Form->SetBounds(30, 30, 320, 220);
        Form->SetCaption("memo");
        Memo = CreateOwned<TGzMemo>(*Form);
        Memo->SetParent(Form);
        Memo->SetBounds(12, 12, 280, 150);
        Memo->SetScrollBars(ssVertical);
        Memo->SetReadOnly(true);
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        ReleaseTheme();
        TFrameworkWindowTest::TearDown();
    }
    TGzInplaceScrollBar& Bar() const { return *Memo->SubScrollBar()->VertScrollBar(); }
    void Append(int Count)
    {
        for (int i = 0; i < Count; ++i)
            Memo->Lines()->Add("line " + std::to_string(Memo->Lines()->Count() + 1) + " 更新韌體");
        Pump();
    }
    // The native bar's place in the form's client area.
    TRect NativeBar() const
    {
        SCROLLBARINFO info;
        SendMessage(Memo->WindowHandle(), SBM_GETSCROLLBARINFO, static_cast<WPARAM>(OBJID_VSCROLL),
                    reinterpret_cast<LPARAM>(&info));
        const TPoint p = Form->ScreenToClient(info.rcScrollBar.TopLeft());
        return Bounds(p.X, p.Y, info.rcScrollBar.Width(), info.rcScrollBar.Height());
    }

    TForm* Form = nullptr;
    TGzMemo* Memo = nullptr;
};

TEST_F(GzMemoTest, TheThemedBarShowsWhileTheTextDoesNotFitAndFollowsTheMemo)
{
    Append(3);
    EXPECT_FALSE(Bar().Visible());

    Append(40);
    ASSERT_TRUE(Bar().Visible());
    EXPECT_EQ(Bar().Parent(), Form);
    EXPECT_EQ(Bar().BoundsRect(), NativeBar());
    SCROLLINFO native;
    ASSERT_TRUE(GetScrollInfo(Memo->WindowHandle(), SB_VERT, native));
    const TGzScrollBar& themed = *Bar().ScrollBar();
    EXPECT_EQ(themed.Max(), native.nMax);
    EXPECT_EQ(themed.PageSize(), static_cast<int32_t>(native.nPage));

    // The memo scrolls to its end as the updater's log does: the slider goes with it.
    const int32_t top = themed.PositionCoordinate();
    SendMessage(Memo->WindowHandle(), WM_VSCROLL, SB_BOTTOM, 0);
    Pump();
    EXPECT_GT(Memo->FirstVisibleLine(), 0);
    EXPECT_EQ(themed.Position(), Memo->FirstVisibleLine());
    EXPECT_GT(themed.PositionCoordinate(), top);

    Memo->Clear();
    Pump();
    EXPECT_FALSE(Bar().Visible());
}

TEST_F(GzMemoTest, TheThemedBarScrollsTheMemo)
{
    Append(40);
    ASSERT_TRUE(Bar().Visible());
    const TGzScrollBar& themed = *Bar().ScrollBar();
    const TPoint down = themed.ClientToScreen({themed.Width() / 2, themed.Height() - 4});
    Backend->InjectMouseDown(down);
    Backend->InjectMouseUp(down);
    Pump();
    EXPECT_EQ(Memo->FirstVisibleLine(), 1);
    EXPECT_EQ(themed.Position(), 1);

    // Paging on the track below the slider, then a drag to the end.
    const TPoint track = themed.ClientToScreen({themed.Width() / 2, themed.Height() - 30});
    Backend->InjectMouseDown(track);
    Backend->InjectMouseUp(track);
    Pump();
    EXPECT_EQ(Memo->FirstVisibleLine(), 1 + themed.PageSize());
    const TRect slider = themed.GetSliderRect();
    Backend->InjectMouseDown(themed.ClientToScreen({slider.Left + 2, slider.Top + 2}));
    Backend->InjectMouseMove(themed.ClientToScreen({slider.Left + 2, themed.Height() + 50}));
    Backend->InjectMouseUp(themed.ClientToScreen({slider.Left + 2, themed.Height() + 50}));
    Pump();
    SCROLLINFO native;
    ASSERT_TRUE(GetScrollInfo(Memo->WindowHandle(), SB_VERT, native));
    EXPECT_EQ(Memo->FirstVisibleLine(), native.nMax - static_cast<int32_t>(native.nPage) + 1);
}

// Positions past what a message's high word holds: the host reads the whole position from the
// bar, so a drag lands on the line the slider stands for, and a drag to the end shows the last
// line.
TEST_F(GzMemoTest, DraggingPastSixteenBitPositionsLandsWhereTheSliderStands)
{
    constexpr int kLines = 40000;
    std::string text;
    for (int i = 1; i <= kLines; ++i) text += "line " + std::to_string(i) + "\r\n";
    text += "the last line";
    Memo->SetText(text);
    Pump();
    ASSERT_TRUE(Bar().Visible());
    const TGzScrollBar& themed = *Bar().ScrollBar();
    SCROLLINFO native;
    ASSERT_TRUE(GetScrollInfo(Memo->WindowHandle(), SB_VERT, native));
    ASSERT_EQ(native.nMax, kLines);
    const int32_t lastTop = native.nMax - static_cast<int32_t>(native.nPage) + 1;
    ASSERT_GT(lastTop, 65535 / 2);

    const auto drag = [&](int32_t ToY) {
        const TRect slider = themed.GetSliderRect();
        const int32_t x = slider.Left + 2;
        Backend->InjectMouseDown(themed.ClientToScreen({x, slider.Top + 2}));
        Backend->InjectMouseMove(themed.ClientToScreen({x, ToY + 2}));
        Pump();
        // While held the memo follows the slider, line for line.
        EXPECT_EQ(Memo->FirstVisibleLine(), themed.Position());
        Backend->InjectMouseUp(themed.ClientToScreen({x, ToY + 2}));
        Pump();
    };
    // Nine tenths down the track: beyond line 32,767 and beyond 65,535 / 2.
    const TRect track = themed.GetBackgroundRect();
    const int32_t sliderLength = themed.GetSliderRect().Height();
    drag(track.Top + (track.Height() - sliderLength) * 9 / 10);
    EXPECT_GT(themed.Position(), 32767);
    EXPECT_EQ(Memo->FirstVisibleLine(), themed.Position());

    drag(themed.Height() + 50);
    EXPECT_EQ(themed.Position(), lastTop);
    EXPECT_EQ(Memo->FirstVisibleLine(), lastTop);
    // The last line is on show: the memo's last visible row holds it.
    EXPECT_EQ(Memo->FirstVisibleLine() + static_cast<int32_t>(native.nPage) - 1, native.nMax);
    EXPECT_EQ(Memo->Lines()->Get(kLines), "the last line");
}

// A new theme repaints the memo's border by itself, and only once when the window around it asks
// for its whole frame as well (as a skinned form does on a new theme).
TEST_F(GzMemoTest, ANewThemeRepaintsTheBorderOnceWithTheRestOfTheWindow)
{
    const HWND memo = Memo->WindowHandle();
    int framePaints = 0;
    const TWindowProc previous = GetWindowProc(memo);
    SetWindowProc(memo, TWindowProc([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      framePaints += m == WM_NCPAINT;
                      return CallWindowProc(previous, h, m, w, l);
                  }));
    const TPoint top = Form->ClientToScreen({Memo->BoundsRect().Left + Memo->Width() / 2, Memo->BoundsRect().Top});
    RegisterThemeKinds();
    for (const bool formAsksToo : {false, true}) {
        ChangeTheme(TgzThemeKindOf<TGzFlatTheme>());
        Pump();
        framePaints = 0;
        ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
        if (formAsksToo)
            RedrawWindow(Form->WindowHandle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        Pump();
        PresentWindows();
        EXPECT_EQ(framePaints, 1) << formAsksToo;
        EXPECT_EQ(Backend->ScreenPixel(top) & 0xFFFFFFu, 0x0A246Au) << formAsksToo;  // Office XP's focus ring
    }
    SetWindowProc(memo, previous);
}

// Classic, the two code-drawn themes and the stored Aqua theme: the memo's border rings and its
// scroll bar in each, and pictures of them to look at.
TEST_F(GzMemoTest, PicturesClassicCodeDrawnAndAqua)
{
    Append(25);
    const TNativeWindow window = GetNativeWindow(Form->WindowHandle());
    const TRect bounds = Memo->BoundsRect();
    const TPoint corner = Form->ClientToScreen(bounds.TopLeft());
    const auto pixel = [&](int X, int Y) { return Backend->ScreenPixel({corner.X + X, corner.Y + Y}) & 0xFFFFFFu; };
    struct TLook {
        uint32_t Outer, Inner;  // the border's outer two rings, on its top edge
        uint32_t Bar;           // the middle of the scroll bar's track
    };
    const auto look = [&](const std::string& Name, const TLook& Expected) {
        Form->Repaint();
        Pump();
        PresentWindows();
        const int middle = bounds.Width() / 2;
        EXPECT_EQ(pixel(middle, 0), Expected.Outer) << Name;
        EXPECT_EQ(pixel(middle, 1), Expected.Inner) << Name;
        EXPECT_EQ(pixel(bounds.Width() - 12, bounds.Height() / 2), Expected.Bar) << Name;
        EXPECT_TRUE(Backend->WriteWindowPng(window, QX5_BINARY_DIR "/gz_memo_" + Name + ".png"));
    };
    // Classic: the sunken edge (button shadow, then the dark shadow) and the button face's track.
    look("classic", {0x808080, 0x404040, 0xD4D0C8});
    EXPECT_FALSE(Memo->Themed());

    RegisterThemeKinds();
    ChangeTheme(TgzThemeKindOf<TGzFlatTheme>());
    EXPECT_TRUE(Memo->Themed());
    // One ring of the theme's border colour, the white face within.
    look("flat", {0xA09683, 0xFFFFFF, 0xD4D0C8});
    ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
    // The focused memo's ring is the selection colour.
    look("officexp", {0x0A246A, 0xFFFFFF, 0xD4D0C8});

    TStringStream stored{StoredAquaTheme().substr(17)};
    std::unique_ptr<TgzTheme> aqua = LoadThemeFromStream(stored);
    ASSERT_NE(aqua, nullptr) << "the skin kind reads the stored Aqua theme";
    ChangeTheme(std::move(aqua));
    EXPECT_TRUE(Memo->Themed());
    // The theme's blue edge fading inwards, and its own grey track.
    look("aqua", {0x1E5187, 0x8FC0F2, 0xE3E8ED});
}

// Where the stored Aqua bar's pieces leave pixels clear (its arrow buttons' rounded corners),
// what lies behind shows, and follows the memo's colour; it was black.
TEST_F(GzMemoTest, TheAquaBarShowsTheMemosColourWhereItsPiecesAreClear)
{
    RegisterThemeKinds();
    TStringStream stored{StoredAquaTheme().substr(17)};
    std::unique_ptr<TgzTheme> aqua = LoadThemeFromStream(stored);
    ASSERT_NE(aqua, nullptr);
    ChangeTheme(std::move(aqua));
    Append(25);
    ASSERT_TRUE(Bar().Visible());
    const TPoint origin = Bar().ClientToScreen({0, 0});
    const auto shown = [&](TColor Colour) {
        Memo->SetColor(Colour);
        Form->Repaint();
        Pump();
        PresentWindows();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < Bar().Height(); ++y)
            for (int x = 0; x < Bar().Width(); ++x)
                pixels.push_back(Backend->ScreenPixel({origin.X + x, origin.Y + y}));
        return pixels;
    };
    const std::vector<uint32_t> lime = shown(clLime), fuchsia = shown(clFuchsia);
    int showThrough = 0, wrong = 0;
    for (size_t i = 0; i < lime.size(); ++i) {
        if (lime[i] == fuchsia[i]) continue;
        ++showThrough;
        const auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
        // Over lime a pixel is greener, over fuchsia redder and bluer.
        wrong += channel(lime[i], 8) <= channel(fuchsia[i], 8) || channel(lime[i], 16) >= channel(fuchsia[i], 16) ||
                 channel(lime[i], 0) >= channel(fuchsia[i], 0);
    }
    EXPECT_GT(showThrough, 0) << "no pixel of the bar shows what lies behind it";
    EXPECT_EQ(wrong, 0);
}

}  // namespace
