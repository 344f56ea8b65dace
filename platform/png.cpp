// SPDX-License-Identifier: MIT
#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Carries libpng's error text out of a failed call. OnPngError fills it just before jumping back,
// and callers then quote it in their reason.
struct TPngFailure {
    char Message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message)
{
    // The error pointer is the TPngFailure given to png_create_*_struct. snprintf cuts a long
    // message to 255 characters and terminates it. png_longjmp does not return: it resumes at the
    // setjmp in WriteRows or ReadRows.
    auto* failure = static_cast<TPngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->Message, sizeof failure->Message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped so that libpng's default handler prints nothing.
void OnPngWarning(png_structp, png_const_charp) {}

// Returns false so a caller can fail and set the reason in one return statement.
bool Fail(std::string* error, const std::string& message)
{
    if (error) *error = message;
    return false;
}

// The write callback for memory output appends each chunk libpng hands over to the string set as
// its io pointer. Flushing a string has nothing to do.
void WriteToString(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// Everything libpng touches across its longjmp lives in the caller; this function has no
// objects with destructors of its own. Writes to file, or to memory when file is null.
bool WriteRows(FILE* file, std::string* memory, const TPixelView& pixels, bool withAlpha, uint8_t* row,
               TPngFailure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp answers 0 when first called. A nonzero answer means a libpng error jumped back here,
    // so the structs are freed and the call fails. info may be null at this point, so it is passed
    // only when it exists.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    if (file) png_init_io(png, file);
    else png_set_write_fn(png, memory, WriteToString, FlushNothing);
    // Each sample is written at 8 bits, with no interlacing.
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.Width), static_cast<png_uint_32>(pixels.Height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = withAlpha ? 4 : 3;
    for (int32_t y = 0; y < pixels.Height; ++y) {
        const uint32_t* src = pixels.Row(y);
        for (int32_t x = 0; x < pixels.Width; ++x) {
            const uint32_t p = src[x];
            uint8_t* out = row + static_cast<size_t>(x) * channels;
            // A pixel 0xAARRGGBB is split by shifts. For example, 0x80FF2000 gives R=FF, G=20,
            // B=00, and with alpha A=80. The row buffer is Width*4 bytes, enough for either
            // channel count.
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            if (withAlpha) out[3] = static_cast<uint8_t>(p >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct TPngSource {
    std::span<const uint8_t> Bytes;
    size_t Position = 0;
};

void ReadFromSpan(png_structp png, png_bytep data, size_t length)
{
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    // The length is compared with the bytes left rather than adding Position + length, which
    // cannot overflow because Position never passes the span's size. png_error jumps away, so the
    // memcpy never reads past the end.
    if (length > source->Bytes.size() - source->Position) png_error(png, "truncated PNG data");
    std::memcpy(data, source->Bytes.data() + source->Position, length);
    source->Position += length;
}

// As WriteRows: the pixels and row pointers are the caller's, so the longjmp skips no destructor.
bool ReadRows(TPngSource& source, uint64_t maxPixels, TPngImage& image, std::vector<png_bytep>& rows,
              TPngFailure& failure)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromSpan);
    // Ancillary chunks can claim large buffers of their own; nothing here needs them big.
    png_set_chunk_malloc_max(png, 1 << 20);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The size is checked before any pixel memory is taken. The 64-bit product avoids wrapping:
    // 65536x65536 is 2^32, which is above the default 2^24.
    if (width == 0 || height == 0 || uint64_t{width} * height > maxPixels) {
        std::snprintf(failure.Message, sizeof failure.Message, "picture of %ux%u pixels is too large", width, height);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Together these transforms give every input 8-bit samples in B, G, R, A order. Grey becomes
    // RGB, a missing alpha is filled with 0xFF after the colour, and interlaced passes are merged
    // by png_read_image.
    png_set_expand(png);  // palettes and small grey depths to 8 bits, transparency chunks to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // This guards against any input the transforms did not bring to 4 bytes a pixel. png_error
    // here jumps to the setjmp cleanup.
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row layout");
    image.Width = static_cast<int32_t>(width);
    image.Height = static_cast<int32_t>(height);
    image.Pixels.assign(size_t{width} * height, 0);
    rows.resize(height);
    // Each row pointer aims into image.Pixels, Width pixels apart, so libpng decodes straight into
    // the result.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Pixels.data() + size_t{y} * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const TPixelView& pixels, bool withAlpha, std::string* error)
{
    // A stride shorter than the width would make rows overlap.
    if (pixels.IsEmpty() || pixels.Stride < pixels.Width) return Fail(error, "no pixels to write");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> row(static_cast<size_t>(pixels.Width) * 4);
    TPngFailure failure;
    const bool written = WriteRows(file, nullptr, pixels, withAlpha, row.data(), failure);
    // The file is closed even when writing failed, and before it is removed.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    // If every row was written, only the close can have failed; otherwise libpng's message
    // explains why.
    return Fail(error, "cannot write " + path + ": " + (written ? "close failed" : failure.Message));
}

bool EncodePng(const TPixelView& pixels, bool withAlpha, std::string& out, std::string* error)
{
    if (pixels.IsEmpty() || pixels.Stride < pixels.Width) return Fail(error, "no pixels to write");
    std::vector<uint8_t> row(static_cast<size_t>(pixels.Width) * 4);
    std::string bytes;
    TPngFailure failure;
    // The stream is built in a local string, so out keeps its old contents on failure.
    if (!WriteRows(nullptr, &bytes, pixels, withAlpha, row.data(), failure)) return Fail(error, failure.Message);
    out = std::move(bytes);
    return true;
}

bool IsPng(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool DecodePng(std::span<const uint8_t> bytes, TPngImage& out, std::string* error, uint64_t maxPixels)
{
    // The signature is checked first, so libpng is never started on data that is plainly not PNG.
    if (!IsPng(bytes)) return Fail(error, "not a PNG picture");
    TPngSource source{bytes};
    TPngImage image;
    std::vector<png_bytep> rows;
    TPngFailure failure;
    if (!ReadRows(source, maxPixels, image, rows, failure)) return Fail(error, failure.Message);
    // out is replaced only after a complete decode.
    out = std::move(image);
    return true;
}
