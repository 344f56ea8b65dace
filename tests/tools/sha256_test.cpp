// SPDX-License-Identifier: MIT
#include "tools/flash/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Views the string's characters as bytes without copying, so the span is good only while Text
// lives. A temporary passed in lasts to the end of the full expression, which covers the hashing
// call.
std::span<const std::uint8_t> Bytes(const std::string& Text)
{
    return {reinterpret_cast<const std::uint8_t*>(Text.data()), Text.size()};
}

std::string Hex(const std::array<std::uint8_t, 32>& Digest)
{
    // Each byte becomes two lowercase digits, high half first: 0xBA gives 11 and 10, so "ba". The
    // 32 bytes give the 64 characters the expected digests have.
    static const char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : Digest) text += std::string{Digits[byte >> 4], Digits[byte & 15]};
    return text;
}

}  // namespace

// The examples of the secure hash standard, and the lengths around the padding's edges.
TEST(Sha256, StandardExamples)
{
    struct Case {
        std::string Message;
        const char* Digest;
    };
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55 bytes still take their length in the same block, 56 need another one.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& c : cases) {
        // The trace gives the message's length rather than its text, which for the million-byte
        // case would flood the output.
        SCOPED_TRACE(c.Message.size());
        EXPECT_EQ(Sha256Hex(Bytes(c.Message)), c.Digest);
    }
}

// An image is read in pieces: any split gives the digest of the whole.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole)
{
    std::string message;
    // 300 bytes are four full 64-byte blocks and a 44-byte tail; the char cast wraps values past
    // 255.
    for (int i = 0; i < 300; ++i) message += static_cast<char>(i * 7 + 3);
    const std::string whole = Sha256Hex(Bytes(message));
    for (std::size_t piece : {1, 3, 63, 64, 65, 127, 200}) {
        SCOPED_TRACE(piece);
        TSha256 sha;
        // substr clamps the last piece: with 200 the pieces are 200 and 100 bytes, with 64 they
        // are four of 64 and one of 44.
        for (std::size_t at = 0; at < message.size(); at += piece) sha.Add(Bytes(message.substr(at, piece)));
        EXPECT_EQ(Hex(sha.Finish()), whole);
    }
}
