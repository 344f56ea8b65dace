// SPDX-License-Identifier: MIT
#pragma once
// The window of qx5-theme view: the project's own controls on a skinned form, all in the
// application theme, so that a theme maker sees a theme as users meet it. Choosing a theme
// makes it the application theme through the registry, and every control follows through the
// theme notifications; hue and brightness track bars shift it live; a watched theme file that
// is saved again is read again and applied.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/theme/theme_view_watch.h"

class TForm;
class TGzButton;
class TGzCheckBox;
class TGzEdit;
class TGzForm;
class TGzGroupBox;
class TGzMemo;
class TGzPopupMenu;
class TGzProgressBar;
class TGzRadioButton;
class TGzTrackBar;
class TGzWindowTimer;
class TLabel;
class TMenuItem;
class TObject;
class TgzTheme;

// One theme the switcher offers: a built-in name or a theme file.
struct TViewerTheme {
    std::string Source;  // what OpenTheme takes
    std::string Label;   // what the switcher shows
    bool IsFile = false;
};

// The switcher's list: the built-ins (base, flat, officexp, aqua), then each of Given that is
// not one of them, once.
std::vector<TViewerTheme> ViewerThemes(const std::vector<std::string>& Given);

// The controls of the window, for tests and benchmarks to reach.
struct TViewerControls {
    TGzForm* Skin = nullptr;
    TGzGroupBox* ButtonGroup = nullptr;
    TGzButton* ThemesButton = nullptr;  // normal: opens the theme menu
    TGzButton* ReloadButton = nullptr;  // default: reads the current theme again
    TGzButton* DisabledButton = nullptr;
    TGzGroupBox* ChoiceGroup = nullptr;
    TGzCheckBox* Check = nullptr;  // checked
    TGzCheckBox* Uncheck = nullptr;
    TGzCheckBox* DisabledCheck = nullptr;
    TGzRadioButton* Radio = nullptr;  // checked
    TGzRadioButton* OtherRadio = nullptr;
    TGzRadioButton* DisabledRadio = nullptr;
    TGzEdit* Edit = nullptr;
    TGzMemo* Memo = nullptr;
    TGzProgressBar* Progress = nullptr;
    TGzTrackBar* Hue = nullptr;
    TGzTrackBar* Brightness = nullptr;
    TLabel* Status = nullptr;
    TGzPopupMenu* Menu = nullptr;  // the right click's menu, the themes in it
};

class TThemeViewer {
public:
    // Makes the window (not shown yet) and applies the first given theme (Themes[Start]).
    // Throws TUsageError when that theme cannot be read.
    TThemeViewer(std::vector<TViewerTheme> Themes, int Start);
    ~TThemeViewer();
    TThemeViewer(const TThemeViewer&) = delete;
    TThemeViewer& operator=(const TThemeViewer&) = delete;

    // Shows the window at its place and starts the progress bar and the file watch.
    void Show();
    TForm& Form() const { return *FForm; }
    const TViewerControls& Controls() const { return FControls; }
    const std::vector<TViewerTheme>& Themes() const { return FThemes; }
    int Current() const { return FCurrent; }

    // Reads theme Index and makes it the application theme, with the hue and brightness of
    // the track bars. When it cannot be read the current theme stays, and the reason goes to
    // the status line and standard error; answers whether it was applied.
    bool Choose(int Index);
    // Reads the current theme again (its file may have changed).
    bool Reload();
    // Sets the track bars, which shift the application theme.
    void SetHueAndBrightness(int Hue, int Brightness);
    // Reads again the watched files that were saved since the last look, and applies the
    // current one (the others are read when chosen). What the timer runs.
    void CheckFiles();
    // Moves the progress bar one step (wrapping round), as the timer does.
    void StepProgress();
    std::string StatusText() const;

private:
    // A new theme of entry Index; throws TUsageError when it cannot be read.
    std::unique_ptr<TgzTheme> Load(int Index);
    void Build();
    void BuildMenu();
    void ShiftTheme();
    void SetStatus(const std::string& Text);
    void ShowThemeMenu(int X, int Y);
    void KeyShortCut(unsigned Key, bool& Handled);
    void RightClick(TObject* Sender, int X, int Y);

    std::vector<TViewerTheme> FThemes;
    std::map<int, std::unique_ptr<TgzTheme>> FBuiltIns;  // read once, copied for each choice
    int FCurrent = -1;
    TForm* FForm = nullptr;  // owned by the application, freed by the destructor
    TViewerControls FControls;
    std::vector<TMenuItem*> FThemeItems;
    std::unique_ptr<TGzWindowTimer> FProgressTimer;
    std::unique_ptr<TGzWindowTimer> FWatchTimer;
    TThemeFileWatch FWatch;
};
