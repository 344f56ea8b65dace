// qx5-updater: the program entry. The image is "QX5-NOVU-TW-Z103-1-V4_12_0.bin", taken from the
// folder a path argument names or found as image_location.h says; the ports are the machine's
// serial devices.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "framework/Forms.h"
#include "framework/Icons.h"
#include "tools/icon/icon_art.h"
#include "tools/updater/image_location.h"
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
    std::optional<std::string> imagePath;
    if (argc > 1) imagePath = argv[1];
    if (const auto status = SettleImageDirectory(imagePath, ImageFileName, stderr)) return *status;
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
