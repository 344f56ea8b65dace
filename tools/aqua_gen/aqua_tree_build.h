// SPDX-License-Identifier: MIT
#pragma once
// Small builders the tree files share: a named child with its alignment and bounds, a link,
// a font.
#include <string_view>

#include "framework/Classes.h"
#include "skin/Theme_fc3objects.h"

namespace Aqua {

template <class T>
T* Child(TFcSkinObject& Parent, std::string_view Name, TFcAlign Align, const TRect& Bounds = {})
{
    T* o = CreateOwned<T>(Parent);
    o->SetName(std::string(Name));
    o->SetAlign(Align);
    o->SetBoundsRect(Bounds);
    return o;
}

inline void Link(TgzBitmapLink& L, std::string_view Bitmap, const TRect& R)
{
    L.Name = std::string(Bitmap);
    L.SetRect(R);
}

inline void SetMargins(TFcSkinObject& O, int L, int T, int R, int B)
{
    O.MarginLeft = L;
    O.MarginTop = T;
    O.MarginRight = R;
    O.MarginBottom = B;
}

// Tahoma (the platform's fallback face finds the CJK glyphs), 8 points unless told.
inline void SetFontLook(TFont& F, TColor Color, bool Bold = false, int Size = 8)
{
    F.SetName("Tahoma");
    F.SetSize(Size);
    F.SetColor(Color);
    F.SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
}

constexpr TColor Bgr(int R, int G, int B) { return static_cast<TColor>((B << 16) | (G << 8) | R); }

}  // namespace Aqua
