// SPDX-License-Identifier: MIT
#pragma once
// The registry of theme kinds and the application theme: recognising, loading and saving
// themes by stream and by file, changing and releasing the application theme (CurrentTheme),
// and telling every registered target (controls, components, links) about it with
// SNM_THEMEMESSAGE. Kinds are registered explicitly at start (see controls/Gz_theme_kinds.h),
// never by static initialisers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Classes.h"
#include "platform/window_proc.h"
#include "theme/Gz_theme.h"

class TControl;
class TDeviceContext;

constexpr UINT SNM_THEMEMESSAGE = 2048;
constexpr UINT SNM_LINKCHANGED = 2049;
constexpr WPARAM SMP_CHANGETHEME = 0;   // a new theme replaced an active one
constexpr WPARAM SMP_BEFORECHANGE = 1;  // a change of the active theme is about to start
constexpr WPARAM SMP_AFTERCHANGE = 2;   // the change has finished
constexpr WPARAM SMP_APPLYTHEME = 3;    // a theme became active where none was (or a target joined)
constexpr WPARAM SMP_REMOVETHEME = 4;   // the active theme was released
constexpr WPARAM SMP_REPAINT = 5;       // colours changed; LParam 1 from hue/brightness/reset calls

class TgzThemeManager : public TComponent {
    QX5_CLASS(TgzThemeManager, TComponent)
public:
    TgzThemeManager();
    ~TgzThemeManager() override;

    // ---- Kinds, in registration order (duplicates are kept) ----
    void RegisterTheme(TgzThemeClass Kind);
    void UnregisterTheme(TgzThemeClass Kind);
    int GetThemeCount() const { return static_cast<int>(FKinds.size()); }
    TgzThemeClass GetTheme(int Index) const;  // null out of range
    // The first kind whose class name is ClassName (case-sensitive), else null.
    TgzThemeClass GetThemeClass(std::string_view ClassName) const;

    // ---- Targets ----
    // A new target is told SMP_APPLYTHEME at once while a theme is active; a target already
    // registered is left alone. Targets unregister before they are destroyed.
    void AddNotification(TObject* Target);
    void RemoveNotification(TObject* Target);
    // Delivers the message to every target registered when the broadcast starts and still
    // registered when its turn comes: a control through Perform (SMP_REPAINT only when it is
    // visible), any other object through Dispatch.
    void Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam);
    int NotificationCount() const { return static_cast<int>(FTargets.size()); }

    // ---- Loading and saving ----
    // The first loading kind whose filter holds the file's extension as a pattern "*.ext"
    // (compared without regard to case), else null.
    TgzThemeClass GetThemeByFileName(std::string_view FileName) const;
    // A new theme read from the file (owned by the caller), or null: an empty name, no such
    // file (a relative name is also looked for beside the program), or no kind that reads it.
    // A file whose extension no kind claims is recognised by its content.
    std::unique_ptr<TgzTheme> LoadFromFile(const std::string& FileName);
    // The first kind whose probe accepts the stream loads it; every refused probe leaves the
    // position where it was. Null when no kind accepts it or its load fails.
    std::unique_ptr<TgzTheme> LoadFromStream(TStream& Stream);
    void SaveToFile(TgzTheme* Theme, const std::string& FileName);
    void SaveToStream(TgzTheme* Theme, TStream& Stream);
    // "All (*.a;*.b)|*.a;*.b|" then every loading kind's filter.
    std::string GetDialogFilter() const;

    bool IsThemeAvailable(const TgzTheme* Theme) const;
    bool IsThemeAvailable(std::string_view Name) const;
    bool IsThemeAvailable(TgzThemeClass Kind) const;

    // ---- The application theme ----
    // Takes ownership of Theme and makes it CurrentTheme, freeing the previous one; handing in
    // the current theme itself keeps it. Broadcasts SMP_BEFORECHANGE, SMP_APPLYTHEME (none was
    // active) or SMP_CHANGETHEME, then SMP_AFTERCHANGE.
    void ChangeTheme(std::unique_ptr<TgzTheme> Theme);
    void ChangeTheme(TgzTheme* Theme);
    // A new theme of the first kind whose theme name is Name (ignoring case), or of Kind. With
    // no such kind no theme is left active.
    void ChangeTheme(std::string_view Name);
    void ChangeTheme(TgzThemeClass Kind);
    void ReleaseTheme();
    void ResetTheme();
    void ResetThemeColors();

    // The platform's notifications of colour, display and visual-style changes (0x0015,
    // 0x007E, 0x031A) repaint every target.
    void HandlePlatformNotification(UINT Msg);

private:
    void SetCurrent(std::unique_ptr<TgzTheme> Theme);
    // The hidden top-level window that hears the platform's colour, display and look changes
    // for the whole process. Made once a target joins or a theme is applied, while a window
    // system runs, and made again when that window system was restarted and took it along.
    void EnsureNotificationWindow();
    LRESULT HookWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    HWND FWindow{};
    TWindowProc FWindowProc;

    std::vector<TgzThemeClass> FKinds;
    std::vector<TObject*> FTargets;
    std::unique_ptr<TgzTheme> FCurrent;
};

// The process's manager, made on first use.
TgzThemeManager& ThemeManager();
// Frees the application theme, forgets every kind and target, and frees the stores and the
// shared glyph bitmap: the end of the process, and tests that start afresh.
void FinalizeThemeManager();

// The manager's operations as free functions.
void RegisterTheme(TgzThemeClass Kind);
void UnregisterTheme(TgzThemeClass Kind);
TgzThemeClass GetThemeClass(std::string_view ClassName);
void AddThemeNotification(TObject* Target);
void RemoveThemeNotification(TObject* Target);
TgzThemeClass GetThemeByFileName(std::string_view FileName);
std::string GetDialogFilter();
std::unique_ptr<TgzTheme> LoadThemeFromFile(const std::string& FileName);
std::unique_ptr<TgzTheme> LoadThemeFromStream(TStream& Stream);
void SaveThemeToFile(TgzTheme* Theme, const std::string& FileName);
void SaveThemeToStream(TgzTheme* Theme, TStream& Stream);
bool IsThemeAvailable(const TgzTheme* Theme);
bool IsThemeAvailable(std::string_view Name);
bool IsThemeAvailable(TgzThemeClass Kind);
void ChangeTheme(std::unique_ptr<TgzTheme> Theme);
void ChangeTheme(TgzTheme* Theme);
void ChangeTheme(std::string_view Name);
void ChangeTheme(TgzThemeClass Kind);
void ReleaseTheme();
void ResetTheme();
void ResetThemeColors();

// Shifts of the application theme; nothing without a theme or for 0 (both 0), else the
// theme's operation and SMP_REPAINT with LParam 1.
void ChangeThemeHue(int Value);
void ChangeThemeBrightness(int Value);
void ChangeThemeHueAndBrightness(int Hue, int Brightness);
// SMP_REPAINT with LParam 0; SMP_CHANGETHEME; SNM_LINKCHANGED with the link as both parameters.
void RepaintThemedControls();
void UpdateThemedControls();
void UpdateLinkedControls(TObject* Link);

// ---- Background painters for transparent controls ----

struct TgzBackground {
    TRect Rect;      // the control's bounds in its parent's client coordinates
    TRect ClipRect;  // the same bounds
    TControl* Control;
    TControl* Parent;
};
using TgzBackgroundPainter = bool (*)(TCanvas& Canvas, const TgzBackground& Background);
extern bool CustomBackroundDrawing;
// Parents of ParentKind (or of a class derived from it) get their background from Painter;
// the most derived registered kind wins.
void RegisterDrawControlBackground(TClass ParentKind, TgzBackgroundPainter Painter);
void DrawControlBackground(TControl* Control, TDeviceContext& DC);
void DrawControlBackground(TControl* Control, TCanvas& Canvas);

// ---- Stores of a control's own values while a theme overrides them ----

void AddObjectToStore(const TPersistent* Object);
void RemoveObjectFromStore(const TPersistent* Object);
void AssignFromStoredObject(TPersistent* Object);
void AddPropToStore(const TObject* Object, std::string_view Name, int32_t Value);
void RemovePropFromStore(const TObject* Object, std::string_view Name);
int32_t GetPropFromStore(const TObject* Object, std::string_view Name);
// Frees every stored copy and record (FinalizeThemeManager calls it).
void ReleaseThemeStores();

// Design-time writing of a component writes its own, unthemed values.
void BeforeWriteState(TComponent* Component);
void AfterWriteState(TComponent* Component);
