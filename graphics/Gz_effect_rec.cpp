// SPDX-License-Identifier: MIT
// TgzAnimationRec: the settings of one animation, with the clamping its setters apply.
#include <algorithm>

#include "framework/Graphics_bitmap.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_effect.h"

// The value names the Rotation property below is described with.
const TEnumInfo TgzRotationInfo{"TgzRotation", {"krNone", "krRotate90", "krRotate180", "krRotate270"}};

TClass TgzAnimationRec::StaticClass()
{
    // Built once, on the first call, and then reused. Each entry's trailing value lies within the
    // range its setter clamps to.
    static const TClassInfo Info =
        TClassBuilder<TgzAnimationRec>()
            .Object("Bitmap", &TgzAnimationRec::Bitmap)
            .String("Effect", &TgzAnimationRec::Effect, &TgzAnimationRec::SetEffect)
            .Bool("Enabled", &TgzAnimationRec::Enabled, &TgzAnimationRec::SetEnabled, false)
            .Integer("Resolution", &TgzAnimationRec::Resolution, &TgzAnimationRec::SetResolution, 1)
            .Enum("Rotation", &TgzAnimationRec::Rotation, &TgzAnimationRec::SetRotation, TgzRotationInfo, krNone)
            .Integer("TileCount", &TgzAnimationRec::TileCount, &TgzAnimationRec::SetTileCount, 1)
            .Integer("Time", &TgzAnimationRec::Time, &TgzAnimationRec::SetTime, 400)
            .Build();
    return &Info;
}

// The bitmap exists from construction on, and SetBitmap never leaves it null.
TgzAnimationRec::TgzAnimationRec(TComponent* AOwner) : TComponent(AOwner), FBitmap(std::make_unique<TBitmap>()) {}

TgzAnimationRec::~TgzAnimationRec() = default;

void TgzAnimationRec::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TgzAnimationRec*>(Source);
    // Any other kind of source is left to TComponent's Assign.
    if (!other) {
        TComponent::Assign(Source);
        return;
    }
    if (other == this) return;
    // The bitmap goes through SetBitmap, which copies its contents. The other fields are copied
    // directly, without their setters.
    SetBitmap(other->Bitmap());
    FEffect = other->FEffect;
    FEnabled = other->FEnabled;
    FResolution = other->FResolution;
    FRotation = other->FRotation;
    FTileCount = other->FTileCount;
    FTime = other->FTime;
}

void TgzAnimationRec::SetBitmap(const TBitmap* Value)
{
    // Passing the owned bitmap itself changes nothing.
    if (Value == FBitmap.get()) return;
    // A null value gives a new empty bitmap instead of copying.
    if (!Value) {
        FBitmap = std::make_unique<TBitmap>();
        return;
    }
    FBitmap->Assign(Value);
}

// The value is clamped, not refused. For example, SetTime(20) stores 50, and SetTime(10000) stores
// 9000.
void TgzAnimationRec::SetResolution(int32_t Value) { FResolution = std::clamp(Value, 1, 10); }
void TgzAnimationRec::SetTileCount(int32_t Value) { FTileCount = std::clamp(Value, 1, 20); }
void TgzAnimationRec::SetTime(int32_t Value) { FTime = std::clamp(Value, 50, 9000); }
