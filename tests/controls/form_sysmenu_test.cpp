// SPDX-License-Identifier: MIT
// The skinned form's system menu on the headless window system: which items it offers in each
// window state, choosing an item, and the three ways it opens (the system-menu icon, a right
// click on the caption, Alt+Space); and the themed popup drawn by the stored Aqua theme.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "controls/Gz_popupmenu.h"
#include "controls/Gz_sysmenu_items.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Forms.h"
#include "framework/ImgList.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/frame_theme.h"
#include "tests/support/skinned_form_test.h"
#include "tests/support/stored_aqua_theme.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FormSysMenuTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        RegisterThemeKinds();
        ChangeTheme(MakeTheme());
        MakeSkinned("Skinned", {100, 80, 400, 280}, [](TGzForm& Skin) { Skin.Gravitation()->SetEnabled(false); });
    }
    virtual std::unique_ptr<TgzTheme> MakeTheme()
    {
        auto theme = std::make_unique<TFrameTheme>();
        theme->AfterConstruction();
        return theme;
    }
    TGzPopupMenu* Menu() const { return Skin->BuiltInSysMenu(); }
    TMenuItem* Item(const std::string& Caption) const
    {
        for (int i = 0; Menu() && i < Menu()->Items()->Count(); ++i)
            if (Menu()->Items()->Items(i)->Caption() == Caption) return Menu()->Items()->Items(i);
        return nullptr;
    }
    // "Caption" for an enabled item, "(Caption)" for a disabled one, in menu order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (int i = 0; Menu() && i < Menu()->Items()->Count(); ++i) {
            const TMenuItem* item = Menu()->Items()->Items(i);
            out.push_back(item->Enabled() ? item->Caption() : "(" + item->Caption() + ")");
        }
        return out;
    }
    TPoint Middle(const TMenuItem* Item) const
    {
        const TRect r = Menu()->ItemRect(Item);
        EXPECT_FALSE(r.IsEmpty());
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }
    // The screen rectangle of the open menu's window (empty when it is closed).
    TRect OpenMenuRect() const
    {
        const std::vector<HWND> windows = Menu() ? Menu()->OpenWindows() : std::vector<HWND>{};
        return windows.empty() ? TRect{} : GetWindowRect(windows.front());
    }
    void Escape() { Backend->InjectKeyDown(VK_ESCAPE), Backend->InjectKeyUp(VK_ESCAPE); }
};

TEST_F(FormSysMenuTest, AMenuLinkedInBothRolesIsForgottenWhenItGoes)
{
    // Owned elsewhere: only its free notification tells the skin that it went.
    auto menu = Create<TPopupMenu>();
    Skin->SetSystemMenuLink(menu.get());
    Skin->SetTrayMenuLink(menu.get());
    Skin->SetSystemMenuLink(nullptr);
    menu.reset();
    EXPECT_EQ(Skin->TrayMenuLink(), nullptr);
}

TEST_F(FormSysMenuTest, ItemsFollowTheBorderIconsAndTheState)
{
    struct TCase {
        TGzWindowState State;
        std::vector<std::string> Items;
    };
    const TCase cases[] = {
        {kwsNormal, {"(&Restore)", "Mi&nimize", "Ma&ximize", "Ro&llup", "Minimize to &Tray", "-", "&Close"}},
        {kwsMaximized, {"&Restore", "Mi&nimize", "(Ma&ximize)", "Ro&llup", "Minimize to &Tray", "-", "&Close"}},
        {kwsRollup, {"&Restore", "Mi&nimize", "Ma&ximize", "(Ro&llup)", "Minimize to &Tray", "-", "&Close"}},
        {kwsMinimized, {"&Restore", "(Mi&nimize)", "(Ma&ximize)", "(Ro&llup)", "(Minimize to &Tray)", "-", "&Close"}},
    };
    for (const TCase& c : cases) {
        Skin->SetWindowState(c.State);
        ASSERT_EQ(Skin->WindowState(), c.State);
        Skin->CreateSysMenu();
        EXPECT_EQ(Shown(), c.Items) << "state " << int(c.State);
        Skin->Restore();
    }
    // Without the icons their actions are not offered; without close, no separator either.
    Skin->SetBorderIcons({kbiSystemMenu, kbiMaximize});
    Skin->CreateSysMenu();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"(&Restore)", "Ma&ximize"}));
    Skin->SetBorderIcons({kbiClose});
    Skin->CreateSysMenu();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"(&Restore)", "-", "&Close"}));
    EXPECT_EQ(Item(kSysMenuClose)->ShortCutText(), "Alt+F4");
    EXPECT_EQ(Item(kSysMenuClose)->ImageIndex(), 0);
    EXPECT_EQ(Menu()->Images(), SysMenuImages());
    EXPECT_EQ(SysMenuImages()->Count(), 6);
}

TEST_F(FormSysMenuTest, ChoosingAnItemPerformsItThroughTheSystemCommand)
{
    std::vector<WPARAM> commands;
    const TWindowProc inner = GetWindowProc(Handle());
    SetWindowProc(Handle(), TWindowProc([&, inner](HWND H, UINT M, WPARAM W, LPARAM L) {
                      if (M == WM_SYSCOMMAND) commands.push_back(W);
                      return CallWindowProc(inner, H, M, W, L);
                  }));
    Script({[&] { Backend->InjectClick(Middle(Item(kSysMenuMaximize))); }});
    Skin->SysMenu();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));

    // A disabled item does nothing; the menu stays open until Escape.
    Script({[&] { Backend->InjectClick(Middle(Item(kSysMenuMaximize))); }, [&] { Escape(); }});
    Skin->SysMenu();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);

    Script({[&] { Backend->InjectClick(Middle(Item(kSysMenuRollup))); }});
    Skin->SysMenu();
    EXPECT_EQ(Skin->WindowState(), kwsRollup);
    Script({[&] { Backend->InjectClick(Middle(Item(kSysMenuRestore))); }});
    Skin->SysMenu();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized) << "unrolls to where it was rolled up from";

    // Close asks the form's event first: a veto keeps the window.
    bool asked = false;
    Skin->OnClose = [&](TObject*, bool& Allow) { asked = true, Allow = false; };
    Script({[&] { Backend->InjectClick(Middle(Item(kSysMenuClose))); }});
    Skin->SysMenu();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(IsWindow(Handle()));
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MAXIMIZE, SC_GZROLLUP, SC_RESTORE, SC_CLOSE}));
}

TEST_F(FormSysMenuTest, ARightClickOnTheCaptionOpensItAtThePointer)
{
    const TPoint caption = WindowPoint(120, 10);
    TRect opened;
    Backend->AdvanceClock(2000);
    Backend->InjectClick(caption, mbRight);
    Script({[&] {
        opened = OpenMenuRect();
        Escape();
    }});
    Pump();
    EXPECT_EQ(opened.Left, caption.X);
    EXPECT_EQ(opened.Top, caption.Y);
    EXPECT_FALSE(Menu()->IsOpen());

    // A right click in the client area is the form's, not the frame's.
    Backend->OnIdle = {};
    Backend->InjectClick(WindowPoint(150, 120), mbRight);
    Pump();
    EXPECT_FALSE(Menu()->IsOpen());
}

TEST_F(FormSysMenuTest, TheIconAndAltSpaceOpenIt)
{
    const TRect icon = Skin->GetCaptionButtonRect(kbiSystemMenu);
    ASSERT_FALSE(icon.IsEmpty());
    TRect opened;
    Backend->AdvanceClock(2000);
    Backend->InjectClick(WindowPoint(icon.Left + 2, icon.Top + 2));
    Script({[&] {
        opened = OpenMenuRect();
        Escape();
    }});
    Pump();
    // Hanging from the icon's bottom-left corner.
    EXPECT_EQ(opened.Left, WindowRect().Left + icon.Left);
    EXPECT_EQ(opened.Top, WindowRect().Top + icon.Bottom);

    opened = {};
    Backend->InjectKeyDown(VK_SPACE, u' ', true);
    Backend->InjectKeyUp(VK_SPACE, true);
    Script({[&] {
        opened = OpenMenuRect();
        Backend->InjectKeyDown('X', u'x');  // the accelerator of Maximize
    }});
    Pump();
    const TRect client = Skin->GetClientBounds();
    EXPECT_EQ(opened.Left, 100 + client.Left);
    EXPECT_EQ(opened.Top, 80 + client.Top);
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
}

TEST_F(FormSysMenuTest, ADoubleClickOnTheIconCloses)
{
    int closes = 0;
    Skin->OnClose = [&](TObject*, bool& Allow) {
        ++closes;
        Allow = false;  // the test keeps its form
    };
    const TRect icon = Skin->GetCaptionButtonRect(kbiSystemMenu);
    const TPoint p = WindowPoint(icon.Left + 2, icon.Top + 2);
    // The first click opens the menu; the second lands on the icon while the menu is open.
    Backend->AdvanceClock(2000);
    Backend->InjectClick(p);
    Backend->InjectClick(p);
    Pump();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Menu()->IsOpen());

    // Two slow clicks: the second only closes the menu; so does a quick one elsewhere.
    for (const TPoint second : {p, WindowPoint(290, 190)}) {
        const bool slow = second == p;
        Backend->AdvanceClock(2000);
        Backend->InjectClick(p);
        Script({[&] {
            if (slow) Backend->AdvanceClock(GetDoubleClickTime() + 1);
            Backend->InjectClick(second);
        }});
        Pump();
        EXPECT_EQ(closes, 1) << (slow ? "slow clicks" : "second click elsewhere");
        EXPECT_FALSE(Menu()->IsOpen());
    }
}

// The same menu drawn by the stored Aqua theme's popup-menu element.
class FormSysMenuAquaTest : public FormSysMenuTest {
protected:
    std::unique_ptr<TgzTheme> MakeTheme() override { return ReadStoredAquaTheme(); }
};

// Writes sysmenu-aqua.png and sysmenu-plain.png in the working directory, to look at.
TEST_F(FormSysMenuAquaTest, TheThemeDrawsTheMenu)
{
    const auto shoot = [&](const std::string& File, uint32_t& HotPixel, uint32_t& NormalPixel) {
        Script({[&] { Backend->InjectMouseMove(Middle(Item(kSysMenuMinimize))); },
                [&] {
                    PresentWindows();
                    const TRect hot = Menu()->ItemRect(Item(kSysMenuMinimize));
                    const TRect normal = Menu()->ItemRect(Item(kSysMenuMaximize));
                    HotPixel = Backend->ScreenPixel({hot.Left + hot.Width() / 2, hot.Top + 2});
                    NormalPixel = Backend->ScreenPixel({normal.Left + normal.Width() / 2, normal.Top + 2});
                    EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/" + File));
                    Escape();
                }});
        Skin->SysMenu();
    };
    uint32_t hot = 0, normal = 0;
    shoot("sysmenu-aqua.png", hot, normal);
    ASSERT_NE(Menu()->MenuTheme(), nullptr);
    EXPECT_GT(Menu()->BorderWidth(), 0);
    EXPECT_NE(hot & 0xFFFFFF, normal & 0xFFFFFF) << "the hot item stands out";
    EXPECT_NE(hot & 0xFFFFFF, ColorToPixel(ColorToRGB(clHighlight)) & 0xFFFFFF)
        << "drawn by the theme, not the plain look";

    // Without a theme that defines menus the menu keeps the plain look.
    ChangeTheme(FormSysMenuTest::MakeTheme());
    shoot("sysmenu-plain.png", hot, normal);
    EXPECT_EQ(Menu()->MenuTheme(), nullptr);
    EXPECT_EQ(hot & 0xFFFFFF, ColorToPixel(ColorToRGB(clHighlight)) & 0xFFFFFF);
}

// Right to left the menu opens leftwards from its point and its pieces change sides: what an
// item shows spans the mirror of its left-to-right span (images, texts, shortcuts, arrows).
// Writes menu-ltr-<look>.png and menu-rtl-<look>.png in the working directory, to look at.
TEST_F(FormSysMenuAquaTest, RightToLeftMirrorsTheMenu)
{
    TGzPopupMenu menu;
    menu.SetImages(SysMenuImages());
    const auto add = [&](TMenuItem* Parent, const char* Caption, int Image) {
        auto* item = new TMenuItem;
        item->SetCaption(Caption);
        item->SetImageIndex(Image);
        Parent->Add(item);
        return item;
    };
    TMenuItem* minimize = add(menu.Items(), kSysMenuMinimize, 1);
    TMenuItem* sub = add(menu.Items(), "Sub", -1);
    add(sub, "Inner", -1);
    TMenuItem* close = add(menu.Items(), kSysMenuClose, 0);
    close->SetShortCut(ShortCut(VK_F4, {ssAlt}));
    const TMenuItem* items[] = {minimize, sub, close};

    // The first and last columns of each item where it is drawn dark (its ink), in item
    // coordinates, and the item width.
    struct TShot {
        TRect Window;
        int Width = 0;
        std::vector<std::pair<int, int>> Ink;
    };
    const TPoint at{600, 300};
    const auto shoot = [&](TBiDiMode Mode, const std::string& File) {
        TShot shot;
        menu.SetBiDiMode(Mode);
        Script({[&] {
            PresentWindows();
            shot.Window = GetWindowRect(menu.OpenWindows().front());
            for (const TMenuItem* item : items) {
                const TRect r = menu.ItemRect(item);
                shot.Width = r.Width();
                std::pair<int, int> ink{r.Width(), -1};
                for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                    for (int x = r.Left; x < r.Right; ++x) {
                        const uint32_t p = Backend->ScreenPixel({x, y});
                        if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 90) {
                            ink.first = std::min(ink.first, x - r.Left);
                            ink.second = std::max(ink.second, x - r.Left);
                        }
                    }
                shot.Ink.push_back(ink);
            }
            EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/" + File));
            Escape();
        }});
        menu.Popup(at.X, at.Y);
        return shot;
    };
    for (const std::string look : {"aqua", "plain"}) {
        if (look == "plain") ChangeTheme(FormSysMenuTest::MakeTheme());
        EXPECT_EQ(menu.MenuTheme() != nullptr, look == "aqua");
        const TShot ltr = shoot(bdLeftToRight, "menu-ltr-" + look + ".png");
        const TShot rtl = shoot(bdRightToLeft, "menu-rtl-" + look + ".png");
        EXPECT_EQ(ltr.Window.Left, at.X) << look;
        EXPECT_EQ(rtl.Window.Right, at.X) << look << ": opens leftwards";
        ASSERT_EQ(ltr.Ink.size(), rtl.Ink.size());
        for (size_t i = 0; i < ltr.Ink.size(); ++i) {
            SCOPED_TRACE(look + " item " + items[i]->Caption());
            ASSERT_LT(ltr.Ink[i].first, ltr.Ink[i].second) << "the item shows something";
            EXPECT_NEAR(rtl.Ink[i].first, ltr.Width - 1 - ltr.Ink[i].second, 4);
            EXPECT_NEAR(rtl.Ink[i].second, ltr.Width - 1 - ltr.Ink[i].first, 4);
        }
        EXPECT_GT(ltr.Ink[2].second, ltr.Width * 3 / 4) << look << ": the shortcut sits at the far end";
    }

    // The form's own menu reads the way the form does.
    Form->SetBiDiMode(bdRightToLeft);
    Skin->CreateSysMenu();
    EXPECT_TRUE(Skin->BuiltInSysMenu()->RightToLeft());
}

}  // namespace
