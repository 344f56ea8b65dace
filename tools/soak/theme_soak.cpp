// SPDX-License-Identifier: MIT
#include "tools/soak/theme_soak.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "framework/Forms.h"
#include "platform/window.h"
#include "theme/Gz_theme_manager.h"
#include "tools/demo/demo_setup.h"
#include "tools/theme/theme_open.h"
#include "updater/Unit1.h"

namespace {

namespace fs = std::filesystem;

const char* const BuiltIns[] = {"base", "flat", "officexp", "aqua"};
constexpr int ThemeCount = 5;  // the built-ins and the skin file
// Four rounds: the fonts each theme uses are made once and kept for the process, and the text
// and glyph caches fill; the figures after the warm-up are compared with those at the end,
// at the same place in the round (the skin file).
constexpr int WarmUpChanges = 4 * ThemeCount;

// A digest of the window's pixels, frame included, to tell whether a theme painted it as
// it did before.
uint64_t WindowDigest(HWND Window)
{
    TWindowSurface surface;
    if (!GetWindowSurface(Window, true, surface) || surface.View.IsEmpty()) return 0;
    uint64_t hash = 1469598103934665603ull;
    for (int32_t y = 0; y < surface.View.Height; ++y) {
        const uint32_t* row = surface.View.Row(y);
        for (int32_t x = 0; x < surface.View.Width; ++x) {
            hash ^= row[x];
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Everything invalid painted now, frame and children included.
void Paint(TForm1& Form)
{
    RedrawWindow(Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Application->ProcessMessages();
}

class TCurrentDirectoryScope {
public:
    explicit TCurrentDirectoryScope(const std::string& Dir) : Previous(fs::current_path()) { fs::current_path(Dir); }
    ~TCurrentDirectoryScope()
    {
        std::error_code ignored;
        fs::current_path(Previous, ignored);
    }
    TCurrentDirectoryScope(const TCurrentDirectoryScope&) = delete;
    TCurrentDirectoryScope& operator=(const TCurrentDirectoryScope&) = delete;

private:
    fs::path Previous;
};

}  // namespace

// Resident memory moves by up to ten pages between two changes to the same theme (measured over
// 4,000 changes: the allocator's pieces land differently), while a leak of a hundred bytes a
// change shows as 25 pages over the long soak.
int64_t ThemeSoakLeakAllowance() { return 16 * PageBytes(); }

bool TThemeSoakResult::Leaks() const
{
    return ObjectsAfter != ObjectsBefore ||
           (ResidentMemoryIsMeaningful() && ExtraResidentBytes() > ThemeSoakLeakAllowance());
}

std::string FormatLiveObjects(const TLiveObjectCounts& Counts)
{
    return "dcs " + std::to_string(Counts.DeviceContexts) + " bitmaps " + std::to_string(Counts.Bitmaps) + " fonts " +
           std::to_string(Counts.Fonts) + " regions " + std::to_string(Counts.Regions) + " windows " +
           std::to_string(Counts.Windows);
}

TThemeSoakResult RunThemeSoak(const TThemeSoakOptions& Options)
{
    KeepTheAllocatorSteady();
    TThemeSoakResult result;
    TDemoWorkDir work;
    TCurrentDirectoryScope here(work.Path());
    const std::string skinFile = (fs::path(work.Path()) / "aqua.mskn").string();
    SaveThemeToFile(OpenTheme("aqua").get(), skinFile);
    if (!LoadThemeFromFile(skinFile)) {
        result.Problems.push_back("the skin file written from the stored Aqua theme does not load");
        return result;
    }

    TForm1* form = nullptr;
    Application->CreateForm(form);
    if (!form) {
        result.Problems.push_back("the main window was not made");
        return result;
    }
    form->Show();
    Paint(*form);

    uint64_t digests[ThemeCount] = {};
    for (int i = 0; i < Options.Changes; ++i) {
        const int which = i % ThemeCount;
        std::unique_ptr<TgzTheme> theme = which < 4 ? OpenTheme(BuiltIns[which]) : LoadThemeFromFile(skinFile);
        if (!theme) {
            result.Problems.push_back("change " + std::to_string(i + 1) + ": the skin file did not load");
            break;
        }
        ChangeTheme(std::move(theme));
        Paint(*form);
        const uint64_t digest = WindowDigest(form->Handle());
        if (i < ThemeCount) {
            digests[which] = digest;
        } else if (digest != digests[which] && result.Problems.size() < 10) {
            result.Problems.push_back("change " + std::to_string(i + 1) + ": " +
                                      (which < 4 ? BuiltIns[which] : "the skin file") +
                                      " painted the window otherwise than the first time");
        }
        ++result.Changes;
        if (i + 1 == WarmUpChanges) {
            result.ObjectsBefore = LiveObjectCounts();
            result.FiguresBefore = ReadProcessFigures();
        }
    }
    // The window shows each theme: the built-ins look apart (the stored Aqua and its skin file
    // alike), so a change that painted nothing would show here.
    if (Options.Changes >= ThemeCount &&
        (digests[0] == digests[1] || digests[1] == digests[2] || digests[0] == digests[3]))
        result.Problems.push_back("two different themes painted the window alike");
    if (Options.Changes >= ThemeCount && digests[3] != digests[4])
        result.Problems.push_back("the skin file painted the window otherwise than the stored Aqua theme");
    result.ObjectsAfter = LiveObjectCounts();
    result.FiguresAfter = ReadProcessFigures();
    delete form;
    ReleaseTheme();
    Application->ProcessMessages();
    return result;
}
