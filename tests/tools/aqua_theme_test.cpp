// SPDX-License-Identifier: MIT
// The project's own stored "Aqua" theme: the embedding keeps the generator's bytes, the
// envelope and payload layout, what loads from it, the frame's geometry and region, the names
// the element families look up, and round trips through every skin filter.
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "resources/Stored_aqua.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_compress.h"
#include "tools/aqua_gen/aqua_bitmaps.h"
#include "tools/aqua_gen/aqua_theme.h"

#include <gtest/gtest.h>

namespace {

// Reads four bytes starting at Offset as a little-endian unsigned value. For example, the bytes 04
// 00 00 00 give 4. Offset + 3 must lie inside S.
uint32_t U32At(std::string_view S, size_t Offset)
{
    uint32_t v = 0;
    // The loop runs from the highest byte down and shifts each earlier result left by eight bits,
    // so the byte at Offset + 3 ends up most significant.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(S[Offset + i]);
    return v;
}

// The skin file inside the stored envelope.
std::string_view SkinBytes()
{
    // The envelope header is a kind byte, a 4-byte name length, the 4-byte name "Aqua", a 4-byte
    // size and a further 4-byte value. That makes 1 + 4 + 4 + 4 + 4 = 17 bytes, as the envelope
    // test checks field by field.
    const std::string_view stored = StoredAquaTheme();
    // 13 + 4 is only right while the stored name is exactly four characters long.
    return stored.substr(13 + 4);
}

std::string Payload()
{
    const std::string_view skin = SkinBytes();
    // The first 9 bytes of the skin are the marker the envelope test checks ("_MCT", a zero byte,
    // "OVLZ"). Everything after the marker is handed to DecompressBuf.
    const auto bytes = DecompressBuf(skin.data() + 9, skin.size() - 9);
    return {bytes.begin(), bytes.end()};
}

// Loads the embedded skin once, through the same stream path a caller of LoadFromStream uses. The
// object classes and filters are registered first, so they are in place before the stream is read.
struct TLoaded {
    TLoaded()
    {
        // The default member initialiser of Source runs before this constructor body, so Source
        // already exists when LoadFromStream is called below.
        RegisterSkinObjects();
        RegisterSkinFilters();
        TStringStream s{SkinBytes()};
        // The result is kept rather than asserted here, so LoadedAqua can report it inside
        // whichever test asks first.
        Loaded = Source->LoadFromStream(s);
    }
    std::unique_ptr<TFcSkinSource> Source = Create<TFcSkinSource>();
    bool Loaded = false;
};

TFcSkinSource& LoadedAqua()
{
    // A function-local static, so the skin is loaded once and every test shares the same source.
    // Tests that change geometry work on CreateCopy results, so they do not disturb the others.
    static TLoaded loaded;
    // Checked on every call, so each test that relies on the shared source fails on its own when
    // the load failed.
    EXPECT_TRUE(loaded.Loaded);
    return *loaded.Source;
}

// A pre-order depth-first walk: F sees a node before its children, and the children are visited in
// index order.
void ForEachObject(TFcSkinObject& O, const std::function<void(TFcSkinObject&)>& F)
{
    F(O);
    for (int i = 0; i < O.GetCount(); ++i) ForEachObject(*O.GetObject(i), F);
}

// Serialises the colour, system colour and font tables in that order into one string. Byte
// equality with another source's string then means all three tables match in content and order.
std::string Tables(const TFcSkinSource& S)
{
    TStringStream t;
    S.Colors().SaveToStream(t);
    S.SysColors().SaveToStream(t);
    S.Fonts().SaveToStream(t);
    return t.DataString();
}

// Concatenates the binary form of each top-level tree in index order, so a change in any node, or
// in the order of the trees, changes the string.
std::string Trees(const TFcSkinSource& S)
{
    std::string all;
    for (int i = 0; i < S.GetCount(); ++i) {
        TStringStream s;
        SaveSkinObjectBinary(s, *S.GetObject(i));
        all += s.DataString();
    }
    return all;
}

}  // namespace

// An escaping round trip, not a check of the theme: the generator and the embedded bytes come
// from the same code at build time. What can fail is the embedding: the C++ source that
// qx5-make-aqua writes (aqua_embed.cpp) must compile back to every byte it was given.
TEST(StoredAqua, EmbeddingRoundTripGivesBackTheGeneratorsBytes)
{
    auto source = Aqua::BuildAquaSource();
    const std::string fresh = Aqua::WrapEnvelope("Aqua", Aqua::WriteAquaSkin(*source));
    // EXPECT_TRUE on == keeps the failure message to the two sizes, instead of gtest printing both
    // strings of several hundred kilobytes.
    EXPECT_TRUE(fresh == StoredAquaTheme())
        << "generated " << fresh.size() << " bytes, embedded " << StoredAquaTheme().size();
}

TEST(StoredAqua, EnvelopeIsKindTwoAroundAMaxCompressedSkin)
{
    const std::string_view stored = StoredAquaTheme();
    // Guarantees that the fixed offsets read below, which go up to byte 25, lie inside the data.
    ASSERT_GT(stored.size(), 30u);
    EXPECT_EQ(stored[0], '\x02');
    EXPECT_EQ(U32At(stored, 1), 4u);
    EXPECT_EQ(stored.substr(5, 4), "Aqua");
    // The size field counts only what follows the 17-byte header.
    EXPECT_EQ(U32At(stored, 9), stored.size() - 17);
    EXPECT_EQ(U32At(stored, 13), 0u);
    // The marker is built with an explicit length of 9, so its embedded zero byte is not taken as
    // the end of the string.
    EXPECT_EQ(stored.substr(17, 9), std::string_view("_MCT\0OVLZ", 9));
}

TEST(StoredAqua, PayloadLayoutMatchesTheBitmapList)
{
    const std::string p = Payload();
    // Payload header: name length at 0, the name at 4, version length at 8, the version at 12 to
    // 14, twelve zero bytes at 15 to 26, and a 4-byte value at 27. The bitmaps therefore start at
    // byte 31.
    EXPECT_EQ(U32At(p, 0), 4u);
    EXPECT_EQ(p.substr(4, 4), "Aqua");
    EXPECT_EQ(U32At(p, 8), 3u);
    EXPECT_EQ(p.substr(12, 3), "4.0");
    EXPECT_EQ(p.substr(15, 12), std::string(12, '\0'));
    EXPECT_EQ(U32At(p, 27), 0x00FFF02Bu);
    // Each bitmap: name, width, height, pixels, then the two flag bytes.
    size_t offset = 31;
    for (const Aqua::TBitmapEntry& b : Aqua::BitmapEntries()) {
        ASSERT_EQ(U32At(p, offset), b.Name.size());
        EXPECT_EQ(p.substr(offset + 4, b.Name.size()), b.Name);
        // Each bitmap skips a 4-byte name length, the name, 8 bytes for width and height, and 4
        // bytes per pixel. For example, a 10-character name on a 20 x 10 bitmap takes 4 + 10 + 8 +
        // 800 = 822 bytes before its two flag bytes.
        offset += 4 + b.Name.size() + 8 + size_t(b.Width) * b.Height * 4;
        EXPECT_EQ(p[offset], char(b.Transparent)) << b.Name;
        EXPECT_EQ(p[offset + 1], char(b.AlphaBlend)) << b.Name;
        offset += 2;
    }
    // The end of the last of the 43 bitmaps. The trees start here, with a 4-byte value and then
    // the length-prefixed class name of the first object.
    EXPECT_EQ(offset, 294128u);
    EXPECT_EQ(U32At(p, offset), 0x00FF0017u);
    EXPECT_EQ(U32At(p, offset + 4), 13u);
    EXPECT_EQ(p.substr(offset + 8, 13), "TFcSkinObject");
    // The payload ends with the three tables: 22 colours, 26 system colours, 66 fonts.
    const std::string tables = Tables(LoadedAqua());
    ASSERT_GT(p.size(), tables.size());
    EXPECT_TRUE(p.compare(p.size() - tables.size(), tables.size(), tables) == 0);
    // t is where the tables begin. After its leading byte, the first entry's name sits at t + 5,
    // behind a 4-byte length, and the checked value string sits at t + 27.
    const size_t t = p.size() - tables.size();
    EXPECT_EQ(uint8_t(p[t]), 0x15);
    EXPECT_EQ(p.substr(t + 5, 13), "CaptionNormal");
    EXPECT_EQ(p.substr(t + 1 + 17 + 5 + 4, 7), "clWhite");
}

TEST(StoredAqua, LoadsWholeAndConsumesThePayloadToItsLastByte)
{
    // This test reads the payload without going through LoadedAqua, so it registers the object
    // classes itself in case the shared loader has not run yet.
    RegisterSkinObjects();
    const std::string p = Payload();
    TStringStream s{p};
    auto source = Create<TFcSkinSource>();
    ReadMaxPayload(s, *source);
    // The position equalling the size shows the reader used every byte and left nothing trailing.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(source->Bitmaps().Count(), 43);
    EXPECT_EQ(source->GetCount(), 23);

    TFcSkinSource& a = LoadedAqua();
    EXPECT_EQ(a.SkinName, "Aqua");
    EXPECT_EQ(a.SkinVersion, "4.0");
    EXPECT_TRUE(a.Author.empty() && a.AuthorEMail.empty() && a.AuthorURL.empty());
    const char* names[] = {"Form",        "CheckBox",  "RadioButton", "ProgressBar", "ScrollBar", "Edit",
                           "ComboBox",    "ListBox",   "SpinButton",  "Panel",       "Tabs",      "TrackBar",
                           "MenuBar",     "PopupMenu", "ControlBar",  "ToolBar",     "Grid",      "Button",
                           "SpeedButton", "Header",    "StatusBar",   "Container",   "ToolWindow"};
    ASSERT_EQ(a.GetCount(), 23);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(a.GetObject(i)->Name(), names[i]);
        EXPECT_EQ(a.GetObject(i)->ClassName(), "TFcSkinObject");
    }
    // Both client pieces are expected to be unmasked while the title piece is masked.
    EXPECT_FALSE(a.GetObjectByName("Form\\Client")->Masked());
    EXPECT_TRUE(a.GetObjectByName("ToolWindow\\Client")->Masked() == false);
    EXPECT_TRUE(a.GetObjectByName("Form\\Top")->Masked());
}

TEST(StoredAqua, KeyedBitmapsUseTheKeyAndAlphaBitmapsHaveSoftEdges)
{
    TFcSkinSource& a = LoadedAqua();
    ASSERT_EQ(a.Bitmaps().Count(), 43);
    // The loaded bitmaps must follow the generator's list one to one, in the same order.
    for (int i = 0; i < 43; ++i) {
        const TgzBitmap& b = *a.Bitmaps().GetImage(i);
        const Aqua::TBitmapEntry& entry = Aqua::BitmapEntries()[size_t(i)];
        EXPECT_EQ(b.Name, entry.Name);
        EXPECT_EQ(b.Width(), entry.Width) << b.Name;
        EXPECT_EQ(b.Height(), entry.Height) << b.Name;
        EXPECT_EQ(b.Transparent, entry.Transparent) << b.Name;
        EXPECT_EQ(b.AlphaBlend, entry.AlphaBlend) << b.Name;
        const TgzColor* px = b.Bits();
        const int n = b.Width() * b.Height();
        if (!entry.AlphaBlend) {
            // A bitmap without alpha holds only fully opaque pixels or the transparency key.
            EXPECT_TRUE(std::all_of(px, px + n, [](TgzColor c) { return c == gzTransparentVar || (c >> 24) == 255; }))
                << b.Name;
        } else {
            // An alpha bitmap needs at least one partly transparent pixel. A pixel with alpha zero
            // must also be zero in all channels.
            EXPECT_TRUE(std::any_of(px, px + n, [](TgzColor c) { return (c >> 24) > 0 && (c >> 24) < 255; })) << b.Name;
            EXPECT_TRUE(std::all_of(px, px + n, [](TgzColor c) { return (c >> 24) != 0 || c == 0; })) << b.Name;
        }
    }
    // The title bar's outer corners are keyed; the bar itself is opaque.
    const TgzBitmap& top = *a.Bitmaps().GetBitmapByName("topbar.bmp");
    // Both outer corners of the title bar strip hold the key colour.
    EXPECT_EQ(top.GetPixel(0, 0), gzTransparentVar);
    EXPECT_EQ(top.GetPixel(356, 0), gzTransparentVar);
    EXPECT_EQ(top.GetPixel(100, 12) >> 24, 255u);
}

TEST(StoredAqua, FormKeepsTheStoredGeometry)
{
    TFcSkinSource& a = LoadedAqua();
    TFcSkinObject* form = a.GetForm();
    ASSERT_TRUE(form);
    // The stored form is 300 wide; the later layout tests stretch a copy of it to 400.
    EXPECT_EQ(form->GetBoundsRect().Width(), 300);
    ASSERT_EQ(form->GetCount(), 5);
    const char* children[] = {"Top", "Bottom", "Left", "Right", "Client"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form->GetObject(i)->Name(), children[i]);
    // The bar's three pieces, their three inactive looks, four caption buttons, two roll
    // buttons and the system menu.
    EXPECT_EQ(form->GetObject(0)->GetCount(), 13);

    auto* left = dynamic_cast<TFcBitmapSkinObject*>(form->FindObjectByName("TopLeft"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Kind(), skTopLeft);
    EXPECT_EQ(left->Align(), saLeft);
    EXPECT_EQ(left->GetBoundsRect(), (TRect{0, 0, 5, 24}));
    EXPECT_EQ(left->Bitmap.Name, "topbar.bmp");
    EXPECT_EQ(left->Bitmap.Rect(), (TRect{0, 0, 5, 24}));
    EXPECT_EQ(left->TileStyle, tsTile);

    auto* center = dynamic_cast<TFcBitmapSkinObject*>(form->FindObjectByName("TopCenter"));
    ASSERT_TRUE(center);
    EXPECT_EQ(center->TileStyle, tsStretch);
    EXPECT_EQ(center->Bitmap.Rect(), (TRect{52, 0, 221, 24}));

    // The caption buttons' class has a look for the inactive window.
    auto* close = dynamic_cast<TFcSystemButton*>(form->FindObjectByName("Close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Action, sbaClose);
    // The close button sits at 272 to 289 of the 300-wide form, which leaves 11 pixels to the
    // right edge.
    EXPECT_EQ(close->GetBoundsRect(), (TRect{272, 0, 289, 24}));
    EXPECT_EQ(close->BitmapHot.Name, "topbar.bmp");
    EXPECT_EQ(close->BitmapHot.Rect(), (TRect{225, 0, 242, 24}));
    EXPECT_EQ(form->FindObjectByAction(sbaRestore)->Name(), "SkinObject5");

    // Laid out at 400 x 300 on a copy: the client and the close button as the frame expects.
    auto copy = form->CreateCopy();
    copy->SetBoundsRect({0, 0, 400, 300});
    EXPECT_EQ(copy->FindObjectByName("Client")->GetBoundsRect(), (TRect{4, 24, 396, 296}));
    // At a width of 400 the close button keeps its 11-pixel distance from the right edge: 400 -
    // 389 = 11, the same as 300 - 289.
    EXPECT_EQ(copy->FindObjectByName("Close")->GetBoundsRect(), (TRect{372, 0, 389, 24}));
    // TopRight keeps its 6-pixel width and is aligned to the new right edge.
    EXPECT_EQ(copy->FindObjectByName("TopRight")->GetBoundsRect(), (TRect{394, 0, 400, 24}));
}

TEST(StoredAqua, WindowRegionCutsTheRoundedTopCorners)
{
    auto form = LoadedAqua().GetForm()->CreateCopy();
    // The copy is bound to the shared bitmaps, and AfterLoad is run on it, before it is laid out
    // and asked for its region.
    form->SetBitmaps(&LoadedAqua().Bitmaps());
    form->AfterLoad();
    // As the frame draws it: the caption buttons take no part in the region.
    for (TFcAction a : {sbaClose, sbaMaximize, sbaMinimize, sbaRestore, sbaRollUp, sbaRollDown, sbaSysMenu})
        if (TFcSkinObject* b = form->FindObjectByAction(a)) b->Visible = false;
    form->SetBoundsRect({0, 0, 400, 300});
    const auto region = form->GetRegion();
    ASSERT_TRUE(region);
    EXPECT_FALSE(region->ContainsPoint(0, 0));
    EXPECT_FALSE(region->ContainsPoint(399, 0));
    // Only the very corner pixels are cut: x = 4 on the top row already lies inside the region.
    EXPECT_TRUE(region->ContainsPoint(4, 0));
    EXPECT_TRUE(region->ContainsPoint(200, 12));
    EXPECT_TRUE(region->ContainsPoint(200, 150));
    EXPECT_TRUE(region->ContainsPoint(0, 150));
    EXPECT_TRUE(region->ContainsPoint(200, 299));
}

TEST(StoredAqua, TreesCarryTheNamesTheElementFamiliesLookUp)
{
    TFcSkinSource& a = LoadedAqua();
    const char* paths[] = {"Form\\Title",
                           "Form\\Close",
                           "Form\\Max",
                           "Form\\Min",
                           "Form\\SkinObject5",
                           "Form\\Client",
                           "CheckBox\\Checked",
                           "CheckBox\\Unchecked",
                           "CheckBox\\Mixed",
                           "RadioButton\\Checked",
                           "RadioButton\\Unchecked",
                           "ProgressBar\\Frame",
                           "ProgressBar\\Bar",
                           "ScrollBar\\TopButton",
                           "ScrollBar\\BottomButton",
                           "ScrollBar\\LeftButton",
                           "ScrollBar\\RightButton",
                           "ScrollBar\\HorzSlider",
                           "ScrollBar\\VertSlider",
                           "ScrollBar\\HorzFrame",
                           "ScrollBar\\VertFrame",
                           "Edit\\Frame",
                           "Edit\\Button",
                           "ComboBox\\Frame",
                           "ComboBox\\Button",
                           "ListBox\\Frame",
                           "ListBox\\Item",
                           "SpinButton\\Face",
                           "Panel\\Frame",
                           "Panel\\Caption",
                           "Panel\\ButtonHide",
                           "Panel\\ButtonRollDown",
                           "Panel\\ButtonRollup",
                           "Tabs\\Frame",
                           "Tabs\\Tab",
                           "Tabs\\TabTop",
                           "Tabs\\TabLeft",
                           "Tabs\\TabRight",
                           "Tabs\\LeftButton",
                           "Tabs\\RightButton",
                           "TrackBar\\Track",
                           "TrackBar\\TrackHorz",
                           "TrackBar\\TrackVert",
                           "TrackBar\\Thumb",
                           "TrackBar\\ThumbHorz",
                           "TrackBar\\ThumbHorzBoth",
                           "TrackBar\\ThumbHorzTop",
                           "TrackBar\\ThumbHorzBottom",
                           "TrackBar\\ThumbVert",
                           "TrackBar\\ThumbVertBoth",
                           "TrackBar\\ThumbVertLeft",
                           "TrackBar\\ThumbVertRight",
                           "MenuBar\\Frame",
                           "MenuBar\\Item",
                           "MenuBar\\Separator",
                           "MenuBar\\Close",
                           "MenuBar\\Min",
                           "MenuBar\\Restore",
                           "MenuBar\\upbutton",
                           "MenuBar\\downbutton",
                           "PopupMenu\\Frame",
                           "PopupMenu\\Item",
                           "PopupMenu\\Separator",
                           "ControlBar\\Back",
                           "ControlBar\\Frame",
                           "ControlBar\\Face",
                           "ControlBar\\FlatFace",
                           "ControlBar\\Chevron",
                           "ControlBar\\FlatChevron",
                           "ControlBar\\Grabber",
                           "ControlBar\\GrabberVert",
                           "ControlBar\\Separator",
                           "Grid\\Frame",
                           "Grid\\Cell",
                           "Grid\\Fixed",
                           "Button\\Face",
                           "SpeedButton\\Face",
                           "Header\\Frame",
                           "Header\\Section",
                           "Header\\SectionFirst",
                           "Header\\SectionLast",
                           "StatusBar\\Frame",
                           "StatusBar\\Panel",
                           "StatusBar\\Gripper",
                           "Container\\Panel",
                           "ToolWindow\\Close",
                           "ToolWindow\\Client",
                           "Form\\InactiveLeft",
                           "Form\\InactiveCenter",
                           "Form\\InactiveRight",
                           "CheckBox\\Text",
                           "RadioButton\\Text",
                           "ListBox\\ItemText",
                           "Grid\\ItemText",
                           "Tabs\\ItemText",
                           "Header\\ItemText",
                           "StatusBar\\ItemText",
                           "MenuBar\\ItemText",
                           "PopupMenu\\ItemText",
                           "ControlBar\\ItemText",
                           "Container\\Text",
                           "Panel\\Item",
                           "Container\\GroupBox\\Frame",
                           "Container\\GroupBox\\Caption",
                           "Container\\Splitter",
                           "PopupMenu\\Hint",
                           "ControlBar\\ScrollBox\\Frame"};
    // Each path is resolved through GetObjectByName using backslash-separated names, as the
    // element families look them up.
    for (const char* p : paths) EXPECT_TRUE(a.GetObjectByName(p)) << p;
    // A top-level "default" or a child named "Bounds" would resize the controls.
    EXPECT_FALSE(a.GetObjectByName("default"));
    for (int i = 0; i < a.GetCount(); ++i) {
        // A client-kind object may appear only in the Form and ToolWindow trees; every other tree
        // must have none.
        EXPECT_EQ(a.GetObject(i)->FindObjectByKind(skClient) != nullptr,
                  a.GetObject(i)->Name() == "Form" || a.GetObject(i)->Name() == "ToolWindow");
        ForEachObject(*a.GetObject(i),
                      [&](TFcSkinObject& o) { EXPECT_NE(o.Name(), "Bounds") << a.GetObject(i)->Name(); });
    }
    // Every link names a bitmap of the theme and lies inside it.
    std::set<std::string> unbound;
    for (int i = 0; i < a.GetCount(); ++i)
        ForEachObject(*a.GetObject(i), [&](TFcSkinObject& o) {
            // Both bitmap-holding object classes are checked. A link that names a bitmap but was
            // never assigned marks its object as unbound.
            if (auto* b = dynamic_cast<TFcBitmapSkinObject*>(&o);
                b && !b->Bitmap.Name.empty() && !b->Bitmap.GetAssigned())
                unbound.insert(o.Name());
            if (auto* b = dynamic_cast<TFcBitmapObject*>(&o); b && !b->Bitmap.Name.empty() && !b->Bitmap.GetAssigned())
                unbound.insert(o.Name());
        });
    // Only the alphabetically first unbound name is printed, which is enough to start looking.
    EXPECT_TRUE(unbound.empty()) << (unbound.empty() ? "" : *unbound.begin());
}

TEST(StoredAqua, RoundTripsThroughEveryFilter)
{
    TFcSkinSource& a = LoadedAqua();
    for (TClass filter : SkinFilters()) {
        const TClass saved = DefaultFilter;
        // The global default filter is swapped only for the save and restored right after it,
        // before any ASSERT can leave the loop early.
        DefaultFilter = filter;
        TStringStream out;
        a.SaveToStream(out);
        DefaultFilter = saved;
        auto back = Create<TFcSkinSource>();
        // The stream is rewound so the load reads from the first byte just written.
        out.SetPosition(0);
        ASSERT_TRUE(back->LoadFromStream(out)) << filter->Name;
        ASSERT_EQ(back->Bitmaps().Count(), 43) << filter->Name;
        for (int i = 0; i < 43; ++i) {
            const TgzBitmap& x = *a.Bitmaps().GetImage(i);
            const TgzBitmap& y = *back->Bitmaps().GetImage(i);
            EXPECT_EQ(x.Name, y.Name);
            // The base payload stores no flags: they are found again from the pixels, so a keyed
            // bitmap without empty pixels comes back without the flag.
            const bool keyed = std::find(x.Bits(), x.Bits() + x.Width() * x.Height(), gzTransparentVar) !=
                               x.Bits() + x.Width() * x.Height();
            // Only the max-compression filter stores the flags. Under any other filter, a
            // Transparent bitmap with no key pixel comes back with Transparent false.
            const bool withFlags = filter == TFcSkinFilterMaxCompression::StaticClass();
            EXPECT_EQ(withFlags ? x.Transparent : x.Transparent && keyed, y.Transparent)
                << filter->Name << " " << x.Name;
            EXPECT_EQ(x.AlphaBlend, y.AlphaBlend) << filter->Name << " " << x.Name;
            // Pixels must survive every filter unchanged, whether or not the flags do.
            EXPECT_TRUE(std::equal(x.Bits(), x.Bits() + x.Width() * x.Height(), y.Bits())) << x.Name;
        }
        // Trees and tables are compared as whole byte strings, so any change in structure, order
        // or values fails for that filter.
        EXPECT_EQ(Trees(*back), Trees(a)) << filter->Name;
        EXPECT_EQ(Tables(*back), Tables(a)) << filter->Name;
    }
}
