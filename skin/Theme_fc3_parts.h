// SPDX-License-Identifier: MIT
#pragma once
// What the skin-file theme's operation files share: finding a named part of an object and
// drawing an object over a request's rectangle.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "theme/Gz_theme_rows.h"

namespace fc3 {

// The first object named Name below Object (not Object itself), depth first; null without
// Object.
inline TFcSkinObject* Part(TFcSkinObject* Object, std::string_view Name)
{
    if (!Object) return nullptr;
    for (int i = 0; i < Object->GetCount(); ++i)
        if (TFcSkinObject* c = Object->GetObject(i))
            if (TFcSkinObject* found = c->FindObjectByName(Name)) return found;
    return nullptr;
}

// The first of the named parts that exists.
inline TFcSkinObject* FirstPart(TFcSkinObject* Object, std::initializer_list<std::string_view> Names)
{
    for (std::string_view n : Names)
        if (TFcSkinObject* found = Part(Object, n)) return found;
    return nullptr;
}

// A part and the names that stand in for it where a skin lacks it, first to last.
using TPartNames = std::array<std::string_view, 4>;

// The first of Names that exists below Object.
inline TFcSkinObject* FirstPart(TFcSkinObject* Object, const TPartNames& Names)
{
    for (std::string_view n : Names)
        if (n.empty()) break;
        else if (TFcSkinObject* found = Part(Object, n)) return found;
    return nullptr;
}

// What one family operation draws: a part of the family's object (of the object the request
// names, if the skin has it), or the object itself (Whole), or nothing (neither).
struct TFamilyPart {
    TFcSkinSlot Slot;
    TPartNames Names{};
    bool Whole = false;
};

// Object in State over R, drawn without clipping; false (nothing drawn) without Object.
inline bool DrawPart(TFcSkinObject* Object, TCanvas& Canvas, const TRect& R, TFcState State)
{
    if (!Object) return false;
    Object->SetState(State);
    Object->SetBoundsRect(R);
    Object->Draw(Canvas, TRect{});
    return true;
}

// R inset by Object's margins after Object was given R; R itself without Object.
inline TRect InsetByMargins(TFcSkinObject* Object, const TRect& R)
{
    if (!Object) return R;
    Object->SetBoundsRect(R);
    return {R.Left + Object->MarginLeft, R.Top + Object->MarginTop, R.Right - Object->MarginRight,
            R.Bottom - Object->MarginBottom};
}

// A skin object's text alignment as the text renderer's.
inline TgzTextAlign TextAlignOf(TFcTextAlign Align)
{
    switch (Align) {
    case TFcTextAlign::taTopLeft: return ktxaTopLeft;
    case TFcTextAlign::taTopCenter: return ktxaTopCenter;
    case TFcTextAlign::taTopRight: return ktxaTopRight;
    case TFcTextAlign::taLeft: return ktxaMiddleLeft;
    case TFcTextAlign::taCenter: return ktxaMiddleCenter;
    case TFcTextAlign::taRight: return ktxaMiddleRight;
    case TFcTextAlign::taBottomLeft: return ktxaBottomLeft;
    case TFcTextAlign::taBottomCenter: return ktxaBottomCenter;
    case TFcTextAlign::taBottomRight: return ktxaBottomRight;
    }
    return ktxaMiddleCenter;
}

// ---- request states as skin-object states, shared by a family's shape and text operations:
// each table is indexed by the family's draw state; a state past its end draws as normal.

template <size_t N>
constexpr TFcState StateOf(const TFcState (&Table)[N], int State)
{
    return TableRow(Table, State, ssNormal);
}

// Normal, hot, selected (drawn pressed), focused, disabled: the item families' common order,
// which track thumbs and edit buttons share.
inline constexpr TFcState kItemStates[] = {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled};
inline TFcState ItemState(int State) { return StateOf(kItemStates, State); }

// Five draw states each of checked, unchecked and mixed: normal, hot, pressed, disabled, focused.
inline constexpr TFcState kCheckLooks[] = {ssNormal, ssHot, ssPressed, ssDisabled, ssFocused};
inline TFcState CheckLook(TgzCheckDrawState State) { return StateOf(kCheckLooks, State % 5); }

// Normal, pressed, dragged out, dragging, hot, under drag, disabled.
inline constexpr TFcState kSectionStates[] = {ssNormal, ssPressed, ssNormal, ssNormal, ssHot, ssNormal, ssDisabled};
inline TFcState SectionState(TgzSectionDrawState State) { return StateOf(kSectionStates, State); }

// Normal, hot, selected (drawn pressed), disabled, unused.
inline constexpr TFcState kMenuItemStates[] = {ssNormal, ssHot, ssPressed, ssDisabled, ssNormal};
inline TFcState MenuItemState(TgzMenuItemDrawState State) { return StateOf(kMenuItemStates, State); }

// Normal, hot, pressed, disabled, unused, checked, checked hot, checked pressed: a checked item
// shows pressed.
inline constexpr TFcState kToolItemStates[] = {ssNormal, ssHot,     ssPressed, ssDisabled,
                                               ssNormal, ssPressed, ssHot,     ssPressed};
inline TFcState ToolItemState(TgzToolItemDrawState State) { return StateOf(kToolItemStates, State); }

// Normal, hot, disabled, then the same of the chosen tab, which shows as focused.
inline constexpr TFcState kTabItemStates[] = {ssNormal, ssHot, ssDisabled, ssFocused, ssFocused, ssDisabled};
inline TFcState TabItemState(TgzTabItemDrawState State) { return StateOf(kTabItemStates, State); }

// The buttons' order: normal, hot, pressed, disabled (bar items, bar and tab buttons).
inline constexpr TFcState kButtonStates[] = {ssNormal, ssHot, ssPressed, ssDisabled};
inline TFcState BarItemState(TgzBarItemDrawState State) { return StateOf(kButtonStates, State); }

// Normal, pressed, hot, disabled: the scroll bar's areas and buttons.
inline constexpr TFcState kScrollStates[] = {ssNormal, ssPressed, ssHot, ssDisabled};

inline TFcSkinSlot CheckSlot(TgzCheckSubclass Subclass)
{
    return Subclass == kcscRadioButton ? TFcSkinSlot::fsRadioButton : TFcSkinSlot::fsCheckbox;
}
inline TFcSkinSlot MenuSlot(TgzMenuSubclass Subclass)
{
    return Subclass == kmscPopupMenu ? TFcSkinSlot::fsPopupMenu : TFcSkinSlot::fsMenuBar;
}

}  // namespace fc3
