// SPDX-License-Identifier: MIT
#pragma once
// Text resources of modules: string lists and UTF-16 text files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Zero-terminated UTF-16 strings one after another, ended by an empty string. Strings after the
// empty one are not read; a last string cut off by the end of the data is kept, an odd last
// byte dropped.
std::vector<std::u16string> ReadResourceStringList(std::span<const uint8_t> Data);
// UTF-16 text, little-endian unless a big-endian byte-order mark says otherwise; the mark is
// removed and an odd last byte dropped.
std::u16string ReadResourceText(std::span<const uint8_t> Data);
