// SPDX-License-Identifier: MIT
#pragma once
// Graphics objects of the framework: fonts, pens and brushes with change notification, and the
// canvas that draws with them on a platform device context. Colours are TColor values
// (framework/Colors.h); system colours are resolved by ColorToRGB when a tool is realised.
// Text is UTF-8 in the interface (the u16 overloads take UTF-16 as it is).
#include "framework/Classes.h"
#include "framework/Colors.h"
#include "platform/dc.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The 0x00BBGGRR value of a colour: a system colour is looked up in the current scheme, any
// other value is answered as it is.
COLORREF ColorToRGB(TColor Color);

struct TEnumInfo;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear };

extern const TEnumInfo TFontStyleInfo;
extern const TEnumInfo TFontPitchInfo;
extern const TEnumInfo TPenStyleInfo;
extern const TEnumInfo TBrushStyleInfo;

// Base of the drawing tools: OnChange fires after every change of a property.
class TGraphicsObject : public TPersistent {
    QX5_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TFont : public TGraphicsObject {
    QX5_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    void Assign(const TPersistent* Source) override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    // Height in pixels: negative is the character height (em), positive the cell height.
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value);
    // Size in points at 96 pixels per inch, taken from and giving Height.
    int32_t Size() const;
    void SetSize(int32_t Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int32_t PixelsPerInch() const { return kScreenDpi; }

    // The platform's realised font for the current attributes (made on first use).
    TFontRef Handle() const;
    TLogFont LogFont() const;

protected:
    // A font made with its face and height at once: no one can have asked for its handle or be
    // listening yet, so neither is told of the change.
    TFont(std::string Name, int32_t Height) : FName(std::move(Name)), FHeight(Height) {}

private:
    std::string FName = "MS Sans Serif";
    int32_t FHeight = -11;  // 8 points at scale 1; the constructor asks the screen
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontPitch FPitch = fpDefault;
    mutable TFontRef FHandle;
};

class TPen : public TGraphicsObject {
    QX5_CLASS(TPen, TGraphicsObject)
public:
    void Assign(const TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TLogPen Handle() const;

private:
    TColor FColor = clBlack;
    int32_t FWidth = 1;
    TPenStyle FStyle = psSolid;
};

class TBrush : public TGraphicsObject {
    QX5_CLASS(TBrush, TGraphicsObject)
public:
    void Assign(const TPersistent* Source) override;
    TColor Color() const { return FColor; }
    // Setting a colour makes a clear brush solid, as drawing code expects.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);
    TLogBrush Handle() const;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };

// Draws on a device context it does not own (SetHandle), or on one that a subclass makes on
// demand (CreateHandle). Font, pen and brush are selected into the context before each call
// that uses them; the context's own state is otherwise left alone, so code may also draw on
// Handle() directly: a tool that such code replaced on the context is selected again before the
// canvas next draws with it.
class TCanvas : public TPersistent {
    QX5_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The context drawn on; subclasses make one on first use. Null when there is none.
    TDeviceContext* Handle();
    void SetHandle(TDeviceContext* Value);
    bool HandleAllocated() const { return FHandle != nullptr; }
    // The context with the canvas's font and font colour selected, for code that draws text on
    // it directly; null when there is none.
    TDeviceContext* FontHandle() { return RequiredState(rqFont) ? FHandle : nullptr; }

    TFont* Font() const { return FFont.get(); }
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }

    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
    void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Polygon(const TPoint* Points, size_t Count);
    void Polyline(const TPoint* Points, size_t Count);
    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    TPoint PenPos() const;
    void DrawFocusRect(const TRect& R);
    COLORREF Pixel(int32_t X, int32_t Y);
    void SetPixel(int32_t X, int32_t Y, TColor Color);
    // Copies Source's rectangle into Dest (nearest-neighbour when the sizes differ).
    void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);

    // Text with the canvas font; the background is filled with the brush unless it is clear.
    void TextOut(int32_t X, int32_t Y, std::string_view Text);
    void TextOut(int32_t X, int32_t Y, std::u16string_view Text);
    // TextOut limited to R.
    void TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text);
    // The platform's DrawText with its DT_* flags; answers the height of the text.
    int32_t DrawText(std::u16string_view Text, TRect& R, UINT Format);
    TSize TextExtent(std::string_view Text);
    TSize TextExtent(std::u16string_view Text);
    int32_t TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
    int32_t TextHeight(std::string_view Text) { return TextExtent(Text).cy; }

    // The drawable area in logical coordinates.
    TRect ClipRect();

    // Painting of one control at a time: a canvas shared by several painters is locked while one
    // of them uses it. Nested locks by the same code are allowed.
    void Lock() { ++FLockCount; }
    void Unlock() { --FLockCount; }
    int LockCount() const { return FLockCount; }

    TNotifyEvent OnChange;

protected:
    virtual void CreateHandle() {}
    // Drops what was selected into the context, so the next call selects the tools again.
    void DeselectHandles();
    TDeviceContext* FHandle = nullptr;

private:
    enum TRequired : unsigned { rqFont = 1, rqPen = 2, rqBrush = 4 };
    // Makes sure a context exists and the tools asked for are selected; false without context.
    bool RequiredState(unsigned State);
    void ToolChanged(unsigned State) { FValid &= ~State; }
    // Drops from FValid the tools that someone else replaced on the context since we chose them.
    void CheckSelected(const TDeviceContext& DC);

    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    unsigned FValid = 0;
    int FLockCount = 0;
    // What the canvas last put into the context, to notice direct drawing that changed it.
    TFontRef FSelectedFont;
    COLORREF FSelectedTextColor = 0;
    TLogPen FSelectedPen;
    TLogBrush FSelectedBrush;
    int FSelectedBkMode = OPAQUE;
    COLORREF FSelectedBkColor = 0;
};
