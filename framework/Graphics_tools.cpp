// SPDX-License-Identifier: MIT
// Fonts, pens and brushes: published attributes, change notification and the platform objects
// they stand for.
#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "platform/system_metrics.h"

// Colours with the clSystemColor flag name a system colour by their low byte and are looked up at
// call time, so the result follows the current scheme. Other colours pass through unchanged.
COLORREF ColorToRGB(TColor Color)
{
    if (Color & clSystemColor) return GetSysColor(static_cast<int>(Color & 0xFF));
    return static_cast<COLORREF>(Color);
}

const TEnumInfo TFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo TFontPitchInfo{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
// These names are in the same order as the platform style table in TPen::Handle.
const TEnumInfo TPenStyleInfo{"TPenStyle",
                              {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}};
const TEnumInfo TBrushStyleInfo{"TBrushStyle", {"bsSolid", "bsClear"}};

TClass TGraphicsObject::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGraphicsObject>().Build();
    return &Info;
}

void TGraphicsObject::Changed() { OnChange(this); }

// ---------------------------------------------------------------------------------------------

TClass TFont::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFont>()
                                       .Charset("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
                                       .Color("Color", &TFont::Color, &TFont::SetColor, clWindowText)
                                       .Integer("Height", &TFont::Height, &TFont::SetHeight)
                                       .Length()
                                       .String("Name", &TFont::Name, &TFont::SetName)
                                       .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, TFontPitchInfo, fpDefault)
                                       .Set("Style", &TFont::Style, &TFont::SetStyle, TFontStyleInfo, 0)
                                       .Build();
    return &Info;
}

// A new font starts at 8 points, stored as a height through PointsToHeight.
TFont::TFont() : FHeight(PointsToHeight(8)) {}

void TFont::Assign(const TPersistent* Source)
{
    // The class chain answers what dynamic_cast would, for less: skin objects copy their fonts
    // by the hundred.
    // A font of this one's own class, the usual source, answers without the chain walked.
    if (Source && (Source->ClassType() == ClassType() || Source->InheritsFrom(TFont::StaticClass()))) {
        auto* f = static_cast<const TFont*>(Source);
        // Assigning a font to itself does nothing, not even a change notice.
        if (f == this) return;
        // Mostly the same face: compared, not copied again.
        if (FName != f->FName) FName = f->FName;
        FHeight = f->FHeight;
        FCharset = f->FCharset;
        FColor = f->FColor;
        FStyle = f->FStyle;
        FPitch = f->FPitch;
        // The cached platform font no longer matches the copied attributes, so it is dropped and
        // rebuilt by the next Handle call.
        FHandle.reset();
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

namespace {
// Writes Value only when it differs and returns whether it did. This lets the setters fire
// OnChange only on a real change.
template <class T>
bool Change(T& Field, const T& Value)
{
    if (Field == Value) return false;
    Field = Value;
    return true;
}
}  // namespace

void TFont::SetName(const std::string& Value)
{
    // An empty name is ignored, keeping the current face.
    if (Value.empty() || !Change(FName, Value)) return;
    FHandle.reset();
    Changed();
}
void TFont::SetHeight(int32_t Value)
{
    if (!Change(FHeight, Value)) return;
    FHandle.reset();
    Changed();
}
// Size is derived from the stored height on each call, so a size that is set and read back passes
// through both conversions.
int32_t TFont::Size() const { return HeightToPoints(FHeight); }
void TFont::SetSize(int32_t Value) { SetHeight(PointsToHeight(Value)); }
void TFont::SetCharset(TFontCharset Value)
{
    if (!Change(FCharset, Value)) return;
    FHandle.reset();
    Changed();
}
void TFont::SetColor(TColor Value)
{
    // Colour is not part of LogFont, so the cached font stays valid and only listeners are told.
    if (Change(FColor, Value)) Changed();
}
void TFont::SetStyle(TFontStyles Value)
{
    if (!Change(FStyle, Value)) return;
    FHandle.reset();
    Changed();
}
void TFont::SetPitch(TFontPitch Value)
{
    if (!Change(FPitch, Value)) return;
    FHandle.reset();
    Changed();
}

TLogFont TFont::LogFont() const
{
    TLogFont lf;
    lf.FaceName = FName;
    lf.Height = FHeight;
    // Bold maps to FW_BOLD; every other style set gives FW_NORMAL.
    lf.Weight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.Italic = FStyle.Contains(fsItalic);
    lf.Underline = FStyle.Contains(fsUnderline);
    lf.StrikeOut = FStyle.Contains(fsStrikeOut);
    lf.CharSet = FCharset;
    return lf;
}

TFontRef TFont::Handle() const
{
    // Realised on first use and kept until a setter or Assign resets it. Calls in between return
    // the same reference.
    if (!FHandle) FHandle = TRealisedFont::Create(LogFont());
    return FHandle;
}

// ---------------------------------------------------------------------------------------------

TClass TPen::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPen>()
                                       .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
                                       .Enum("Style", &TPen::Style, &TPen::SetStyle, TPenStyleInfo, psSolid)
                                       .Integer("Width", &TPen::Width, &TPen::SetWidth, 1)
                                       .Build();
    return &Info;
}

void TPen::Assign(const TPersistent* Source)
{
    // A pen, or any class derived from it, is copied whole with one notice, even when nothing
    // differed.
    if (auto* p = dynamic_cast<const TPen*>(Source)) {
        FColor = p->FColor;
        FWidth = p->FWidth;
        FStyle = p->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}
void TPen::SetColor(TColor Value)
{
    if (Change(FColor, Value)) Changed();
}
void TPen::SetWidth(int32_t Value)
{
    // A negative width is ignored; zero is accepted.
    if (Value >= 0 && Change(FWidth, Value)) Changed();
}
void TPen::SetStyle(TPenStyle Value)
{
    if (Change(FStyle, Value)) Changed();
}
TLogPen TPen::Handle() const
{
    // Indexed by FStyle, so this table must keep TPenStyle's order with psSolid first. A new pen
    // is created on every call, not cached.
    static constexpr int Styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    return CreatePen(Styles[FStyle], FWidth, ColorToRGB(FColor));
}

// ---------------------------------------------------------------------------------------------

TClass TBrush::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBrush>()
                                       .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
                                       .Enum("Style", &TBrush::Style, &TBrush::SetStyle, TBrushStyleInfo, bsSolid)
                                       .Build();
    return &Info;
}

void TBrush::Assign(const TPersistent* Source)
{
    if (auto* b = dynamic_cast<const TBrush*>(Source)) {
        FColor = b->FColor;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}
void TBrush::SetColor(TColor Value)
{
    // Bitwise or, not logical, so both Change calls run. clNone makes the brush clear and any
    // other colour makes it solid. For example, setting clRed on a clear brush turns it solid and
    // fires one notice.
    const bool changed = Change(FColor, Value) | Change(FStyle, Value == clNone ? bsClear : bsSolid);
    if (changed) Changed();
}
void TBrush::SetStyle(TBrushStyle Value)
{
    if (Change(FStyle, Value)) Changed();
}
TLogBrush TBrush::Handle() const
{
    // A clear brush paints nothing, whatever its colour.
    if (FStyle == bsClear) return CreateHollowBrush();
    return CreateSolidBrush(ColorToRGB(FColor));
}
