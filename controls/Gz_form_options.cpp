// SPDX-License-Identifier: MIT
// The skinned form's option objects and the names of its enumerations.
#include "controls/Gz_form_options.h"

#include "framework/TypInfo.h"
#include "graphics/Gz_effect.h"

#include <algorithm>

// The names are listed in enum order, so a value's number is its index in the list.
const TEnumInfo TGzBorderStyleInfo{"TGzBorderStyle",
                                   {"kbsNone", "kbsBorder", "kbsStandard", "kbsDialog", "kbsToolWindow"}};
const TEnumInfo TGzBorderIconInfo{"TGzBorderIcon",
                                  {"kbiClose", "kbiSystemMenu", "kbiMinimize", "kbiMaximize", "kbiHelp", "kbiRollup",
                                   "kbiTray", "kbiTop", "kbiCustom"}};
const TEnumInfo TGzWindowStateInfo{"TGzWindowState",
                                   {"kwsNormal", "kwsMaximized", "kwsMinimized", "kwsRollup", "kwsTray"}};
const TEnumInfo TGzFormPerformanceInfo{
    "TGzFormPerformance", {"ovfpNoBuffer", "ovfpSharedBuffer", "ovfpPersistentBuffer", "ovfpDoubleBuffer"}};
const TEnumInfo TGzFormDragModeInfo{"TGzFormDragMode", {"kfdmBorder", "kfdmFullDrag", "kfdmSystemSettings"}};
const TEnumInfo TGzDirectionInfo{"TGzDirection", {"kdNone", "kdNoRotate", "kdRotate90", "kdRotate180", "kdRotate270"}};

TClass TGzFormOption::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzFormOption>().Build();
    return &Info;
}

// ---- Blending ----

TClass TGzBlending::StaticClass()
{
    // The published defaults match the field initializers, so a value left at its default is not
    // stored.
    static const TClassInfo Info = TClassBuilder<TGzBlending>()
                                       .Bool("Enabled", &TGzBlending::Enabled, &TGzBlending::SetEnabled, false)
                                       .Integer("Value", &TGzBlending::Value, &TGzBlending::SetValue, 150)
                                       .Build();
    return &Info;
}

void TGzBlending::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzBlending*>(Source);
    // A source of another type goes to the base Assign.
    if (!other) return TGzFormOption::Assign(Source);
    FEnabled = other->FEnabled;
    FValue = other->FValue;
    // Changed runs once, after both fields are copied, so the owner re-frames once.
    Changed();
}

void TGzBlending::SetEnabled(bool Value)
{
    FEnabled = Value;
    Changed();
}

void TGzBlending::SetValue(int32_t Value)
{
    // For example, 300 is stored as 255 and -5 as 0.
    FValue = std::clamp(Value, 0, 255);
    Changed();
}

// ---- Shadow ----

TClass TGzShadow::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzShadow>()
                                       .Bool("Enabled", &TGzShadow::Enabled, &TGzShadow::SetEnabled, false)
                                       .Integer("Size", &TGzShadow::Size, &TGzShadow::SetSize, 4)
                                       .Build();
    return &Info;
}

void TGzShadow::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzShadow*>(Source);
    if (!other) return TGzFormOption::Assign(Source);
    FEnabled = other->FEnabled;
    FSize = other->FSize;
    Changed();
}

void TGzShadow::SetEnabled(bool Value)
{
    FEnabled = Value;
    Changed();
}

void TGzShadow::SetSize(int32_t Value)
{
    // Only the upper limit applies: 25 becomes 20. A value of 0 or less is kept but turns the
    // shadow off, and a later positive size does not turn it back on.
    FSize = std::min(Value, 20);
    if (FSize <= 0) FEnabled = false;
    Changed();
}

// ---- Gravitation ----

TClass TGzGravitation::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzGravitation>()
            .Bool("Enabled", &TGzGravitation::Enabled, &TGzGravitation::SetEnabled, true)
            .Integer("Size", &TGzGravitation::Size, &TGzGravitation::SetSize, 20)
            .Bool("SnapToForms", &TGzGravitation::SnapToForms, &TGzGravitation::SetSnapToForms, false)
            .Bool("SnapToDesktop", &TGzGravitation::SnapToDesktop, &TGzGravitation::SetSnapToDesktop, true)
            .Bool("OwnedForm", &TGzGravitation::OwnedForm, &TGzGravitation::SetOwnedForm, false)
            .Build();
    return &Info;
}

void TGzGravitation::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzGravitation*>(Source);
    if (!other) return TGzFormOption::Assign(Source);
    FEnabled = other->FEnabled;
    FSize = other->FSize;
    FSnapToForms = other->FSnapToForms;
    FSnapToDesktop = other->FSnapToDesktop;
    FOwnedForm = other->FOwnedForm;
    // Kind is copied even though it is not a published property. SetKind does not call Changed.
    FKind = other->FKind;
    Changed();
}

// This is shared by the four boolean setters, so each of them notifies the owner.
void TGzGravitation::Set(bool& Field, bool Value)
{
    Field = Value;
    Changed();
}

void TGzGravitation::SetSize(int32_t Value)
{
    // For example, 0 becomes 1 and 80 becomes 50.
    FSize = std::clamp(Value, 1, 50);
    Changed();
}

// ---- Dragging ----

TClass TGzDragging::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzDragging>()
            .Bool("Moveable", &TGzDragging::Moveable, &TGzDragging::SetMoveable, true)
            .Bool("Sizeable", &TGzDragging::Sizeable, &TGzDragging::SetSizeable, true)
            .Enum("DragMode", &TGzDragging::DragMode, &TGzDragging::SetDragMode, TGzFormDragModeInfo, kfdmFullDrag)
            .Build();
    return &Info;
}

void TGzDragging::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzDragging*>(Source);
    if (!other) return TGzFormOption::Assign(Source);
    FMoveable = other->FMoveable;
    FSizeable = other->FSizeable;
    FDragMode = other->FDragMode;
    Changed();
}

void TGzDragging::SetMoveable(bool Value)
{
    FMoveable = Value;
    Changed();
}

void TGzDragging::SetSizeable(bool Value)
{
    FSizeable = Value;
    Changed();
}

void TGzDragging::SetDragMode(TGzFormDragMode Value)
{
    FDragMode = Value;
    Changed();
}

// ---- Animation ----

TClass TGzAnimation::StaticClass()
{
    // EffectKind has no default value; its Stored test decides whether it is written.
    static const TClassInfo Info =
        TClassBuilder<TGzAnimation>()
            .Enum("Direction", &TGzAnimation::Direction, &TGzAnimation::SetDirection, TGzDirectionInfo, kdNone)
            .String("EffectKind", &TGzAnimation::EffectKind, &TGzAnimation::SetEffectKind)
            .Stored(&TGzAnimation::EffectKindStored)
            .Bool("Enabled", &TGzAnimation::Enabled, &TGzAnimation::SetEnabled, false)
            .Integer("Resolution", &TGzAnimation::Resolution, &TGzAnimation::SetResolution, 1)
            .Integer("TileCount", &TGzAnimation::TileCount, &TGzAnimation::SetTileCount, 1)
            .Integer("Time", &TGzAnimation::Time, &TGzAnimation::SetTime, 400)
            .Build();
    return &Info;
}

// The record is created here, so FRec is never null while the object lives.
TGzAnimation::TGzAnimation() : FRec(std::make_unique<TgzAnimationRec>()) {}
TGzAnimation::~TGzAnimation() = default;

void TGzAnimation::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzAnimation*>(Source);
    if (!other) return TGzFormOption::Assign(Source);
    // Every animation setting lives in the record, so copying the record copies them all.
    FRec->Assign(other->FRec.get());
    Changed();
}

TGzDirection TGzAnimation::Direction() const
{
    // kdNoRotate is never returned; any rotation not listed reads back as kdNone.
    switch (FRec->Rotation()) {
    case krRotate90: return kdRotate90;
    case krRotate180: return kdRotate180;
    case krRotate270: return kdRotate270;
    default: return kdNone;
    }
}

void TGzAnimation::SetDirection(TGzDirection Value)
{
    switch (Value) {
    case kdRotate90: FRec->SetRotation(krRotate90); break;
    case kdRotate180: FRec->SetRotation(krRotate180); break;
    case kdRotate270: FRec->SetRotation(krRotate270); break;
    // kdNone and kdNoRotate both store krNone.
    default: FRec->SetRotation(krNone); break;
    }
    Changed();
}

std::string TGzAnimation::EffectKind() const { return FRec->Effect(); }
// The effect name is not stored while it equals gzRandomEffect.
bool TGzAnimation::EffectKindStored() const { return FRec->Effect() != gzRandomEffect; }

void TGzAnimation::SetEffectKind(const std::string& Value)
{
    FRec->SetEffect(Value);
    Changed();
}

// Each getter reads the record directly; the object keeps no copy of its own.
bool TGzAnimation::Enabled() const { return FRec->Enabled(); }
int32_t TGzAnimation::Resolution() const { return FRec->Resolution(); }
int32_t TGzAnimation::TileCount() const { return FRec->TileCount(); }
int32_t TGzAnimation::Time() const { return FRec->Time(); }

void TGzAnimation::SetEnabled(bool Value)
{
    FRec->SetEnabled(Value);
    Changed();
}

void TGzAnimation::SetResolution(int32_t Value)
{
    FRec->SetResolution(Value);
    Changed();
}

void TGzAnimation::SetTileCount(int32_t Value)
{
    FRec->SetTileCount(Value);
    Changed();
}

void TGzAnimation::SetTime(int32_t Value)
{
    FRec->SetTime(Value);
    Changed();
}

// ---- Option sets ----

TClass TGzFormOptions::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzFormOptions>()
                                       .Object("Blending", &TGzFormOptions::Blending)
                                       .Object("Shadow", &TGzFormOptions::Shadow)
                                       .Object("Animation", &TGzFormOptions::Animation)
                                       .Build();
    return &Info;
}

TGzFormOptions::TGzFormOptions()
    : FBlending(std::make_unique<TGzBlending>()),
      FShadow(std::make_unique<TGzShadow>()),
      FAnimation(std::make_unique<TGzAnimation>())
{
    // Each child's change is passed on as this object's change. The children are owned by this
    // object, so the captured this outlives every callback.
    const auto forward = [this] { Changed(); };
    FBlending->OnChange = forward;
    FShadow->OnChange = forward;
    FAnimation->OnChange = forward;
}

TGzFormOptions::~TGzFormOptions() = default;

// There is no Changed call of its own here. Each child's Assign calls Changed, which is forwarded,
// so the owner is told up to three times.
void TGzFormOptions::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TGzFormOptions*>(Source);
    if (!other) return TGzFormOption::Assign(Source);
    FBlending->Assign(other->FBlending.get());
    FShadow->Assign(other->FShadow.get());
    FAnimation->Assign(other->FAnimation.get());
}

TClass TGzPopupMenuOptions::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzPopupMenuOptions>().Build();
    return &Info;
}
