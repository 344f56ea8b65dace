// SPDX-License-Identifier: MIT
#pragma once
// The C++ source that embeds the stored theme's bytes behind StoredAquaTheme().
#include <string>
#include <string_view>

namespace Aqua {
std::string EmbeddingSource(std::string_view Bytes);
}
