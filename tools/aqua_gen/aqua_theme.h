// SPDX-License-Identifier: MIT
#pragma once
// The Aqua theme put together: a skin source with the bitmaps, trees and tables, its payload
// written by the maximum-compression filter, and the stored form (the kind-2 envelope).
#include <memory>
#include <string>
#include <string_view>

class TFcSkinSource;

namespace Aqua {

// Registers the skin-object classes and filters it needs.
std::unique_ptr<TFcSkinSource> BuildAquaSource();
// Sign, magic and the compressed max payload, as the maximum-compression filter writes them.
std::string WriteAquaSkin(TFcSkinSource& Source);
// Kind 2: the kind byte, the name as a 32-bit length and its bytes, the payload length as eight
// bytes (the upper four zero), the payload.
std::string WrapEnvelope(std::string_view Name, std::string_view Payload);

}  // namespace Aqua
