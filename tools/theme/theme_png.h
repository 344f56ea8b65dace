// SPDX-License-Identifier: MIT
#pragma once
// PNG output shared by the qx5-theme commands.
#include <string>

class TgzBitmap;

// Writes the picture as an opaque PNG. Answers false with the reason in Error.
bool WritePicturePng(const TgzBitmap& Picture, const std::string& Path, std::string& Error);
