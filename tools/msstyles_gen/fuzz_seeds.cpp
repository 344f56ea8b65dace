// SPDX-License-Identifier: MIT
#include "tools/msstyles_gen/fuzz_seeds.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/msstyles_gen/bitmap_writer.h"
#include "tools/msstyles_gen/module_writer.h"
#include "tools/msstyles_gen/sample_style.h"

#include "msstyles/Theme_msux.h"

namespace {

// Errors from create_directories are ignored here and surface as a failed open. The result is the
// stream's state after the write.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Spreads indices over 0..mod-1 by multiplying by an odd constant (wrapping) and taking the
// remainder, so the values are deterministic but not monotonic. mod 0xFFFFFFFF keeps every value
// below 2^32-1.
std::vector<uint32_t> Ramp(size_t n, uint32_t mod)
{
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint32_t>(i * 2654435761u) % mod;
    return v;
}

// Small bitmaps of every depth and header form; the fuzz target reads the first byte as the
// choice between file and resource, so each seed starts with it.
bool WriteBitmapSeeds(const std::filesystem::path& dir)
{
    struct TSeed {
        const char* Name;
        TBitmapLayout Layout;
        bool File;
    };
    std::vector<TSeed> seeds;
    // Gives each indexed bitmap a full palette of 2^bits entries. Ramp keeps every value below
    // that count, so each index is valid.
    auto indexed = [](uint16_t bits, int32_t w, int32_t h, bool topDown) {
        TBitmapLayout s;
        s.Width = w, s.Height = h, s.Bits = bits, s.TopDown = topDown;
        for (uint32_t i = 0; i < (1u << bits); ++i) s.Palette.push_back(i * 0x010307u & 0xFFFFFF);
        s.Values = Ramp(static_cast<size_t>(w) * h, 1u << bits);
        return s;
    };
    // A 9-pixel 1-bit row fills one byte, partly fills a second, and pads to four. The 4-bit
    // top-down case covers a negative height.
    seeds.push_back({"bits1_file", indexed(1, 9, 3, false), true});
    seeds.push_back({"bits4_topdown", indexed(4, 5, 4, true), true});
    seeds.push_back({"bits8_resource", indexed(8, 7, 2, false), false});
    // The 12-byte core form takes 16-bit sizes and 3-byte palette entries.
    TBitmapLayout core = indexed(8, 3, 3, false);
    core.HeaderSize = 12;
    seeds.push_back({"core_header", core, true});
    // Compression stays 0, so there are no masks and the values stand as they are.
    TBitmapLayout rgb16;
    rgb16.Width = 3, rgb16.Height = 2, rgb16.Bits = 16, rgb16.Values = Ramp(6, 0x10000);
    seeds.push_back({"bits16_555", rgb16, true});
    // A copy with 5-6-5 masks. It is written as a resource with the 40-byte header, so the three
    // masks follow the header.
    TBitmapLayout fields16 = rgb16;
    fields16.Compression = 3;
    fields16.Masks[0] = 0xF800, fields16.Masks[1] = 0x07E0, fields16.Masks[2] = 0x001F;
    seeds.push_back({"bits16_565", fields16, false});
    TBitmapLayout rgb24;
    rgb24.Width = 5, rgb24.Height = 3, rgb24.Bits = 24, rgb24.Values = Ramp(15, 0x1000000);
    seeds.push_back({"bits24", rgb24, true});
    seeds.push_back({"bits32_alpha", Bitmap32(4, 3, Ramp(12, 0xFFFFFFFF)), false});
    // Like Bitmap32AlphaFields but top-down: a 124-byte header with all four masks inside it.
    TBitmapLayout v5 = Bitmap32(2, 2, Ramp(4, 0xFFFFFFFF));
    v5.HeaderSize = 124, v5.Compression = 3, v5.TopDown = true;
    v5.Masks[0] = 0x00FF0000, v5.Masks[1] = 0x0000FF00, v5.Masks[2] = 0x000000FF, v5.Masks[3] = 0xFF000000;
    seeds.push_back({"bits32_v5_fields", v5, true});
    for (const TSeed& seed : seeds) {
        // The selector byte is 0 for a file and 1 for a resource, then the bitmap bytes.
        std::vector<uint8_t> bytes{static_cast<uint8_t>(seed.File ? 0 : 1)};
        const std::vector<uint8_t> body = seed.File ? WriteBitmapFile(seed.Layout) : WriteBitmapResource(seed.Layout);
        bytes.insert(bytes.end(), body.begin(), body.end());
        // Stops at the first file that cannot be written.
        if (!WriteFile(dir / seed.Name, bytes)) return false;
    }
    return true;
}

// Small modules with the name lists, a text and bitmaps, in both module forms.
bool WriteModuleSeeds(const std::filesystem::path& dir)
{
    // Each resource is type, name, language, data, with ids as {number, name}. The last two share
    // type 2 and id 7 in two languages, so one language directory holds two entries.
    const std::vector<TModuleResource> resources = {
        {{0, u"COLORNAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalColor"})},
        {{0, u"SIZENAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalSize"})},
        {{0, u"FILERESNAMES"}, {1, {}}, 0x0409, StringListBytes({"NORMAL_INI"})},
        {{0, u"TEXTFILE"}, {0, u"NORMAL_INI"}, 0x0409, Utf16Bytes(u"[Button.Pushbutton]\r\nimagecount = 5\r\n", true)},
        {{2, {}}, {0, u"BLUE_BUTTON_BMP"}, 0x0409, WriteBitmapResource(Bitmap32(2, 2, {1, 2, 3, 4}))},
        {{2, {}}, {7, {}}, 0x0407, {1, 2, 3}},
        {{2, {}}, {7, {}}, 0x0409, {4, 5}},
    };
    // && short-circuits, so pe32plus is not written when pe32 fails.
    return WriteFile(dir / "pe32", WriteModule(resources, false)) &&
           WriteFile(dir / "pe32plus", WriteModule(resources, true));
}

// The sample's INI texts as the module holds them (UTF-16, with and without a byte-order mark).
bool WriteIniSeeds(const std::filesystem::path& dir)
{
    // The first index runs over 0 and 1 and the second over 0 and 2. File names are "scheme" plus
    // both digits, e.g. "scheme02", and only the second index 0 gets a byte-order mark.
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 3; s += 2)
            if (!WriteFile(dir / ("scheme" + std::to_string(c) + std::to_string(s)),
                           Utf16Bytes(Widen(SampleStyleIni(c, s)), s == 0)))
                return false;
    return true;
}

// The whole sample module, in both module forms, as a user's visual-style file.
bool WriteStyleModuleSeeds(const std::filesystem::path& dir)
{
    TSampleStyleOptions pe64;
    pe64.Pe64 = true;
    return WriteFile(dir / "sample_pe32", WriteSampleStyle()) &&
           WriteFile(dir / "sample_pe32plus", WriteSampleStyle(pe64));
}

// The sample theme saved in its own stream; the registry's target gets it too.
bool WriteThemeStreamSeeds(const std::filesystem::path& dir, const std::filesystem::path& registryDir)
{
    // LoadFromFile takes a path, so the module goes through a temporary file in the seed
    // directory.
    const std::filesystem::path module = dir / "sample.msstyles.tmp";
    if (!WriteFile(module, WriteSampleStyle())) return false;
    auto theme = Create<TGzThemeMsStyles>();
    const bool loaded = theme->LoadFromFile(module.string());
    std::error_code ec;
    // The temporary file is removed before the load result is checked, so it does not stay among
    // the seeds on failure.
    std::filesystem::remove(module, ec);
    TMemoryStream stream;
    if (!loaded || !theme->SaveToStream(stream)) return false;
    const std::vector<uint8_t> bytes(stream.Memory(), stream.Memory() + stream.Size());
    // The same saved bytes seed both the theme-stream target and the registry's stream loading.
    return WriteFile(dir / "sample", bytes) && WriteFile(registryDir / "msstyles_stream", bytes);
}

}  // namespace

// The targets are written in this order. The first failure stops the rest, and their directories
// are not written.
bool WriteFuzzSeeds(const std::string& Dir)
{
    const std::filesystem::path root(Dir);
    return WriteBitmapSeeds(root / "bitmap_file") && WriteModuleSeeds(root / "resource_module") &&
           WriteIniSeeds(root / "msux_ini") && WriteStyleModuleSeeds(root / "msux_module") &&
           WriteThemeStreamSeeds(root / "msux_theme_stream", root / "theme_file");
}
