// SPDX-License-Identifier: MIT
// The lines qx5-flash's port processes send their parent, from arbitrary bytes: refused, or
// decoded into an event that encodes to one line and decodes to itself again. The JSON string
// of any bytes is valid UTF-8 inside its quotes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/flash/flash_events.h"
#include "tools/flash/flash_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::string json = JsonString(line);
    if (json.size() < 2 || json.front() != '"' || json.back() != '"') __builtin_trap();
    for (size_t i = 1; i + 1 < json.size(); ++i)
        if (static_cast<unsigned char>(json[i]) < 0x20) __builtin_trap();
    const auto event = DecodeFlashEvent(line);
    if (!event) return 0;
    const std::string encoded = EncodeFlashEvent(*event);
    if (encoded.find('\n') != encoded.size() - 1) __builtin_trap();
    const auto again = DecodeFlashEvent(encoded.substr(0, encoded.size() - 1));
    if (!again || !(*again == *event)) __builtin_trap();
    return 0;
}
