// SPDX-License-Identifier: MIT
// Families without a tree of their own. A skin may style a group box, a hint, a splitter or a
// bar dock inside a related tree ("Container\GroupBox", ...) instead of a top-level tree of its
// own: a stored theme's list of trees is fixed, its trees' children are not. This is our own
// extension of the skin format, and it makes the family's Is...Defined answer true for such a
// skin; skins made for the format alone never hold these children, so they look as before. A
// top-level tree of the family's name always comes first, so no skin that has one changes. The
// README names these children for theme makers.
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"

namespace {

struct TRelatedSlot {
    TFcSkinSlot Slot;
    const char* Path;  // tree, backslash, child
};
constexpr TRelatedSlot kRelatedSlots[] = {
    {TFcSkinSlot::fsGroupBox, "Container\\GroupBox"},   // a group box is a captioned container
    {TFcSkinSlot::fsSplitter, "Container\\Splitter"},   // splitters part the panels of a container
    {TFcSkinSlot::fsHint, "PopupMenu\\Hint"},           // a hint is a small popup window
    {TFcSkinSlot::fsBarDock, "ControlBar\\ScrollBox"},  // the dock of side bars, beside the dock of tool bars
};

}  // namespace

void TGzSkinFile::FillRelatedSlots()
{
    for (const TRelatedSlot& r : kRelatedSlots)
        if (!FSlots[SlotIndex(r.Slot)]) FSlots[SlotIndex(r.Slot)] = WorkingSource().GetObjectByName(r.Path);
}
