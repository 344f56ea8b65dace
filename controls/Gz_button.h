// SPDX-License-Identifier: MIT
#pragma once
// TGzButton: a push button whose face, caption and glyph the theme's button element draws when
// the theme defines the button object, else the classic raised look. Glyphs come from a bitmap
// (cells side by side: normal, disabled, pressed, ...), an image list, or a stock kind.
#include <memory>
#include <string>

#include "controls/Gz_controls.h"
#include "framework/Buttons.h"
#include "framework/ComponentLink.h"
#include "theme/Gz_theme_types.h"

class TBitmap;
class TCustomImageList;
class TgzBitmap;

// The glyph of a stock kind (32 x 16: a normal and a disabled cell), drawn once per process;
// null for bkCustom.
const TBitmap* ButtonKindGlyph(TBitBtnKind Kind);

class TGzButton : public TGzControl {
    QX5_CLASS(TGzButton, TGzControl)
public:
    explicit TGzButton(TComponent* AOwner = nullptr);
    ~TGzButton() override;

    void Click() override;
    void Dispatch(TMessage& Message) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    int32_t NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int32_t Value);  // kept within 1..4
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    bool BlackAndWhiteGlyph() const { return FBlackAndWhiteGlyph; }
    void SetBlackAndWhiteGlyph(bool Value);
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    int32_t ModalResult() const { return FModalResult; }
    void SetModalResult(int32_t Value) { FModalResult = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // This button currently takes Enter as the form's default.
    bool ActiveDefault() const { return FActiveDefault; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TGzFontOptions* FontOptions() const { return FFontOptions.get(); }

    bool Pressed() const { return FPressed; }
    // Draw states and the caption's theme font of the current state.
    TgzButtonDrawState FaceState() const;
    TgzButtonDrawState CaptionState() const;
    TgzThemeFont CaptionFont() const;
    // The glyph painting uses (rebuilt before every use); empty when there is none.
    const TBitmap& WorkingGlyph();
    TSize GlyphCellSize();
    // Content placement in control coordinates: all of it, the caption's part, the glyph's part.
    TRect GetLayoutRect();
    TRect GetCaptionRect();
    TRect GetGlyphRect();
    // The glyph cell as painted: key colour where transparent, greys when asked for.
    std::unique_ptr<TgzBitmap> GlyphBitmap();
    // Whether the theme draws this button (else the classic look).
    bool IsThemed() const;

protected:
    void PaintBuffer() override;
    virtual void PaintFace();
    virtual void PaintText();
    virtual void PaintGlyph();
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KillFocus() override;
    void CMEnabledChanged(TMessage& Message) override;
    void ActionChange(TBasicAction* Sender, bool CheckDefaults) override;
    std::unique_ptr<TControlActionLink> CreateActionLink() override;

private:
    friend class TGzButtonActionLink;
    // Draws image Index of Images on a magenta ground into the working glyph.
    void ImageIntoWorkGlyph(TCustomImageList& Images, int32_t Index);
    void GlyphChanged();
    void SetPressed(bool Value);
    // The caption font of the current state with the font options applied, on a copy.
    void CaptionFontInto(TFont& Font) const;
    TRect MeasureText(TFont& Font, int32_t Width, UINT Flags) const;
    UINT TextFlags() const;

    TAlignment FAlignment = taCenter;
    TButtonLayout FLayout = blGlyphLeft;
    int32_t FSpacing = 4;
    std::unique_ptr<TBitmap> FGlyph;
    std::unique_ptr<TBitmap> FWorkGlyph;
    bool FGlyphFromGlyph = false;  // the working glyph is a copy of Glyph (not an image)
    int32_t FNumGlyphs = 1;
    TComponentLink<TCustomImageList> FImages{*this};
    int32_t FImageIndex = -1;
    bool FBlackAndWhiteGlyph = false;
    TBitBtnKind FKind = bkCustom;
    int32_t FModalResult = 0;
    bool FDefault = false;
    bool FCancel = false;
    bool FActiveDefault = false;
    bool FWordWrap = false;
    bool FTransparent = false;
    std::unique_ptr<TGzFontOptions> FFontOptions;
    bool FPressed = false;
    bool FTracking = false;
    bool FSpacePressed = false;
};
