#pragma once
// Writes 32-bit pixels as a PNG file.
#include "platform/pixels.h"

#include <string>

// Without alpha the image is written as RGB (a window's back buffer carries no meaningful
// alpha); with it as RGBA, straight (not premultiplied). Answers false, with a reason in *error
// when given, if the file cannot be written; a half-written file is removed.
bool WritePng(const std::string& path, const TPixelView& pixels, bool withAlpha = false, std::string* error = nullptr);
