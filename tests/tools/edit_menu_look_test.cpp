// SPDX-License-Identifier: MIT
// The edit menu in every kind of theme the viewer shows (the code-drawn ones, the stored skin
// and a visual-style file), on the headless screen: each look is written to
// edit_menu_<theme>*.png in the build folder, and in each the commands that cannot apply are
// drawn as disabled: Cut, Copy and Delete look otherwise without a selection, and never in the
// ink of their enabled captions; the keyboard's highlight shows on them as on the others.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Gz_edit.h"
#include "controls/Gz_memo.h"
#include "framework/Forms.h"
#include "platform/messages.h"
#include "platform/png.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_theme_manager.h"
#include "tools/msstyles_gen/sample_style.h"
#include "tools/theme/theme_view.h"

namespace {

// The screen's pixels of a rectangle, row by row.
struct TPicture {
    TRect Area;
    std::vector<uint32_t> Pixels;
};

class EditMenuLook : public TFrameworkWindowTest {
protected:
    void TearDown() override
    {
        Viewer.reset();
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
    }

    // The open menu's window: the visible top-level window that is not the viewer's.
    HWND MenuWindow() const
    {
        const HWND form = Viewer->Form().WindowHandle();
        for (HWND h = GetWindow(form, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT))
            if (h != form && IsWindowVisible(h)) return h;
        return {};
    }

    // Opens the menu of the viewer's edit (or of Control) with a right-click, presses Downs
    // times the Down key in it, takes its picture (written to Png when given, with the window
    // around it) and closes it with Escape.
    TPicture MenuPicture(const std::string& Png = {}, const TControl* Control = nullptr, int Downs = 0)
    {
        TPicture picture;
        bool taken = false;
        Backend->OnIdle = [&] {
            if (taken) return false;
            if (Downs > 0) {
                --Downs;
                Backend->InjectKeyDown(VK_DOWN);
                Backend->InjectKeyUp(VK_DOWN);
                return true;
            }
            taken = true;
            if (const HWND menu = MenuWindow()) {
                picture.Area = GetWindowRect(menu);
                const TPixelView screen = Backend->Screen();
                for (int32_t y = picture.Area.Top; y < picture.Area.Bottom; ++y)
                    for (int32_t x = picture.Area.Left; x < picture.Area.Right; ++x)
                        picture.Pixels.push_back(screen.At(x, y) | 0xFF000000u);
                if (!Png.empty()) {
                    // The menu with the edit around it, as the user sees it.
                    const TRect around = GetWindowRect(Viewer->Form().WindowHandle());
                    const TRect shot{around.Left, around.Top, std::max(around.Right, picture.Area.Right + 20),
                                     std::max(around.Bottom, picture.Area.Bottom + 20)};
                    std::vector<uint32_t> pixels;
                    for (int32_t y = shot.Top; y < shot.Bottom; ++y)
                        for (int32_t x = shot.Left; x < shot.Right; ++x)
                            pixels.push_back(x < screen.Width && y < screen.Height ? screen.At(x, y) : 0xFF000000u);
                    EXPECT_TRUE(WritePng(Png, TPixelView{pixels.data(), shot.Width(), shot.Height(), shot.Width()}))
                        << Png;
                }
            }
            Backend->InjectKeyDown(VK_ESCAPE);
            Backend->InjectKeyUp(VK_ESCAPE);
            return true;
        };
        const TControl& control = Control ? *Control : *Viewer->Controls().Edit;
        Backend->InjectClick(At(control, {20, std::min(control.Height() / 2, 12)}), mbRight);
        Pump();
        Backend->OnIdle = {};
        return picture;
    }

    std::unique_ptr<TThemeViewer> Viewer;
};

TEST_F(EditMenuLook, CommandsThatCannotApplyAreDrawnDisabledInEveryThemeKind)
{
    TTempDir dir;
    const std::string style = dir.Write("Sample.msstyles", WriteSampleStyle());
    const std::vector<std::string> given = {style};
    Viewer = std::make_unique<TThemeViewer>(ViewerThemes(given), 0);
    Viewer->Form().Show();
    Pump();
    const std::map<std::string, std::string> names = {
        {"base", "base"}, {"flat", "flat"}, {"officexp", "officexp"}, {"aqua", "aqua"}, {style, "visual_style"}};
    ASSERT_EQ(Viewer->Themes().size(), names.size());
    TGzEdit& edit = *Viewer->Controls().Edit;
    for (int i = 0; i < static_cast<int>(Viewer->Themes().size()); ++i) {
        const std::string name = names.at(Viewer->Themes()[i].Source);
        SCOPED_TRACE(name);
        ASSERT_TRUE(Viewer->Choose(i));
        Pump();
        edit.SetText("abc def");
        // With a selection Cut, Copy and Delete apply; without one they do not. Nothing else
        // changes: nothing to undo, nothing to paste, text to select.
        SendMessage(edit.Handle(), EM_SETSEL, 4, 7);
        const TPicture enabled = MenuPicture(QX5_BINARY_DIR "/edit_menu_" + name + ".png");
        SendMessage(edit.Handle(), EM_SETSEL, 7, 7);
        const TPicture disabled = MenuPicture();
        ASSERT_FALSE(enabled.Pixels.empty()) << "no menu opened";
        ASSERT_EQ(enabled.Area.Width(), disabled.Area.Width());
        ASSERT_EQ(enabled.Area.Height(), disabled.Area.Height());
        // Where the two differ lie the three captions; the enabled ones' ink is their most
        // common colour there.
        std::map<uint32_t, int> inkEnabled, inkDisabled;
        for (size_t p = 0; p < enabled.Pixels.size(); ++p) {
            if (enabled.Pixels[p] == disabled.Pixels[p]) continue;
            ++inkEnabled[enabled.Pixels[p]];
            ++inkDisabled[disabled.Pixels[p]];
        }
        ASSERT_FALSE(inkEnabled.empty()) << "the commands look the same whether they apply or not";
        uint32_t ink = 0;
        int most = 0;
        for (const auto& [colour, count] : inkEnabled)
            if (count > most) std::tie(ink, most) = std::tie(colour, count);
        EXPECT_EQ(inkDisabled.count(ink), 0u) << std::hex << "disabled captions use the enabled ink " << ink;
        // The keyboard's highlight passes over them too, and shows there (Down twice: Cut).
        const TPicture highlighted =
            MenuPicture(QX5_BINARY_DIR "/edit_menu_" + name + "_cut_highlighted.png", nullptr, 2);
        EXPECT_TRUE(highlighted.Pixels != disabled.Pixels) << "the highlight on Cut does not show";

        // The memo's menu in Traditional Chinese, whose captions are wider, for the eye.
        setenv("LC_ALL", "zh_TW.UTF-8", 1);
        EXPECT_FALSE(
            MenuPicture(QX5_BINARY_DIR "/edit_menu_" + name + "_zh.png", Viewer->Controls().Memo).Pixels.empty());
        unsetenv("LC_ALL");
    }
}

}  // namespace
