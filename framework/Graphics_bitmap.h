// SPDX-License-Identifier: MIT
#pragma once
// Pictures of the framework: TGraphic (the abstract picture), TBitmap (a canvas over 32-bit
// pixels of its own) and TPicture (holds whichever graphic was loaded). TIcon is in Icons.h.
#include "framework/Graphics.h"
#include "framework/PixelFormat.h"
#include "framework/SysUtils.h"

#include <memory>
#include <string>
#include <vector>

// Raised for data that is no picture of the kind asked for, or a damaged one.
QX5_EXCEPTION(EInvalidGraphic, Exception)

class TGraphic : public TPersistent {
    QX5_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // Draws the picture into Rect (logical coordinates of the canvas), stretched to it.
    virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) const = 0;
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;
    // Stored in object streams as the binary property "Data".
    void DefineProperties(TFiler& Filer) override;

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TNotifyEvent OnChange;

protected:
    friend class TPicture;  // stores its graphic in the graphic's own Data form
    virtual void Changed();
    virtual void ReadData(TStream& Stream) { LoadFromStream(Stream); }
    virtual void WriteData(TStream& Stream) const { SaveToStream(Stream); }
    bool FTransparent = false;
    bool FModified = false;
};

enum TTransparentMode { tmAuto, tmFixed };
// How the alpha byte of a 32-bit bitmap is used when it is drawn: ignored, or straight alpha.
enum TAlphaFormat { afIgnored, afDefined };

class TBitmap;

// The canvas of a bitmap: draws on the bitmap's pixels.
class TBitmapCanvas : public TCanvas {
    QX5_CLASS(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap* Bitmap = nullptr) : FBitmap(Bitmap) {}

protected:
    void CreateHandle() override;

private:
    friend class TBitmap;
    TBitmap* FBitmap;
};

// 32-bit top-down pixels (bytes B, G, R, A, the platform's pixel layout) with a canvas. New
// pixels are opaque white. Drawn opaque, by alpha (AlphaFormat afDefined) or with a
// transparent colour (Transparent: tmAuto takes the bottom-left pixel, tmFixed TransparentColor).
// Streams hold a 32-bit bitmap file; loading also reads 1- to 24-bit files.
class TBitmap : public TGraphic {
    QX5_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    TBitmap(int32_t AWidth, int32_t AHeight);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    void Assign(const TPersistent* Source) override;

    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    int32_t Width() const override { return FWidth; }
    int32_t Height() const override { return FHeight; }
    void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
    void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
    // Keeps the pixels that still fit; new ones are white. Raises EInvalidGraphic for sizes
    // beyond 32768 pixels a side.
    void SetSize(int32_t AWidth, int32_t AHeight);
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) const override;

    TCanvas* Canvas();
    TPixelView PixelView() const { return {const_cast<uint32_t*>(FPixels.data()), FWidth, FHeight, FWidth}; }
    uint32_t* ScanLine(int32_t Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
    // Copies a picture of the same layout (a view of Width × Height pixels) in.
    void SetPixels(const TPixelView& Source);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);
    // tmAuto: the bottom-left pixel's colour (clDefault when empty); tmFixed: the colour set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);

protected:
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) const override;

private:
    friend class TBitmapCanvas;
    TDeviceContext* DeviceContext();

    std::vector<uint32_t> FPixels;
    int32_t FWidth = 0, FHeight = 0;
    std::unique_ptr<TDeviceContext> FDC;
    std::unique_ptr<TBitmapCanvas> FCanvas;
    TPixelFormat FPixelFormat = pf32bit;
    TAlphaFormat FAlphaFormat = afIgnored;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
};

// Holds one graphic: a bitmap or an icon, chosen by what is loaded or assigned.
class TPicture : public TPersistent {
    QX5_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;
    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;
    void DefineProperties(TFiler& Filer) override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(const TGraphic* Value);
    // The graphic as a bitmap, made empty when the picture holds something else.
    TBitmap* Bitmap();
    int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // Recognises a bitmap file or an icon file by its first bytes; EInvalidGraphic otherwise.
    void LoadFromStream(TStream& Stream);
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;
    TNotifyEvent OnChange;

private:
    void Changed();
    void Take(std::unique_ptr<TGraphic> Graphic);
    std::unique_ptr<TGraphic> FGraphic;
};
