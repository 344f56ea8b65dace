// SPDX-License-Identifier: MIT
// TGraphic and TBitmap: pictures, and the bitmap's pixels with their canvas and file form.
#include "framework/Graphics_bitmap.h"

#include "framework/Classes_filer.h"
#include "framework/Graphics_dib.h"
#include "framework/TypInfo.h"
#include "platform/bitmap_file.h"
#include "platform/dc_alpha.h"
#include "platform/live_objects.h"

#include <algorithm>
#include <cstring>

TClass TGraphic::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGraphic>().Build();
    return &Info;
}

void TGraphic::LoadFromFile(const std::string& FileName)
{
    TFileStream stream(FileName, fmOpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& FileName) const
{
    TFileStream stream(FileName, fmCreate);
    SaveToStream(stream);
}

void TGraphic::DefineProperties(TFiler& Filer)
{
    // The final argument is !Empty(), so only a non-empty picture has data to write. Reading and
    // writing go through the virtual ReadData and WriteData, so TBitmap's length-prefixed form
    // replaces the plain stream form.
    Filer.DefineBinaryProperty(
        "Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, !Empty());
}

void TGraphic::SetTransparent(bool Value)
{
    // Setting the same value again returns here, so OnChange fires only on a real change.
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    // FModified is set before OnChange runs, so a handler already sees Modified() true.
    FModified = true;
    OnChange(this);
}

// ---------------------------------------------------------------------------------------------

TClass TBitmapCanvas::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBitmapCanvas>().Build();
    return &Info;
}

void TBitmapCanvas::CreateHandle()
{
    // A canvas with no bitmap, or with an empty one (DeviceContext answers nullptr), keeps a null
    // handle. Its drawing calls then do nothing.
    if (FBitmap) SetHandle(FBitmap->DeviceContext());
}

TClass TBitmap::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBitmap>().Build();
    return &Info;
}

namespace {
// This is the largest side SetSize accepts. It is checked before the pixel buffer is allocated.
constexpr int32_t kMaxBitmapSide = 32768;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The file header is "BM", the 32-bit file size, two 16-bit reserved words and the 32-bit pixel
// offset: 2+4+2+2+4 bytes.
constexpr size_t kFileHeaderSize = 14;
}  // namespace

TBitmap::TBitmap() { NoteBitmapMade(); }

TBitmap::TBitmap(int32_t AWidth, int32_t AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() { NoteBitmapGone(); }

TCanvas* TBitmap::Canvas()
{
    // The canvas is made on first use and is never reset, so it lives as long as the bitmap that
    // owns it.
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
    return FCanvas.get();
}

TDeviceContext* TBitmap::DeviceContext()
{
    if (Empty()) return nullptr;
    // The context is built lazily over the current pixel buffer. SetSize drops it whenever that
    // buffer is replaced.
    if (!FDC) FDC = std::make_unique<TDeviceContext>(PixelView());
    return FDC.get();
}

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight)
{
    // Negative sizes clamp to 0, so SetSize(-5, 10) gives width 0, which Empty() reports as empty.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // An unchanged size returns before the limit check and without firing OnChange.
    if (AWidth == FWidth && AHeight == FHeight) return;
    if (AWidth > kMaxBitmapSide || AHeight > kMaxBitmapSide) throw EInvalidGraphic("Bitmap size is too large");
    std::vector<uint32_t> pixels(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), kWhite);
    // Example: resizing 3×2 to 2×4 gives keepW 2 and keepH 2. Row y copies 2 pixels from offset
    // y*3 to offset y*2, and rows 2 and 3 stay white.
    const int32_t keepW = std::min(AWidth, FWidth), keepH = std::min(AHeight, FHeight);
    for (int32_t y = 0; y < keepH; ++y)
        std::copy_n(FPixels.data() + static_cast<size_t>(y) * FWidth, keepW,
                    pixels.data() + static_cast<size_t>(y) * AWidth);
    // The old buffer is freed by this move, so the device context made over it has to go too.
    FPixels = std::move(pixels);
    FWidth = AWidth;
    FHeight = AHeight;
    // The canvas keeps its tools; its context is made again over the new pixels.
    FDC.reset();
    // A null handle makes the canvas call CreateHandle on its next Handle(). SetHandle also clears
    // the selected-tool flags, so font, pen and brush are selected again.
    if (FCanvas) FCanvas->SetHandle(nullptr);
    Changed();
}

void TBitmap::SetPixels(const TPixelView& Source)
{
    // Every row is overwritten after the resize, so neither the white fill nor any kept pixel
    // survives.
    SetSize(Source.Width, Source.Height);
    for (int32_t y = 0; y < FHeight; ++y) std::copy_n(Source.Row(y), FWidth, ScanLine(y));
    Changed();
}

void TBitmap::Assign(const TPersistent* Source)
{
    // Self-assignment returns early; otherwise SetSize(0, 0) would empty the source before it is
    // read.
    if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
        if (b == this) return;
        // Emptying first means the next resize copies no old rows and builds a fresh buffer.
        SetSize(0, 0);
        SetPixels(b->PixelView());
        // These fields are set directly, with no notification each, and the single Changed below
        // covers them.
        FPixelFormat = b->FPixelFormat;
        FAlphaFormat = b->FAlphaFormat;
        FTransparentMode = b->FTransparentMode;
        FTransparentColor = b->FTransparentColor;
        FTransparent = b->FTransparent;
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
        // Any other picture is drawn onto transparent pixels and keeps its alpha.
        SetSize(0, 0);
        SetSize(g->Width(), g->Height());
        // Zeroing gives alpha 0 to every pixel the picture leaves untouched, instead of the white
        // SetSize fills in.
        std::fill(FPixels.begin(), FPixels.end(), 0u);
        // Canvas() has no context over an empty bitmap, so drawing is skipped then.
        if (!Empty()) g->Draw(*Canvas(), Rect(0, 0, FWidth, FHeight));
        FAlphaFormat = afDefined;
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::SetAlphaFormat(TAlphaFormat Value)
{
    if (FAlphaFormat == Value) return;
    FAlphaFormat = Value;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (FTransparentMode == Value) return;
    FTransparentMode = Value;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    // Rows are top-down, so index (FHeight-1)*FWidth is the first pixel of the last row. For a 4×3
    // bitmap that is index 8.
    return static_cast<TColor>(PixelToColor(FPixels[static_cast<size_t>(FHeight - 1) * FWidth]));
}

void TBitmap::SetTransparentColor(TColor Value)
{
    FTransparentColor = Value;
    // clDefault switches back to tmAuto, so the bottom-left pixel is used again. Any other colour
    // fixes the key.
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (Empty()) return;
    TDeviceContext* dc = Canvas.Handle();
    if (!dc) return;
    const TRect source = ::Rect(0, 0, FWidth, FHeight);
    // Transparent is checked first: with both set, only the colour key applies and alpha is not
    // blended.
    if (FTransparent) {
        TransparentBltPixels(*dc, Rect, PixelView(), source, ColorToRGB(TransparentColor()));
    } else if (FAlphaFormat == afDefined) {
        AlphaBlendPixels(*dc, Rect, PixelView(), source);
    } else {
        TDeviceContext src(PixelView());
        dc->StretchBlt(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, FWidth, FHeight, SRCCOPY);
        // A bitmap drawn without alpha is opaque wherever it lands.
        for (const TRect& clip : dc->ViewClipRects()) {
            // The corners go to view coordinates before each intersection with a view clip
            // rectangle. Only pixels inside both Rect and a clip get alpha 255.
            const TPoint a = dc->LogicalToView(Rect.TopLeft()), b = dc->LogicalToView(Rect.BottomRight());
            const TRect area = IntersectRect(::Rect(a.X, a.Y, b.X, b.Y), clip);
            dc->PrepareRead(area);
            for (int32_t y = area.Top; y < area.Bottom; ++y)
                for (int32_t x = area.Left; x < area.Right; ++x) dc->Target().At(x, y) |= 0xFF000000u;
        }
    }
}

// Bitmap files: "BM", the file size, two reserved words, the offset of the pixels; then the
// device-independent bitmap.
void TBitmap::LoadFromStream(TStream& Stream)
{
    // Sizes are measured from the current position, so a bitmap can be read from the middle of a
    // larger stream.
    const int64_t start = Stream.Position();
    const int64_t size = Stream.Size() - start;
    // At least 54 bytes must remain: the 14-byte file header and the 40-byte info header.
    if (size < static_cast<int64_t>(kFileHeaderSize + kInfoHeaderSize))
        throw EInvalidGraphic("Bitmap image is not valid");
    uint8_t header[kFileHeaderSize];
    Stream.ReadBuffer(header, sizeof header);
    if (header[0] != 'B' || header[1] != 'M') {
        // The stream is put back at start before throwing.
        Stream.SetPosition(start);
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    // The declared file size bounds what is read, so a bitmap inside a larger stream stops there.
    const uint32_t declared = ReadLE32(header + 2);
    // A declared size below 14 or past the stream's end is ignored, and the rest of the stream is
    // read. Example: with 100 bytes left, declared 70 reads 70 and declared 0 reads all 100.
    const int64_t length = declared >= kFileHeaderSize && declared <= size ? declared : size;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    std::memcpy(bytes.data(), header, sizeof header);
    Stream.ReadBuffer(bytes.data() + sizeof header, length - static_cast<int64_t>(sizeof header));
    TDecodedBitmap image;
    std::string error;
    if (!DecodeBitmapFile(bytes, image, &error)) {
        Stream.SetPosition(start);
        throw EInvalidGraphic("Bitmap image is not valid: " + error);
    }
    // A 32-bit file whose alpha bytes were never written is an opaque picture.
    if (image.BitsPerPixel == 32 &&
        std::none_of(image.Pixels.begin(), image.Pixels.end(), [](uint32_t v) { return (v >> 24) != 0; }))
        for (uint32_t& v : image.Pixels) v |= 0xFF000000u;
    // Emptying first keeps SetPixels from copying rows that it would overwrite anyway.
    SetSize(0, 0);
    SetPixels(TPixelView{image.Pixels.data(), image.Width, image.Height, image.Width});
    // 16 bits per pixel map to pf15bit; any depth not listed maps to pf1bit.
    FPixelFormat = image.BitsPerPixel == 32   ? pf32bit
                   : image.BitsPerPixel == 24 ? pf24bit
                   : image.BitsPerPixel == 16 ? pf15bit
                   : image.BitsPerPixel == 8  ? pf8bit
                   : image.BitsPerPixel == 4  ? pf4bit
                                              : pf1bit;
    Changed();
}

void TBitmap::SaveToStream(TStream& Stream) const
{
    // Four bytes per pixel with no row padding, since a row of 32-bit pixels is already a multiple
    // of 4 bytes.
    const uint32_t pixelBytes = static_cast<uint32_t>(FPixels.size() * 4);
    std::string out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + pixelBytes);
    out += "BM";
    // The file size is 54 header bytes plus the pixels, so a 2×2 bitmap writes 54 + 16 = 70.
    AppendLE32(out, static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize) + pixelBytes);
    AppendLE32(out, 0);
    AppendLE32(out, kFileHeaderSize + kInfoHeaderSize);
    // The info header holds its size, width, a positive height (bottom row first), one plane, 32
    // bits, compression 0 and the pixel byte count.
    AppendLE32(out, kInfoHeaderSize);
    AppendLE32(out, static_cast<uint32_t>(FWidth));
    AppendLE32(out, static_cast<uint32_t>(FHeight));
    AppendLE16(out, 1);
    AppendLE16(out, 32);
    AppendLE32(out, 0);
    AppendLE32(out, pixelBytes);
    AppendLE32(out, 2835);  // 72 dots per inch
    AppendLE32(out, 2835);
    AppendLE32(out, 0);
    AppendLE32(out, 0);
    // Rows go out last row first, because a positive height declares a bottom-up file.
    for (int32_t y = FHeight - 1; y >= 0; --y)
        for (int32_t x = 0; x < FWidth; ++x) AppendLE32(out, FPixels[static_cast<size_t>(y) * FWidth + x]);
    Stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

// In object streams a bitmap is its file preceded by the file's length.
void TBitmap::ReadData(TStream& Stream)
{
    // The prefix is a little-endian count of the file bytes that follow; WriteData writes 0 for an
    // empty bitmap.
    uint8_t length[4];
    Stream.ReadBuffer(length, 4);
    const uint32_t size = ReadLE32(length);
    if (size == 0) {
        SetSize(0, 0);
        return;
    }
    // The length is checked against the bytes left, so a damaged length raises EInvalidGraphic
    // before CopyFrom is asked for more than remains.
    if (static_cast<int64_t>(size) > Stream.Size() - Stream.Position())
        throw EInvalidGraphic("Bitmap image is not valid");
    // The file gets its own stream, so LoadFromStream starts at position 0 and its size bound is
    // exactly these bytes.
    TMemoryStream file;
    file.CopyFrom(Stream, size);
    file.SetPosition(0);
    LoadFromStream(file);
}

void TBitmap::WriteData(TStream& Stream) const
{
    TMemoryStream file;
    if (!Empty()) SaveToStream(file);
    std::string length;
    AppendLE32(length, static_cast<uint32_t>(file.Size()));
    Stream.WriteBuffer(length.data(), 4);
    file.SetPosition(0);
    if (file.Size()) Stream.CopyFrom(file, file.Size());
}
