// SPDX-License-Identifier: MIT
// The drawing sample through the whole window system, once on a real X server (Xvfb) and once
// on the headless backend: the two PNGs must be the same picture, byte for byte.
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tools/draw_sample/draw_sample.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Decodes a PNG to 0xAARRGGBB pixels (libpng's simplified reader).
std::vector<uint32_t> DecodePng(const std::string& path, int32_t& width, int32_t& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    return pixels;
}

std::string Render(std::unique_ptr<TBackend> backend, const std::string& path)
{
    StartWindowSystem(std::move(backend));
    const HWND window = CreateDrawSampleWindow({60, 50});
    SettleDrawSample(300);
    const bool written = WriteDrawSamplePng(window, path);
    StopWindowSystem();
    return written ? path : std::string();
}

TEST(DrawSample, X11AndHeadlessShowTheSamePicture)
{
    auto x11 = TX11Backend::Open();
    ASSERT_NE(x11, nullptr) << "no X display (this test runs under xvfb-run)";
    const std::string dir = ::testing::TempDir();
    const std::string a = Render(std::move(x11), dir + "/draw_sample_x11.png");
    const std::string b = Render(std::make_unique<THeadlessBackend>(), dir + "/draw_sample_headless.png");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(ReadFile(a), ReadFile(b)) << "see " << a << " and " << b;

    // And it is the sample, not two blank windows.
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> px = DecodePng(a, w, h);
    ASSERT_EQ(w, kDrawSampleWidth);
    ASSERT_EQ(h, kDrawSampleHeight);
    auto at = [&](int32_t x, int32_t y) { return px[static_cast<size_t>(y) * w + x]; };
    EXPECT_EQ(at(40, 50), 0xFFFF0000u);   // the ellipse
    EXPECT_EQ(at(110, 50), 0xFF00A0FFu);  // the rounded rectangle
    EXPECT_EQ(at(0, 0), 0xFFD4D0C8u);     // the raised edge's light corner
    int dark = 0;
    for (int32_t y = 84; y < 98; ++y)
        for (int32_t x = 10; x < 250; ++x) dark += (at(x, y) & 0xFFFFFF) < 0x404040;
    EXPECT_GT(dark, 100);  // the line of text
}

}  // namespace
