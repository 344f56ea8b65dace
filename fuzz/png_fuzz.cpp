// SPDX-License-Identifier: MIT
// PNG files from arbitrary bytes: decoded within the pixel limit or refused with the output
// untouched; a decoded picture has the pixels its size says and survives our own encoder and
// decoder unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPngImage image;
    image.Width = 7;  // a refusal must leave these as they were
    std::string why;
    if (!DecodePng({data, size}, image, &why, uint64_t{1} << 20)) {
        if (image.Width != 7 || !image.Pixels.empty() || why.empty()) __builtin_trap();
        return 0;
    }
    if (image.Width <= 0 || image.Height <= 0 || image.Pixels.size() != size_t(image.Width) * size_t(image.Height))
        __builtin_trap();
    std::string again;
    if (!EncodePng(image.View(), true, again)) __builtin_trap();
    TPngImage round;
    if (!DecodePng({reinterpret_cast<const uint8_t*>(again.data()), again.size()}, round)) __builtin_trap();
    if (round.Width != image.Width || round.Height != image.Height) __builtin_trap();
    // Fully transparent pixels may lose their colour; every other pixel comes back the same.
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        if ((image.Pixels[i] >> 24) != 0 && round.Pixels[i] != image.Pixels[i]) __builtin_trap();
    return 0;
}
