// The control a skin-file theme paints for, handed to its objects: their text reads in the
// control's order and a form's system-menu button shows the form's icon.
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"

void TGzSkinFile::SetParentControl(TControl* Control)
{
    TgzTheme::SetParentControl(Control);
    // The source's trees serve named requests; the slots also hold the detached copies.
    TFcSkinSource& working = WorkingSource();
    for (int i = 0; i < working.GetCount(); ++i)
        if (TFcSkinObject* tree = working.GetObject(i)) tree->SetParentControl(Control);
    for (TFcSkinObject* slot : FSlots)
        if (slot && !slot->Parent()) slot->SetParentControl(Control);
}
