// SPDX-License-Identifier: MIT
// Skin-object records: golden bytes of a stored object, binary and text records written and
// read back byte for byte with every value type, the older class prefixes, and damaged records
// that must fail cleanly (the sanitizer build proves nothing leaks).
#include "framework/Classes_filer.h"
#include "skin/Theme_fc3objects.h"
#include "tests/skin/skin_test_support.h"

#include <gtest/gtest.h>

#include <climits>

using namespace SkinTest;

namespace {

// Builds the five font properties in the order the writer stores them; a Height not below -128
// goes through Int8 as one byte, a lower one as four, so -11 takes one.
std::string FontProps(std::string_view Prefix, int32_t Height)
{
    std::string p(Prefix);
    return Prop(p + ".Charset", Ident("DEFAULT_CHARSET")) + Prop(p + ".Color", Ident("clWindowText")) +
           Prop(p + ".Height", Height >= -128 ? Int8(static_cast<int8_t>(Height)) : Int32(Height)) +
           Prop(p + ".Name", "\x06" + Str("Tahoma")) + Prop(p + ".Style", std::string("\x0B\x00", 2));
}

// The object stream of a TFcBitmapSkinObject as the writer lays it out.
std::string TopLeftStream()
{
    // The full stream: the "TPF0" signature, class and object names, every property in the
    // writer's order, the children value and two closing zero bytes; the golden test needs this
    // exact order to write back byte for byte.
    return "TPF0" + Str("TFcBitmapSkinObject") + Str("TopLeft") + Prop("Align", Ident("saLeft")) +
           Prop("Color", Ident("clWhite")) + Prop("DrawIfOwner", "\x08") + FontProps("Font", -11) +
           Prop("Kind", Ident("skTopLeft")) + Prop("Masked", "\x09") + Prop("Left", Int8(0)) + Prop("Top", Int8(0)) +
           Prop("Height", Int8(24)) + Prop("Width", Int8(5)) + Prop("MarginLeft", Int8(0)) +
           Prop("MarginRight", Int8(0)) + Prop("MarginTop", Int8(0)) + Prop("MarginBottom", Int8(0)) +
           Prop("TextAlign", Ident("taLeft")) + Prop("TextEffect", Ident("teNone")) + Prop("TextMarginLeft", Int8(0)) +
           Prop("TextMarginRight", Int8(0)) + Prop("TextMarginTop", Int8(0)) + Prop("TextShiftSysIton", "\x08") +
           Prop("TextMarginRightStretch", "\x08") + Prop("Bitmap.Name", "\x06" + Str("topbar.bmp")) +
           Prop("Bitmap.Left", Int8(0)) + Prop("Bitmap.Top", Int8(0)) + Prop("Bitmap.Right", Int8(5)) +
           Prop("Bitmap.Bottom", Int8(24)) + Prop("TileStyle", Ident("tsTile")) +
           Prop("Objects", Binary(U32(0x000F0000))) + std::string("\x00\x00", 2);
}

TEST(SkinRecords, GoldenRecordOfABitmapObject)
{
    // Record wraps the stream under a class name, which is what the loader uses to pick the class.
    const std::string golden = Record("TFcBitmapSkinObject", TopLeftStream());
    TStringStream in(golden);
    std::unique_ptr<TFcSkinObject> o = LoadSkinObjectBinary(in);
    ASSERT_TRUE(o);
    // The loader must consume the record exactly, leaving no bytes over.
    EXPECT_EQ(in.Position(), in.Size());
    auto* b = dynamic_cast<TFcBitmapSkinObject*>(o.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "TopLeft");
    EXPECT_EQ(b->Kind(), skTopLeft);
    EXPECT_EQ(b->Align(), saLeft);
    EXPECT_EQ(b->GetBoundsRect(), (TRect{0, 0, 5, 24}));
    EXPECT_EQ(b->Bitmap.Name, "topbar.bmp");
    EXPECT_EQ(b->Bitmap.Rect(), (TRect{0, 0, 5, 24}));
    EXPECT_EQ(b->TileStyle, tsTile);
    EXPECT_EQ(b->GetCount(), 0);
    // Writing the loaded object again must reproduce every byte, property order included.
    EXPECT_EQ(BinaryRecordOf(*b), golden);
}

// One object with every value type the records use, and children of two classes.
std::unique_ptr<TFcSkinObject> EveryValueTree()
{
    auto root = Create<TFcSysButtonSkinObject>();
    root->SetName("Root");
    // Values sit on each side of the 8-, 16- and 32-bit signed limits: -128 and 127 fit a byte,
    // 32767 fits two, 32768, -129 and -32769 lie just past, and -70000 and INT32_MIN need four.
    root->SetTag(-70000);
    root->SetColor(clNone);
    root->Font()->SetColor(0x123456);
    root->Font()->SetHeight(-1073741835);
    root->Font()->SetStyle({fsBold, fsUnderline});
    // 255 characters, the most a short string holds; the roll panel name below has 256.
    root->Font()->SetName(std::string(255, 'f'));
    root->SetLeft(-128);
    root->SetTop(127);
    root->SetWidth(32767);
    root->SetHeight(32768);
    root->MarginLeft = INT32_MIN;
    root->MarginRight = INT32_MAX;
    root->MarginTop = -129;
    root->MarginBottom = -32769;
    root->TextAlign = TFcTextAlign::taBottomRight;
    root->TextEffect = teShadow;
    root->TextShiftSysIton = true;
    root->Action = sbaRestore;
    root->BitmapDown.Name = "down.bmp";
    root->BitmapDown.SetRect({1, 2, 3, 4});
    root->RollPanel = std::string(256, 'r');
    // Children of two classes, each with fields the root lacks.
    auto* link = CreateOwned<TFcLinkSkinObject>(*root);
    link->SetName("Link");
    link->LinkControl = "Memo1";
    link->SetKind(skClient);
    auto* text = CreateOwned<TFcTextObject>(*root);
    text->SetName("Text");
    text->FontHot->SetColor(clSkyBlue);
    text->FontDisabled->SetStyle({fsStrikeOut, fsItalic});
    return root;
}

TEST(SkinRecords, EveryValueTypeReadsBackToTheSameBytes)
{
    auto root = EveryValueTree();
    const std::string binary = BinaryRecordOf(*root);
    // The 255-character name stays a short string, the 256-character one is a long string.
    EXPECT_NE(binary.find("\x06\xFF" + std::string(255, 'f')), std::string::npos);
    EXPECT_NE(binary.find("\x0C" + U32(256) + std::string(256, 'r')), std::string::npos);

    TStringStream in(binary);
    std::unique_ptr<TFcSkinObject> back = LoadSkinObjectBinary(in);
    ASSERT_TRUE(back);
    // A record read back must write out identical bytes.
    EXPECT_EQ(BinaryRecordOf(*back), binary);
    auto* b = dynamic_cast<TFcSysButtonSkinObject*>(back.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Tag(), -70000);
    EXPECT_EQ(b->Color(), clNone);
    EXPECT_EQ(b->Font()->Height(), -1073741835);
    EXPECT_EQ(b->GetBoundsRect(), (TRect{-128, 127, -128 + 32767, 127 + 32768}));
    EXPECT_EQ(b->MarginLeft, INT32_MIN);
    EXPECT_EQ(b->MarginRight, INT32_MAX);
    EXPECT_EQ(b->MarginBottom, -32769);
    EXPECT_EQ(b->TextAlign, TFcTextAlign::taBottomRight);
    EXPECT_EQ(b->Action, sbaRestore);
    EXPECT_EQ(b->BitmapDown.Rect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(b->RollPanel, std::string(256, 'r'));
    ASSERT_EQ(b->GetCount(), 2);
    EXPECT_EQ(dynamic_cast<TFcLinkSkinObject*>(b->GetObject(0))->LinkControl, "Memo1");
    auto* t = dynamic_cast<TFcTextObject*>(b->GetObject(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FontHot->Color(), clSkyBlue);
    EXPECT_EQ(t->FontDisabled->Style(), (TFontStyles{fsStrikeOut, fsItalic}));

    // The same tree as a text record; loaded from text it must write the same text and the same
    // binary as the original.
    const std::string text = TextRecordOf(*root);
    EXPECT_NE(text.find("Action = sbaRestore"), std::string::npos);
    TStringStream textIn(text);
    std::unique_ptr<TFcSkinObject> fromText = LoadSkinObject(textIn);
    ASSERT_TRUE(fromText);
    EXPECT_EQ(TextRecordOf(*fromText), text);
    EXPECT_EQ(BinaryRecordOf(*fromText), binary);
}

TEST(SkinRecords, NonAsciiTextStaysSingleByte)
{
    auto o = Create<TFcSkinObject>();
    o->Font()->SetName("\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94");  // four CJK characters in UTF-8
    const std::string binary = BinaryRecordOf(*o);
    // 0x0C is the length, twelve: four characters of three UTF-8 bytes each, stored as the bytes
    // they are.
    EXPECT_NE(binary.find("\x06\x0C\xE6\x96\xB0"), std::string::npos);
    TStringStream in(binary);
    EXPECT_EQ(BinaryRecordOf(*LoadSkinObjectBinary(in)), binary);
}

TEST(SkinRecords, FlagBytePrefixIsSkipped)
{
    std::string stream = TopLeftStream();
    // Offset 4 is right after the "TPF0" signature, before the class name; the byte 0xF2 and a
    // one-byte value go there.
    stream.insert(4, "\xF2" + Int8(3));  // a child position, which skin objects do not use
    TStringStream in(Record("TFcBitmapSkinObject", stream));
    std::unique_ptr<TFcSkinObject> o = LoadSkinObjectBinary(in);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Name(), "TopLeft");
    EXPECT_EQ(o->Width(), 5);
}

TEST(SkinRecords, OtherTwoLetterPrefixLoadsAsTheFcClass)
{
    // Only the second and third letters of the class name differ; the object comes back as the TFc
    // class.
    TStringStream in(Record("TScBitmapSkinObject", TopLeftStream()));
    std::unique_ptr<TFcSkinObject> o = LoadSkinObjectBinary(in);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->ClassName(), "TFcBitmapSkinObject");
}

// Each name finds its own class, whatever name came before: the same, another, or one a byte
// longer, shorter or off.
TEST(SkinRecords, EachClassNameFindsItsOwnClassWhateverCameBefore)
{
    // Registers the classes before any lookup.
    RegisterSkinObjects();
    const struct {
        std::string_view Name;
        TClass Want;
    } cases[] = {
        {"TFcBitmapObject", TFcBitmapObject::StaticClass()},
        {"TFcBitmapObject", TFcBitmapObject::StaticClass()},
        {"TFcBitmapObjecT", nullptr},
        {"TFcBitmapObject", TFcBitmapObject::StaticClass()},
        {"TFcBitmapObjectX", nullptr},
        {"TFcBitmapObjec", nullptr},
        {"TFcTextObject", TFcTextObject::StaticClass()},
        {"TFcBitmapObject", TFcBitmapObject::StaticClass()},
        {"tfcbitmapobject", nullptr},
        {"TFcBitmapSkinObject", TFcBitmapSkinObject::StaticClass()},
    };
    // The names alternate so that each lookup follows a different one; a name must match in case
    // and length.
    for (const auto& c : cases) EXPECT_EQ(GetSkinObjectClass(c.Name), c.Want) << c.Name;
}

// The same through the records, which try the classes they found last first: each record's
// class is its own in any order, past more classes than are tried first, and a name a byte off
// of one found is none.
TEST(SkinRecords, EachRecordFindsItsOwnClassWhateverCameBefore)
{
    RegisterSkinObjects();
    // A minimal object stream: signature, class name, empty object name, no properties. Every
    // record below shares it, so only the record's own class name decides the class.
    const std::string stream = "TPF0" + Str("TFcSkinObject") + Str("") + std::string(2, '\0');
    std::vector<std::pair<std::string, TClass>> cases;
    // First every class in registration order, then in reverse, so each is sought again after all
    // the others.
    for (TClass c : RegObjects()) cases.emplace_back(std::string(c->Name), c);
    for (int i = static_cast<int>(RegObjects().size()) - 1; i >= 0; --i) {
        const TClass c = RegObjects()[static_cast<size_t>(i)];
        std::string name(c->Name);
        cases.emplace_back(name, c);
        // One letter shorter and one longer must match nothing.
        cases.emplace_back(name.substr(0, name.size() - 1), nullptr);
        cases.emplace_back(name + "X", nullptr);
        // Changes the last letter to 'x', or to 'y' where it already is 'x', so the name always
        // differs.
        name.back() = name.back() == 'x' ? 'y' : 'x';
        cases.emplace_back(name, nullptr);
        // Swaps the three-letter prefix for "TSc", which must still load the same class.
        cases.emplace_back("TSc" + std::string(c->Name.substr(3)), c);
    }
    std::string records;
    for (const auto& c : cases) records += Record(c.first, stream);
    TStringStream in(records);
    for (const auto& c : cases) {
        std::unique_ptr<TFcSkinObject> o = LoadSkinObjectBinary(in);
        // An unmatched record yields null but must still be read past, as the final position check
        // shows.
        EXPECT_EQ(o ? o->ClassType() : nullptr, c.second) << c.first;
    }
    EXPECT_EQ(in.Position(), in.Size());
}

TEST(SkinRecords, UnregisteredClassIsSkippedWhole)
{
    // The unknown record is read past whole, so the record after it loads normally.
    TStringStream in(Record("TFcNoSuchObject", TopLeftStream()) + Record("TFcBitmapSkinObject", TopLeftStream()));
    EXPECT_EQ(LoadSkinObjectBinary(in), nullptr);
    std::unique_ptr<TFcSkinObject> next = LoadSkinObjectBinary(in);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Name(), "TopLeft");
    // The class names are matched exactly.
    TStringStream lower(Record("TFcbitmapskinobject", TopLeftStream()));
    EXPECT_EQ(LoadSkinObjectBinary(lower), nullptr);
}

TEST(SkinRecords, ChildrenInOlderTextFormLoad)
{
    auto child = Create<TFcBitmapSkinObject>();
    child->SetName("Child");
    child->SetWidth(7);
    const std::string childText = TextRecordOf(*child);
    std::string stream = TopLeftStream();
    const std::string noChildren = Prop("Objects", Binary(U32(0x000F0000)));
    // Replaces the empty children value with a U32 of 1 followed by the child's text record.
    stream.replace(stream.find(noChildren), noChildren.size(), Prop("Objects", Binary(U32(1) + childText)));
    auto owner = Create<TFcSkinObject>();
    TStringStream in(Record("TFcBitmapSkinObject", stream));
    // Given an owner, the loader returns a raw pointer and the owner holds the object.
    TFcSkinObject* o = LoadSkinObjectBinary(in, *owner);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(owner->GetObject(0), o);
    ASSERT_EQ(o->GetCount(), 1);
    EXPECT_EQ(o->GetObject(0)->Name(), "Child");
    EXPECT_EQ(o->GetObject(0)->Width(), 7);
}

// A damaged stream and the case it shows.
struct TDamage {
    const char* What;
    std::string Stream;
};

TEST(SkinRecords, DamagedObjectStreamsFailCleanly)
{
    const std::string good = TopLeftStream();
    // Copies the good stream with the first match of From replaced by To.
    auto replace = [&](const std::string& From, const std::string& To) {
        std::string s = good;
        s.replace(s.find(From), From.size(), To);
        return s;
    };
    const TDamage cases[] = {
        {"unknown property", replace(Prop("Kind", Ident("skTopLeft")), Prop("Kindness", Ident("skTopLeft")))},
        {"integer for an enumeration", replace(Prop("Kind", Ident("skTopLeft")), Prop("Kind", Int8(8)))},
        {"unknown enumeration value", replace(Prop("Kind", Ident("skTopLeft")), Prop("Kind", Ident("skNoSuch")))},
        {"string for an integer", replace(Prop("Width", Int8(5)), Prop("Width", "\x06" + Str("5")))},
        {"unknown sub-object", replace(Prop("Bitmap.Left", Int8(0)), Prop("Bitmap.Middle", Int8(0)))},
        {"children count beyond the bytes", replace(Binary(U32(0x000F0000)), Binary(U32(0x000FFFFF)))},
        {"text children count beyond the bytes", replace(Binary(U32(0x000F0000)), Binary(U32(0x7FFFFFFF)))},
        {"child record longer than its value", replace(Binary(U32(0x000F0000)), Binary(U32(0x000F0001) + U32(200)))},
        {"bad signature", "TPF1" + good.substr(4)},
    };
    for (const TDamage& c : cases) {
        auto owner = Create<TFcSkinObject>();
        TStringStream in(Record("TFcBitmapSkinObject", c.Stream));
        // Every case must throw EFilerError and leave the owner with no child, so nothing partly
        // loaded stays attached.
        EXPECT_THROW(LoadSkinObjectBinary(in, *owner), EFilerError) << c.What;
        EXPECT_EQ(owner->GetCount(), 0) << c.What;
    }
}

TEST(SkinRecords, TruncationAtEveryByteFailsCleanly)
{
    auto tree = EveryValueTree();
    const struct {
        std::string Bytes;
        bool Text;
    } records[] = {{BinaryRecordOf(*tree), false}, {TextRecordOf(*tree), true}};
    for (const auto& r : records) {
        // Every length from 0 up to one byte short, so the cut falls inside each value of the tree
        // in turn.
        for (size_t n = 0; n < r.Bytes.size(); ++n) {
            TStringStream in(r.Bytes.substr(0, n));
            auto owner = Create<TFcSkinObject>();
            // The text record goes to the text loader and the binary one to the binary loader; any
            // exception will do, but the owner must stay empty.
            EXPECT_ANY_THROW(r.Text ? LoadSkinObject(in, *owner) : LoadSkinObjectBinary(in, *owner)) << n;
            EXPECT_EQ(owner->GetCount(), 0);
        }
    }
}

TEST(SkinRecords, DeepNestingIsRefused)
{
    // Each level a record inside its parent's "Objects": far deeper than any skin.
    std::string record = Record("TFcSkinObject", "TPF0" + Str("TFcSkinObject") + Str("") +
                                                     Prop("Objects", Binary(U32(0x000F0000))) + std::string(2, '\0'));
    // 300 wraps around the innermost record make 301 nested levels.
    for (int i = 0; i < 300; ++i)
        record = Record("TFcSkinObject", "TPF0" + Str("TFcSkinObject") + Str("") +
                                             Prop("Objects", Binary(U32(0x000F0001) + record)) + std::string(2, '\0'));
    TStringStream in(record);
    // The loader is expected to refuse the nesting with EReadError.
    EXPECT_THROW(LoadSkinObjectBinary(in), EReadError);
}

}  // namespace
