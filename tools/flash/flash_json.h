// SPDX-License-Identifier: MIT
#pragma once
// The JSON qx5-flash writes: one object per line, built key by key.
#include <cstdint>
#include <string>

// Text as a JSON string: quotes, backslashes and control characters escaped, and bytes that are
// not UTF-8 (a file name can hold any) replaced by U+FFFD, so every line parses.
std::string JsonString(const std::string& Text);

class TJsonObject {
public:
    TJsonObject& Add(const char* Key, const std::string& Text);
    TJsonObject& Add(const char* Key, const char* Text) { return Add(Key, std::string(Text)); }
    TJsonObject& Add(const char* Key, int64_t Number);
    TJsonObject& Add(const char* Key, int Number) { return Add(Key, static_cast<int64_t>(Number)); }
    TJsonObject& Add(const char* Key, bool Value);
    TJsonObject& AddNull(const char* Key);
    // The object, without a line feed.
    std::string Text() const { return Body + "}"; }

private:
    TJsonObject& Member(const char* Key, const std::string& Value);
    std::string Body = "{";
};
