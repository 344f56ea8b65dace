// SPDX-License-Identifier: MIT
#include "tools/updater/updater_window.h"

#include "framework/Forms.h"
#include "framework/Icons.h"
#include "tools/icon/icon_art.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

#include <string>
#include <utility>
#include <vector>

namespace {

void GiveUpdaterIcon(TIcon& Icon)
{
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<TIconEntrySource> entries;
    // Each size gets its own pixel buffer, and the views keep pointers into them, so pixels must
    // live until the file is encoded; moving the inner vectors when the outer one grows keeps
    // their buffers in place.
    for (int size : {16, 32, 48}) {
        pixels.push_back(DrawUpdaterIcon(size));
        entries.push_back({TPixelView{pixels.back().data(), size, size, size}, 32, false});
    }
    std::string file;
    // When encoding fails the form keeps whatever icon it had.
    if (EncodeIconFile(entries, file)) Icon.SetData(std::move(file));
}

}  // namespace

TForm1* CreateUpdaterWindow()
{
    // The application is initialised before the title is set and the form is created.
    Application->Initialize();
    Application->SetTitle(Unit1Texts::FormCaption);
    Application->CreateForm(Form1);
    GiveUpdaterIcon(*Form1->Icon());
    return Form1;
}
