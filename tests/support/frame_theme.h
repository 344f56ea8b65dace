// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "theme/Gz_theme.h"

// The base look with the window element defined, so a skinned form draws and measures the theme's
// frame: client (4, 22, W - 4, H - 4), caption buttons of 22 pixels from the right of the caption.
class TFrameTheme : public TgzTheme {
public:
    bool IsWindowDefined(TgzWindowSubclass, std::string_view) override { return true; }
};
