// SPDX-License-Identifier: MIT
#pragma once
// Scope guards the skin objects' drawing uses to swap a look in for one draw: whatever was
// swapped is put back when the scope ends, also when drawing throws.
#include "framework/Graphics.h"
#include "framework/SwapScope.h"
#include "skin/Theme_fc3objects.h"

// The states an object draws its active look in (its own or its active bitmap).
inline bool IsActiveState(TFcState S) { return S == ssHot || S == ssPressed || S == ssFocused; }

// An object's colour replaced until the scope ends.
class TColorScope {
public:
    TColorScope(TFcSkinObject& Object, TColor With) : FObject(Object), FSaved(Object.Color()) { Object.SetColor(With); }
    ~TColorScope() { FObject.SetColor(FSaved); }
    TColorScope(const TColorScope&) = delete;
    TColorScope& operator=(const TColorScope&) = delete;

private:
    TFcSkinObject& FObject;
    TColor FSaved;
};

// A font that looks like another until the scope ends; a null replacement changes nothing.
class TFontScope {
public:
    TFontScope(TFont& Font, const TFont* With) : FFont(Font)
    {
        FSaved.Assign(&Font);
        if (With) Font.Assign(With);
    }
    ~TFontScope() { FFont.Assign(&FSaved); }
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;

private:
    TFont& FFont;
    TFcFont FSaved;
};

// The state of every child of an object until the scope ends, when they go back to ssNormal.
class TChildStateScope {
public:
    TChildStateScope(TFcSkinObject& Object, TFcState State) : FObject(Object) { Set(State); }
    ~TChildStateScope() { Set(ssNormal); }
    TChildStateScope(const TChildStateScope&) = delete;
    TChildStateScope& operator=(const TChildStateScope&) = delete;

private:
    void Set(TFcState State)
    {
        for (int i = 0; i < FObject.GetCount(); ++i)
            if (TFcSkinObject* c = FObject.GetObject(i)) c->SetState(State);
    }
    TFcSkinObject& FObject;
};
