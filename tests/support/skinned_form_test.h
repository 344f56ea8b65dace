// SPDX-License-Identifier: MIT
#pragma once
// A fixture for the skinned form on the headless window system: a form skinned, sized, shown
// and pumped one way for every test, the pointer gestures the frame tests make, and the theme
// manager finalised once the forms are gone.
#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "platform/window.h"
#include "tests/support/frame_theme.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSkinnedFormTest : public TFrameworkWindowTest {
protected:
    void TearDown() override
    {
        Backend->OnIdle = {};
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
    }

    // The base look with the window element defined (tests/support/frame_theme.h).
    static void UseFrameTheme()
    {
        auto theme = std::make_unique<TFrameTheme>();
        theme->AfterConstruction();
        ChangeTheme(std::move(theme));
    }

    // Skins Host: Configure runs before the skin loads; then the window takes Bounds (loading
    // keeps the client's size, the tests want the window's) and is shown.
    TGzForm* SkinForm(TCustomForm& Host, const TRect& Bounds, const std::function<void(TGzForm&)>& Configure = {})
    {
        auto* skin = new TGzForm(&Host);
        if (Configure) Configure(*skin);
        skin->Loaded();
        Host.SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        Host.Show();
        Pump();
        return skin;
    }
    // A new form of the application, skinned: it becomes Form and Skin.
    template <typename TFormClass = TForm>
    TFormClass* MakeSkinned(const std::string& Caption, const TRect& Bounds,
                            const std::function<void(TGzForm&)>& Configure = {})
    {
        auto* form = new TFormClass(Application);
        form->SetCaption(Caption);
        Form = form;
        Skin = SkinForm(*form, Bounds, Configure);
        return form;
    }
    // The skin of a form made by MakeSkinned or SkinForm.
    static TGzForm* SkinOf(TCustomForm* Host) { return static_cast<TGzForm*>(GetParentOvForm(Host)); }

    HWND Handle() const { return Form->WindowHandle(); }
    TRect WindowRect() const { return GetWindowRect(Handle()); }
    TPoint WindowPoint(int X, int Y) const { return {WindowRect().Left + X, WindowRect().Top + Y}; }

    // Presses at a window point of Host, moves by (DX, DY) in four steps (Midway runs after
    // them; Back returns to the start) and releases.
    void DragWindow(TCustomForm* Host, TPoint At, int DX, int DY, bool Back = false,
                    const std::function<void()>& Midway = {})
    {
        const TRect r = GetWindowRect(Host->WindowHandle());
        const TPoint from{r.Left + At.X, r.Top + At.Y};
        Backend->AdvanceClock(2000);  // never a double click
        Backend->InjectMouseMove(from);
        Backend->InjectMouseDown(from);
        Pump();
        for (int step = 1; step <= 4; ++step) {
            Backend->InjectMouseMove({from.X + DX * step / 4, from.Y + DY * step / 4});
            Pump();
        }
        if (Midway) Midway();
        const TPoint to = Back ? from : TPoint{from.X + DX, from.Y + DY};
        if (Back) {
            Backend->InjectMouseMove(to);
            Pump();
        }
        Backend->InjectMouseUp(to);
        Pump();
    }
    void Drag(int X, int Y, int DX, int DY) { DragWindow(Form, {X, Y}, DX, DY); }
    void DoubleClick(int X, int Y)
    {
        const TPoint p = WindowPoint(X, Y);
        Backend->AdvanceClock(2000);
        Backend->InjectClick(p);
        Backend->InjectClick(p);
        Pump();
    }
    // Runs the steps one at a time whenever a loop (an open menu's) waits for input.
    void Script(std::vector<std::function<void()>> Steps)
    {
        auto next = std::make_shared<size_t>(0);
        Backend->OnIdle = [Steps = std::move(Steps), next] {
            if (*next >= Steps.size()) return false;
            Steps[(*next)++]();
            return true;
        };
    }

    TForm* Form = nullptr;
    TGzForm* Skin = nullptr;
};
