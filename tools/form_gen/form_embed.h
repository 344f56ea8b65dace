// SPDX-License-Identifier: MIT
#pragma once
// The C++ source that compiles a form resource into the program.
#include <string>
#include <string_view>

namespace FormText {

// A source defining `std::string_view Function()` that answers Bytes, declared in Header.
std::string EmbeddingSource(std::string_view Bytes, std::string_view Header, std::string_view Function);

}  // namespace FormText
