// SPDX-License-Identifier: MIT
// Enumerations, bevel tables and font options of the themed controls.
#include "controls/Gz_controls.h"
#include "controls/Gz_property_store.h"
#include "framework/TypInfo.h"

// Each table pairs a type name with the names of its enumerators; the Enum entries of a class
// builder, like those in the form's class table, take such a table to turn a stored name into a
// value and back.
const TEnumInfo TGzPerformanceInfo{"TGzPerformance", {"ovpNoBuffer", "ovpSharedBuffer", "ovpDoubleBuffer"}};
const TEnumInfo TGzBevelCutInfo{"TGzBevelCut",
                                {"kbvNone", "kbvLowered", "kbvRaised", "kbvSpace", "kbvBorder", "kbvFlatBorder"}};
const TEnumInfo TGzBevelKindInfo{"TGzBevelKind",
                                 {"kbkNone", "kbkSingle", "kbkTile", "kbkSoft", "kbkBorder", "kbkFlat"}};
const TEnumInfo TGzBevelSideInfo{"TGzBevelSide", {"kbsLeft", "kbsTop", "kbsRight", "kbsBottom"}};

// Each of these tables has six entries, as many as TGzBevelKindInfo lists. Entry 0 is kbvNone or
// clNone in all six tables, so that position draws no bevel.
const std::array<TGzBevelCut, 6> OuterBevelKind{kbvNone, kbvLowered, kbvLowered, kbvLowered, kbvBorder, kbvFlatBorder};
const std::array<TGzBevelCut, 6> InnerBevelKind{kbvNone, kbvLowered, kbvLowered, kbvLowered, kbvBorder, kbvFlatBorder};
const std::array<TColor, 6> OuterBevelRaisedColor{clNone,    clBtnShadow,  clBtnHighlight,
                                                  clBtnFace, cl3DDkShadow, clBtnShadow};
const std::array<TColor, 6> OuterBevelSunkenColor{clNone,    clBtnHighlight, cl3DDkShadow,
                                                  clBtnFace, cl3DDkShadow,   clBtnShadow};
const std::array<TColor, 6> InnerBevelRaisedColor{clNone, cl3DDkShadow, clBtnShadow, clBtnFace, clWindow, clBtnFace};
const std::array<TColor, 6> InnerBevelSunkenColor{clNone, clBtnFace, clBtnShadow, clBtnFace, clWindow, clBtnFace};

// ---- TGzFontOptions -------------------------------------------------------------------------

TClass TGzFontOptions::StaticClass()
{
    // FontName is written only when it is not empty, matching ApplyOptions, which ignores an empty
    // name. FontColor defaults to clNone, a value ApplyOptions also ignores.
    static const TClassInfo Info =
        TClassBuilder<TGzFontOptions>()
            .Bool("Bold", &TGzFontOptions::Bold, &TGzFontOptions::SetBold, false)
            .Bool("Italic", &TGzFontOptions::Italic, &TGzFontOptions::SetItalic, false)
            .Integer("SizeDelta", &TGzFontOptions::SizeDelta, &TGzFontOptions::SetSizeDelta, 0)
            .String("FontName", &TGzFontOptions::FontName, &TGzFontOptions::SetFontName)
            .Stored([](const TGzFontOptions* o) { return !o->FontName().empty(); })
            .Color("FontColor", &TGzFontOptions::FontColor, &TGzFontOptions::SetFontColor, static_cast<int64_t>(clNone))
            .Bool("StrikeOut", &TGzFontOptions::StrikeOut, &TGzFontOptions::SetStrikeOut, false)
            .Bool("Underline", &TGzFontOptions::Underline, &TGzFontOptions::SetUnderline, false)
            .Build();
    return &Info;
}

// Every setter and Assign end here. A null OnChange just skips the notification.
void TGzFontOptions::Changed()
{
    if (OnChange) OnChange();
}

// Changed runs only when Store reports a change, so setting a value the field already holds
// notifies no one. Every setter below follows the same pattern.
void TGzFontOptions::SetBold(bool Value)
{
    if (Store(FBold, Value)) Changed();
}
void TGzFontOptions::SetItalic(bool Value)
{
    if (Store(FItalic, Value)) Changed();
}
void TGzFontOptions::SetSizeDelta(int32_t Value)
{
    if (Store(FSizeDelta, Value)) Changed();
}
void TGzFontOptions::SetFontName(const std::string& Value)
{
    if (Store(FFontName, Value)) Changed();
}
void TGzFontOptions::SetFontColor(TColor Value)
{
    if (Store(FFontColor, Value)) Changed();
}
void TGzFontOptions::SetStrikeOut(bool Value)
{
    if (Store(FStrikeOut, Value)) Changed();
}
void TGzFontOptions::SetUnderline(bool Value)
{
    if (Store(FUnderline, Value)) Changed();
}

// Fields are copied directly rather than through the setters. A whole copy therefore raises
// exactly one Changed, even when several fields differ or none does. Any other source type goes to
// TPersistent::Assign.
void TGzFontOptions::Assign(const TPersistent* Source)
{
    const auto* o = dynamic_cast<const TGzFontOptions*>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    FBold = o->FBold;
    FItalic = o->FItalic;
    FSizeDelta = o->FSizeDelta;
    FFontName = o->FFontName;
    FFontColor = o->FFontColor;
    FStrikeOut = o->FStrikeOut;
    FUnderline = o->FUnderline;
    Changed();
}

// Options only add to the font. Styles are included and never excluded, so a bold font stays bold
// when Bold is false. SizeDelta is relative: size 10 with delta -2 becomes 8. An empty name and
// clNone leave the font's own name and colour.
void TGzFontOptions::ApplyOptions(TFont* Font) const
{
    if (!Font) return;
    TFontStyles style = Font->Style();
    if (FBold) style.Include(fsBold);
    if (FItalic) style.Include(fsItalic);
    if (FUnderline) style.Include(fsUnderline);
    if (FStrikeOut) style.Include(fsStrikeOut);
    Font->SetStyle(style);
    if (FSizeDelta != 0) Font->SetSize(Font->Size() + FSizeDelta);
    if (!FFontName.empty()) Font->SetName(FFontName);
    if (FFontColor != clNone) Font->SetColor(FFontColor);
}
