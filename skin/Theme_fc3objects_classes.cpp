// SPDX-License-Identifier: MIT
// The sixteen skin-object classes: their stored properties, construction, copying, link
// binding, character sets and colour shifts. Their drawing is in the _draw files.
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "skin/Theme_fc3objects.h"

namespace {

// A link or a font as a stored sub-object ("Bitmap.Left", "ActiveFont.Height").
template <class C, class T>
auto SubObject(T C::*Member)
{
    // Returns an accessor that gives the class info a pointer to the member itself. The member's
    // own properties are then stored under its name with a dot.
    return [Member](const C* o) -> const T* { return &(o->*Member); };
}
template <class C>
auto SubObject(TFcStateFont C::*Member)
{
    // The state-font member holds its font behind a pointer, so this accessor hands out the font
    // from get() rather than the member's address.
    return [Member](const C* o) -> const TFcFont* { return (o->*Member).get(); };
}

// What TgzBitmapLink::Assign copies, without its type check: both sides are links.
void CopyLink(TgzBitmapLink& Dest, const TgzBitmapLink& Source)
{
    // Copies field by field: the bitmap, then the rectangle, the name and the three mask flags.
    Dest.SetBitmap(Source.Bitmap());
    Dest.SetRect(Source.Rect());
    Dest.Name = Source.Name;
    Dest.MaskedBorder = Source.MaskedBorder;
    Dest.MaskedAngles = Source.MaskedAngles;
    Dest.Masked = Source.Masked;
}

// A colour shift that leaves an absent colour absent.
void ShiftColor(TColor& Color, int Delta, TgzColor (*Shift)(TgzColor, int))
{
    // clNone stays clNone. Any other colour is turned into a gz colour with alpha 255, shifted by
    // Delta and turned back.
    if (Color == clNone) return;
    Color = gzColorToColor(Shift(gzColor(Color, 255), Delta));
}

void ShiftFont(TFont& Font, int Delta, TgzColor (*Shift)(TgzColor, int))
{
    // The font's colour is read into a local, shifted with the same clNone rule and written back
    // through the setter.
    TColor c = Font.Color();
    ShiftColor(c, Delta, Shift);
    Font.SetColor(c);
}

}  // namespace

// ---- TFcActiveObject

TClass TFcActiveObject::StaticClass()
{
    using C = TFcActiveObject;
    // The static local is built on the first call, and every later call returns a pointer to that
    // same class info.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Color("ActiveColor", &C::ActiveColor, &C::ActiveColor, NoDefault)
                                       .Object("ActiveFont", SubObject(&C::ActiveFont))
                                       .Object("DisabledFont", SubObject(&C::DisabledFont))
                                       .Build();
    return &Info;
}

TFcActiveObject::TFcActiveObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcActiveObject::Assign(const TPersistent* Source)
{
    // The base fields are copied first. This class's own fields are copied only when SourceAs
    // yields a TFcActiveObject; otherwise they keep their values.
    TFcSkinObject::Assign(Source);
    if (auto* s = SourceAs<TFcActiveObject>(Source, *this)) {
        ActiveColor = s->ActiveColor;
        // The fonts are assigned into this object's existing font objects, so it keeps its own
        // font instances.
        ActiveFont->Assign(s->ActiveFont.get());
        DisabledFont->Assign(s->DisabledFont.get());
    }
}

void TFcActiveObject::ChangeHue(int Delta)
{
    // The base shift runs first, then the active colour and both extra fonts; absent colours stay
    // absent.
    TFcSkinObject::ChangeHue(Delta);
    ShiftColor(ActiveColor, Delta, ::ChangeHue);
    ShiftFont(*ActiveFont, Delta, ::ChangeHue);
    ShiftFont(*DisabledFont, Delta, ::ChangeHue);
}

void TFcActiveObject::ChangeBrightness(int Delta)
{
    TFcSkinObject::ChangeBrightness(Delta);
    ShiftColor(ActiveColor, Delta, ::ChangeBrightness);
    ShiftFont(*ActiveFont, Delta, ::ChangeBrightness);
    ShiftFont(*DisabledFont, Delta, ::ChangeBrightness);
}

void TFcActiveObject::SetCharset(TFontCharset Value)
{
    // The active font takes the charset first, and the base setter then handles the rest.
    ActiveFont->SetCharset(Value);
    TFcSkinObject::SetCharset(Value);
}

// ---- TFcBitmapObject

TClass TFcBitmapObject::StaticClass()
{
    using C = TFcBitmapObject;
    // Both tile styles are stored by the names in TscTileStyleInfo, and Bitmap is stored as a
    // sub-object.
    static const TClassInfo Info =
        TClassBuilder<C>()
            .Object("Bitmap", SubObject(&C::Bitmap))
            .Enum("BorderTileStyle", &C::BorderTileStyle, &C::BorderTileStyle, TscTileStyleInfo, NoDefault)
            .Bool("MaskedBorder", &C::MaskedBorder, &C::MaskedBorder, NoDefault)
            .Bool("MaskedAngles", &C::MaskedAngles, &C::MaskedAngles, NoDefault)
            .Enum("TileStyle", &C::TileStyle, &C::TileStyle, TscTileStyleInfo, NoDefault)
            .Build();
    return &Info;
}

TFcBitmapObject::TFcBitmapObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcBitmapObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    // The bitmap link is copied with CopyLink, and the tiling and mask settings are copied as
    // plain values.
    if (auto* s = SourceAs<TFcBitmapObject>(Source, *this)) {
        CopyLink(Bitmap, s->Bitmap);
        BorderTileStyle = s->BorderTileStyle;
        MaskedBorder = s->MaskedBorder;
        MaskedAngles = s->MaskedAngles;
        TileStyle = s->TileStyle;
    }
}

// Each link is handed over with the margins its drawing cuts it by.
void TFcBitmapObject::ForEachLink(const TFcLinkProc& Proc) { Proc(Bitmap, MarginsRect()); }

// ---- TFcActiveBitmap

TClass TFcActiveBitmap::StaticClass()
{
    using C = TFcActiveBitmap;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("ActiveBitmap", SubObject(&C::ActiveBitmap))
                                       .Object("ActiveFont", SubObject(&C::ActiveFont))
                                       .Build();
    return &Info;
}

TFcActiveBitmap::TFcActiveBitmap(TComponent* AOwner) : TFcBitmapObject(AOwner) {}

void TFcActiveBitmap::Assign(const TPersistent* Source)
{
    TFcBitmapObject::Assign(Source);
    if (auto* s = SourceAs<TFcActiveBitmap>(Source, *this)) {
        CopyLink(ActiveBitmap, s->ActiveBitmap);
        ActiveFont->Assign(s->ActiveFont.get());
    }
}

void TFcActiveBitmap::ForEachLink(const TFcLinkProc& Proc)
{
    // The base class's links come first, so Bitmap is visited before ActiveBitmap.
    TFcBitmapObject::ForEachLink(Proc);
    Proc(ActiveBitmap, MarginsRect());
}

void TFcActiveBitmap::SetCharset(TFontCharset Value)
{
    // The active font takes the charset before the base setter runs.
    ActiveFont->SetCharset(Value);
    TFcBitmapObject::SetCharset(Value);
}

// ---- TFcSystemButton

TClass TFcSystemButton::StaticClass()
{
    using C = TFcSystemButton;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Enum("Action", &C::Action, &C::Action, TFcActionInfo, NoDefault)
                                       .Object("BitmapHot", SubObject(&C::BitmapHot))
                                       .Object("BitmapPressed", SubObject(&C::BitmapPressed))
                                       .Build();
    return &Info;
}

// Every system button is created with the skSysButton kind.
TFcSystemButton::TFcSystemButton(TComponent* AOwner) : TFcActiveBitmap(AOwner) { SetKind(skSysButton); }

void TFcSystemButton::Assign(const TPersistent* Source)
{
    // The links and settings of the parent classes are copied first, then the action and the two
    // state links.
    TFcActiveBitmap::Assign(Source);
    if (auto* s = SourceAs<TFcSystemButton>(Source, *this)) {
        Action = s->Action;
        CopyLink(BitmapHot, s->BitmapHot);
        CopyLink(BitmapPressed, s->BitmapPressed);
    }
}

void TFcSystemButton::ForEachLink(const TFcLinkProc& Proc)
{
    // The links are visited in the order Bitmap, ActiveBitmap, BitmapHot, BitmapPressed, all with
    // the same margins.
    TFcActiveBitmap::ForEachLink(Proc);
    Proc(BitmapHot, MarginsRect());
    Proc(BitmapPressed, MarginsRect());
}

// ---- TFcButtonObject

TClass TFcButtonObject::StaticClass()
{
    using C = TFcButtonObject;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("BitmapHot", SubObject(&C::BitmapHot))
                                       .Object("BitmapFocused", SubObject(&C::BitmapFocused))
                                       .Object("BitmapPressed", SubObject(&C::BitmapPressed))
                                       .Object("BitmapDisabled", SubObject(&C::BitmapDisabled))
                                       .Build();
    return &Info;
}

TFcButtonObject::TFcButtonObject(TComponent* AOwner) : TFcBitmapObject(AOwner) {}

void TFcButtonObject::Assign(const TPersistent* Source)
{
    // The base copy runs first, then the four state links, each through CopyLink.
    TFcBitmapObject::Assign(Source);
    if (auto* s = SourceAs<TFcButtonObject>(Source, *this)) {
        CopyLink(BitmapHot, s->BitmapHot);
        CopyLink(BitmapFocused, s->BitmapFocused);
        CopyLink(BitmapPressed, s->BitmapPressed);
        CopyLink(BitmapDisabled, s->BitmapDisabled);
    }
}

void TFcButtonObject::ForEachLink(const TFcLinkProc& Proc)
{
    TFcBitmapObject::ForEachLink(Proc);
    // After Bitmap, the four state links are visited with the object's margins, in the order they
    // are listed.
    for (TgzBitmapLink* l : {&BitmapHot, &BitmapFocused, &BitmapPressed, &BitmapDisabled}) Proc(*l, MarginsRect());
}

// ---- TFcTextObject

TClass TFcTextObject::StaticClass()
{
    using C = TFcTextObject;
    // Each state font is stored as a sub-object under its own name.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("FontHot", SubObject(&C::FontHot))
                                       .Object("FontFocused", SubObject(&C::FontFocused))
                                       .Object("FontPressed", SubObject(&C::FontPressed))
                                       .Object("FontDisabled", SubObject(&C::FontDisabled))
                                       .Build();
    return &Info;
}

TFcTextObject::TFcTextObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcTextObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    if (auto* s = SourceAs<TFcTextObject>(Source, *this)) {
        // Each state font is assigned into this object's own font.
        FontHot->Assign(s->FontHot.get());
        FontFocused->Assign(s->FontFocused.get());
        FontPressed->Assign(s->FontPressed.get());
        FontDisabled->Assign(s->FontDisabled.get());
    }
}

void TFcTextObject::ChangeHue(int Delta)
{
    TFcSkinObject::ChangeHue(Delta);
    // The base font is shifted by the base call; the loop shifts the four state fonts.
    for (TFont* f : {FontHot.get(), FontFocused.get(), FontPressed.get(), FontDisabled.get()})
        ShiftFont(*f, Delta, ::ChangeHue);
}

void TFcTextObject::ChangeBrightness(int Delta)
{
    TFcSkinObject::ChangeBrightness(Delta);
    for (TFont* f : {FontHot.get(), FontFocused.get(), FontPressed.get(), FontDisabled.get()})
        ShiftFont(*f, Delta, ::ChangeBrightness);
}

void TFcTextObject::SetCharset(TFontCharset Value)
{
    // All four state fonts take the charset before the base setter runs.
    for (TFont* f : {FontHot.get(), FontFocused.get(), FontPressed.get(), FontDisabled.get()}) f->SetCharset(Value);
    TFcSkinObject::SetCharset(Value);
}

// ---- TFcLinkSkinObject

TClass TFcLinkSkinObject::StaticClass()
{
    using C = TFcLinkSkinObject;
    // Only LinkControl is added, stored as a string.
    static const TClassInfo Info = TClassBuilder<C>().String("LinkControl", &C::LinkControl, &C::LinkControl).Build();
    return &Info;
}

TFcLinkSkinObject::TFcLinkSkinObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcLinkSkinObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    // The control name is copied only when the source is a TFcLinkSkinObject.
    if (auto* s = SourceAs<TFcLinkSkinObject>(Source, *this)) LinkControl = s->LinkControl;
}

// ---- TFcBitmapSkinObject

TClass TFcBitmapSkinObject::StaticClass()
{
    using C = TFcBitmapSkinObject;
    // The skin object's bitmap is stored with a single tile style; there is no border style at
    // this level.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("Bitmap", SubObject(&C::Bitmap))
                                       .Enum("TileStyle", &C::TileStyle, &C::TileStyle, TscTileStyleInfo, NoDefault)
                                       .Build();
    return &Info;
}

TFcBitmapSkinObject::TFcBitmapSkinObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcBitmapSkinObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    if (auto* s = SourceAs<TFcBitmapSkinObject>(Source, *this)) {
        // Copies the link with CopyLink and the tile style as a plain value.
        CopyLink(Bitmap, s->Bitmap);
        TileStyle = s->TileStyle;
    }
}

// An empty rectangle is passed as the margins, so this object's links are treated as uncut.
// TFcBitmapObject passes MarginsRect instead.
void TFcBitmapSkinObject::ForEachLink(const TFcLinkProc& Proc) { Proc(Bitmap, TRect{}); }

// ---- TFcFormBitmapSkinObject

TClass TFcFormBitmapSkinObject::StaticClass()
{
    using C = TFcFormBitmapSkinObject;
    // Only the inactive link is added to what the base class stores.
    static const TClassInfo Info = TClassBuilder<C>().Object("InactiveBitmap", SubObject(&C::InactiveBitmap)).Build();
    return &Info;
}

TFcFormBitmapSkinObject::TFcFormBitmapSkinObject(TComponent* AOwner) : TFcBitmapSkinObject(AOwner) {}

void TFcFormBitmapSkinObject::Assign(const TPersistent* Source)
{
    TFcBitmapSkinObject::Assign(Source);
    // The inactive link is copied only from another form bitmap skin object.
    if (auto* s = SourceAs<TFcFormBitmapSkinObject>(Source, *this)) CopyLink(InactiveBitmap, s->InactiveBitmap);
}

void TFcFormBitmapSkinObject::ForEachLink(const TFcLinkProc& Proc)
{
    TFcBitmapSkinObject::ForEachLink(Proc);
    // The inactive link is visited after Bitmap, also without margins.
    Proc(InactiveBitmap, TRect{});
}

// ---- TFcSysButtonSkinObject

TClass TFcSysButtonSkinObject::StaticClass()
{
    using C = TFcSysButtonSkinObject;
    // Besides the action and two state links, the name of a roll panel is stored as a string.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Enum("Action", &C::Action, &C::Action, TFcActionInfo, NoDefault)
                                       .Object("BitmapHover", SubObject(&C::BitmapHover))
                                       .Object("BitmapDown", SubObject(&C::BitmapDown))
                                       .String("RollPanel", &C::RollPanel, &C::RollPanel)
                                       .Build();
    return &Info;
}

TFcSysButtonSkinObject::TFcSysButtonSkinObject(TComponent* AOwner) : TFcBitmapSkinObject(AOwner)
{
    // Marked as a system button from construction onward, like TFcSystemButton.
    SetKind(skSysButton);
}

void TFcSysButtonSkinObject::Assign(const TPersistent* Source)
{
    TFcBitmapSkinObject::Assign(Source);
    // The action, both state links and the roll panel name are copied only from a
    // TFcSysButtonSkinObject.
    if (auto* s = SourceAs<TFcSysButtonSkinObject>(Source, *this)) {
        Action = s->Action;
        CopyLink(BitmapHover, s->BitmapHover);
        CopyLink(BitmapDown, s->BitmapDown);
        RollPanel = s->RollPanel;
    }
}

void TFcSysButtonSkinObject::ForEachLink(const TFcLinkProc& Proc)
{
    TFcBitmapSkinObject::ForEachLink(Proc);
    // The hover and down links follow Bitmap, each without margins.
    Proc(BitmapHover, TRect{});
    Proc(BitmapDown, TRect{});
}

// ---- TFcActiveSkinObject

TClass TFcActiveSkinObject::StaticClass()
{
    using C = TFcActiveSkinObject;
    // Stores an active colour and an active font; there is no disabled font at this level.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Color("ActiveColor", &C::ActiveColor, &C::ActiveColor, NoDefault)
                                       .Object("ActiveFont", SubObject(&C::ActiveFont))
                                       .Build();
    return &Info;
}

TFcActiveSkinObject::TFcActiveSkinObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcActiveSkinObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    // The base copy runs first, then the colour and the active font, assigned into this object's
    // font.
    if (auto* s = SourceAs<TFcActiveSkinObject>(Source, *this)) {
        ActiveColor = s->ActiveColor;
        ActiveFont->Assign(s->ActiveFont.get());
    }
}

void TFcActiveSkinObject::ChangeHue(int Delta)
{
    // The base shift runs first, then the active colour, with clNone kept, and the active font.
    TFcSkinObject::ChangeHue(Delta);
    ShiftColor(ActiveColor, Delta, ::ChangeHue);
    ShiftFont(*ActiveFont, Delta, ::ChangeHue);
}

void TFcActiveSkinObject::ChangeBrightness(int Delta)
{
    TFcSkinObject::ChangeBrightness(Delta);
    ShiftColor(ActiveColor, Delta, ::ChangeBrightness);
    ShiftFont(*ActiveFont, Delta, ::ChangeBrightness);
}

// ---- TFcColorButtonObject

TClass TFcColorButtonObject::StaticClass()
{
    using C = TFcColorButtonObject;
    // Each of the four states has its own colour and font, stored in pairs.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Color("HotColor", &C::HotColor, &C::HotColor, NoDefault)
                                       .Object("HotFont", SubObject(&C::HotFont))
                                       .Color("PressedColor", &C::PressedColor, &C::PressedColor, NoDefault)
                                       .Object("PressedFont", SubObject(&C::PressedFont))
                                       .Color("FocusedColor", &C::FocusedColor, &C::FocusedColor, NoDefault)
                                       .Object("FocusedFont", SubObject(&C::FocusedFont))
                                       .Color("DisabledColor", &C::DisabledColor, &C::DisabledColor, NoDefault)
                                       .Object("DisabledFont", SubObject(&C::DisabledFont))
                                       .Build();
    return &Info;
}

TFcColorButtonObject::TFcColorButtonObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcColorButtonObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    // Colours are copied as plain values; fonts are assigned into this object's existing fonts.
    if (auto* s = SourceAs<TFcColorButtonObject>(Source, *this)) {
        HotColor = s->HotColor;
        PressedColor = s->PressedColor;
        FocusedColor = s->FocusedColor;
        DisabledColor = s->DisabledColor;
        HotFont->Assign(s->HotFont.get());
        PressedFont->Assign(s->PressedFont.get());
        FocusedFont->Assign(s->FocusedFont.get());
        DisabledFont->Assign(s->DisabledFont.get());
    }
}

// ---- TFcBitmapBoxObject

TClass TFcBitmapBoxObject::StaticClass()
{
    using C = TFcBitmapBoxObject;
    // Only BorderTileStyle is added; the middle piece uses the inherited TileStyle.
    static const TClassInfo Info =
        TClassBuilder<C>()
            .Enum("BorderTileStyle", &C::BorderTileStyle, &C::BorderTileStyle, TscTileStyleInfo, NoDefault)
            .Build();
    return &Info;
}

TFcBitmapBoxObject::TFcBitmapBoxObject(TComponent* AOwner) : TFcBitmapSkinObject(AOwner) {}

void TFcBitmapBoxObject::Assign(const TPersistent* Source)
{
    TFcBitmapSkinObject::Assign(Source);
    // The border style is copied only from another box object.
    if (auto* s = SourceAs<TFcBitmapBoxObject>(Source, *this)) BorderTileStyle = s->BorderTileStyle;
}

// ---- TFcActiveBitmapBoxObject

TClass TFcActiveBitmapBoxObject::StaticClass()
{
    using C = TFcActiveBitmapBoxObject;
    // The focused link is stored in addition to Bitmap.
    static const TClassInfo Info = TClassBuilder<C>().Object("FocusedBitmap", SubObject(&C::FocusedBitmap)).Build();
    return &Info;
}

TFcActiveBitmapBoxObject::TFcActiveBitmapBoxObject(TComponent* AOwner) : TFcBitmapBoxObject(AOwner) {}

void TFcActiveBitmapBoxObject::Assign(const TPersistent* Source)
{
    TFcBitmapBoxObject::Assign(Source);
    // Copies the focused link with CopyLink when the source is the same kind of object.
    if (auto* s = SourceAs<TFcActiveBitmapBoxObject>(Source, *this)) CopyLink(FocusedBitmap, s->FocusedBitmap);
}

void TFcActiveBitmapBoxObject::ForEachLink(const TFcLinkProc& Proc)
{
    TFcBitmapBoxObject::ForEachLink(Proc);
    // The focused link is visited without margins, like the other skin-object links.
    Proc(FocusedBitmap, TRect{});
}

// ---- TFcButtonBitmapBoxObject

TClass TFcButtonBitmapBoxObject::StaticClass()
{
    using C = TFcButtonBitmapBoxObject;
    // Each of the four state links is stored as a sub-object.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("HotBitmap", SubObject(&C::HotBitmap))
                                       .Object("FocusedBitmap", SubObject(&C::FocusedBitmap))
                                       .Object("PressedBitmap", SubObject(&C::PressedBitmap))
                                       .Object("DisabledBitmap", SubObject(&C::DisabledBitmap))
                                       .Build();
    return &Info;
}

TFcButtonBitmapBoxObject::TFcButtonBitmapBoxObject(TComponent* AOwner) : TFcBitmapBoxObject(AOwner) {}

void TFcButtonBitmapBoxObject::Assign(const TPersistent* Source)
{
    TFcBitmapBoxObject::Assign(Source);
    // The four state links are copied with CopyLink after the base copy.
    if (auto* s = SourceAs<TFcButtonBitmapBoxObject>(Source, *this)) {
        CopyLink(HotBitmap, s->HotBitmap);
        CopyLink(FocusedBitmap, s->FocusedBitmap);
        CopyLink(PressedBitmap, s->PressedBitmap);
        CopyLink(DisabledBitmap, s->DisabledBitmap);
    }
}

void TFcButtonBitmapBoxObject::ForEachLink(const TFcLinkProc& Proc)
{
    TFcBitmapBoxObject::ForEachLink(Proc);
    // The four state links follow the base class's links, each with an empty margins rectangle.
    for (TgzBitmapLink* l : {&HotBitmap, &FocusedBitmap, &PressedBitmap, &DisabledBitmap}) Proc(*l, TRect{});
}

// ---- TFcRollPanelObject

TClass TFcRollPanelObject::StaticClass()
{
    using C = TFcRollPanelObject;
    // The roll kind is stored by its TFcRollKindInfo name, and the value is stored as an integer.
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Enum("RollKind", &C::RollKind, &C::RollKind, TFcRollKindInfo, NoDefault)
                                       .Integer("RollValue", &C::RollValue, &C::RollValue, NoDefault)
                                       .Length()
                                       .Build();
    return &Info;
}

TFcRollPanelObject::TFcRollPanelObject(TComponent* AOwner) : TFcSkinObject(AOwner) {}

void TFcRollPanelObject::Assign(const TPersistent* Source)
{
    TFcSkinObject::Assign(Source);
    // The roll settings are copied only when the source is a roll panel.
    if (auto* s = SourceAs<TFcRollPanelObject>(Source, *this)) {
        RollKind = s->RollKind;
        RollValue = s->RollValue;
    }
}

// ---- fonts by state

void FillFont(TFont& Font, const TFcSkinObject& Object, TFcState State)
{
    // Starts from the object's own font, then lays a state font over it. The first matching class
    // wins. Active objects use ActiveFont when hot or focused and DisabledFont when disabled.
    // Active bitmaps, system buttons included, use ActiveFont only when hot or focused. Text
    // objects have a font for each of four states. Any other object, or any unlisted state, keeps
    // the base font.
    Font.Assign(Object.GetFont());
    const TFont* state = nullptr;
    if (auto* a = dynamic_cast<const TFcActiveObject*>(&Object)) {
        if (State == ssHot || State == ssFocused) state = a->ActiveFont.get();
        else if (State == ssDisabled) state = a->DisabledFont.get();
    } else if (auto* b = dynamic_cast<const TFcActiveBitmap*>(&Object)) {
        if (State == ssHot || State == ssFocused) state = b->ActiveFont.get();
    } else if (auto* t = dynamic_cast<const TFcTextObject*>(&Object)) {
        switch (State) {
        case ssHot: state = t->FontHot.get(); break;
        case ssPressed: state = t->FontPressed.get(); break;
        case ssFocused: state = t->FontFocused.get(); break;
        case ssDisabled: state = t->FontDisabled.get(); break;
        default: break;
        }
    }
    // The base font is replaced only when a state font was chosen.
    if (state) Font.Assign(state);
}
