// SPDX-License-Identifier: MIT
// The window of qx5-theme view: its controls, the theme switcher, hue and brightness, the
// status line and the reload of watched files.
#include "tools/theme/theme_view.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_form.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_memo.h"
#include "controls/Gz_popupmenu.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_timer.h"
#include "controls/Gz_trackbar.h"
#include "framework/Accessibility.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/StdCtrls.h"
#include "platform/display_scale.h"
#include "platform/messages.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"

namespace {

// Listed first in the viewer; each is passed to OpenTheme as its source, so each must be a name
// OpenTheme accepts.
const char* const BuiltInThemes[] = {"base", "flat", "officexp", "aqua"};

constexpr int kClientWidth = 560, kClientHeight = 336;
constexpr int kHueRange = 128;         // the hue wheel has 256 steps: half of it either way
constexpr int kBrightnessRange = 100;  // added to each channel
// The progress bar steps every 80 ms; watched files are polled every 250 ms.
constexpr unsigned kProgressMs = 80, kWatchMs = 250;

// Creates T with Form as its owner and Parent as the window it sits in, so Left and Top are
// relative to Parent.
template <class T>
T* Place(TForm& Form, TWinControl& Parent, int Left, int Top, int Width, int Height, const std::string& Caption = {})
{
    T* control = new T(&Form);
    control->SetParent(&Parent);
    // The layout is in 96-dpi pixels, as a form resource's is.
    control->SetBounds(ScaleLength(Left), ScaleLength(Top), ScaleLength(Width), ScaleLength(Height));
    // An empty caption leaves the control's own caption.
    if (!Caption.empty()) control->SetCaption(Caption);
    return control;
}

TLabel* PlaceLabel(TForm& Form, int Left, int Top, int Width, const std::string& Caption)
{
    // Every label sits on the form itself and is 18 pixels high.
    TLabel* label = Place<TLabel>(Form, Form, Left, Top, Width, 18, Caption);
    label->SetTransparent(true);
    return label;
}

}  // namespace

// Built-ins first, marked as not files, then each given source not yet listed, labelled by its
// file name: given "aqua", "x/Blue.msstyles" twice, the list has five entries, the fifth
// "Blue.msstyles".
std::vector<TViewerTheme> ViewerThemes(const std::vector<std::string>& Given)
{
    std::vector<TViewerTheme> themes;
    for (const char* name : BuiltInThemes) themes.push_back({name, name, false});
    for (const std::string& g : Given) {
        bool known = false;
        // known stays true once any listed source equals g, which drops duplicates and given
        // built-in names.
        for (const TViewerTheme& t : themes) known = known || t.Source == g;
        if (!known) themes.push_back({g, std::filesystem::path(g).filename().string(), true});
    }
    return themes;
}

TThemeViewer::TThemeViewer(std::vector<TViewerTheme> Themes, int Start) : FThemes(std::move(Themes))
{
    // A bad Start is refused before anything is loaded or built.
    if (Start < 0 || Start >= static_cast<int>(FThemes.size()))
        throw std::out_of_range("no such theme in the viewer's list");
    // The first theme must be readable: a window in no theme would show a theme maker nothing.
    ChangeTheme(Load(Start));
    // Set before Build: BuildMenu checks the menu item of FCurrent, and SetStatus reads it.
    FCurrent = Start;
    Build();
    for (const TViewerTheme& t : FThemes) {
        std::string error;
        // Only files are watched; a watch that cannot be added is reported on stderr and the
        // viewer opens anyway.
        if (t.IsFile && !FWatch.Add(t.Source, error)) std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
    }
    // Empty text makes SetStatus compose the status line for the current theme.
    SetStatus("");
}

TThemeViewer::~TThemeViewer()
{
    // The timers go first, since their callbacks reach controls that the form holds.
    FProgressTimer.reset();
    FWatchTimer.reset();
    delete FForm;
}

void TThemeViewer::Build()
{
    FForm = new TForm(Application);
    TForm& form = *FForm;
    form.SetCaption("qx5-theme view");
    // Keys 1 to 9 choose a theme wherever the focus is, except where they are typed as text.
    form.OnShortCut = TShortCutEvent([this](TMessage& Message, bool& Handled) {
        // Only key-down messages are passed on, with WParam as the key code.
        if (Message.Msg == WM_KEYDOWN) KeyShortCut(static_cast<unsigned>(Message.WParam), Handled);
    });
    TViewerControls& c = FControls;
    c.Skin = new TGzForm(&form);
    c.Skin->SetBorderIcons({kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize});
    c.Skin->Loaded();
    form.SetBounds(40, 40, ScaleLength(600), ScaleLength(400));
    // The client size is set after the outer bounds, so the scaled 560 by 336 layout fits whatever
    // the borders take.
    form.SetClientSize(ScaleLength(kClientWidth), ScaleLength(kClientHeight));

    c.ButtonGroup = Place<TGzGroupBox>(form, form, 12, 8, 262, 96, "Buttons");
    c.ThemesButton = Place<TGzButton>(form, *c.ButtonGroup, 12, 28, 110, 26, "Themes...");
    c.ReloadButton = Place<TGzButton>(form, *c.ButtonGroup, 136, 28, 110, 26, "Reload");
    c.ReloadButton->SetDefault(true);
    c.DisabledButton = Place<TGzButton>(form, *c.ButtonGroup, 12, 62, 110, 26, "Disabled");
    c.DisabledButton->SetEnabled(false);
    // The menu opens at the button's bottom-left corner, in screen coordinates.
    c.ThemesButton->OnClick = TNotifyEvent([this](TObject*) {
        const TGzButton& b = *FControls.ThemesButton;
        const TPoint below = b.ClientToScreen(TPoint{0, b.Height()});
        ShowThemeMenu(below.X, below.Y);
    });
    c.ReloadButton->OnClick = TNotifyEvent([this](TObject*) { Reload(); });

    c.ChoiceGroup = Place<TGzGroupBox>(form, form, 286, 8, 262, 96, "Choices");
    c.Check = Place<TGzCheckBox>(form, *c.ChoiceGroup, 12, 24, 116, 20, "Checked");
    c.Check->SetChecked(true);
    c.Uncheck = Place<TGzCheckBox>(form, *c.ChoiceGroup, 12, 46, 116, 20, "Unchecked");
    c.DisabledCheck = Place<TGzCheckBox>(form, *c.ChoiceGroup, 12, 68, 116, 20, "Disabled");
    c.DisabledCheck->SetEnabled(false);
    c.Radio = Place<TGzRadioButton>(form, *c.ChoiceGroup, 136, 24, 116, 20, "Radio one");
    c.Radio->SetChecked(true);
    c.OtherRadio = Place<TGzRadioButton>(form, *c.ChoiceGroup, 136, 46, 116, 20, "Radio two");
    c.DisabledRadio = Place<TGzRadioButton>(form, *c.ChoiceGroup, 136, 68, 116, 20, "Disabled");
    c.DisabledRadio->SetEnabled(false);

    c.Edit = Place<TGzEdit>(form, form, 12, 116, 262, 24);
    c.Edit->SetText("Type here");
    // Placed by hand instead of with Place, so its scroll bars are set before it gets a parent.
    c.Memo = new TGzMemo(&form);
    c.Memo->SetScrollBars(ssVertical);
    c.Memo->SetParent(&form);
    c.Memo->SetBounds(ScaleLength(12), ScaleLength(150), ScaleLength(262), ScaleLength(152));
    TStrings& lines = *c.Memo->Lines();
    lines.Add("Keys 1 to 9 choose a theme:");
    // At most nine themes, numbered as the keys and the menu's accelerators number them.
    for (size_t i = 0; i < FThemes.size() && i < 9; ++i)
        lines.Add("  " + std::to_string(i + 1) + "  " + FThemes[i].Label);
    lines.Add("A right click opens the menu;");
    lines.Add("Alt+Space the system menu.");
    lines.Add("Saving a theme file reloads it.");
    // Thirty filler lines, enough for the memo to scroll.
    for (int i = 1; i <= 30; ++i) lines.Add("Line " + std::to_string(i) + " of the memo, to scroll");

    TLabel* progressLabel = PlaceLabel(form, 286, 114, 262, "Progress");
    c.Progress = Place<TGzProgressBar>(form, form, 286, 134, 262, 18);
    c.Progress->SetPosition(60);
    TLabel* hueLabel = PlaceLabel(form, 286, 164, 262, "Hue");
    c.Hue = Place<TGzTrackBar>(form, form, 286, 182, 262, 30);
    // From -128 to 128; the position is passed to the theme's hue shift as it stands.
    c.Hue->SetRange(-kHueRange, kHueRange);
    c.Hue->SetPageSize(16);
    TLabel* brightnessLabel = PlaceLabel(form, 286, 222, 262, "Brightness");
    c.Brightness = Place<TGzTrackBar>(form, form, 286, 240, 262, 30);
    c.Brightness->SetRange(-kBrightnessRange, kBrightnessRange);
    c.Brightness->SetPageSize(10);
    // A change of either bar applies both positions again.
    c.Hue->OnChange = TNotifyEvent([this](TObject*) { ShiftTheme(); });
    c.Brightness->OnChange = TNotifyEvent([this](TObject*) { ShiftTheme(); });
    // The status line spans the client's width less 12 pixels each side, 24 above the bottom: at
    // 96 dpi from y 312, 536 wide.
    c.Status = PlaceLabel(form, 12, kClientHeight - 24, kClientWidth - 24, "");
    // What a screen reader names them by: the labels above the bars, and for the two texts,
    // which have none, what they hold.
    SetAccessibleLocale("en_US.UTF-8");  // the viewer's captions are English
    SetAccessibleLabel(*c.Progress, *progressLabel);
    SetAccessibleLabel(*c.Hue, *hueLabel);
    SetAccessibleLabel(*c.Brightness, *brightnessLabel);
    SetAccessibleName(*c.Edit, "Sample text");
    SetAccessibleName(*c.Memo, "Keys and notes");

    // Needs FForm, so it comes after the form exists.
    BuildMenu();
    const auto right =
        TMouseButtonEvent([this](TObject* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
            if (Button == mbRight) RightClick(Sender, X, Y);
        });
    form.OnMouseUp = right;
    // A right click opens the theme menu on these controls and the form; the edit, the memo and
    // the disabled controls are not in the list.
    for (TControl* control :
         std::initializer_list<TControl*>{c.ButtonGroup, c.ChoiceGroup, c.ThemesButton, c.ReloadButton, c.Check,
                                          c.Uncheck, c.Radio, c.OtherRadio, c.Progress, c.Hue, c.Brightness})
        control->OnMouseUp = right;
}

// One radio item per theme in list order, then a separator, Reload and the shift reset.
void TThemeViewer::BuildMenu()
{
    FControls.Menu = new TGzPopupMenu(FForm);
    TMenuItem& root = *FControls.Menu->Items();
    for (size_t i = 0; i < FThemes.size(); ++i) {
        auto* item = new TMenuItem(FControls.Menu);
        // The first nine get "&1" to "&9" as accelerators; the rest are indented by four spaces
        // instead.
        item->SetCaption((i < 9 ? "&" + std::to_string(i + 1) + "  " : "    ") + FThemes[i].Label);
        item->SetRadioItem(true);
        item->SetChecked(static_cast<int>(i) == FCurrent);
        // Each item captures its own index i.
        item->OnClick = TNotifyEvent([this, i](TObject*) { Choose(static_cast<int>(i)); });
        root.Add(item);
        // Kept in list order so that Choose can move the check mark by index.
        FThemeItems.push_back(item);
    }
    auto* separator = new TMenuItem(FControls.Menu);
    separator->SetCaption("-");
    root.Add(separator);
    auto* reload = new TMenuItem(FControls.Menu);
    reload->SetCaption("&Reload");
    reload->OnClick = TNotifyEvent([this](TObject*) { Reload(); });
    root.Add(reload);
    auto* reset = new TMenuItem(FControls.Menu);
    reset->SetCaption("Hue and brightness &0");
    // Sets both bars back to 0.
    reset->OnClick = TNotifyEvent([this](TObject*) { SetHueAndBrightness(0, 0); });
    root.Add(reset);
}

void TThemeViewer::Show()
{
    FForm->Show();
    // The timers start only once the form is shown; the destructor stops them before deleting it.
    FProgressTimer = std::make_unique<TGzWindowTimer>([this] { StepProgress(); });
    FProgressTimer->Start(kProgressMs);
    FWatchTimer = std::make_unique<TGzWindowTimer>([this] { CheckFiles(); });
    FWatchTimer->Start(kWatchMs);
}

bool TThemeViewer::Choose(int Index)
{
    // An index outside the list answers false and changes nothing.
    if (Index < 0 || Index >= static_cast<int>(FThemes.size())) return false;
    const TViewerTheme& theme = FThemes[static_cast<size_t>(Index)];
    std::unique_ptr<TgzTheme> loaded;
    try {
        loaded = Load(Index);
    } catch (const std::exception& e) {
        const std::string reason = theme.Label + " was not applied: " + e.what();
        std::fprintf(stderr, "qx5-theme: %s\n", reason.c_str());
        SetStatus(reason);
        return false;
    }
    // The shift belongs to the viewer, not the theme: the new theme gets the track bars' shift
    // before anything paints in it.
    loaded->ChangeThemeHueAndBrightness(FControls.Hue->Position(), FControls.Brightness->Position());
    ChangeTheme(std::move(loaded));
    // FCurrent changes only after the new theme is in place.
    FCurrent = Index;
    for (size_t i = 0; i < FThemeItems.size(); ++i) FThemeItems[i]->SetChecked(static_cast<int>(i) == FCurrent);
    SetStatus("");
    return true;
}

std::unique_ptr<TgzTheme> TThemeViewer::Load(int Index)
{
    // Index is not checked here: the constructor and Choose check it first.
    const TViewerTheme& theme = FThemes[static_cast<size_t>(Index)];
    // A file is read each time: it may have been saved since.
    if (theme.IsFile) return OpenTheme(theme.Source);
    // A built-in never changes: it is read once, and each choice gets a copy, which is much
    // quicker than reading the stored Aqua theme again.
    std::unique_ptr<TgzTheme>& pristine = FBuiltIns[Index];
    if (!pristine) pristine = OpenTheme(theme.Source);
    // If CreateCopy answers null, the built-in is read again.
    if (std::unique_ptr<TgzTheme> copy = pristine->CreateCopy()) return copy;
    return OpenTheme(theme.Source);
}

// Choosing the current theme again rereads a file or copies a built-in, and applies the bars'
// shift again.
bool TThemeViewer::Reload() { return Choose(FCurrent); }

void TThemeViewer::SetHueAndBrightness(int Hue, int Brightness)
{
    FControls.Hue->SetPosition(Hue);
    FControls.Brightness->SetPosition(Brightness);
}

void TThemeViewer::ShiftTheme()
{
    const int hue = FControls.Hue->Position(), brightness = FControls.Brightness->Position();
    // A nonzero shift goes through the registry's function.
    if (hue != 0 || brightness != 0) {
        ChangeThemeHueAndBrightness(hue, brightness);
    } else if (CurrentTheme) {
        // The registry's shift takes (0, 0) as "no shift asked" and would leave the last one on.
        CurrentTheme->ChangeThemeHueAndBrightness(0, 0);
        // The manual reset needs its own repaint for the controls to show it.
        RepaintThemedControls();
    }
    SetStatus("");
}

void TThemeViewer::CheckFiles()
{
    for (const std::string& path : FWatch.Changed()) {
        // Only the current theme's file is reloaded; another changed file is read anyway when it
        // is next chosen.
        if (FCurrent < 0 || FThemes[static_cast<size_t>(FCurrent)].Source != path) continue;
        Reload();
    }
}

void TThemeViewer::StepProgress()
{
    TGzProgressBar& bar = *FControls.Progress;
    // Steps by 1 per tick and wraps from Max back to Min.
    bar.SetPosition(bar.Position() >= bar.Max() ? bar.Min() : bar.Position() + 1);
}

// Empty before Build has made the status label.
std::string TThemeViewer::StatusText() const { return FControls.Status ? FControls.Status->Caption() : std::string(); }

void TThemeViewer::SetStatus(const std::string& Text)
{
    // Does nothing before Build has made the status label.
    if (!FControls.Status) return;
    if (!Text.empty()) {
        FControls.Status->SetCaption(Text);
        return;
    }
    // E.g. the third of five themes, labelled "Blue.msstyles", whose theme is named "Blue" gives
    // "3/5  Blue.msstyles (Blue)".
    const TViewerTheme& theme = FThemes[static_cast<size_t>(FCurrent)];
    std::string line = std::to_string(FCurrent + 1) + "/" + std::to_string(FThemes.size()) + "  " + theme.Label;
    // The theme's own name is added unless it is empty, "Default theme", or the same as the label.
    if (CurrentTheme && !CurrentTheme->Name.empty() && CurrentTheme->Name != "Default theme" &&
        CurrentTheme->Name != theme.Label)
        line += " (" + CurrentTheme->Name + ")";
    const int hue = FControls.Hue ? FControls.Hue->Position() : 0,
              brightness = FControls.Brightness ? FControls.Brightness->Position() : 0;
    // The shift is shown only when either value is nonzero, as "  hue 10, brightness -5".
    if (hue != 0 || brightness != 0)
        line += "  hue " + std::to_string(hue) + ", brightness " + std::to_string(brightness);
    FControls.Status->SetCaption(line);
    // The window's caption follows the theme's label.
    FForm->SetCaption("qx5-theme view - " + theme.Label);
}

void TThemeViewer::ShowThemeMenu(int X, int Y) { FControls.Menu->Popup(X, Y); }

void TThemeViewer::RightClick(TObject* Sender, int X, int Y)
{
    const auto* control = dynamic_cast<TControl*>(Sender);
    // A sender that is not a control opens no menu.
    if (!control) return;
    // X and Y are in the sender's client coordinates; Popup takes screen coordinates.
    const TPoint at = control->ClientToScreen(TPoint{X, Y});
    ShowThemeMenu(at.X, at.Y);
}

void TThemeViewer::KeyShortCut(unsigned Key, bool& Handled)
{
    // Only the key codes '1' to '9' count.
    if (Key < '1' || Key > '9') return;
    // In the edit and the memo a digit is text.
    if (dynamic_cast<TGzMemo*>(FForm->ActiveControl())) return;
    // '1' gives 0 and '9' gives 8; a key past the list's end stays unhandled.
    const int index = static_cast<int>(Key - '1');
    if (index >= static_cast<int>(FThemes.size())) return;
    Choose(index);
    // Handled is set once a theme was asked for, even if Choose failed.
    Handled = true;
}
