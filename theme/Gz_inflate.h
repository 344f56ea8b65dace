// SPDX-License-Identifier: MIT
#pragma once
// One-shot inflate of DEFLATE data (RFC 1951) lying wholly in memory, into one buffer that
// grows as the data needs: with all of the input and all of the output at hand, the bits are
// read eight bytes at a time and matches copied by words, where zlib's streaming inflate keeps
// a window and stops for the ends of its buffers. Every
// malformed stream is refused with the reason; nothing is read or written outside the input
// and the output buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

enum class TInflateStatus : uint8_t {
    isOk,
    isTruncated,        // the input ends before the data does
    isBadHeader,        // the zlib header names another method, a window over 32 KiB or fails its check bits
    isNeedsDictionary,  // the zlib header asks for a preset dictionary
    isBadBlockType,     // block type 3
    isBadStoredLength,  // a stored block's length and its complement disagree
    isBadCodeLengths,   // a block's code lengths describe no usable code
    isBadCode,          // a code no symbol has, or a length or distance symbol that does not exist
    isBadDistance,      // a match reaching back before the first byte
    isBadChecksum,      // the Adler-32 after the data is not the data's
    isTooLarge,         // the output would pass the caller's limit
};

// A sentence for the status, for error messages.
const char* InflateStatusText(TInflateStatus Status);

struct TFreeDeleter {
    void operator()(uint8_t* P) const { std::free(P); }
};

struct TInflated {
    // Size bytes of output; nothing is promised of the buffer after them.
    std::unique_ptr<uint8_t, TFreeDeleter> Bytes;
    size_t Size = 0;
    // How many input bytes the data took (the zlib header and check value included); what
    // follows is not looked at.
    size_t InputUsed = 0;
};

// Raw DEFLATE data. SizeGuess is the first buffer's size (a known size makes it the only one);
// more than MaxSize bytes of output is isTooLarge.
TInflateStatus InflateRaw(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize, TInflated& Out);

// zlib-format data (RFC 1950): header, DEFLATE data, Adler-32 of the output (checked).
TInflateStatus InflateZlib(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize, TInflated& Out);

namespace InflateDetail {
// The decoding loop has a variant for processors with BMI2, used where one runs; tests turn
// it off to check the plain one too.
bool Bmi2Usable();
void AllowBmi2(bool Allow);
}  // namespace InflateDetail
