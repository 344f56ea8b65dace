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

// The INI text of colour scheme Colour (0 blue, 1 metallic) and size scheme Size (0 to 2).
std::string SampleStyleIni(int Colour, int Size, const TSampleStyleOptions& Options = {});
std::vector<TModuleResource> SampleStyleResources(const TSampleStyleOptions& Options = {});
std::vector<uint8_t> WriteSampleStyle(const TSampleStyleOptions& Options = {});
