// SPDX-License-Identifier: MIT
// theme-switcher [--theme NAME] [--hue N] [--brightness N] [--screenshot FILE.png]
//
// A skinned window whose "Next theme" button steps through the built-in themes (base, flat,
// officexp, aqua) and whose two track bars shift the application theme's hue (-128 to 128)
// and brightness (-100 to 100) while it shows. --theme, --hue and --brightness set where it
// starts. With --screenshot, or without a display, the window goes through every theme once,
// as the button would take it, ends in the chosen one and is written as a PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/Gz_button.h"
#include "controls/Gz_form.h"
#include "controls/Gz_theme_kinds.h"
#include "controls/Gz_trackbar.h"
#include "framework/Classes.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "platform/headless_backend.h"
#include "platform/png.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

const std::vector<std::string> Themes = {"base", "flat", "officexp", "aqua"};

std::unique_ptr<TgzTheme> MakeTheme(const std::string& Name)
{
    if (Name == "aqua") {
        TStringStream envelope{std::string(StoredAquaTheme())};
        TGzThemeStream item;
        item.ReadThemeStream(envelope);
        return item.GetTheme();
    }
    // The code-drawn kinds are made by their class.
    const char* kind = Name == "flat" ? "TGzFlatTheme" : Name == "officexp" ? "TGzOfficeXPTheme" : "TgzTheme";
    return GetThemeClass(kind)->Create();
}

class TSwitcher {
public:
    TSwitcher()
    {
        FForm.SetCaption("Theme switcher");
        auto* skin = new TGzForm(&FForm);
        skin->SetBorderIcons({kbiClose, kbiSystemMenu, kbiMinimize});
        skin->Loaded();
        FForm.SetBounds(60, 60, 380, 240);
        FForm.SetClientSize(356, 188);

        FNext = Place<TGzButton>(12, 12, 120, 28);
        FNext->SetCaption("Next theme");
        FNext->SetDefault(true);
        FNext->OnClick = TNotifyEvent([this](TObject*) { Choose((FCurrent + 1) % Themes.size()); });
        FName = Place<TLabel>(148, 18, 196, 18);
        FName->SetTransparent(true);

        Label(12, 56, "Hue");
        FHue = Place<TGzTrackBar>(12, 74, 332, 30);
        FHue->SetRange(-128, 128);
        Label(12, 114, "Brightness");
        FBrightness = Place<TGzTrackBar>(12, 132, 332, 30);
        FBrightness->SetRange(-100, 100);
        FHue->OnChange = TNotifyEvent([this](TObject*) { Shift(); });
        FBrightness->OnChange = TNotifyEvent([this](TObject*) { Shift(); });
    }

    TForm& Form() { return FForm; }
    size_t Current() const { return FCurrent; }

    // A new theme becomes the application theme, carrying the track bars' shift.
    void Choose(size_t Index)
    {
        std::unique_ptr<TgzTheme> theme = MakeTheme(Themes[Index]);
        theme->ChangeThemeHueAndBrightness(FHue->Position(), FBrightness->Position());
        ChangeTheme(std::move(theme));
        FCurrent = Index;
        FName->SetCaption("Theme: " + Themes[Index]);
    }

    void SetShift(int Hue, int Brightness)
    {
        FHue->SetPosition(Hue);
        FBrightness->SetPosition(Brightness);
    }

private:
    template <class T>
    T* Place(int Left, int Top, int Width, int Height)
    {
        T* control = new T(&FForm);
        control->SetParent(&FForm);
        control->SetBounds(Left, Top, Width, Height);
        return control;
    }

    void Label(int Left, int Top, const char* Caption)
    {
        auto* label = Place<TLabel>(Left, Top, 200, 18);
        label->SetCaption(Caption);
        label->SetTransparent(true);  // the theme's form background shows through
    }

    // The shift applies to the application theme and every control repaints in it.
    void Shift()
    {
        if (!CurrentTheme) return;
        CurrentTheme->ChangeThemeHueAndBrightness(FHue->Position(), FBrightness->Position());
        RepaintThemedControls();
    }

    TForm FForm{Application};
    TGzButton* FNext = nullptr;
    TLabel* FName = nullptr;
    TGzTrackBar* FHue = nullptr;
    TGzTrackBar* FBrightness = nullptr;
    size_t FCurrent = 0;
};

bool WriteWindowPicture(THeadlessBackend& Screen, HWND Window, const std::string& Path)
{
    const TPixelView screen = Screen.Screen();
    const TRect r = IntersectRect(GetWindowRect(Window), TRect{0, 0, screen.Width, screen.Height});
    if (r.IsEmpty()) return false;
    return WritePng(Path, TPixelView{screen.Row(r.Top) + r.Left, r.Width(), r.Height(), screen.Stride});
}

bool ParseInt(const char* Text, int Low, int High, int& Value)
{
    char* end = nullptr;
    const long v = std::strtol(Text, &end, 10);
    if (end == Text || *end || v < Low || v > High) return false;
    Value = static_cast<int>(v);
    return true;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: theme-switcher [--theme base|flat|officexp|aqua] [--hue -128..128] "
                 "[--brightness -100..100] [--screenshot FILE.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string start = "aqua", screenshot;
    int hue = 0, brightness = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (option == "--theme") start = value;
        else if (option == "--screenshot") screenshot = value;
        else if (option == "--hue"          ? !ParseInt(value, -128, 128, hue)
                 : option == "--brightness" ? !ParseInt(value, -100, 100, brightness)
                                            : true)
            return Usage();
    }
    size_t startIndex = 0;
    while (startIndex < Themes.size() && Themes[startIndex] != start) ++startIndex;
    if (startIndex == Themes.size()) return Usage();

    std::unique_ptr<TBackend> backend;
    if (screenshot.empty()) backend = TX11Backend::Open();
    if (!backend) backend = std::make_unique<THeadlessBackend>();
    auto* headless = dynamic_cast<THeadlessBackend*>(backend.get());
    StartWindowSystem(std::move(backend));
    Application->Initialize();
    RegisterThemeKinds();

    int status = 0;
    {
        TSwitcher switcher;
        switcher.SetShift(hue, brightness);
        if (headless) {
            // Round the list once through the button's own path, ending on the chosen theme.
            switcher.Choose((startIndex + 1) % Themes.size());
            switcher.Form().Show();
            while (switcher.Current() != startIndex) {
                switcher.Choose((switcher.Current() + 1) % Themes.size());
                Application->ProcessMessages();
            }
            Application->ProcessMessages();
            const std::string path = screenshot.empty() ? "theme-switcher.png" : screenshot;
            if (!WriteWindowPicture(*headless, switcher.Form().WindowHandle(), path)) {
                std::fprintf(stderr, "theme-switcher: cannot write %s\n", path.c_str());
                status = 1;
            }
        } else {
            switcher.Choose(startIndex);
            switcher.Form().OnClose = TCloseEvent([](TObject*, TCloseAction&) { Application->Terminate(); });
            switcher.Form().Show();
            while (!Application->Terminated()) Application->HandleMessage();
        }
    }
    StopWindowSystem();
    return status;
}
