// SPDX-License-Identifier: MIT
#pragma once
// A visual-style module made in code: two colour schemes, three size schemes, six INI texts
// (UTF-16, with and without a byte-order mark) and bitmaps of several depths, for the tests,
// the benchmark and qx5-make-msstyles. No file of any vendor is used.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/msstyles_gen/module_writer.h"

struct TSampleStyleOptions {
    bool Pe64 = false;
    // Every section of the theme's object table also names this many images of its own
    // (imagefile, imagefile1, ...; at most 4), each a distinct 32-bit bitmap.
    int ImagesPerSection = 0;
    int32_t ImageSize = 24;  // width and height of those images
    // Comment and unknown-key lines added to each INI text until it has this many lines.
    int IniLines = 0;
};

// The caption buttons' glyph (Window.CloseButton): kCloseGlyphFrames frames of kCloseGlyphSize
// square, alpha only 0 and 255; pixel (X, Y) of a frame is opaque CloseGlyphColour where
// IsCloseGlyphInk (the arms of a cross), else clear.
constexpr int32_t kCloseGlyphSize = 8;
constexpr int kCloseGlyphFrames = 4;
bool IsCloseGlyphInk(int32_t X, int32_t Y);
uint32_t CloseGlyphColour(int Frame, bool Metallic);

// The INI text of colour scheme Colour (0 blue, 1 metallic) and size scheme Size (0 to 2).
std::string SampleStyleIni(int Colour, int Size, const TSampleStyleOptions& Options = {});
std::vector<TModuleResource> SampleStyleResources(const TSampleStyleOptions& Options = {});
std::vector<uint8_t> WriteSampleStyle(const TSampleStyleOptions& Options = {});
