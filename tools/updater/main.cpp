// qx5-updater: the program entry. It reads no command line, environment or configuration:
// the image is "QX5-NOVU-TW-Z103-1-V4_12_0.bin" in the current directory and the ports are the
// machine's serial devices.
#include <exception>

#include "framework/Forms.h"
#include "framework/Icons.h"
#include "tools/icon/icon_art.h"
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

int main()
{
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
