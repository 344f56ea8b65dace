// SPDX-License-Identifier: MIT
// The registry of theme kinds, the application theme and the broadcasts.
#include "theme/Gz_theme_manager.h"

#include <algorithm>
#include <filesystem>

#include "framework/Controls.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "platform/window.h"
#include "theme/Gz_winapi.h"

TClass TgzThemeManager::StaticClass()
{
    // The class info is built once, on the first call, as a function-local static.
    static const TClassInfo Info = TClassBuilder<TgzThemeManager>().Build();
    return &Info;
}

namespace {

std::unique_ptr<TgzThemeManager>& ManagerHolder()
{
    // Being a function-local static, the holder exists from the first use onward, whatever order
    // the statics are initialised in.
    static std::unique_ptr<TgzThemeManager> Manager;
    return Manager;
}

}  // namespace

TgzThemeManager& ThemeManager()
{
    auto& holder = ManagerHolder();
    // The manager is created lazily. After FinalizeThemeManager empties the holder, the next call
    // creates a fresh manager.
    if (!holder) holder = Create<TgzThemeManager>();
    return *holder;
}

TgzThemeManager::TgzThemeManager() = default;

TgzThemeManager::~TgzThemeManager()
{
    // The window is destroyed only while a window system runs and the handle still names a window
    // carrying this manager's procedure. Otherwise the handle is left alone.
    if (WindowSystemRunning() && IsWindow(FWindow) && GetWindowProc(FWindow) == FWindowProc) DestroyWindow(FWindow);
    // Teardown order: targets are forgotten first, then the current theme is freed and
    // CurrentTheme cleared, and the kinds go last.
    FTargets.clear();
    FCurrent.reset();
    CurrentTheme = nullptr;
    FKinds.clear();
}

// ---- Kinds ----------------------------------------------------------------------------------

void TgzThemeManager::RegisterTheme(TgzThemeClass Kind)
{
    // A null kind is ignored. The same kind may be registered twice, and each entry counts.
    if (Kind) FKinds.push_back(Kind);
}

void TgzThemeManager::UnregisterTheme(TgzThemeClass Kind)
{
    // Only the first matching entry is removed, so a kind registered twice needs two calls.
    auto it = std::find(FKinds.begin(), FKinds.end(), Kind);
    if (it != FKinds.end()) FKinds.erase(it);
}

TgzThemeClass TgzThemeManager::GetTheme(int Index) const
{
    return Index >= 0 && Index < GetThemeCount() ? FKinds[static_cast<size_t>(Index)] : nullptr;
}

TgzThemeClass TgzThemeManager::GetThemeClass(std::string_view ClassName) const
{
    for (TgzThemeClass kind : FKinds)
        if (kind->Class->Name == ClassName) return kind;
    return nullptr;
}

// ---- Targets --------------------------------------------------------------------------------

void TgzThemeManager::EnsureNotificationWindow()
{
    // Starting a window system only to listen to it would pick a backend behind the program's back.
    if (!WindowSystemRunning()) return;
    // A live window that still has this procedure is reused. A window lost with a restarted window
    // system fails this test and is made again.
    if (IsWindow(FWindow) && GetWindowProc(FWindow) == FWindowProc) return;
    TCreateWindowParams params;
    params.ClassName = "TgzThemeManager";
    params.Style = WS_POPUP;  // never shown
    // The procedure captures this, so the window must not outlive the manager. The destructor
    // destroys it.
    FWindowProc = TWindowProc([this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        return HookWndProc(Window, Msg, WParam, LParam);
    });
    params.Proc = FWindowProc;
    FWindow = CreateWindowEx(params);
}

LRESULT TgzThemeManager::HookWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Every message the hidden window receives passes through here and then gets default
    // processing.
    HandlePlatformNotification(Msg);
    return DefWindowProc(Window, Msg, WParam, LParam);
}

void TgzThemeManager::AddNotification(TObject* Target)
{
    // Null and already-registered targets return at once, so a registered target is not sent
    // SMP_APPLYTHEME a second time.
    if (!Target || std::find(FTargets.begin(), FTargets.end(), Target) != FTargets.end()) return;
    EnsureNotificationWindow();
    FTargets.push_back(Target);
    if (FCurrent) {
        TMessage m{SNM_THEMEMESSAGE, SMP_APPLYTHEME, 0, 0};
        // Delivery uses the same split as Broadcast: Perform for controls, Dispatch for other
        // objects.
        if (auto* control = dynamic_cast<TControl*>(Target)) control->Perform(m.Msg, m.WParam, m.LParam);
        else Target->Dispatch(m);
    }
}

void TgzThemeManager::RemoveNotification(TObject* Target)
{
    // Removing a target that was never added does nothing.
    auto it = std::find(FTargets.begin(), FTargets.end(), Target);
    if (it != FTargets.end()) FTargets.erase(it);
}

void TgzThemeManager::Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // A target may unregister itself or another one (and be freed) while it handles the
    // message: walk a copy, and deliver only to those still registered.
    const std::vector<TObject*> snapshot = FTargets;
    for (TObject* target : snapshot) {
        if (std::find(FTargets.begin(), FTargets.end(), target) == FTargets.end()) continue;
        if (auto* control = dynamic_cast<TControl*>(target)) {
            // Only SMP_REPAINT is skipped for hidden controls. Every other code reaches them.
            if (Msg == SNM_THEMEMESSAGE && WParam == SMP_REPAINT && !control->Visible()) continue;
            control->Perform(Msg, WParam, LParam);
        } else {
            TMessage m{Msg, WParam, LParam, 0};
            target->Dispatch(m);
        }
    }
}

// ---- Loading and saving ---------------------------------------------------------------------

namespace {

std::string LowerExtension(std::string_view FileName)
{
    const std::filesystem::path p{std::string(FileName)};
    // The extension keeps its dot and is lowercased, so "Dark.THEME" gives ".theme". A name
    // without an extension gives "", which matches no filter.
    return LowerCase(p.extension().string());
}

// Whether the filter lists "*<Ext>" as one of its patterns (the parts after each description,
// which may hold several patterns separated by ";").
bool FilterHasPattern(std::string_view Filter, std::string_view Ext)
{
    if (Ext.empty()) return false;
    // Only the filter is lowercased here, because the extension is already lowercase from
    // LowerExtension.
    const std::string lower = LowerCase(Filter);
    const std::string wanted = "*" + std::string(Ext);
    size_t start = 0;
    int part = 0;
    // The test uses <= so that a trailing empty part after the last "|" is still visited. The loop
    // stops when start passes the end.
    while (start <= lower.size()) {
        size_t end = lower.find('|', start);
        if (end == std::string::npos) end = lower.size();
        // Parts alternate between description and patterns, and only the odd parts are searched.
        // For "Themes (*.abc)|*.abc;*.xyz" and ".xyz", part 1 splits into "*.abc" and "*.xyz", and
        // the second matches. The "(*.abc)" inside the description is never read.
        if (part % 2 == 1) {
            std::string_view patterns(lower.data() + start, end - start);
            size_t ps = 0;
            while (ps <= patterns.size()) {
                size_t pe = patterns.find(';', ps);
                if (pe == std::string_view::npos) pe = patterns.size();
                // Trim lets patterns carry spaces around the ";" separators.
                if (Trim(patterns.substr(ps, pe - ps)) == wanted) return true;
                ps = pe + 1;
            }
        }
        ++part;
        start = end + 1;
    }
    return false;
}

}  // namespace

TgzThemeClass TgzThemeManager::GetThemeByFileName(std::string_view FileName) const
{
    const std::string ext = LowerExtension(FileName);
    for (TgzThemeClass kind : FKinds) {
        const TgzThemeConfig config = kind->GetThemeConfig();
        // The first kind in registration order that can load and lists the extension is chosen.
        if (config.CanLoad && FilterHasPattern(config.Filter, ext)) return kind;
    }
    return nullptr;
}

std::unique_ptr<TgzTheme> TgzThemeManager::LoadFromFile(const std::string& FileName)
{
    if (FileName.empty()) return nullptr;
    std::string name = FileName;
    std::error_code ec;
    // The error_code form reports a failed query as false instead of throwing.
    if (!std::filesystem::is_regular_file(name, ec)) {
        // A relative name is also looked for beside the program; an absolute one is not.
        if (std::filesystem::path(name).is_absolute()) return nullptr;
        const std::string dir = ProgramDirectory();
        if (dir.empty()) return nullptr;
        name = (std::filesystem::path(dir) / name).string();
        if (!std::filesystem::is_regular_file(name, ec)) return nullptr;
    }
    if (TgzThemeClass kind = GetThemeByFileName(name)) {
        std::unique_ptr<TgzTheme> theme = kind->Create();
        // When the kind claimed by the extension fails to load, the result is null. Content
        // probing is not tried as a fallback.
        if (!theme->LoadFromFile(name)) return nullptr;
        return theme;
    }
    // Content probing is reached only when no loading kind claims the extension.
    TFileStream stream(name, fmOpenRead);
    return LoadFromStream(stream);
}

std::unique_ptr<TgzTheme> TgzThemeManager::LoadFromStream(TStream& Stream)
{
    // Every probe starts from this position, which need not be the stream's beginning.
    const int64_t start = Stream.Position();
    TgzThemeClass accepted = nullptr;
    for (TgzThemeClass kind : FKinds) {
        bool ok = false;
        try {
            ok = kind->CheckStream(Stream);
        } catch (const Exception&) {
            ok = false;  // a probe that runs off the data refuses it
        }
        // The stream is rewound after every probe, the accepting one included, so the load reads
        // from the starting position.
        Stream.SetPosition(start);
        if (ok) {
            accepted = kind;
            break;
        }
    }
    if (!accepted) return nullptr;
    std::unique_ptr<TgzTheme> theme = accepted->Create();
    // When the load fails, the new theme is freed and null is returned.
    if (!theme->LoadFromStream(Stream)) return nullptr;
    return theme;
}

void TgzThemeManager::SaveToFile(TgzTheme* Theme, const std::string& FileName)
{
    if (!Theme) return;
    TgzThemeClass kind = Theme->ThemeClass();
    // Saving silently does nothing for a theme without a class or of a kind that cannot save.
    if (kind && kind->GetThemeConfig().CanSave) Theme->SaveToFile(FileName);
}

void TgzThemeManager::SaveToStream(TgzTheme* Theme, TStream& Stream)
{
    if (!Theme) return;
    TgzThemeClass kind = Theme->ThemeClass();
    if (kind && kind->GetThemeConfig().CanSave) Theme->SaveToStream(Stream);
}

std::string TgzThemeManager::GetDialogFilter() const
{
    std::string result, patterns;
    for (TgzThemeClass kind : FKinds) {
        const TgzThemeConfig config = kind->GetThemeConfig();
        if (!config.CanLoad) continue;
        if (!result.empty()) result += "|";
        result += config.Filter;
        size_t start = 0;
        int part = 0;
        while (start <= config.Filter.size()) {
            size_t end = config.Filter.find('|', start);
            if (end == std::string::npos) end = config.Filter.size();
            // Empty pattern parts are skipped. Each kept part is followed by ";", and the last one
            // is removed at the end.
            if (part % 2 == 1 && end > start) patterns += config.Filter.substr(start, end - start) + ";";
            ++part;
            start = end + 1;
        }
    }
    // With no patterns there is no "All" entry. With no loading kinds at all, the result is an
    // empty string.
    if (patterns.empty()) return result;
    patterns.pop_back();
    // For the filters "A|*.a" and "B|*.b;*.c", the result is "All
    // (*.a;*.b;*.c)|*.a;*.b;*.c|A|*.a|B|*.b;*.c".
    return "All (" + patterns + ")|" + patterns + "|" + result;
}

// This compares pointer identity with the current theme only. Registered kinds are not consulted.
bool TgzThemeManager::IsThemeAvailable(const TgzTheme* Theme) const { return Theme && Theme == FCurrent.get(); }

bool TgzThemeManager::IsThemeAvailable(std::string_view Name) const
{
    if (FCurrent) {
        TgzThemeClass kind = FCurrent->ThemeClass();
        // The current theme is checked first, so its name counts even after its kind has been
        // unregistered.
        if (kind && SameText(kind->GetThemeName(), Name)) return true;
    }
    return std::any_of(FKinds.begin(), FKinds.end(),
                       [&](TgzThemeClass k) { return SameText(k->GetThemeName(), Name); });
}

bool TgzThemeManager::IsThemeAvailable(TgzThemeClass Kind) const
{
    if (!Kind) return false;
    // A current theme of a class derived from Kind's class counts as Kind being available.
    if (FCurrent && FCurrent->InheritsFrom(Kind->Class)) return true;
    return std::find(FKinds.begin(), FKinds.end(), Kind) != FKinds.end();
}

// ---- The application theme ------------------------------------------------------------------

void TgzThemeManager::SetCurrent(std::unique_ptr<TgzTheme> Theme)
{
    // The old theme goes only after CurrentTheme no longer points at it.
    std::unique_ptr<TgzTheme> old = std::move(FCurrent);
    // The window is ensured only when a theme arrives, not when the current one is cleared.
    if (Theme) EnsureNotificationWindow();
    FCurrent = std::move(Theme);
    CurrentTheme = FCurrent.get();
    old.reset();
}

void TgzThemeManager::ChangeTheme(std::unique_ptr<TgzTheme> Theme)
{
    Broadcast(SNM_THEMEMESSAGE, SMP_BEFORECHANGE, 0);
    // The code is chosen before the swap, from whether a theme was active then.
    const WPARAM code = FCurrent ? SMP_CHANGETHEME : SMP_APPLYTHEME;
    // Releasing stops the parameter from freeing the theme FCurrent already owns. The broadcasts
    // are still sent.
    if (Theme.get() == FCurrent.get()) (void)Theme.release();  // already ours
    else SetCurrent(std::move(Theme));
    Broadcast(SNM_THEMEMESSAGE, code, 0);
    Broadcast(SNM_THEMEMESSAGE, SMP_AFTERCHANGE, 0);
}

// The raw pointer's ownership passes to the manager, so the caller must not free it. Handing in
// the current theme is caught by the identity test above.
void TgzThemeManager::ChangeTheme(TgzTheme* Theme) { ChangeTheme(std::unique_ptr<TgzTheme>(Theme)); }

void TgzThemeManager::ChangeTheme(std::string_view Name)
{
    Broadcast(SNM_THEMEMESSAGE, SMP_BEFORECHANGE, 0);
    const bool hadTheme = FCurrent != nullptr;
    // The current theme is freed before the search. With no matching name none stays active, yet
    // SMP_CHANGETHEME or SMP_APPLYTHEME is still broadcast.
    SetCurrent(nullptr);
    for (TgzThemeClass kind : FKinds) {
        if (SameText(kind->GetThemeName(), Name)) {
            SetCurrent(kind->Create());
            break;
        }
    }
    Broadcast(SNM_THEMEMESSAGE, hadTheme ? SMP_CHANGETHEME : SMP_APPLYTHEME, 0);
    Broadcast(SNM_THEMEMESSAGE, SMP_AFTERCHANGE, 0);
}

void TgzThemeManager::ChangeTheme(TgzThemeClass Kind)
{
    // A null kind does nothing and sends no broadcasts.
    if (Kind) ChangeTheme(Kind->Create());
}

void TgzThemeManager::ReleaseTheme()
{
    Broadcast(SNM_THEMEMESSAGE, SMP_BEFORECHANGE, 0);
    SetCurrent(nullptr);
    Broadcast(SNM_THEMEMESSAGE, SMP_REMOVETHEME, 0);
    Broadcast(SNM_THEMEMESSAGE, SMP_AFTERCHANGE, 0);
}

void TgzThemeManager::ResetTheme()
{
    // The repaint is broadcast even when no theme is active.
    if (FCurrent) FCurrent->ResetTheme();
    Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void TgzThemeManager::ResetThemeColors()
{
    // This calls the theme directly with 0 and 0, bypassing the free function's skip when both
    // values are zero.
    if (FCurrent) FCurrent->ChangeThemeHueAndBrightness(0, 0);
    Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void TgzThemeManager::HandlePlatformNotification(UINT Msg)
{
    constexpr UINT WM_SYSCOLORCHANGE = 0x0015, WM_DISPLAYCHANGE = 0x007E, WM_THEMECHANGED = 0x031A;
    // UseThemesSlow runs only for the visual-style change, and it runs before the repaint
    // broadcast.
    if (Msg == WM_THEMECHANGED) UseThemesSlow();
    if (Msg == WM_THEMECHANGED || Msg == WM_SYSCOLORCHANGE || Msg == WM_DISPLAYCHANGE)
        Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 0);
}

void FinalizeThemeManager()
{
    // Resetting the holder runs the manager's destructor. The next ThemeManager call then starts
    // afresh.
    ManagerHolder().reset();
    CurrentTheme = nullptr;
    ReleaseThemeStores();
    ReleaseGlyphBitmap();
}

// ---- Free forms -----------------------------------------------------------------------------

void RegisterTheme(TgzThemeClass Kind) { ThemeManager().RegisterTheme(Kind); }
void UnregisterTheme(TgzThemeClass Kind) { ThemeManager().UnregisterTheme(Kind); }
TgzThemeClass GetThemeClass(std::string_view ClassName) { return ThemeManager().GetThemeClass(ClassName); }
void AddThemeNotification(TObject* Target) { ThemeManager().AddNotification(Target); }
void RemoveThemeNotification(TObject* Target)
{
    // Removal does not create a manager, so a target freed after FinalizeThemeManager does not
    // bring a new manager into being.
    if (ManagerHolder()) ManagerHolder()->RemoveNotification(Target);
}
TgzThemeClass GetThemeByFileName(std::string_view FileName) { return ThemeManager().GetThemeByFileName(FileName); }
std::string GetDialogFilter() { return ThemeManager().GetDialogFilter(); }
std::unique_ptr<TgzTheme> LoadThemeFromFile(const std::string& FileName)
{
    return ThemeManager().LoadFromFile(FileName);
}
std::unique_ptr<TgzTheme> LoadThemeFromStream(TStream& Stream) { return ThemeManager().LoadFromStream(Stream); }
void SaveThemeToFile(TgzTheme* Theme, const std::string& FileName) { ThemeManager().SaveToFile(Theme, FileName); }
void SaveThemeToStream(TgzTheme* Theme, TStream& Stream) { ThemeManager().SaveToStream(Theme, Stream); }
bool IsThemeAvailable(const TgzTheme* Theme) { return ThemeManager().IsThemeAvailable(Theme); }
bool IsThemeAvailable(std::string_view Name) { return ThemeManager().IsThemeAvailable(Name); }
bool IsThemeAvailable(TgzThemeClass Kind) { return ThemeManager().IsThemeAvailable(Kind); }
void ChangeTheme(std::unique_ptr<TgzTheme> Theme) { ThemeManager().ChangeTheme(std::move(Theme)); }
void ChangeTheme(TgzTheme* Theme) { ThemeManager().ChangeTheme(Theme); }
void ChangeTheme(std::string_view Name) { ThemeManager().ChangeTheme(Name); }
void ChangeTheme(TgzThemeClass Kind) { ThemeManager().ChangeTheme(Kind); }
void ReleaseTheme() { ThemeManager().ReleaseTheme(); }
void ResetTheme() { ThemeManager().ResetTheme(); }
void ResetThemeColors() { ThemeManager().ResetThemeColors(); }

void ChangeThemeHue(int Value)
{
    // These shifts act on the global CurrentTheme. A zero value sends no repaint.
    if (!CurrentTheme || Value == 0) return;
    CurrentTheme->ChangeThemeHue(Value);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void ChangeThemeBrightness(int Value)
{
    if (!CurrentTheme || Value == 0) return;
    CurrentTheme->ChangeThemeBrightness(Value);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void ChangeThemeHueAndBrightness(int Hue, int Brightness)
{
    if (!CurrentTheme || (Hue == 0 && Brightness == 0)) return;
    CurrentTheme->ChangeThemeHueAndBrightness(Hue, Brightness);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void RepaintThemedControls() { ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 0); }
// SMP_CHANGETHEME is sent on its own, without SMP_BEFORECHANGE or SMP_AFTERCHANGE around it.
void UpdateThemedControls() { ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_CHANGETHEME, 0); }
void UpdateLinkedControls(TObject* Link)
{
    // The link pointer is turned into an integer and passed as both WParam and LParam.
    const auto p = static_cast<LPARAM>(reinterpret_cast<intptr_t>(Link));
    ThemeManager().Broadcast(SNM_LINKCHANGED, static_cast<WPARAM>(p), p);
}

void BeforeWriteState(TComponent* Component)
{
    // Only designing components act, and only while a theme is active. The message is dispatched
    // straight to the component, not broadcast to targets.
    if (!Component || !CurrentTheme || !Component->ComponentState().Contains(csDesigning)) return;
    TMessage m{SNM_THEMEMESSAGE, SMP_REMOVETHEME, 0, 0};
    Component->Dispatch(m);
}

void AfterWriteState(TComponent* Component)
{
    if (!Component || !CurrentTheme || !Component->ComponentState().Contains(csDesigning)) return;
    // This puts the theme back on the component after writing, pairing with the SMP_REMOVETHEME
    // sent by BeforeWriteState.
    TMessage m{SNM_THEMEMESSAGE, SMP_APPLYTHEME, 0, 0};
    Component->Dispatch(m);
}
