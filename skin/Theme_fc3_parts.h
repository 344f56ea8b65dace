#pragma once
// What the skin-file theme's operation files share: finding a named part of an object and
// drawing an object over a request's rectangle.
#include <initializer_list>
#include <string_view>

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

}  // namespace fc3
