// SPDX-License-Identifier: MIT
// The control a skin-file theme paints for, handed to its objects: their text reads in the
// control's order and a form's system-menu button shows the form's icon.
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"

void TGzSkinFile::SetParentControl(TControl* Control)
{
    TgzTheme::SetParentControl(Control);
    // Every object reads its tree's root: the source's trees, which serve named requests and
    // hold most slots, and the detached copies the theme owns (the other slots). The frame's
    // paint hands the form over and takes it back each time, so this stays a short loop.
    TFcSkinSource& working = WorkingSource();
    for (int i = 0; i < working.GetCount(); ++i)
        if (TFcSkinObject* tree = working.GetObject(i)) tree->SetParentControl(Control);
    for (const auto& owned : FOwned)
        if (owned) owned->SetParentControl(Control);
}
