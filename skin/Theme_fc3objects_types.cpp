// SPDX-License-Identifier: MIT
// The value names of the skin objects' enumerations, the skin font, and the registry of the
// classes records may name.
#include "framework/TypInfo.h"
#include "platform/font.h"
#include "skin/Theme_fc3objects.h"

#include <algorithm>

const TEnumInfo TFcAlignInfo{"TFcAlign",
                             {"saNone", "saLeft", "saMostLeft", "saTop", "saMostTop", "saRight", "saMostRight",
                              "saBottom", "saMostBottom", "saClient", "saTopLeft", "saTopRight", "saBottomLeft",
                              "saBottomRight", "saCenter", "saText", "saTopRightAngle", "saAll"}};
const TEnumInfo TFcKindInfo{"TFcKind",
                            {"skNone",
                             "skForm",
                             "skCaption",
                             "skTitle",
                             "skTop",
                             "skLeft",
                             "skRight",
                             "skBottom",
                             "skTopLeft",
                             "skTopRight",
                             "skBottomLeft",
                             "skBottomRight",
                             "skSysButton",
                             "skClient",
                             "skMenuBar",
                             "skMenuBarItem",
                             "skMenuBarItemText",
                             "skPopupMenu",
                             "skPopupMenuItem",
                             "skPopupMenuItemText",
                             "skItemText",
                             "skTranparentOnly",
                             "skTranparent",
                             "skRoundMask",
                             "skNoMask"}};
const TEnumInfo TFcTextAlignInfo{"TFcTextAlign",
                                 {"taTopLeft", "taTopCenter", "taTopRight", "taLeft", "taCenter", "taRight",
                                  "taBottomLeft", "taBottomCenter", "taBottomRight"}};
const TEnumInfo TFcTextEffectInfo{"TFcTextEffect", {"teNone", "teShadow"}};
const TEnumInfo TscTileStyleInfo{"TscTileStyle",
                                 {"tsTile", "tsStretch", "tsCenter", "tsVertCenterStretch", "tsVertCenterTile",
                                  "tsHorzCenterStretch", "tsHorzCenterTile"}};
const TEnumInfo TFcActionInfo{"TFcAction",
                              {"sbaNone", "sbaClose", "sbaHelp", "sbaMinimize", "sbaMaximize", "sbaRestore",
                               "sbaRollUp", "sbaRollDown", "sbaTray", "sbaSysMenu", "sbaRollPanel", "sbaCustom"}};
const TEnumInfo TFcRollKindInfo{"TFcRollKind", {"rkLeft", "rkTop", "rkRight", "rkBottom"}};

bool DesignMode = false;

TClass TFcFont::StaticClass()
{
    // The same properties as the framework's font, without defaults: a skin record always
    // holds the charset, colour and style.
    static const TClassInfo Info = TClassBuilder<TFcFont>()
                                       .Charset("Charset", &TFont::Charset, &TFont::SetCharset, NoDefault)
                                       .Color("Color", &TFont::Color, &TFont::SetColor, NoDefault)
                                       .Set("Style", &TFont::Style, &TFont::SetStyle, TFontStyleInfo, NoDefault)
                                       .Build();
    return &Info;
}

namespace {
int32_t SkinFontHeight() { return PointsToHeight(8); }
}  // namespace

// Every skin object makes one or more: the face and the height are given at construction.
TFcFont::TFcFont() : TFont("Tahoma", SkinFontHeight()) {}

namespace {
std::vector<TClass>& Registry()
{
    static std::vector<TClass> classes;
    return classes;
}
}  // namespace

const std::vector<TClass>& RegObjects() { return Registry(); }

void RegisterSkinObject(TClass Class)
{
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), Class) == r.end()) r.push_back(Class);
}

void RegisterSkinObjects()
{
    for (TClass c : {TFcSkinObject::StaticClass(), TFcActiveObject::StaticClass(), TFcBitmapObject::StaticClass(),
                     TFcActiveBitmap::StaticClass(), TFcSystemButton::StaticClass(), TFcButtonObject::StaticClass(),
                     TFcTextObject::StaticClass(), TFcLinkSkinObject::StaticClass(), TFcBitmapSkinObject::StaticClass(),
                     TFcFormBitmapSkinObject::StaticClass(), TFcSysButtonSkinObject::StaticClass(),
                     TFcActiveSkinObject::StaticClass(), TFcColorButtonObject::StaticClass(),
                     TFcBitmapBoxObject::StaticClass(), TFcActiveBitmapBoxObject::StaticClass(),
                     TFcButtonBitmapBoxObject::StaticClass(), TFcRollPanelObject::StaticClass()})
        RegisterSkinObject(c);
}

TClass GetSkinObjectClass(std::string_view Name)
{
    // Records come in a few classes, taking turns: the classes found last are tried first, the
    // one found goes first. The list only grows, so the first class of a name stays the one
    // found for it.
    constexpr int Kept = 8;
    thread_local TClass found[Kept] = {};
    const auto putFirst = [](int From, TClass C) {
        for (int i = From; i > 0; --i) found[i] = found[i - 1];
        found[0] = C;
        return C;
    };
    for (int i = 0; i < Kept && found[i]; ++i)
        if (found[i]->Name == Name) return putFirst(i, found[i]);
    for (TClass c : Registry())
        if (c->Name == Name) return putFirst(Kept - 1, c);
    return nullptr;
}
