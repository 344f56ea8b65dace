// SPDX-License-Identifier: MIT
#include "tools/msstyles_gen/sample_style.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <utility>

#include "msstyles/Theme_msux.h"
#include "tools/msstyles_gen/bitmap_writer.h"

namespace {

// Indexed by the Colour argument of SampleStyleIni (0 or 1, unchecked); each ImageFile path in the
// INI text starts with this folder, so "Blue\Button.bmp" pairs with the resource BLUE_BUTTON_BMP.
const char* const kColourDirs[2] = {"Blue", "Metallic"};
// Colour-major: the text for colour c and size s is entry c * 3 + s (colour 1, size 1 is
// LARGEMETALLIC_INI); SampleStyleResources also lists them in this order in FILERESNAMES.
const char* const kFileResNames[6] = {"NORMALBLUE_INI",     "LARGEBLUE_INI",     "XLARGEBLUE_INI",
                                      "NORMALMETALLIC_INI", "LARGEMETALLIC_INI", "XLARGEMETALLIC_INI"};
// The platform's numeric resource type for bitmaps; every bitmap resource here uses it with a
// string name.
constexpr uint16_t kBitmapType = 2;

// A vertical strip of Frames frames, each W x H, frame f filled with a colour that names it.
std::vector<uint32_t> StripPixels(int32_t w, int32_t h, int frames, uint32_t base, bool alpha)
{
    // Frames are stacked top to bottom: frame f takes rows f * h to f * h + h - 1, so pixel (x, y)
    // of frame f sits at index (f * h + y) * w + x.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h * frames);
    for (int f = 0; f < frames; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                // Each frame adds f * 0x000811 to base and the border adds 0x40 to red; for base
                // 0x3060A0 and f = 2 the inside is 0x3070C2 and the border 0x7070C2.
                uint32_t c = base + static_cast<uint32_t>(f) * 0x000811u + (border ? 0x00400000u : 0u);
                // The mask drops any carry out of red; with alpha the border is half clear (0x80)
                // and the inside opaque, without alpha the alpha byte is 0.
                c = (c & 0x00FFFFFFu) | (alpha ? (border ? 0x80000000u : 0xFF000000u) : 0);
                px[(static_cast<size_t>(f) * h + y) * w + x] = c;
            }
    return px;
}

// A caption strip of two 30 x 25 frames with rounded top corners in the transparent colour,
// so the window's shape follows them.
TBitmapLayout CaptionLayout(uint32_t tint)
{
    // The tint is XORed into the base, so the metallic scheme's caption differs from the blue
    // one's.
    std::vector<uint32_t> px = StripPixels(30, 25, 2, 0x0040C0 ^ tint, true);
    for (int f = 0; f < 2; ++f)
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x + y < 3; ++x) {
                const size_t row = static_cast<size_t>(f * 25 + y) * 30;
                // Opaque magenta, the transparent colour; 29 - x mirrors the same triangle into
                // the top-right corner of the frame.
                px[row + x] = px[row + 29 - x] = 0xFFFF00FFu;
            }
    // The height covers both frames: 2 x 25 = 50 rows.
    return Bitmap32(30, 50, std::move(px));
}

TModuleResource Bitmap(const std::string& name, const TBitmapLayout& layout)
{
    // Numeric type 2 with an empty name, a string name and the fixed language 0x0409.
    return {{kBitmapType, {}}, {0, Widen(name)}, 0x0409, WriteBitmapResource(layout)};
}

// The bitmaps the INI texts of a colour scheme name, in three depths.
void AddSchemeBitmaps(std::vector<TModuleResource>& out, const std::string& dir, uint32_t tint)
{
    // Button: 5 frames of 18 x 21, 24 bits.
    TBitmapLayout button;
    // Height counts all frames of the strip: 21 x 5 = 105 rows.
    button.Width = 18, button.Height = 21 * 5, button.Bits = 24;
    button.Values = StripPixels(18, 21, 5, 0x3060A0 ^ tint, false);
    out.push_back(Bitmap(dir + "_BUTTON_BMP", button));
    // Check box: 12 frames of 13 x 13, 8 bits with a palette of the frames' colours.
    TBitmapLayout check;
    check.Width = 13, check.Height = 13 * 12, check.Bits = 8;
    // Palette entry f steps red by 0x0A per frame, so each frame has its own colour.
    for (int f = 0; f < 12; ++f) check.Palette.push_back((0x20A040u ^ tint) + static_cast<uint32_t>(f) * 0x0A0000u);
    // ColorsUsed matches the 12 palette entries written above.
    check.ColorsUsed = 12;
    for (int f = 0; f < 12; ++f)
        for (int i = 0; i < 13 * 13; ++i) check.Values.push_back(static_cast<uint32_t>(f));
    out.push_back(Bitmap(dir + "_CHECK_BMP", check));
    // Scroll arrows: 16 frames of 17 x 17, 32 bits with alpha, top-down.
    TBitmapLayout arrows = Bitmap32(17, 17 * 16, StripPixels(17, 17, 16, 0x806040 ^ tint, true));
    // Rows are stored from the top, unlike the other bitmaps here.
    arrows.TopDown = true;
    out.push_back(Bitmap(dir + "_ARROWS_BMP", arrows));
    // Caption: 2 frames of 30 x 25, 32 bits.
    out.push_back(Bitmap(dir + "_CAPTION_BMP", CaptionLayout(tint)));
    // Frame pieces: 2 frames of 4 x 4, 16 bits (5-6-5).
    TBitmapLayout frame;
    // Compression 3 is bit fields, so the three masks below decide how each 16-bit value splits
    // into 5-6-5 red, green and blue.
    frame.Width = 4, frame.Height = 8, frame.Bits = 16, frame.Compression = 3;
    frame.Masks[0] = 0xF800, frame.Masks[1] = 0x07E0, frame.Masks[2] = 0x001F;
    // The first 16 values (one 4 x 4 frame) are pure blue under the masks, the last 16 pure red.
    for (int i = 0; i < 32; ++i) frame.Values.push_back(i < 16 ? 0x001Fu : 0xF800u);
    out.push_back(Bitmap(dir + "_FRAME_BMP", frame));
}

// How a part's 32-bit pixels carry alpha, as the tools that write visual styles leave it.
enum class TPartAlpha {
    Opaque,  // every alpha 255
    None,    // written without alpha: every alpha byte 0
    Binary,  // bit fields with an alpha mask, alpha only 0 and 255: the corners are cut clear
};

// The parts of the other element families: each a vertical strip of frames, a 32-bit bitmap
// (the depth that loads fastest, so the load benchmark stays about its bulk images) whose
// frame f of part i is filled with a colour of its own (red from i, green from f) inside
// a border of half that colour, so a pixel tells which part and frame was drawn.
struct TSamplePart {
    const char* Section;
    const char* Image;  // file name in the scheme's folder, without ".bmp"
    int Frames;
    int32_t Width, Height;  // of one frame
    const char* Margins;    // left, right, top, bottom; null for a true-size part
    bool Hollow;            // the inside is the transparent colour (magenta)
    TPartAlpha Alpha = TPartAlpha::Opaque;
};

// SampleStyleIni writes one section per entry in this order and AddPartBitmaps one bitmap per
// entry per scheme; the index of an entry is what PartColour turns into its red, so moving an
// entry changes its colours.
const TSamplePart kParts[] = {
    {"TrackBar.Track", "Track", 1, 16, 4, "2, 2, 1, 1", false},
    {"TrackBar.TrackVert", "TrackVert", 1, 4, 16, "1, 1, 2, 2", false},
    {"TrackBar.Thumb", "Thumb", 5, 11, 19, nullptr, false},
    {"TrackBar.ThumbTop", "ThumbTop", 5, 11, 19, nullptr, false},
    {"TrackBar.ThumbBottom", "ThumbBottom", 5, 11, 19, nullptr, false},
    {"TrackBar.ThumbVert", "ThumbVert", 5, 19, 11, nullptr, false},
    {"TrackBar.ThumbLeft", "ThumbLeft", 5, 19, 11, nullptr, false},
    {"TrackBar.ThumbRight", "ThumbRight", 5, 19, 11, nullptr, false},
    {"button.groupbox", "GroupBox", 1, 12, 12, "3, 3, 3, 3", true},
    {"header", "Header", 1, 12, 12, "2, 2, 2, 2", false, TPartAlpha::None},
    {"header.headeritem", "HeaderItem", 3, 16, 16, "3, 3, 3, 3", false},
    {"status", "Status", 1, 12, 12, "2, 2, 2, 2", false},
    {"status.pane", "StatusPane", 1, 12, 12, "2, 2, 2, 2", false, TPartAlpha::Binary},
    {"status.gripperpane", "GripperPane", 1, 12, 12, "2, 2, 2, 2", false},
    {"status.gripper", "Gripper", 1, 12, 12, nullptr, false},
    {"rebar", "Rebar", 1, 12, 12, "2, 2, 2, 2", false},
    {"rebar.gripper", "RebarGripper", 1, 4, 12, "0, 0, 2, 2", false},
    {"rebar.grippervert", "RebarGripperVert", 1, 12, 4, "2, 2, 0, 0", false},
    {"toolbar.button", "ToolButton", 6, 16, 16, "3, 3, 3, 3", false},
    {"toolbar.separator", "ToolSeparator", 1, 6, 16, "0, 0, 2, 2", false},
    {"toolbar.dropdownbutton", "ToolDropDown", 6, 16, 16, "3, 3, 3, 3", false},
    {"toolbar.splitbutton", "ToolSplit", 6, 16, 16, "3, 3, 3, 3", false},
    {"toolbar.splitbuttondropdown", "ToolSplitDropDown", 6, 16, 16, "3, 3, 3, 3", false},
    {"tab.pane", "TabPane", 1, 16, 16, "3, 3, 3, 3", false},
    {"tab.toptabitem", "TabItem", 5, 16, 16, "3, 3, 3, 3", false},
    {"tab.toptabitemleftedge", "TabItemLeft", 5, 16, 16, "3, 3, 3, 3", false},
    {"Combobox.DropDownButton", "DropDown", 4, 17, 17, "3, 3, 3, 3", false},
    {"Window.MDIMinButton", "MDIMin", 3, 16, 16, "3, 3, 3, 3", false},
    {"Window.MDIRestoreButton", "MDIRestore", 3, 16, 16, "3, 3, 3, 3", false},
    {"Window.MDICloseButton", "MDIClose", 3, 16, 16, "3, 3, 3, 3", false},
    {"explorerbar.SpecialGroupBackground", "BarBack", 1, 16, 16, "3, 3, 3, 3", false},
    {"explorerbar.NormalGroupCollapse", "BarCollapse", 3, 16, 16, "3, 3, 3, 3", false},
    {"explorerbar.NormalGroupExpand", "BarExpand", 3, 16, 16, "3, 3, 3, 3", false},
    {"explorerbar.NormalGroupHead", "BarHead", 1, 16, 16, "3, 3, 3, 3", false},
    {"Window.CloseButton", "Close", 4, 16, 16, "3, 3, 3, 3", false},
    {"Window.MaxButton", "Max", 4, 16, 16, "3, 3, 3, 3", false},
    {"Window.MinButton", "Min", 4, 16, 16, "3, 3, 3, 3", false},
    {"Window.RestoreButton", "Restore", 4, 16, 16, "3, 3, 3, 3", false},
    {"ScrollBar.ThumbBtnVert", "ThumbBtnVert", 4, 17, 17, "3, 3, 3, 3", false},
    {"ScrollBar.ThumbBtnHorz", "ThumbBtnHorz", 4, 17, 17, "3, 3, 3, 3", false},
    {"ScrollBar.UpperTrackVert", "TrackAreaVert", 1, 17, 17, "0, 0, 0, 0", false},
    {"ScrollBar.UpperTrackHorz", "TrackAreaHorz", 1, 17, 17, "0, 0, 0, 0", false},
    {"Progress.Bar", "ProgressBar", 1, 12, 12, "3, 3, 3, 3", false},
    {"Progress.Chunk", "ProgressChunk", 1, 8, 12, "0, 0, 0, 0", false},
};
// Part i's inside red is 110 + 3i; with the 44 entries above the last part's red is 239, still one
// byte.
static_assert(110 + 3 * (std::size(kParts) - 1) <= 255, "every part needs a red of its own");

// The colour of frame Frame (from 1) of part Part inside its border, or of its border.
uint32_t PartColour(int Part, int Frame, bool Metallic, bool Border)
{
    // Light enough for black text; the borders (half) never meet an inside colour.
    const uint32_t r = 110u + 3u * static_cast<uint32_t>(Part), g = 150u + 12u * static_cast<uint32_t>(Frame),
                   b = Metallic ? 0xC0u : 0xE0u;
    // The border halves each channel by a right shift: part 0, frame 1, blue gives inside (110,
    // 162, 224) and border (55, 81, 112).
    const uint32_t shift = Border ? 1 : 0;
    return (r >> shift) << 16 | (g >> shift) << 8 | (b >> shift);
}

// Upper-case resource name of a part's image in a colour folder ("BLUE_THUMB_BMP").
std::string PartResourceName(const std::string& Dir, const char* Image)
{
    // Dir is already upper-case in the callers; the loop below upper-cases the image name too, so
    // "Thumb" in BLUE gives BLUE_THUMB_BMP.
    std::string name = Dir + "_" + Image + "_BMP";
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void AddPartBitmaps(std::vector<TModuleResource>& out, const std::string& dir, bool metallic)
{
    // One bitmap per part, its frames stacked vertically in one strip.
    for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i) {
        const TSamplePart& p = kParts[i];
        std::vector<uint32_t> px;
        for (int f = 0; f < p.Frames; ++f)
            for (int32_t y = 0; y < p.Height; ++y)
                for (int32_t x = 0; x < p.Width; ++x) {
                    const bool border = x == 0 || y == 0 || x == p.Width - 1 || y == p.Height - 1;
                    // Frames are passed from 1 as PartColour expects; a hollow part keeps its
                    // coloured border and gets a magenta inside.
                    const uint32_t colour = border     ? PartColour(i, f + 1, metallic, true)
                                            : p.Hollow ? 0xFF00FFu
                                                       : PartColour(i, f + 1, metallic, false);
                    // A pixel is cut when its steps to the nearest corner total under 2: the
                    // corner and its two neighbours, three pixels per corner.
                    const bool cut = std::min(x, p.Width - 1 - x) + std::min(y, p.Height - 1 - y) < 2;
                    switch (p.Alpha) {
                    case TPartAlpha::Opaque: px.push_back(0xFF000000u | colour); break;
                    // Written without alpha: only the colour bytes, alpha byte 0.
                    case TPartAlpha::None: px.push_back(colour); break;
                    // Cut pixels become all zero, so the corners are fully clear and every other
                    // pixel fully opaque.
                    case TPartAlpha::Binary: px.push_back(cut ? 0u : 0xFF000000u | colour); break;
                    }
                }
        // Total rows of the strip: one frame's height times the frame count.
        const int32_t height = p.Height * p.Frames;
        // Only the Binary parts get the bit-field layout with an alpha mask; the rest are plain
        // 32-bit bitmaps.
        out.push_back(Bitmap(PartResourceName(dir, p.Image), p.Alpha == TPartAlpha::Binary
                                                                 ? Bitmap32AlphaFields(p.Width, height, std::move(px))
                                                                 : Bitmap32(p.Width, height, std::move(px))));
    }
}

// The caption buttons' glyph: the four arms of a cross on clear ground (its middle clear too,
// so the button shows through at its centre), one 8 x 8 frame per button state, alpha only 0
// and 255, as bit fields with an alpha mask.
TBitmapLayout CloseGlyphLayout(bool metallic)
{
    // Frames stacked vertically, frame f inked with CloseGlyphColour(f + 1), every other pixel
    // zero.
    std::vector<uint32_t> px;
    for (int f = 0; f < kCloseGlyphFrames; ++f)
        for (int32_t y = 0; y < kCloseGlyphSize; ++y)
            for (int32_t x = 0; x < kCloseGlyphSize; ++x)
                px.push_back(IsCloseGlyphInk(x, y) ? CloseGlyphColour(f + 1, metallic) : 0u);
    return Bitmap32AlphaFields(kCloseGlyphSize, kCloseGlyphSize * kCloseGlyphFrames, std::move(px));
}

}  // namespace

bool IsCloseGlyphInk(int32_t X, int32_t Y)
{
    const int32_t n = kCloseGlyphSize;
    // The 2 x 2 centre, X and Y each 3 or 4 when the size is 8.
    const bool middle = (X == n / 2 - 1 || X == n / 2) && (Y == n / 2 - 1 || Y == n / 2);
    // Both diagonals: with an even size they never share a pixel, so 8 + 8 = 16 pixels, less the 4
    // of the centre, leave 12 ink pixels in four arms of three.
    return (X == Y || X == n - 1 - Y) && !middle;
}

uint32_t CloseGlyphColour(int Frame, bool Metallic)
{
    // Each frame takes 0x10 from red and blue, metallic another 0x20 from red and green; frame 1
    // blue gives 0xFFE0F0E0, and with four frames no channel borrows, so alpha stays 0xFF.
    return 0xFFF0F0F0u - static_cast<uint32_t>(Frame) * 0x100010u - (Metallic ? 0x202000u : 0u);
}

std::string SampleStyleIni(int Colour, int Size, const TSampleStyleOptions& Options)
{
    // Colour must be 0 or 1; it indexes kColourDirs unchecked.
    const std::string dir = kColourDirs[Colour];
    // Caption height grows with the size scheme: 25, 30, 35; the small caption is 8 less.
    const int cbh = 25 + 5 * Size;
    std::string ini;
    // Every line ends in CR LF; sectionHas and the line count at the end rely on that.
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
    // Font sizes grow by one point per size scheme.
    line("CaptionFont = Trebuchet MS, " + std::to_string(10 + Size) + ", bold");
    line("MsgBoxFont = Tahoma, " + std::to_string(8 + Size));
    line("[Button.Pushbutton]");
    line("ImageFile = " + dir + "\\Button.bmp");
    // Each ImageCount equals the frame count of the bitmap written for that file (5 button frames
    // here).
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
    // The radio button shares the check box strip of 12 frames.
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
    // The three frame sides share one Frame.bmp of two frames.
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
    line("[Window.Caption(Active)]");
    line("TextShadowType = single");
    line("TextShadowOffset = 1, 1");
    for (const char* small : {"SmallCaption", "SmallFrameLeft", "SmallFrameRight", "SmallFrameBottom"}) {
        line(std::string("[Window.") + small + "]");
        // small is a char pointer, so it is compared as a std::string; a pointer comparison with
        // the literal would not compare the text.
        const bool caption = small == std::string("SmallCaption");
        line("ImageFile = " + dir + (caption ? "\\Caption.bmp" : "\\Frame.bmp"));
        line("ImageCount = 2");
        line("ImageLayout = vertical");
        line(caption ? "SizingMargins = 8, 8, 8, 8" : "SizingMargins = 1, 1, 1, 1");
        line(caption ? "SizingType = tile" : "SizingType = stretch");
    }
    // Parent sections with a fill colour only, beside their parts' sections below.
    for (const char* defined : {"TrackBar", "tab", "explorerbar"}) {
        line(std::string("[") + defined + "]");
        line("FillColor = 236 233 216");
    }
    line("[combobox]");
    line("BgType = BorderFill");
    line("BorderSize = 1");
    line("BorderColor = 127 157 185");
    line("FillColor = 255 255 255");
    // One section per kParts entry, in the same order; a part without margins is drawn at true
    // size.
    for (const TSamplePart& p : kParts) {
        line(std::string("[") + p.Section + "]");
        line("ImageFile = " + dir + "\\" + p.Image + ".bmp");
        line("ImageCount = " + std::to_string(p.Frames));
        line("ImageLayout = vertical");
        if (p.Margins) {
            line(std::string("SizingMargins = ") + p.Margins);
            line("SizingType = stretch");
        } else {
            line("SizingType = truesize");
        }
        // Only the close button names a glyph; CloseGlyph.bmp pairs with the _CLOSEGLYPH_BMP
        // resources.
        if (p.Section == std::string("Window.CloseButton")) {
            line("GlyphImageFile = " + dir + "\\CloseGlyph.bmp");
            line("GlyphType = ImageGlyph");
        }
    }
    if (Options.ImagesPerSection > 0) {
        // Each bulk image under a key its section does not hold yet: a repeated key keeps its
        // first value, and every bulk image is to be loaded.
        const std::string lowerIni = [&] {
            std::string l = ini;
            for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return l;
        }();
        // Searches only the first occurrence of the section's header, up to the next line starting
        // with "[", for a line beginning with the key and " ="; the leading CR LF keeps
        // "imagefile" from matching "glyphimagefile".
        const auto sectionHas = [&](const std::string& section, const std::string& key) {
            std::string head = "[" + section + "]\r\n";
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const size_t at = lowerIni.find(head);
            if (at == std::string::npos) return false;
            const size_t end = lowerIni.find("\r\n[", at + head.size());
            return lowerIni.substr(at, end == std::string::npos ? std::string::npos : end - at)
                       .find("\r\n" + key + " =") != std::string::npos;
        };
        std::set<std::pair<std::string, std::string>> bulkKeys;  // a section named twice continues
        for (std::size_t s = 0; s < msuxSlotCount; ++s) {
            line(std::string("[") + msuxSectionNames[s] + "]");
            int written = 0;
            for (const char* key : {"imagefile", "imagefile1", "imagefile2", "imagefile3", "glyphimagefile"}) {
                // At most min(ImagesPerSection, 4) bulk keys per section; the fifth key name is
                // only a spare for a key the section already holds.
                if (written == Options.ImagesPerSection || written == 4) break;
                // A skipped key does not advance written, so the file numbers stay 0, 1, 2, ...
                // without gaps.
                if (sectionHas(msuxSectionNames[s], key) || !bulkKeys.insert({msuxSectionNames[s], key}).second)
                    continue;
                // Bulk{s}_{n}.bmp pairs with the resource {DIR}_BULK{s}_{n}_BMP made in
                // SampleStyleResources.
                line(std::string(key) + " = " + dir + "\\Bulk" + std::to_string(s) + "_" + std::to_string(written) +
                     ".bmp");
                ++written;
            }
        }
    }
    int count = 0;
    // Lines so far, since each ends in a line feed.
    for (char c : ini) count += c == '\n';
    line("[Filler]");
    // The header is line count + 1 and keys run to IniLines - 1, so the text ends with IniLines
    // lines: 300 lines so far and IniLines 310 give the header and 9 keys; otherwise no keys, but
    // the [Filler] header is written anyway.
    for (int i = count + 1; i < Options.IniLines; ++i)
        line("unusedkey" + std::to_string(i) + " = " + std::to_string(i) + " 0 0");
    return ini;
}

std::vector<TModuleResource> SampleStyleResources(const TSampleStyleOptions& Options)
{
    std::vector<TModuleResource> out;
    // String-named types with the numeric name 1, each holding a string list.
    out.push_back({{0, u"COLORNAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalColor", "Metallic"})});
    out.push_back(
        {{0, u"SIZENAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalSize", "LargeFonts", "ExtraLargeFonts"})});
    std::vector<std::string> files(std::begin(kFileResNames), std::end(kFileResNames));
    out.push_back({{0, u"FILERESNAMES"}, {1, {}}, 0x0409, StringListBytes(files)});
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 3; ++s)
            out.push_back({{0, u"TEXTFILE"},
                           {0, Widen(kFileResNames[c * 3 + s])},
                           0x0409,
                           Utf16Bytes(Widen(SampleStyleIni(c, s, Options)), (c + s) % 2 == 0)});
    AddSchemeBitmaps(out, "BLUE", 0);
    // The metallic bitmaps differ from the blue ones by XOR with 0x303030.
    AddSchemeBitmaps(out, "METALLIC", 0x303030);
    AddPartBitmaps(out, "BLUE", false);
    AddPartBitmaps(out, "METALLIC", true);
    out.push_back(Bitmap("BLUE_CLOSEGLYPH_BMP", CloseGlyphLayout(false)));
    out.push_back(Bitmap("METALLIC_CLOSEGLYPH_BMP", CloseGlyphLayout(true)));
    // The same bounds as the bulk keys in SampleStyleIni, so each key written there has a bitmap
    // here.
    if (Options.ImagesPerSection > 0)
        for (int c = 0; c < 2; ++c)
            for (std::size_t s = 0; s < msuxSlotCount; ++s)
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
    // No layout is asked for.
    return WriteModule(SampleStyleResources(Options), Options.Pe64);
}
