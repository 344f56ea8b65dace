#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct TPngFailure {
    char Message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<TPngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->Message, sizeof failure->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool Fail(std::string* error, const std::string& message)
{
    if (error) *error = message;
    return false;
}

// Everything libpng touches across its longjmp lives in the caller; this function has no
// objects with destructors of its own.
bool WriteRows(FILE* file, const TPixelView& pixels, bool withAlpha, uint8_t* row, TPngFailure& failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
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

}  // namespace

bool WritePng(const std::string& path, const TPixelView& pixels, bool withAlpha, std::string* error)
{
    if (pixels.IsEmpty() || pixels.Stride < pixels.Width) return Fail(error, "no pixels to write");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> row(static_cast<size_t>(pixels.Width) * 4);
    TPngFailure failure;
    const bool written = WriteRows(file, pixels, withAlpha, row.data(), failure);
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path.c_str());
    return Fail(error, "cannot write " + path + ": " + (written ? "close failed" : failure.Message));
}
