// SPDX-License-Identifier: MIT
#include "tools/theme/theme_png.h"

#include "graphics/Gz_bitmap.h"
#include "platform/png.h"

bool WritePicturePng(const TgzBitmap& Picture, const std::string& Path, std::string& Error)
{
    // An empty picture is refused here with its own message; otherwise WritePng's answer and error
    // text are passed on.
    if (Picture.Empty()) {
        Error = "nothing to write";
        return false;
    }
    return WritePng(Path, Picture.PixelView(), false, &Error);
}
