// SPDX-License-Identifier: MIT
// TIcon: an icon file's bytes, its decoded pictures, and drawing the one that fits.
#include "framework/Icons.h"

#include "framework/TypInfo.h"
#include "platform/dc_alpha.h"
#include "platform/system_metrics.h"

#include <cstdlib>
#include <tuple>

TClass TIcon::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TIcon>().Build();
    return &Info;
}

void TIcon::Assign(const TPersistent* Source)
{
    // Copying an icon copies both the bytes and the decoded pictures, so nothing is decoded again.
    if (auto* i = dynamic_cast<const TIcon*>(Source)) {
        FData = i->FData;
        FImages = i->FImages;
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
        AssignBitmap(*b);
        return;
    }
    TGraphic::Assign(Source);
}

void TIcon::SetData(std::string Value)
{
    std::vector<TIconImage> images;
    std::string error;
    // Decoding into a local list first means invalid data throws with the current icon untouched.
    // Empty data is accepted and clears the icon.
    if (!Value.empty() &&
        !DecodeIconFile({reinterpret_cast<const uint8_t*>(Value.data()), Value.size()}, images, &error))
        throw EInvalidGraphic("Icon image is not valid: " + error);
    FData = std::move(Value);
    FImages = std::move(images);
    Changed();
}

void TIcon::LoadFromStream(TStream& Stream)
{
    const int64_t left = Stream.Size() - Stream.Position();
    // Reads everything from the current position to the end; a negative remainder reads nothing.
    std::string bytes(static_cast<size_t>(left > 0 ? left : 0), '\0');
    Stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Only an empty stream is refused here; any other bytes are judged by SetData.
    if (bytes.empty()) throw EInvalidGraphic("Icon image is not valid: no data");
    SetData(std::move(bytes));
}

void TIcon::SaveToStream(TStream& Stream) const
{
    // Writes the bytes as they were loaded or encoded, not bytes rebuilt from the decoded
    // pictures.
    Stream.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TIcon::AssignBitmap(const TBitmap& Bitmap)
{
    // An empty bitmap clears the icon rather than failing.
    if (Bitmap.Empty()) {
        SetData({});
        return;
    }
    std::vector<uint32_t> pixels(Bitmap.PixelView().Bits,
                                 Bitmap.PixelView().Bits + size_t(Bitmap.Width()) * Bitmap.Height());
    // A bitmap that does not define alpha is opaque, save for its transparent colour.
    if (Bitmap.AlphaFormat() != afDefined) {
        // Only the colour channels are compared. With Transparent on, every pixel whose colour
        // equals the transparent colour gets alpha 0, and all other pixels are made fully opaque.
        const uint32_t key = ColorToPixel(ColorToRGB(Bitmap.TransparentColor())) & 0x00FFFFFFu;
        for (uint32_t& p : pixels) p = Bitmap.Transparent() && (p & 0x00FFFFFFu) == key ? 0 : (p | 0xFF000000u);
    }
    const TPixelView view{pixels.data(), Bitmap.Width(), Bitmap.Height(), Bitmap.Width()};
    // Sides beyond 256 are refused here before encoding, so error is still empty in that message.
    const bool large = view.Width > 256 || view.Height > 256;
    std::string file, error;
    if (large || !EncodeIconFile({{view, 32, false}}, file, &error))
        throw EInvalidGraphic("Cannot make an icon: " + error);
    SetData(std::move(file));
}

const TIconImage* TIcon::ImageForSize(int32_t W, int32_t H) const
{
    const TIconImage* best = nullptr;
    auto rank = [&](const TIconImage& i) {
        // Lower is better: exact, then the nearest larger, then the nearest smaller; depth breaks ties.
        const int64_t dw = int64_t{i.Width} - W, dh = int64_t{i.Height} - H;
        const int64_t distance = std::llabs(dw) + std::llabs(dh);
        // Band 0 is an exact size, band 1 is at least as large on both sides, and band 2 is
        // anything else. For a 32x32 request, a 48x48 picture (band 1, distance 32) beats a 24x24
        // one (band 2, distance 16).
        const int64_t band = distance == 0 ? 0 : (dw >= 0 && dh >= 0 ? 1 : 2);
        // Negated depth makes the deeper picture rank lower, so it wins a tie.
        return std::tuple(band, distance, -int{i.BitsPerPixel});
    };
    for (const TIconImage& i : FImages)
        if (!best || rank(i) < rank(*best)) best = &i;
    return best;
}

int32_t TIcon::Width() const
{
    // Measured against the platform's standard icon size, the same for Width and Height.
    const TIconImage* i = ImageForSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    return i ? i->Width : 0;
}

int32_t TIcon::Height() const
{
    const TIconImage* i = ImageForSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    return i ? i->Height : 0;
}

void TIcon::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    const TIconImage* image = ImageForSize(Rect.Width(), Rect.Height());
    TDeviceContext* dc = Canvas.Handle();
    // Nothing is drawn for an empty icon or for a canvas without a device context.
    if (!image || !dc) return;
    // The whole chosen picture is stretched into Rect.
    AlphaBlendPixels(*dc, Rect, image->View(), ::Rect(0, 0, image->Width, image->Height));
}
