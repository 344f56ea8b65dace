// SPDX-License-Identifier: MIT
#pragma once
// Gz_controls: the common ground of the themed controls. TGzControl (with a window) and
// TGzGraphicControl (without) paint through one pipeline: border and bevels, the control's own
// face (PaintBuffer), then its windowless children, either straight onto the window or through
// a buffer (one screen-sized bitmap shared by every control, or a bitmap of the control's size
// per paint). A control finds its theme through its ThemeLink (else the application theme),
// takes the bounds its ThemeObject names, and repaints when told about theme changes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ComponentLink.h"
#include "framework/Controls.h"

class TgzBitmap;
class TgzCustomThemeLink;

// Where a themed control paints. ovpNoBuffer and ovpDoubleBuffer: straight into its target (a
// window's context draws into the window system's back buffer, which reaches the screen only
// when the paint pass ends, so a control needs no buffer of its own to keep half-drawn pixels
// off the screen); ovpSharedBuffer: into one bitmap the controls share, then copied.
enum TGzPerformance : uint8_t { ovpNoBuffer, ovpSharedBuffer, ovpDoubleBuffer };
enum TGzBevelCut : uint8_t { kbvNone, kbvLowered, kbvRaised, kbvSpace, kbvBorder, kbvFlatBorder };
enum TGzBevelKind : uint8_t { kbkNone, kbkSingle, kbkTile, kbkSoft, kbkBorder, kbkFlat };
enum TGzBevelSide : uint8_t { kbsLeft, kbsTop, kbsRight, kbsBottom };
using TGzBevelSides = TSet<TGzBevelSide>;
// Equal to the platform's scroll-bar request codes SB_LINEUP .. SB_ENDSCROLL.
enum TGzScrollCode : uint8_t {
    kscLineUp,
    kscLineDown,
    kscPageUp,
    kscPageDown,
    kscPosition,
    kscTrack,
    kscTop,
    kscBottom,
    kscEndScroll
};

extern const TEnumInfo TGzPerformanceInfo;
extern const TEnumInfo TGzBevelCutInfo;
extern const TEnumInfo TGzBevelKindInfo;
extern const TEnumInfo TGzBevelSideInfo;

// Bevels a TGzBevelKind stands for, and the colours of each bevel cut: the raised colour draws
// the left and top lines, the sunken colour the right and bottom lines.
extern const std::array<TGzBevelCut, 6> OuterBevelKind;
extern const std::array<TGzBevelCut, 6> InnerBevelKind;
extern const std::array<TColor, 6> OuterBevelRaisedColor;
extern const std::array<TColor, 6> OuterBevelSunkenColor;
extern const std::array<TColor, 6> InnerBevelRaisedColor;
extern const std::array<TColor, 6> InnerBevelSunkenColor;

// A themed control's parent asked to paint its background under a transparent child: only the
// background painter sends it, so the payload is known to be this record (unlike a platform
// WM_ERASEBKGND, which never makes a TGzControl paint).
constexpr UINT CM_GZPAINTBACKGROUND = CM_BASE + 0x180;
struct TGzBackgroundRequest {
    TDeviceContext* DC;  // at the parent's client coordinates
};

// ---- Font options ---------------------------------------------------------------------------

// Adjustments a control makes to the font it got (from its theme or its own Font).
class TGzFontOptions : public TPersistent {
    QX5_CLASS(TGzFontOptions, TPersistent)
public:
    TGzFontOptions() = default;
    void Assign(const TPersistent* Source) override;

    // Adds the styles that are on (never removes one), adds SizeDelta points, and sets the name
    // and colour when given. Nothing for a null font. Apply it to a font of the caller's own:
    // applied to a theme's font it would grow on every paint.
    void ApplyOptions(TFont* Font) const;

    bool Bold() const { return FBold; }
    void SetBold(bool Value);
    bool Italic() const { return FItalic; }
    void SetItalic(bool Value);
    int32_t SizeDelta() const { return FSizeDelta; }
    void SetSizeDelta(int32_t Value);
    const std::string& FontName() const { return FFontName; }
    void SetFontName(const std::string& Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    bool StrikeOut() const { return FStrikeOut; }
    void SetStrikeOut(bool Value);
    bool Underline() const { return FUnderline; }
    void SetUnderline(bool Value);

    // Called after every change; the owner installs it.
    std::function<void()> OnChange;

private:
    void Changed();
    bool FBold = false;
    bool FItalic = false;
    int32_t FSizeDelta = 0;
    std::string FFontName;
    TColor FFontColor = clNone;
    bool FStrikeOut = false;
    bool FUnderline = false;
};

// ---- The shared buffer ----------------------------------------------------------------------

// The bitmap every control painted with ovpSharedBuffer draws into; empty until first used.
TgzBitmap& SharedBuffer();
// The screen's size plus 500 pixels each way, measured on the first call.
TSize SharedBufferSize();
// Gives SharedBuffer that size.
void InitSharedBuffer();
// Frees the pixels (the end of the process, tests that start afresh).
void ReleaseSharedBuffer();

// ---- Theme binding --------------------------------------------------------------------------

// Gives Control the bounds the linked theme stores for ObjectName (negative left, top, right or
// bottom keep the control's own); when the theme has none, invalidates Control if asked.
void UpdateThemeLink(TControl* Control, TgzCustomThemeLink* Link, std::string_view ObjectName, bool Invalidate);

// ---- Controls -------------------------------------------------------------------------------

class TGzControl : public TCustomControl {
    QX5_CLASS(TGzControl, TCustomControl)
public:
    explicit TGzControl(TComponent* AOwner = nullptr);
    ~TGzControl() override;

    void Dispatch(TMessage& Message) override;
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    // The border rectangle less the built-in bars.
    TRect GetClientRect() const override;
    void Loaded() override;

    TGzPerformance Performance() const { return FPerformance; }
    void SetPerformance(TGzPerformance Value) { FPerformance = Value; }
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t Value);
    TGzBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TGzBevelCut Value);
    TGzBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TGzBevelCut Value);
    TGzBevelSides BevelSides() const { return FBevelSides; }
    void SetBevelSides(TGzBevelSides Value);
    TGzBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TGzBevelKind Value);
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t Value);
    // BevelWidth times the number of bevels that are not kbvNone.
    int32_t BevelSize() const;
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    TgzCustomThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzCustomThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value);

    // The area inside the border rings and the bevels, in control coordinates.
    virtual TRect GetBorderRect() const;
    bool MouseInside() const { return FMouseInside; }
    bool HasFocusFlag() const { return FHasFocus; }
    bool UsePlatformStyle() const { return FUsePlatformStyle; }
    void SetUsePlatformStyle(bool Value) { FUsePlatformStyle = Value; }
    // The font painting uses: a copy of Font made at the start of every paint.
    TFont* PaintFont() const { return FPaintFont.get(); }
    // The built-in bars (null when absent).
    TControl* HorzScrollBar() const { return FHorzScrollBar; }
    TControl* VertScrollBar() const { return FVertScrollBar; }
    bool ScrollLock() const { return FScrollLock; }
    void SetScrollLock(bool Value) { FScrollLock = Value; }
    // The built-in bars' values (Bar: SB_HORZ or SB_VERT). A missing bar reads as zeros and
    // ignores writes; GetScrollInfo answers false for it and leaves Info alone. Writes go in
    // the order range, page, position; Redraw invalidates the control.
    int32_t GetScrollPos(int Bar) const;
    void GetScrollRange(int Bar, int32_t& AMin, int32_t& AMax) const;
    bool GetScrollInfo(int Bar, SCROLLINFO& Info) const;
    void SetScrollPos(int Bar, int32_t Pos, bool Redraw);
    void SetScrollRange(int Bar, int32_t AMin, int32_t AMax, bool Redraw);
    void SetScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw);

protected:
    virtual void PaintBorder();
    // The control's face inside the border; the base fills the border rectangle with Color.
    virtual void PaintBuffer();
    // A built-in bar owned by this control (a TGzScrollBar whose scroll events become this
    // control's WM_HSCROLL and WM_VSCROLL).
    virtual TControl* CreateScrollBar(bool Vertical);
    virtual int32_t GetScrollBarHeight() const;
    virtual void BorderChanged() {}
    // The reaction to SNM_THEMEMESSAGE (WParam the code): re-apply the theme bounds and repaint
    // on a new theme, repaint when it goes or its colours change.
    virtual void ThemeChanged(WPARAM Code);

    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void HasFocus();
    virtual void KillFocus();

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void WMPaint(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Places the built-in bars along the right and bottom of the area inside the border.
    void LayoutScrollBars();
    // Border, face and (when asked) the windowless children on the canvas's current context.
    void PaintLayers(bool WithChildren);

    bool FMouseInside = false;
    bool FHasFocus = false;

private:
    void BevelChanged();
    void RebuildScrollBars();
    void FreeScrollBars();
    void PaintBackgroundRequest(TMessage& Message);

    TGzPerformance FPerformance = ovpNoBuffer;
    std::unique_ptr<TFont> FPaintFont;
    int32_t FBorderWidth = 0;
    TGzBevelCut FBevelInner = kbvLowered;
    TGzBevelCut FBevelOuter = kbvLowered;
    TGzBevelSides FBevelSides = {kbsLeft, kbsTop, kbsRight, kbsBottom};
    TGzBevelKind FBevelKind = kbkNone;
    int32_t FBevelWidth = 0;
    TScrollStyle FScrollBars = ssNone;
    TControl* FHorzScrollBar = nullptr;  // owned as components of this control
    TControl* FVertScrollBar = nullptr;
    bool FScrollLock = false;
    int32_t FCachedWidth = 0;
    int32_t FCachedHeight = 0;
    bool FUsePlatformStyle = true;
    TComponentLink<TgzCustomThemeLink> FThemeLink{*this};
    std::string FThemeObject = "default";
};

class TGzGraphicControl : public TGraphicControl {
    QX5_CLASS(TGzGraphicControl, TGraphicControl)
public:
    explicit TGzGraphicControl(TComponent* AOwner = nullptr);
    ~TGzGraphicControl() override;

    TGzPerformance Performance() const { return FPerformance; }
    void SetPerformance(TGzPerformance Value) { FPerformance = Value; }
    TFont* PaintFont() const { return FPaintFont.get(); }
    bool MouseInside() const { return FMouseInside; }

protected:
    void Paint() override;
    // The control's face; the base fills the client rectangle with Color.
    virtual void PaintBuffer();
    virtual void MouseEnter();
    virtual void MouseLeave();
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

private:
    TGzPerformance FPerformance = ovpNoBuffer;
    std::unique_ptr<TFont> FPaintFont;
};

// Makes the themed controls (the button among them) readable from form resources.
void RegisterGzControlClasses();
