#pragma once
// What the skin-file theme's operation files share: finding a named part of an object and
// drawing an object over a request's rectangle.
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"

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

// ---- request states as skin-object states, shared by a family's shape and text operations

// Normal, hot, selected (drawn pressed), focused, disabled: the item families' common order.
inline TFcState ItemState(int State)
{
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled};
    return State >= 0 && State < 5 ? kStates[State] : ssNormal;
}

// Five draw states each of checked, unchecked and mixed: normal, hot, pressed, disabled, focused.
inline TFcState CheckLook(TgzCheckDrawState State)
{
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled, ssFocused};
    return kStates[State % 5];
}

inline TFcState SectionState(TgzSectionDrawState State)
{
    return State == khdsPressed ? ssPressed : State == khdsHot ? ssHot : State == khdsDisabled ? ssDisabled : ssNormal;
}

inline TFcState MenuItemState(TgzMenuItemDrawState State)
{
    return State == kmidsHot ? ssHot : State == kmidsSelected ? ssPressed : State == kmidsDisabled ? ssDisabled : ssNormal;
}

inline TFcState ToolItemState(TgzToolItemDrawState State)
{
    switch (State) {
    case mtidsHot:
    case mtidsCheckedHot: return ssHot;
    case mtidsPressed:
    case mtidsChecked:
    case mtidsCheckedPressed: return ssPressed;
    case mtidsDisabled: return ssDisabled;
    default: return ssNormal;
    }
}

// The chosen tab shows as focused.
inline TFcState TabItemState(TgzTabItemDrawState State)
{
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssDisabled, ssFocused, ssFocused, ssDisabled};
    return static_cast<size_t>(State) < std::size(kStates) ? kStates[State] : ssNormal;
}

inline TFcState BarItemState(TgzBarItemDrawState State)
{
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled};
    return static_cast<size_t>(State) < std::size(kStates) ? kStates[State] : ssNormal;
}

inline TFcSkinSlot CheckSlot(TgzCheckSubclass Subclass) { return Subclass == kcscRadioButton ? fsRadioButton : fsCheckbox; }
inline TFcSkinSlot MenuSlot(TgzMenuSubclass Subclass) { return Subclass == kmscPopupMenu ? fsPopupMenu : fsMenuBar; }

}  // namespace fc3
