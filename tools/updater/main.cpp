// qx5-updater: the program entry. It reads no configuration: the image is
// "QX5-NOVU-TW-Z103-1-V4_12_0.bin" in the current directory unless the command line names one,
// and the ports are the machine's serial devices.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "framework/Forms.h"
#include "framework/Icons.h"
#include "tools/icon/icon_art.h"
#include "tools/program_info/program_info.h"
#include "tools/updater/updater_display.h"
#include "tools/updater/updater_options.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

namespace {

// The desktop shows the window with the same picture as the desktop entry.
void GiveUpdaterIcon(TIcon& Icon)
{
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<TIconEntrySource> entries;
    for (int size : {16, 32, 48}) {
        pixels.push_back(DrawUpdaterIcon(size));
        entries.push_back({TPixelView{pixels.back().data(), size, size, size}, 32, false});
    }
    std::string file;
    if (EncodeIconFile(entries, file)) Icon.SetData(std::move(file));
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = ParseUpdaterOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "qx5-updater: %s\n%s", error.c_str(), UpdaterUsage());
        return ProgramBadArguments;
    }
    if (options->Help) {
        std::printf("%s", UpdaterUsage());
        return 0;
    }
    if (options->Version) return PrintProgramVersion("qx5-updater");
    if (options->ImagePath) Form1ImageFile() = *options->ImagePath;
    // A window nobody can see is a failure, not a run.
    if (!StartWindowSystemOnDisplay()) return 1;
    try {
        Application->Initialize();
        Application->SetTitle(Unit1Texts::FormCaption);
        Application->CreateForm(Form1);
        GiveUpdaterIcon(*Form1->Icon());
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
