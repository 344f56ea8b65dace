// SPDX-License-Identifier: MIT
// The skinned form on an MDI form and on its children, with the stored Aqua theme: the client
// window shows the form's themed background (and the plain one again once the skin goes), a
// maximised child fills the client while the form skips its background, skinned children move
// inside the client, and the window menu, cascade and tile reach the host form.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/skinned_form_test.h"
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_theme_manager.h"
#include "theme/Gz_theme_types.h"

namespace {

class FormMdiTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        ASSERT_TRUE(UseStoredAquaTheme());
        Application->CreateForm(Parent);
        Parent->SetFormStyle(fsMDIForm);
        Parent->SetCaption("QX5 documents");
        ParentSkin =
            SkinForm(*Parent, Bounds(40, 30, 520, 420), [this](TGzForm& Skin) { Skin.SetWindowMenu(WindowMenu); });
    }
    void TearDown() override
    {
        TSkinnedFormTest::TearDown();
        delete WindowMenu;
    }
    TGzForm* MakeChild(const std::string& Caption, TRect Bounds)
    {
        TForm* child;
        Application->CreateForm(child);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(Caption);
        TGzForm* skin = SkinForm(*child, Bounds);
        Application->ProcessMessages();
        Pump();
        return skin;
    }
    static TCustomForm* Host(TGzForm* Skin) { return dynamic_cast<TCustomForm*>(Skin->Owner()); }
    // The colour the screen shows at a point of the MDI client window.
    uint32_t ClientPixel(TPoint P)
    {
        Pump();
        PresentWindows();
        TPoint at = P;
        ClientToScreen(Parent->ClientHandle(), at);
        return Backend->ScreenPixel(at) & 0xFFFFFFu;
    }
    // What the skinned form paints as its client background at P (MDI client coordinates).
    uint32_t FormBackgroundAt(TPoint P)
    {
        TgzBitmap picture;
        picture.SetSize(Parent->ClientWidth(), Parent->ClientHeight());
        ParentSkin->PaintClientArea(*picture.Canvas());
        TPoint at = P;
        MapWindowPoints(Parent->ClientHandle(), Parent->Handle(), &at, 1);
        return *picture.GetPixelPtr(at.X, at.Y) & 0xFFFFFFu;
    }

    TForm* Parent = nullptr;
    TGzForm* ParentSkin = nullptr;
    TMenuItem* WindowMenu = new TMenuItem(nullptr);
};

TEST_F(FormMdiTest, TheClientWindowShowsTheFormsBackgroundUntilTheSkinGoes)
{
    ASSERT_TRUE(Parent->ClientHandle());
    const uint32_t workspace = ColorToPixel(GetSysColor(COLOR_APPWORKSPACE)) & 0xFFFFFFu;
    const TRect area = Parent->MDIClientArea();
    // Corners and the middle: the form's picture continues under the client window.
    for (const TPoint p :
         {TPoint{2, 2}, TPoint{area.Right - 3, area.Bottom - 3}, TPoint{area.Width() / 2, area.Height() / 2}}) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        EXPECT_EQ(ClientPixel(p), FormBackgroundAt(p));
        EXPECT_NE(ClientPixel(p), workspace);
    }
    // A theme notification repaints the client window.
    ValidateRect(Parent->ClientHandle(), nullptr);
    TMessage applied{SNM_THEMEMESSAGE, SMP_APPLYTHEME, 0, 0};
    ParentSkin->Dispatch(applied);
    TRect pending;
    EXPECT_TRUE(GetUpdateRect(Parent->ClientHandle(), &pending, false));
    EXPECT_EQ(pending, area);

    // Without the skin the client window erases in its own colour again; nothing calls into the
    // component that is gone.
    delete ParentSkin;
    ParentSkin = nullptr;
    InvalidateRect(Parent->ClientHandle(), nullptr, true);
    EXPECT_EQ(ClientPixel({area.Width() / 2, area.Height() / 2}), workspace);
}

TEST_F(FormMdiTest, AMaximisedChildFillsTheClientAndTheFormSkipsItsBackground)
{
    TGzForm* a = MakeChild("a", Rect(10, 10, 210, 160));
    TGzForm* b = MakeChild("b", Rect(60, 50, 300, 230));
    int backgrounds = 0;
    ParentSkin->OnPaint = TNotifyEvent([&](TObject*) { ++backgrounds; });
    SendMessage(Host(b)->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump();
    EXPECT_EQ(b->WindowState(), kwsMaximized);
    EXPECT_EQ(Host(b)->BoundsRect(), Parent->MDIClientArea());
    EXPECT_EQ(Parent->ActiveMDIChild(), Host(b));
    backgrounds = 0;
    InvalidateRect(Parent->ClientHandle(), nullptr, true);
    InvalidateRect(Parent->Handle(), nullptr, true);
    Pump();
    EXPECT_EQ(backgrounds, 0) << "nothing of the background shows behind a maximised child";
    // Activating the other child hands the state on; its skin follows.
    Parent->MDIActivate(Host(a));
    Pump();
    EXPECT_EQ(a->WindowState(), kwsMaximized);
    EXPECT_EQ(b->WindowState(), kwsNormal);
    EXPECT_EQ(Host(b)->BoundsRect(), Rect(60, 50, 300, 230));
    // The skin's own restore gives the child back its bounds, and the background paints again.
    a->Restore();
    Pump();
    EXPECT_EQ(a->WindowState(), kwsNormal);
    EXPECT_EQ(Host(a)->BoundsRect(), Rect(10, 10, 210, 160));
    EXPECT_GT(backgrounds, 0);
    // Minimised into a bar along the client's bottom, and back.
    a->Minimize();
    EXPECT_EQ(a->WindowState(), kwsMinimized);
    EXPECT_TRUE(Host(a)->MDIChildMinimized());
    EXPECT_EQ(Host(a)->Top() + Host(a)->Height(), Parent->MDIClientArea().Bottom);
    a->Restore();
    EXPECT_EQ(Host(a)->BoundsRect(), Rect(10, 10, 210, 160));
    ParentSkin->OnPaint = {};
}

TEST_F(FormMdiTest, ASkinnedChildMovesInsideTheClient)
{
    TGzForm* a = MakeChild("a", Rect(100, 80, 300, 230));
    a->Gravitation()->SetEnabled(false);
    const TRect r = GetWindowRect(Host(a)->Handle());
    const TPoint from{r.Left + r.Width() / 2, r.Top + a->GetClientBounds().Top / 2};
    Backend->AdvanceClock(2000);
    ASSERT_EQ(SendMessage(Host(a)->Handle(), WM_NCHITTEST, 0, PointToLParam(from)), HTCAPTION);
    Backend->InjectMouseMove(from);
    Backend->InjectMouseDown(from);
    Application->ProcessMessages();
    for (int step = 1; step <= 4; ++step) {
        Backend->InjectMouseMove({from.X + 30 * step / 4, from.Y + 20 * step / 4});
        Application->ProcessMessages();
    }
    Backend->InjectMouseUp({from.X + 30, from.Y + 20});
    Application->ProcessMessages();
    EXPECT_EQ(Host(a)->BoundsRect(), Rect(130, 100, 330, 250)) << "moved by the drag, in the client's coordinates";
}

TEST_F(FormMdiTest, CascadeTileAndTheWindowMenuReachTheHostForm)
{
    EXPECT_EQ(Parent->WindowMenu(), WindowMenu) << "handed over when the skin was loaded";
    TGzForm* a = MakeChild("first", Rect(10, 10, 210, 160));
    TGzForm* b = MakeChild("second", Rect(60, 50, 300, 230));
    ParentSkin->Cascade();
    const int32_t step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(Host(a)->BoundsRect().TopLeft(), (TPoint{0, 0}));
    EXPECT_EQ(Host(b)->BoundsRect().TopLeft(), (TPoint{step, step}));
    Parent->SetTileMode(tbVertical);
    ParentSkin->Tile();
    const TRect area = Parent->MDIClientArea();
    EXPECT_EQ(Host(b)->BoundsRect(), Rect(0, 0, area.Width() / 2, area.Height()));
    EXPECT_EQ(Host(a)->BoundsRect(), Rect(area.Width() / 2, 0, area.Width(), area.Height()));
    ASSERT_EQ(WindowMenu->Count(), 2);
    EXPECT_EQ(WindowMenu->Items(0)->Caption(), "&1 first");
    WindowMenu->Items(0)->Click();
    EXPECT_EQ(Parent->ActiveMDIChild(), Host(a));
    EXPECT_TRUE(WindowMenu->Items(0)->Checked());
    // A child's skin has nothing to arrange.
    a->Cascade();
    EXPECT_EQ(Host(b)->BoundsRect(), Rect(0, 0, area.Width() / 2, area.Height()));
}

TEST_F(FormMdiTest, TwoAquaChildrenLookRight)
{
    TGzForm* inactive = MakeChild("Phone book", Rect(10, 10, 250, 190));
    TGzForm* active = MakeChild("Messages", Rect(120, 90, 380, 290));
    Pump();
    PresentWindows();
    EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/mdi_aqua.png"));
    // The caption's bar, left of the title: blue on the active child, graphite on the other.
    const auto caption = [&](TGzForm* Child, int Y) {
        const TRect r = GetWindowRect(Host(Child)->WindowHandle());
        return Backend->ScreenPixel({r.Left + 40, r.Top + Y}) & 0xFFFFFFu;
    };
    EXPECT_TRUE(active->FrameActive());
    EXPECT_EQ(caption(active, 8), 0x86BAF1u);
    EXPECT_EQ(caption(active, 12), 0x2F7ED1u);
    EXPECT_FALSE(inactive->FrameActive());
    EXPECT_EQ(caption(inactive, 8), 0xADB3BAu);
    EXPECT_EQ(caption(inactive, 12), 0x7B838Cu);
}

}  // namespace
