// SPDX-License-Identifier: MIT
// themed-controls [THEME] [--screenshot FILE.png]
//
// A skinned window with buttons, check boxes, radio buttons, an edit, a memo and a progress
// bar, all in one theme: a built-in (base, flat, officexp, aqua) or a skin or visual-style
// file. With --screenshot, or without a display, the window is drawn on the in-memory screen
// and written as a PNG.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <strings.h>

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_form.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_memo.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/png.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && strncasecmp(A.data(), B.data(), A.size()) == 0;
}

// The stored Aqua theme comes in the envelope a form's theme list keeps it in.
std::unique_ptr<TgzTheme> StoredAqua()
{
    TStringStream envelope{std::string(StoredAquaTheme())};
    TGzThemeStream item;
    item.ReadThemeStream(envelope);
    return item.GetTheme();
}

// "aqua", a kind that needs no file by its name ("base" is the kind called "Default"), or a
// theme file that a registered kind reads. Null when none of these.
std::unique_ptr<TgzTheme> OpenTheme(const std::string& NameOrFile)
{
    if (NameOrFile == "aqua") return StoredAqua();
    const std::string name = NameOrFile == "base" ? "Default" : NameOrFile;
    TgzThemeManager& manager = ThemeManager();
    for (int i = 0; i < manager.GetThemeCount(); ++i) {
        TgzThemeClass kind = manager.GetTheme(i);
        if (!kind->GetThemeConfig().CanLoad && SameIgnoringCase(name, kind->GetThemeName())) return kind->Create();
    }
    return manager.LoadFromFile(NameOrFile);
}

template <class T>
T* Place(TForm& Form, TWinControl& Parent, int Left, int Top, int Width, int Height, const char* Caption = "")
{
    T* control = new T(&Form);  // the form owns and frees it
    control->SetParent(&Parent);
    control->SetBounds(Left, Top, Width, Height);
    if (*Caption) control->SetCaption(Caption);
    return control;
}

void BuildControls(TForm& Form)
{
    auto* buttons = Place<TGzGroupBox>(Form, Form, 12, 8, 200, 92, "Buttons");
    Place<TGzButton>(Form, *buttons, 12, 26, 84, 26, "OK")->SetDefault(true);
    Place<TGzButton>(Form, *buttons, 104, 26, 84, 26, "Cancel");
    Place<TGzButton>(Form, *buttons, 12, 58, 84, 26, "Disabled")->SetEnabled(false);

    auto* choices = Place<TGzGroupBox>(Form, Form, 224, 8, 200, 92, "Choices");
    Place<TGzCheckBox>(Form, *choices, 12, 24, 88, 20, "Checked")->SetChecked(true);
    Place<TGzCheckBox>(Form, *choices, 12, 48, 88, 20, "Unchecked");
    Place<TGzRadioButton>(Form, *choices, 104, 24, 88, 20, "Radio one")->SetChecked(true);
    Place<TGzRadioButton>(Form, *choices, 104, 48, 88, 20, "Radio two");

    Place<TGzEdit>(Form, Form, 12, 110, 200, 24)->SetText("Type here");
    Place<TGzProgressBar>(Form, Form, 224, 112, 200, 18)->SetPosition(60);

    auto* memo = new TGzMemo(&Form);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(&Form);
    memo->SetBounds(12, 144, 412, 96);
    for (int i = 1; i <= 12; ++i) memo->Lines()->Add("Line " + std::to_string(i) + " of the memo");
}

// The window as the screen shows it, shaped corners included.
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
    std::string themeName = "aqua", screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
        else if (argv[i][0] != '-') themeName = argv[i];
        else {
            std::fprintf(stderr, "usage: themed-controls [THEME] [--screenshot FILE.png]\n");
            return 2;
        }
    }

    // The backend first: a window on the display, else the in-memory screen.
    std::unique_ptr<TBackend> backend;
    if (screenshot.empty()) backend = TX11Backend::Open();
    if (!backend) backend = std::make_unique<THeadlessBackend>();
    auto* headless = dynamic_cast<THeadlessBackend*>(backend.get());
    StartWindowSystem(std::move(backend));
    Application->Initialize();

    // Every kind the library has, then the theme: it becomes the application theme, which
    // every themed control follows.
    RegisterThemeKinds();
    std::unique_ptr<TgzTheme> theme;
    try {
        theme = OpenTheme(themeName);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "themed-controls: %s: %s\n", themeName.c_str(), e.what());
    }
    if (!theme) {
        std::fprintf(stderr, "themed-controls: '%s' is no built-in theme and no theme file\n", themeName.c_str());
        StopWindowSystem();
        return 2;
    }
    ChangeTheme(std::move(theme));

    int status = 0;
    {
        TForm form(Application);
        form.SetCaption("Themed controls - " + themeName);
        auto* skin = new TGzForm(&form);  // the skinned frame: caption, borders, buttons
        skin->SetBorderIcons({kbiClose, kbiSystemMenu, kbiMinimize});
        skin->Loaded();
        form.SetBounds(40, 40, 460, 300);
        form.SetClientSize(436, 252);
        BuildControls(form);
        form.Show();
        if (headless) {
            Application->ProcessMessages();
            const std::string path = screenshot.empty() ? "themed-controls.png" : screenshot;
            if (!WriteWindowPicture(*headless, form.WindowHandle(), path)) {
                std::fprintf(stderr, "themed-controls: cannot write %s\n", path.c_str());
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
