// SPDX-License-Identifier: MIT
#pragma once
// The skinned form's enumerations and its option objects (blending, shadow, snapping, dragging,
// show animation). Each option object tells its owner of a change through OnChange, so the
// form can re-frame itself; Assign copies every value.
#include "framework/Classes.h"
#include "framework/Sets.h"
#include "platform/display_scale.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TgzAnimationRec;
struct TEnumInfo;

enum TGzBorderStyle : uint8_t { kbsNone, kbsBorder, kbsStandard, kbsDialog, kbsToolWindow };
enum TGzBorderIcon : uint8_t {
    kbiClose,
    kbiSystemMenu,
    kbiMinimize,
    kbiMaximize,
    kbiHelp,
    kbiRollup,
    kbiTray,
    kbiTop,
    kbiCustom
};
using TGzBorderIcons = TSet<TGzBorderIcon>;
enum TGzWindowState : uint8_t { kwsNormal, kwsMaximized, kwsMinimized, kwsRollup, kwsTray };
enum TGzFormPerformance : uint8_t { ovfpNoBuffer, ovfpSharedBuffer, ovfpPersistentBuffer, ovfpDoubleBuffer };
enum TGzFormDragMode : uint8_t { kfdmBorder, kfdmFullDrag, kfdmSystemSettings };
enum TGzDirection : uint8_t { kdNone, kdNoRotate, kdRotate90, kdRotate180, kdRotate270 };
enum TGzGravitationKind : uint8_t { kgkDock, kgkSite };
enum TGzEraseBackgroundAction : uint8_t { keaInvalidateRect, keaPaintBackground };

extern const TEnumInfo TGzBorderStyleInfo;
extern const TEnumInfo TGzBorderIconInfo;
extern const TEnumInfo TGzWindowStateInfo;
extern const TEnumInfo TGzFormPerformanceInfo;
extern const TEnumInfo TGzFormDragModeInfo;
extern const TEnumInfo TGzDirectionInfo;

inline constexpr TGzBorderIcons kDefaultBorderIcons{kbiClose,    kbiSystemMenu, kbiMinimize,
                                                    kbiMaximize, kbiRollup,     kbiTray};

// The base of the option objects: the owner's change callback.
class TGzFormOption : public TPersistent {
    QX5_CLASS(TGzFormOption, TPersistent)
public:
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange) OnChange();
    }
};

class TGzBlending : public TGzFormOption {
    QX5_CLASS(TGzBlending, TGzFormOption)
public:
    void Assign(const TPersistent* Source) override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int32_t Value() const { return FValue; }
    void SetValue(int32_t Value);  // clamped to 0..255

private:
    bool FEnabled = false;
    int32_t FValue = 150;
};

class TGzShadow : public TGzFormOption {
    QX5_CLASS(TGzShadow, TGzFormOption)
public:
    void Assign(const TPersistent* Source) override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int32_t Size() const { return FSize; }  // 96-dpi pixels
    // At most 20; a size of 0 or less turns the shadow off.
    void SetSize(int32_t Value);
    // The size drawn: Size at the desktop's scale.
    int32_t ScreenSize() const { return ScaleLength(FSize); }

private:
    bool FEnabled = false;
    int32_t FSize = 4;
};

class TGzGravitation : public TGzFormOption {
    QX5_CLASS(TGzGravitation, TGzFormOption)
public:
    void Assign(const TPersistent* Source) override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { Set(FEnabled, Value); }
    int32_t Size() const { return FSize; }  // 96-dpi pixels
    void SetSize(int32_t Value);            // clamped to 1..50
    // The snapping distance: Size at the desktop's scale.
    int32_t ScreenSize() const { return ScaleLength(FSize); }
    bool SnapToForms() const { return FSnapToForms; }
    void SetSnapToForms(bool Value) { Set(FSnapToForms, Value); }
    bool SnapToDesktop() const { return FSnapToDesktop; }
    void SetSnapToDesktop(bool Value) { Set(FSnapToDesktop, Value); }
    bool OwnedForm() const { return FOwnedForm; }
    void SetOwnedForm(bool Value) { Set(FOwnedForm, Value); }
    TGzGravitationKind Kind() const { return FKind; }
    void SetKind(TGzGravitationKind Value) { FKind = Value; }

private:
    void Set(bool& Field, bool Value);
    bool FEnabled = true;
    int32_t FSize = 20;
    bool FSnapToForms = false;
    bool FSnapToDesktop = true;
    bool FOwnedForm = false;
    TGzGravitationKind FKind = kgkDock;
};

class TGzDragging : public TGzFormOption {
    QX5_CLASS(TGzDragging, TGzFormOption)
public:
    void Assign(const TPersistent* Source) override;
    bool Moveable() const { return FMoveable; }
    void SetMoveable(bool Value);
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool Value);
    TGzFormDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TGzFormDragMode Value);

private:
    bool FMoveable = true;
    bool FSizeable = true;
    TGzFormDragMode FDragMode = kfdmFullDrag;
};

// The show animation's settings, kept in an animation record.
class TGzAnimation : public TGzFormOption {
    QX5_CLASS(TGzAnimation, TGzFormOption)
public:
    TGzAnimation();
    ~TGzAnimation() override;
    void Assign(const TPersistent* Source) override;
    TgzAnimationRec& Rec() const { return *FRec; }

    TGzDirection Direction() const;  // kdNone for an unrotated record
    void SetDirection(TGzDirection Value);
    std::string EffectKind() const;
    void SetEffectKind(const std::string& Value);
    bool EffectKindStored() const;  // not while it names the random choice
    bool Enabled() const;
    void SetEnabled(bool Value);
    int32_t Resolution() const;
    void SetResolution(int32_t Value);
    int32_t TileCount() const;
    void SetTileCount(int32_t Value);
    int32_t Time() const;
    void SetTime(int32_t Value);

private:
    std::unique_ptr<TgzAnimationRec> FRec;
};

// Blending, shadow and animation together: the looks of the form's popup menus.
class TGzFormOptions : public TGzFormOption {
    QX5_CLASS(TGzFormOptions, TGzFormOption)
public:
    TGzFormOptions();
    ~TGzFormOptions() override;
    void Assign(const TPersistent* Source) override;
    TGzBlending* Blending() const { return FBlending.get(); }
    TGzShadow* Shadow() const { return FShadow.get(); }
    TGzAnimation* Animation() const { return FAnimation.get(); }

private:
    std::unique_ptr<TGzBlending> FBlending;
    std::unique_ptr<TGzShadow> FShadow;
    std::unique_ptr<TGzAnimation> FAnimation;
};

class TGzPopupMenuOptions : public TGzFormOptions {
    QX5_CLASS(TGzPopupMenuOptions, TGzFormOptions)
public:
    TGzPopupMenuOptions() = default;
};

// Carried in LParam of a synthetic WM_ERASEBKGND: with keaInvalidateRect only Rect is copied
// from the off-screen buffer; with keaPaintBackground Rect is painted.
struct TEraseBackgroundInfo {
    TGzEraseBackgroundAction Action = keaInvalidateRect;
    TRect Rect;
};
