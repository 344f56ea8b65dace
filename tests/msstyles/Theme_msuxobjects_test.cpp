// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msuxobjects.h"

#include <gtest/gtest.h>

#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msuxini.h"
#include "platform/resource_text.h"

namespace Ux = Theme_msuxtypes;

namespace {

TEST(MsuxTypes, Parsers)
{
    EXPECT_EQ(Ux::StringToMargin("3, 4, 5, 6"), (TRect{3, 5, 4, 6}));  // left, right, top, bottom
    // A field that is not a number gives an empty rectangle instead of an error.
    EXPECT_EQ(Ux::StringToMargin("3, 4, x, 6"), TRect{});
    EXPECT_EQ(Ux::StringToRect("(1, 2, 3, 4)"), (TRect{1, 2, 3, 4}));
    // Three numbers are too few for a rectangle, which gives an empty one.
    EXPECT_EQ(Ux::StringToRect("1 2 3"), TRect{});
    // The backslash becomes an underscore, and so does the dot before .bmp and before the shorter
    // .Bm, but not the dot in a.b.
    EXPECT_EQ(Ux::StringToImage("Blue\\Button.bmp"), "Blue_Button_bmp");
    EXPECT_EQ(Ux::StringToImage("a.b"), "a.b");
    EXPECT_EQ(Ux::StringToImage("x.Bm"), "x_Bm");
    // Red goes in the low byte and green in the next, and a missing blue counts as 0, so "255 128"
    // gives 0x000080FF.
    EXPECT_EQ(Ux::StringToColor("255 128"), 0x000080FF);
    // Unlike the margin and rectangle parsers, a bad colour field throws EConvertError.
    EXPECT_THROW(Ux::StringToColor("255 red 0"), EConvertError);
    EXPECT_EQ(Ux::StringToPoint("2, -1"), (TPoint{2, -1}));
    EXPECT_TRUE(Ux::StringToBool("Yes"));
    // Yes counts as true but on does not.
    EXPECT_FALSE(Ux::StringToBool("on"));
    EXPECT_EQ(Ux::StringToTileStyle("BorderTileClientStretch"), uxtlsBorderTileClientStretch);
    // An unknown tiling name falls back to tiling everything.
    EXPECT_EQ(Ux::StringToTileStyle("whatever"), uxtlsTileAll);
    EXPECT_EQ(Ux::StringToImageLayout("Vertical"), msilVertical);
    EXPECT_EQ(Ux::StringToImageSelectType("dpi, 96"), msisDpi);
    // The name is the first comma field, with the spaces around it trimmed.
    EXPECT_EQ(Ux::StringToFontName(" Tahoma , 8"), "Tahoma");
    EXPECT_EQ(Ux::StringToFontSize("Tahoma, 8"), 8);
    // Only the position of a field counts: "italic" in the bold field is bold.
    EXPECT_EQ(Ux::StringToFontStyle("Tahoma, 8, italic"), TFontStyles{fsBold});
    // Empty fields in between set nothing, and any text in the fifth field sets underline.
    EXPECT_EQ(Ux::StringToFontStyle("Tahoma, 8, , , u"), TFontStyles{fsUnderline});
}

TEST(MsuxIni, SectionsKeysAndRawLines)
{
    // The input holds a comment, a key before any section, a section repeated in other letter
    // case, a blank line and a line with no equals sign.
    const std::vector<std::string> lines = {
        "; comment",    "orphan=1",   "[Button.Pushbutton]", " ImageFile = a.bmp ", "",
        "[SYSMETRICS]", "Menu=1 2 3", "[button.pushbutton]", "imagecount=5",        "noequals"};
    TmsuxIni ini;
    ini.SetStrings(lines);
    // Lines gives the input back unchanged, comments and blank lines included.
    EXPECT_EQ(ini.Lines(), lines);
    // Section names are matched without regard to letter case.
    const TmsuxIniSection* s = ini.Section("BUTTON.PUSHBUTTON");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->Keys.size(), 3u);  // the repeated section continues the first
    // Keys and values are trimmed of the spaces around them.
    EXPECT_EQ(s->Keys[0], (std::pair<std::string_view, std::string_view>{"ImageFile", "a.bmp"}));
    // A line with no equals sign is still kept as a key.
    EXPECT_EQ(s->Keys[2].first, "noequals");
    EXPECT_EQ(ini.ReadString("sysmetrics", "MENU", "x"), "1 2 3");
    EXPECT_EQ(ini.ReadString("sysmetrics", "Absent", "dflt"), "dflt");
    // A key that comes before any section does not make a section.
    EXPECT_FALSE(ini.SectionExists("orphan"));

    // " = " joins; every line survives, the last one too, with or without a line break.
    EXPECT_EQ(IniLinesFromText(u"[a]\r\nk = v\nlast"), (std::vector<std::string>{"[a]", "k=v", "last"}));
    // The text is 11 units long and ends in a NUL, and that NUL adds no line.
    EXPECT_EQ(IniLinesFromText(std::u16string(u"[a]\r\nk=v\r\n\0", 11)), (std::vector<std::string>{"[a]", "k=v"}));
    // Text beyond ASCII comes out as UTF-8 bytes; here a three-byte sequence.
    EXPECT_EQ(IniLinesFromText(u"x=\u4E2D"), std::vector<std::string>{"x=\xE4\xB8\xAD"});
}

// A text resource's lines read in one pass must be those of decoding the text, then splitting
// it, in each byte order, with and without a mark, and with an odd byte left over.
TEST(MsuxIni, LinesReadStraightFromTheResourceAsFromItsText)
{
    const std::u16string texts[] = {u"",
                                    u"\r\n",
                                    u"\r",
                                    u"a\r\n\r\n",
                                    u"a\r\rb\n\nc",
                                    u"[a]\r\nk = v\nlast",
                                    u"k = \r\n = v",
                                    std::u16string(u"[a]\r\nk=v\r\n\0\0", 12),
                                    std::u16string(u"a\0b\r\n\u00E9\0 = x\r\n", 13),
                                    u"x=\u4E2D = \u00E9y\r\n\u4E2D\u00E9",
                                    u"\u00E9 = \u00E9\r\n"};
    for (const std::u16string& text : texts)
        for (int form = 0; form < 4; ++form) {
            SCOPED_TRACE(::testing::Message() << "form " << form << ", " << text.size() << " units");
            // The forms are: 0, little-endian with no mark; 1, little-endian after an FF FE mark;
            // 2, big-endian after an FE FF mark; 3, little-endian with one extra byte at the end.
            const bool bigEndian = form == 2;
            std::vector<uint8_t> bytes;
            if (form == 1) bytes = {0xFF, 0xFE};
            if (form == 2) bytes = {0xFE, 0xFF};
            for (const char16_t c : text) {
                // Each 16-bit unit is split into its low and high bytes, and big-endian writes the
                // high byte first.
                const uint8_t low = static_cast<uint8_t>(c), high = static_cast<uint8_t>(c >> 8);
                bytes.push_back(bigEndian ? high : low);
                bytes.push_back(bigEndian ? low : high);
            }
            if (form == 3) bytes.push_back(0x41);  // an odd last byte
            // The one-pass reader must give exactly the lines of decoding the bytes first and then
            // splitting the text.
            EXPECT_EQ(IniLinesFromResource(bytes).Strings(), IniLinesFromText(ReadResourceText(bytes)));
        }
}

// Strips of three frames; each frame 6x6 with 2-pixel margins: corners, edge and centre pieces
// hold colours that name the frame, the piece and the pixel within the piece (pieces are 2x2).
constexpr int kFrame = 6;
TgzColor PieceColour(int frame, char piece, int px, int py)
{
    const int pieceIndex = piece == 'k' ? 1 : piece == 'e' ? 2 : 3;  // corner, edge, centre
    // Alpha is FF, the frame goes in bits 16 to 23, the piece in bits 8 to 15 and (px * 2 + py) *
    // 16 in the low byte; frame 2, edge, px 1, py 0 gives 0xFF020220.
    return 0xFF000000u | static_cast<TgzColor>(frame << 16 | pieceIndex << 8 | (px * 2 + py) * 16);
}
char PieceAt(int x, int y)
{
    // In a 6-pixel frame with 2-pixel margins, columns 0, 1, 4 and 5 are edges, and a pixel on an
    // edge in both directions is a corner.
    const bool edgeX = x < 2 || x >= kFrame - 2, edgeY = y < 2 || y >= kFrame - 2;
    return edgeX && edgeY ? 'k' : edgeX || edgeY ? 'e' : 'c';
}

struct TStripFixture : ::testing::Test {
    // Builds an 18 x 6 strip of three frames side by side; the object maps strip.bmp to strip_bmp,
    // which finds STRIP_BMP in its list.
    TStripFixture()
    {
        auto strip = std::make_unique<TgzBitmap>();
        strip->SetSize(3 * kFrame, kFrame);
        strip->Name = "STRIP_BMP";
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < kFrame; ++y)
                for (int x = 0; x < kFrame; ++x)
                    strip->SetPixel(f * kFrame + x, y, PieceColour(f + 1, PieceAt(x, y), x % 2, y % 2));
        Images.Add(std::move(strip));
        Object.Images = &Images;
        Object.SetValue("imagefile", "strip.bmp");
        Object.SetValue("imagecount", "3");
        Object.SetValue("imagelayout", "horizontal");
        Object.SetValue("sizingmargins", "2, 2, 2, 2");
        Target.SetSize(10, 10);
        // The target is cleared to a marker colour so pixels a draw leaves alone can be told
        // apart.
        Target.Clear(0xFF123456);
    }
    TgzBitmapList Images;
    TmsuxThemeObject Object;
    TgzBitmap Target;
};

TEST_F(TStripFixture, NineGridOfEverySizingType)
{
    struct Case {
        const char* Style;
        bool TileEdges, TileCentre;
    };
    // For each sizing type, these flags say whether the edge pieces and the centre are tiled or
    // stretched.
    const Case cases[] = {{"tile", true, true},
                          {"stretch", false, false},
                          {"bordertileclientstretch", true, false},
                          {"borderstretchclienttile", false, true},
                          {"tilevertical", true, true},
                          {"tilehorizontal", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Style);
        Object.SetValue("sizingtype", c.Style);
        Target.Clear(0xFF123456);
        // Frame index 2 is 1-based, so it selects the strip's columns 6 to 12.
        Object.Draw(*Target.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 2);
        EXPECT_EQ(Object.Image->Rect(), (TRect{6, 0, 12, 6})) << "frame 2 of the strip";
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The 10-pixel target keeps 2-pixel margins on each side, so its six middle pixels
                // come from a 2-pixel source piece.
                const bool edgeX = x < 2 || x >= 8, edgeY = y < 2 || y >= 8;
                const char piece = edgeX && edgeY ? 'k' : edgeX || edgeY ? 'e' : 'c';
                const TgzColor got = Target.GetPixel(x, y);
                // Frame and piece must be right everywhere; the pixel within the 2x2 piece
                // tells tiling (alternating) from stretching (one run of each, in order).
                ASSERT_EQ(got & 0xFFFFFF00u, PieceColour(2, piece, 0, 0) & 0xFFFFFF00u) << x << ", " << y;
                // The low byte decodes back to the source pixel: 0x20 is 32, which gives px 1 and
                // py 0.
                const int px = (got & 0xFF) / 32, py = (got & 0xFF) / 16 % 2;
                const bool tile = piece == 'c' ? c.TileCentre : c.TileEdges;
                const auto expect = [&](int got, int d) {
                    // Tiling repeats the piece, so middle pixel d must come from source pixel d %
                    // 2; stretching 2 to 6 only fixes the first pixel at 0 and the sixth at 1.
                    if (tile) ASSERT_EQ(got, d % 2) << x << ", " << y;
                    else ASSERT_TRUE(d == 0 ? got == 0 : d == 5 ? got == 1 : true) << x << ", " << y;
                };
                // Margins are copied one to one, so x 8 and 9 map to source columns 4 and 5, whose
                // px is x % 2.
                if (edgeX) ASSERT_EQ(px, x % 2) << x << ", " << y;
                else expect(px, x - 2);
                if (edgeY) ASSERT_EQ(py, y % 2) << x << ", " << y;
                else expect(py, y - 2);
            }
        // A stretched run changes source pixel once, from the first to the second.
        if (!c.TileCentre) {
            int changes = 0;
            // Row 4's middle runs from x 2 to 7; a stretched copy of two pixels changes colour
            // exactly once along it.
            for (int x = 3; x < 8; ++x) changes += Target.GetPixel(x, 4) != Target.GetPixel(x - 1, 4);
            EXPECT_EQ(changes, 1);
        }
    }
}

TEST_F(TStripFixture, TrueSizeCentresTheFrameAndWideningKeepsCornersWhole)
{
    Object.SetValue("sizingtype", "truesize");
    // With truesize, the 6 x 6 frame is centred in the 10 x 10 target at offset 2 and covers
    // pixels 2 to 7, so pixels 1 and 8 keep the marker.
    Object.Draw(*Target.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 3);
    EXPECT_EQ(Target.GetPixel(1, 1), 0xFF123456u);
    EXPECT_EQ(Target.GetPixel(2, 2), PieceColour(3, 'k', 0, 0));
    EXPECT_EQ(Target.GetPixel(4, 4), PieceColour(3, 'c', 0, 0));
    EXPECT_EQ(Target.GetPixel(8, 8), 0xFF123456u);

    // As wide as the two margins: all four corners whole, the middle column one pixel wide.
    Object.SetValue("sizingtype", "stretch");
    Target.Clear(0xFF123456);
    // The rectangle is only 4 wide, which equals the two margins together.
    Object.Draw(*Target.GetCanvas(), TRect{0, 0, 4, 10}, TRect{}, 1);
    // Pixel x 3 is the second column of the right corner, so its px is 1.
    EXPECT_EQ(Target.GetPixel(3, 0), PieceColour(1, 'k', 1, 0));
    EXPECT_EQ(Target.GetPixel(2, 9), PieceColour(1, 'k', 0, 1));
    EXPECT_EQ(Target.GetPixel(0, 4), PieceColour(1, 'e', 0, 0));
    // Pixel x 4 is outside the 4-wide rectangle and stays the marker colour.
    EXPECT_EQ(Target.GetPixel(4, 4), 0xFF123456u);
}

TEST_F(TStripFixture, FramesIndexesAndCounts)
{
    Object.SetValue("imagecount", "5");
    Object.SetValue("imagelayout", "vertical");
    TgzBitmap tall;
    tall.SetSize(20, 105);
    // 105 rows over 5 frames gives 21 rows each; index 7 is past the count and yields frame 5,
    // rows 84 to 105.
    EXPECT_EQ(msuxFrameRect(tall, msilVertical, 5, 7), (TRect{0, 84, 20, 105}));
    // A frame count of 0 gives an empty rectangle.
    EXPECT_EQ(msuxFrameRect(tall, msilVertical, 0, 1), TRect{});
    // Index 0, or no frame count, keeps the link's previous rectangle.
    Object.SetValue("imagelayout", "horizontal");
    Object.SetValue("imagecount", "3");
    Object.Draw(*Target.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 2);
    // Drawing with index 0 leaves the rectangle that index 2 set.
    Object.Draw(*Target.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 0);
    EXPECT_EQ(Object.Image->Rect(), (TRect{6, 0, 12, 6}));
    Object.SetValue("imagecount", "0");
    Object.Draw(*Target.GetCanvas(), TRect{0, 0, 10, 10}, TRect{}, 3);
    EXPECT_EQ(Object.Image->Rect(), (TRect{6, 0, 12, 6}));
    // LastImage points at the object's own image link.
    EXPECT_EQ(Object.LastImage, Object.Image.get());
}

TEST(MsuxThemeObject, ReadsASectionInOrderAndKeepsEveryKey)
{
    TmsuxIni ini;
    // Sections A and B give bgtype and imagefile in opposite orders, to show that keys are applied
    // in file order.
    std::vector<std::string> lines = {"[A]",
                                      "bgtype=borderfill",
                                      "imagefile=missing.bmp",
                                      "[B]",
                                      "imagefile=missing.bmp",
                                      "bgtype=borderfill",
                                      "FillColor=1 2 3",
                                      "transparent=yes",
                                      "[Many]"};
    for (int i = 0; i < 60; ++i) lines.push_back("key" + std::to_string(i) + "=" + std::to_string(i));
    ini.SetStrings(lines);
    TgzBitmapList images;
    TmsuxThemeObject a(ini, nullptr, &images, "a");
    EXPECT_EQ(a.BgType, msbtImage) << "the later key wins";
    // The name is matched without regard to case, and the value comes back as the converted image
    // name.
    EXPECT_EQ(a.GetValue("IMAGEFILE"), "missing_bmp");
    TmsuxThemeObject b(ini, nullptr, &images, "B");
    EXPECT_EQ(b.BgType, msbtBorderFill);
    // The colour 1 2 3 becomes 0x00030201, with red in the low byte.
    EXPECT_EQ(b.FillColor, 0x00030201);
    EXPECT_TRUE(b.IsTransparent());
    // B has four keys, at indexes 0 to 3; index 4 is out of range and gives nullptr.
    EXPECT_EQ(b.PropCount(), 4);
    // Property names are stored in lower case.
    EXPECT_EQ(b.GetPropByIndex(2)->Name, "fillcolor");
    EXPECT_EQ(b.GetPropByIndex(4), nullptr);

    TmsuxThemeObject many(ini, nullptr, &images, "Many");
    EXPECT_EQ(many.PropCount(), 60) << "more keys than the old fixed list held";
    EXPECT_EQ(many.GetProp("key59")->GetAsInteger(), 59);

    TmsuxThemeObject absent(ini, nullptr, &images, "Nothing");
    // A section that is not in the INI gives an unassigned object.
    EXPECT_FALSE(uxAssigned(&absent));
    TgzBitmap target;
    target.SetSize(4, 4);
    target.Clear(0xFF445566);
    absent.Draw(*target.GetCanvas(), TRect{0, 0, 4, 4}, TRect{}, 1);
    EXPECT_EQ(target.GetPixel(1, 1), 0xFF445566u) << "no fill colour draws nothing";

    ini.SetStrings({"[Bad]", "imagecount=many"});
    // A malformed number throws while the object is being built.
    EXPECT_THROW(TmsuxThemeObject(ini, nullptr, &images, "Bad"), EConvertError);
}

TEST(MsuxThemeObject, BorderFillAndColourShifts)
{
    TmsuxIni ini;
    ini.SetStrings({"[Box]", "bgtype=borderfill", "bordersize=1", "bordercolor=255 0 0", "fillcolor=0 0 255"});
    TmsuxThemeObject box(ini, nullptr, nullptr, "Box");
    TgzBitmap target;
    target.SetSize(5, 5);
    box.Draw(*target.GetCanvas(), TRect{0, 0, 5, 5}, TRect{}, 1);
    // Red given as 255 0 0 is read back from the bitmap as the opaque pixel 0xFFFF0000.
    EXPECT_EQ(target.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target.GetPixel(4, 2), 0xFFFF0000u);
    EXPECT_EQ(target.GetPixel(2, 2), 0xFF0000FFu);

    TmsuxThemeObject absent(ini, nullptr, nullptr, "Nothing");
    // A fill of clNone stays clNone through a hue change.
    absent.ChangeHue(30);
    EXPECT_EQ(absent.FillColor, clNone);
    const TColor before = box.FillColor;
    box.ChangeHue(120);
    EXPECT_NE(box.FillColor, before);
}

TEST(MsuxThemeObject, ChildrenAreAddedRemovedAndFoundByName)
{
    auto root = std::make_unique<TmsuxThemeObject>();
    root->SetName("Window");
    auto caption = std::make_unique<TmsuxThemeObject>(), button = std::make_unique<TmsuxThemeObject>();
    caption->SetName("Caption");
    button->SetName("CloseButton");
    TmsuxThemeObject* captionRef = caption.get();
    TmsuxThemeObject* buttonRef = button.get();
    // Add takes the pointer by reference and, when it succeeds, moves ownership out of it.
    ASSERT_TRUE(captionRef->Add(button));
    EXPECT_FALSE(button);  // taken
    ASSERT_TRUE(root->Add(caption));

    EXPECT_EQ(root->FindObjectByName("window"), root.get());
    EXPECT_EQ(root->FindObjectByName("CLOSEBUTTON"), buttonRef);  // a grandchild
    // FindObjectByName searches the object and what it owns, never its owners.
    EXPECT_EQ(captionRef->FindObjectByName("Window"), nullptr);   // owners are not searched
    // GlobalFindObjectByName reaches beyond the object's own subtree; here it finds the button's
    // owner.
    EXPECT_EQ(buttonRef->GlobalFindObjectByName("caption"), captionRef);
    EXPECT_EQ(root->FindObjectByName("Frame"), nullptr);

    // An object cannot own one of its owners: the caller keeps it.
    EXPECT_FALSE(buttonRef->Add(root));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Owner(), nullptr);
    std::unique_ptr<TmsuxThemeObject> none;
    // An empty pointer is refused.
    EXPECT_FALSE(root->Add(none));

    // Remove acts only on the object's own children; another object's child gives nullptr.
    EXPECT_EQ(root->Remove(buttonRef), nullptr);  // not its own child
    // Remove hands ownership back and clears the removed object's owner.
    std::unique_ptr<TmsuxThemeObject> removed = captionRef->Remove(buttonRef);
    EXPECT_EQ(removed.get(), buttonRef);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(root->FindObjectByName("CloseButton"), nullptr);
}

}  // namespace
