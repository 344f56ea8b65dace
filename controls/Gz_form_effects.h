// SPDX-License-Identifier: MIT
#pragma once
// The skinned form's screen effects: the drop shadow, translucency and the show animation. They
// compose the window's picture over a copy of the screen behind it, kept up with every change of
// the window's place; where a compositing manager runs, the shadow is the window's own alpha
// instead and translucency its opacity, and no copy is needed for them.
#include "platform/types.h"

#include <memory>

class TCustomForm;
class TgzBitmap;
class TGzAnimation;
class TGzBlending;
class TGzShadow;
enum TGzWindowState : uint8_t;
struct WINDOWPOS;

// What the screen effects ask of the form they draw for (the skinned form answers it).
class TGzFormEffectsHost {
public:
    virtual HWND Window() const = 0;
    virtual TCustomForm* HostForm() const = 0;
    virtual bool Designing() const = 0;
    virtual bool Loading() const = 0;
    virtual bool Updating() const = 0;
    virtual TGzAnimation* Animation() const = 0;
    virtual TGzBlending* Blending() const = 0;
    virtual TGzShadow* Shadow() const = 0;
    virtual TGzWindowState WindowState() const = 0;
    virtual TGzWindowState PreviousState() const = 0;
    // The state a state action is about to enter (normal when none is pending).
    virtual TGzWindowState PendingState() const = 0;
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;
    // The window less the shadow.
    virtual int FrameWidth() const = 0;
    virtual int FrameHeight() const = 0;
    // Window coordinates of the client area.
    virtual TRect GetClientBounds() = 0;
    // Reads the window size from the window.
    virtual void SyncWindowSize() = 0;
    // The window's whole picture, drawn active, into a window-sized Image.
    virtual void PaintShowPicture(TgzBitmap& Image) = 0;

protected:
    ~TGzFormEffectsHost() = default;
};

class TGzFormEffectsFeature {
public:
    explicit TGzFormEffectsFeature(TGzFormEffectsHost& Host);
    ~TGzFormEffectsFeature();
    TGzFormEffectsFeature(const TGzFormEffectsFeature&) = delete;
    TGzFormEffectsFeature& operator=(const TGzFormEffectsFeature&) = delete;

    // The after-pass of WM_WINDOWPOSCHANGING: what the host left of the change (Pos) decides
    // what is copied and animated.
    void WindowPosChanging(WINDOWPOS& Pos);

    // Whether the frame composes its shadow or translucency over a screen copy.
    bool UsesScreenCopy() const;
    // Translucency by the screen copy; where a compositing manager runs, the window's opacity
    // gives it instead (ApplyWindowOpacity).
    bool BlendsOverScreenCopy() const;
    void ApplyWindowOpacity();
    // Asks for the window's alpha beyond the frame where the shadow is on and a compositing
    // manager can show it (ShadowByAlpha); otherwise the window is opaque all over.
    void ApplyShadowAlpha();

    // The shadow composed into a window-sized Buffer, under the frame about to be painted.
    void ComposeShadowInto(TgzBitmap& Buffer);
    // Made translucent over the screen copy: the painted frame bands of a window-sized Buffer,
    // a client-sized Buffer (at the client's offset), or Area of a window-sized Picture.
    void BlendFrameInto(TgzBitmap& Buffer);
    void BlendClientInto(TgzBitmap& Buffer);
    void BlendAreaInto(TgzBitmap& Picture, const TRect& Area);

    // The screen behind the window as last copied and the screen rectangle it was copied from;
    // null and empty before any copy.
    const TgzBitmap* ScreenCopy() const { return FScreenCopy.get(); }
    const TRect& ScreenCopyRect() const { return FScreenCopyRect; }
    bool ShadowByAlpha() const { return FShadowByAlpha; }

private:
    // Copies the screen behind R (a screen rectangle).
    void CopyScreen(const TRect& R);
    // Plays the show animation from the screen behind R to the window's picture.
    void AnimationShow(const TRect& R);

    TGzFormEffectsHost& FHost;
    std::unique_ptr<TgzBitmap> FScreenCopy;
    TRect FScreenCopyRect;
    bool FShadowByAlpha = false;
    bool FAnimating = false;
};
