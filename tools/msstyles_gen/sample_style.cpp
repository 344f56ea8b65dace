#include "tools/msstyles_gen/sample_style.h"

#include "msstyles/Theme_msux.h"
#include "tools/msstyles_gen/bitmap_writer.h"

namespace {

const char* const kColourDirs[2] = {"Blue", "Metallic"};
const char* const kFileResNames[6] = {"NORMALBLUE_INI", "LARGEBLUE_INI", "XLARGEBLUE_INI",
                                      "NORMALMETALLIC_INI", "LARGEMETALLIC_INI", "XLARGEMETALLIC_INI"};
constexpr uint16_t kBitmapType = 2;

// A vertical strip of Frames frames, each W x H, frame f filled with a colour that names it.
std::vector<uint32_t> StripPixels(int32_t w, int32_t h, int frames, uint32_t base, bool alpha)
{
    std::vector<uint32_t> px(static_cast<size_t>(w) * h * frames);
    for (int f = 0; f < frames; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                uint32_t c = base + static_cast<uint32_t>(f) * 0x000811u + (border ? 0x00400000u : 0u);
                c = (c & 0x00FFFFFFu) | (alpha ? (border ? 0x80000000u : 0xFF000000u) : 0);
                px[(static_cast<size_t>(f) * h + y) * w + x] = c;
            }
    return px;
}

TModuleResource Bitmap(const std::string& name, const TBitmapLayout& layout)
{
    return {{kBitmapType, {}}, {0, Widen(name)}, 0x0409, WriteBitmapResource(layout)};
}

// The bitmaps the INI texts of a colour scheme name, in three depths.
void AddSchemeBitmaps(std::vector<TModuleResource>& out, const std::string& dir, uint32_t tint)
{
    // Button: 5 frames of 18 x 21, 24 bits.
    TBitmapLayout button;
    button.Width = 18, button.Height = 21 * 5, button.Bits = 24;
    button.Values = StripPixels(18, 21, 5, 0x3060A0 ^ tint, false);
    out.push_back(Bitmap(dir + "_BUTTON_BMP", button));
    // Check box: 12 frames of 13 x 13, 8 bits with a palette of the frames' colours.
    TBitmapLayout check;
    check.Width = 13, check.Height = 13 * 12, check.Bits = 8;
    for (int f = 0; f < 12; ++f) check.Palette.push_back((0x20A040u ^ tint) + static_cast<uint32_t>(f) * 0x0A0000u);
    check.ColorsUsed = 12;
    for (int f = 0; f < 12; ++f)
        for (int i = 0; i < 13 * 13; ++i) check.Values.push_back(static_cast<uint32_t>(f));
    out.push_back(Bitmap(dir + "_CHECK_BMP", check));
    // Scroll arrows: 16 frames of 17 x 17, 32 bits with alpha, top-down.
    TBitmapLayout arrows = Bitmap32(17, 17 * 16, StripPixels(17, 17, 16, 0x806040 ^ tint, true));
    arrows.TopDown = true;
    out.push_back(Bitmap(dir + "_ARROWS_BMP", arrows));
    // Caption: 2 frames of 30 x 25, 32 bits.
    out.push_back(Bitmap(dir + "_CAPTION_BMP", Bitmap32(30, 50, StripPixels(30, 25, 2, 0x0040C0 ^ tint, true))));
    // Frame pieces: 2 frames of 4 x 4, 16 bits (5-6-5).
    TBitmapLayout frame;
    frame.Width = 4, frame.Height = 8, frame.Bits = 16, frame.Compression = 3;
    frame.Masks[0] = 0xF800, frame.Masks[1] = 0x07E0, frame.Masks[2] = 0x001F;
    for (int i = 0; i < 32; ++i) frame.Values.push_back(i < 16 ? 0x001Fu : 0xF800u);
    out.push_back(Bitmap(dir + "_FRAME_BMP", frame));
}

}  // namespace

std::string SampleStyleIni(int Colour, int Size, const TSampleStyleOptions& Options)
{
    const std::string dir = kColourDirs[Colour];
    const int cbh = 25 + 5 * Size;
    std::string ini;
    const auto line = [&](const std::string& s) { ini += s + "\r\n"; };
    line("; sample visual style, " + dir + " colours, size " + std::to_string(Size));
    line("[SysMetrics]");
    line("CaptionBarHeight = " + std::to_string(cbh));
    line("SMCaptionBarHeight = " + std::to_string(cbh - 8));
    line("BorderWidth = 4");
    line("SMBorderWidth = 3");
    line(Colour == 0 ? "BtnFace = 236 233 216" : "BtnFace = 224 223 227");
    line("Window = 255 255 255");
    line("Highlight = 49 106 197");
    line("HighlightText = 255 255 255");
    line("Menu = 255 255 255");
    line("MenuHilight = 49 106 197");
    line("CaptionFont = Trebuchet MS, " + std::to_string(10 + Size) + ", bold");
    line("MsgBoxFont = Tahoma, " + std::to_string(8 + Size));
    line("[Button.Pushbutton]");
    line("ImageFile = " + dir + "\\Button.bmp");
    line("ImageCount = 5");
    line("ImageLayout = vertical");
    line("SizingMargins = 8, 8, 9, 9");
    line("SizingType = stretch");
    line("TextColor = 0 0 0");
    line("FillColorHint = 236 233 216");
    line("[Button.Pushbutton(Disabled)]");
    line("TextColor = 161 161 146");
    line("[button.checkbox]");
    line("ImageFile = " + dir + "\\Check.bmp");
    line("ImageCount = 12");
    line("ImageLayout = vertical");
    line("SizingType = truesize");
    line("[button.radiobutton]");
    line("ImageFile = " + dir + "\\Check.bmp");
    line("ImageCount = 12");
    line("ImageLayout = vertical");
    line("SizingType = truesize");
    line("[ScrollBar.ArrowBtn]");
    line("ImageFile = " + dir + "\\Arrows.bmp");
    line("ImageCount = 16");
    line("ImageLayout = vertical");
    line("SizingMargins = 5, 5, 5, 5");
    line("[Window]");
    line("FillColor = 236 233 216");
    line("[Window.Caption]");
    line("ImageFile = " + dir + "\\Caption.bmp");
    line("ImageCount = 2");
    line("ImageLayout = vertical");
    line("SizingMargins = 8, 8, 8, 8");
    line("SizingType = tile");
    line("CaptionMargins = 2, 2, 0, 0");
    for (const char* side : {"FrameLeft", "FrameRight", "FrameBottom"}) {
        line(std::string("[Window.") + side + "]");
        line("ImageFile = " + dir + "\\Frame.bmp");
        line("ImageCount = 2");
        line("ImageLayout = vertical");
        line("SizingMargins = 1, 1, 1, 1");
    }
    line("[edit]");
    line("BgType = BorderFill");
    line("BorderSize = 1");
    line("BorderColor = 127 157 185");
    line("FillColor = 255 255 255");
    line("[edit.edittext(disabled)]");
    line("FillColor = 235 235 228");
    line("[edit.edittext(readonly)]");
    line("FillColor = 240 240 240");
    line("[listview]");
    line("FillColor = 250 250 250");
    line("[Progress]");
    line("BgType = None");
    if (Options.ImagesPerSection > 0) {
        for (int s = 0; s < msoCount; ++s) {
            line(std::string("[") + msuxSectionNames[s] + "]");
            for (int i = 0; i < Options.ImagesPerSection && i < 4; ++i)
                line(std::string("imagefile") + (i ? std::to_string(i) : "") + " = " + dir + "\\Bulk" +
                     std::to_string(s) + "_" + std::to_string(i) + ".bmp");
        }
    }
    int count = 0;
    for (char c : ini) count += c == '\n';
    line("[Filler]");
    for (int i = count + 1; i < Options.IniLines; ++i) line("unusedkey" + std::to_string(i) + " = " + std::to_string(i) + " 0 0");
    return ini;
}

std::vector<TModuleResource> SampleStyleResources(const TSampleStyleOptions& Options)
{
    std::vector<TModuleResource> out;
    out.push_back({{0, u"COLORNAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalColor", "Metallic"})});
    out.push_back({{0, u"SIZENAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalSize", "LargeFonts", "ExtraLargeFonts"})});
    std::vector<std::string> files(std::begin(kFileResNames), std::end(kFileResNames));
    out.push_back({{0, u"FILERESNAMES"}, {1, {}}, 0x0409, StringListBytes(files)});
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 3; ++s)
            out.push_back({{0, u"TEXTFILE"}, {0, Widen(kFileResNames[c * 3 + s])}, 0x0409,
                           Utf16Bytes(Widen(SampleStyleIni(c, s, Options)), (c + s) % 2 == 0)});
    AddSchemeBitmaps(out, "BLUE", 0);
    AddSchemeBitmaps(out, "METALLIC", 0x303030);
    if (Options.ImagesPerSection > 0)
        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < msoCount; ++s)
                for (int i = 0; i < Options.ImagesPerSection && i < 4; ++i) {
                    const int32_t n = Options.ImageSize;
                    out.push_back(Bitmap(std::string(c ? "METALLIC" : "BLUE") + "_BULK" + std::to_string(s) + "_" +
                                             std::to_string(i) + "_BMP",
                                         Bitmap32(n, n, StripPixels(n, n, 1, static_cast<uint32_t>(s * 4 + i), true))));
                }
    return out;
}

std::vector<uint8_t> WriteSampleStyle(const TSampleStyleOptions& Options)
{
    return WriteModule(SampleStyleResources(Options), Options.Pe64);
}
