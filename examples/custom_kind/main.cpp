// SPDX-License-Identifier: MIT
// custom-kind [--screenshot FILE.png]
//
// Registers "Candy", a small theme kind of this program's own: it draws push buttons as
// rounded sweets whose colour tells their state, and progress bars as striped candy sticks;
// everything else it leaves to the base kind it derives from. The window is made in it by the
// kind's name, as a program makes any built-in kind. With --screenshot, or without a display,
// the window is drawn on the in-memory screen and written as a PNG.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_form.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "platform/headless_backend.h"
#include "platform/png.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

// A theme kind is a class derived from TgzTheme (or another kind) with the framework's class
// information, a name and a configuration; it overrides the families it draws.
class TCandyTheme : public TgzTheme {
    QX5_CLASS(TCandyTheme, TgzTheme)
public:
    static std::string GetThemeName() { return "Candy"; }
    static TgzThemeConfig GetThemeConfig()
    {
        TgzThemeConfig config;
        config.IsBuilding = true;  // made by name: it needs no file
        return config;
    }

    bool IsButtonDefined(TgzButtonSubclass Subclass, std::string_view) override { return Subclass == kbscButton; }
    // The rounded corners let the parent show through.
    bool IsButtonTransparent(TgzButtonSubclass, std::string_view) override { return true; }

    void ButtonDraw(TgzButtonSubclass, TCanvas& Canvas, const TgzButtonInfo& Info, std::string_view) override
    {
        TColor face = TColor(0x00B469FF);  // strawberry (the colours are 0x00BBGGRR)
        switch (Info.State) {
        case kbdsHot:
        case kbdsFocusedHot:
        case kbdsDefaultHot: face = TColor(0x00D28CFF); break;
        case kbdsPressed: face = TColor(0x008C3CDC); break;
        case kbdsDisabled: face = TColor(0x00C8C8C8); break;
        case kbdsDefault:
        case kbdsFocused: face = TColor(0x0050B4FF); break;  // orange: Return presses it
        default: break;
        }
        const TRect& r = Info.Rect;
        Canvas.Pen()->SetColor(TColor(0x00602080));
        Canvas.Brush()->SetColor(face);
        Canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 14, 14);
        // A glossy band over the upper half.
        Canvas.Pen()->SetColor(TColor(0x00F0E0FF));
        Canvas.Brush()->SetColor(TColor(0x00F0E0FF));
        Canvas.RoundRect(r.Left + 4, r.Top + 3, r.Right - 4, r.Top + r.Height() / 2, 8, 8);
    }

    bool IsProgressDefined(TgzProgressSubclass, std::string_view) override { return true; }
    void ProgressDraw(TgzProgressSubclass, TCanvas& Canvas, const TgzProgressInfo& Info, std::string_view) override
    {
        const TRect& r = Info.Rect;
        const bool bar = Info.Part == kppBarHorz || Info.Part == kppBarVert;
        Canvas.Pen()->SetColor(TColor(0x00602080));
        Canvas.Brush()->SetColor(bar ? clWhite : TColor(0x00B469FF));
        Canvas.Rectangle(r);
        if (bar) return;
        // White stripes across the filled part.
        Canvas.Pen()->SetColor(clWhite);
        for (int x = r.Left + 2; x < r.Right - 1; x += 8) {
            Canvas.MoveTo(x, r.Bottom - 2);
            Canvas.LineTo(std::min<int>(x + r.Height() - 3, r.Right - 2), r.Top + 1);
        }
    }
};

TClass TCandyTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCandyTheme>().Build();
    return &Info;
}

template <class T>
T* Place(TForm& Form, int Left, int Top, int Width, int Height, const char* Caption = "")
{
    T* control = new T(&Form);
    control->SetParent(&Form);
    control->SetBounds(Left, Top, Width, Height);
    if (*Caption) control->SetCaption(Caption);
    return control;
}

bool WriteWindowPicture(THeadlessBackend& Screen, HWND Window, const std::string& Path)
{
    const TPixelView screen = Screen.Screen();
    const TRect r = IntersectRect(GetWindowRect(Window), TRect{0, 0, screen.Width, screen.Height});
    if (r.IsEmpty()) return false;
    return WritePng(Path, TPixelView{screen.Row(r.Top) + r.Left, r.Width(), r.Height(), screen.Stride});
}

}  // namespace

int main(int argc, char** argv)
{
    std::string screenshot;
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        screenshot = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: custom-kind [--screenshot FILE.png]\n");
        return 2;
    }

    std::unique_ptr<TBackend> backend;
    if (screenshot.empty()) backend = TX11Backend::Open();
    if (!backend) backend = std::make_unique<THeadlessBackend>();
    auto* headless = dynamic_cast<THeadlessBackend*>(backend.get());
    StartWindowSystem(std::move(backend));
    Application->Initialize();

    // The library's kinds first (the base kind among them), then ours, then the theme by name.
    RegisterThemeKinds();
    RegisterTheme(TgzThemeKindOf<TCandyTheme>());
    ChangeTheme("Candy");
    if (!CurrentTheme || CurrentTheme->ClassType() != TCandyTheme::StaticClass()) {
        std::fprintf(stderr, "custom-kind: the Candy kind did not become the theme\n");
        StopWindowSystem();
        return 1;
    }

    int status = 0;
    {
        TForm form(Application);
        form.SetCaption("A theme kind of our own");
        auto* skin = new TGzForm(&form);
        skin->SetBorderIcons({kbiClose, kbiSystemMenu});
        skin->Loaded();
        form.SetBounds(80, 80, 340, 200);
        form.SetClientSize(316, 150);
        Place<TGzButton>(form, 16, 16, 132, 32, "Default")->SetDefault(true);
        Place<TGzButton>(form, 164, 16, 132, 32, "Normal");
        Place<TGzButton>(form, 16, 60, 132, 32, "Disabled")->SetEnabled(false);
        Place<TGzCheckBox>(form, 164, 66, 132, 20, "Base check box")->SetChecked(true);
        Place<TGzProgressBar>(form, 16, 110, 280, 20)->SetPosition(70);
        form.Show();
        if (headless) {
            Application->ProcessMessages();
            const std::string path = screenshot.empty() ? "custom-kind.png" : screenshot;
            if (!WriteWindowPicture(*headless, form.WindowHandle(), path)) {
                std::fprintf(stderr, "custom-kind: cannot write %s\n", path.c_str());
                status = 1;
            }
        } else {
            form.OnClose = TCloseEvent([](TObject*, TCloseAction&) { Application->Terminate(); });
            while (!Application->Terminated()) Application->HandleMessage();
        }
    }
    StopWindowSystem();
    return status;
}
