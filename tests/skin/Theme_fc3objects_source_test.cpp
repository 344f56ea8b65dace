// SPDX-License-Identifier: MIT
// The skin source and its filters: a synthetic skin written by each filter and read back, the
// older count-word layouts, sign probing, damaged payloads (truncated at every byte), lookups,
// bitmap replacement and colour shifts.
#include "skin/Theme_fc3objects_source.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_compress.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace SkinTest;

namespace {

// Six by four of one opaque colour with only the top-left pixel set to the transparent key and the
// Transparent flag on; FillSample adds it first, so it is image 0, the one the Close link and the
// replacement tests check.
std::unique_ptr<TgzBitmap> KeyedBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(6, 4);
    b->Clear(0xFF336699);
    b->SetPixel(0, 0, gzTransparentVar);
    b->Name = "topbar.bmp";
    b->Transparent = true;
    return b;
}

// Every pixel carries alpha 0x80 and the AlphaBlend flag is set; its name, glow.png, is what the
// Client and Late links ask for.
std::unique_ptr<TgzBitmap> BlendedBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(3, 5);
    b->Clear(0x80204060);
    b->Name = "glow.png";
    b->AlphaBlend = true;
    return b;
}

// Two bitmaps, a form tree with a client and a close button, a button tree, three sections.
void FillSample(TFcSkinSource& S)
{
    // Each of the five header strings is written as a four-byte length and then its bytes, so in
    // ContainerLayouts the first two pairs of the header sum, 4 + 6 and 4 + 3, have the lengths of
    // these two values.
    S.SkinName = "Sample";
    S.SkinVersion = "1.0";
    S.Bitmaps().Add(KeyedBitmap());
    S.Bitmaps().Add(BlendedBitmap());
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetKind(skForm);
    form->SetBoundsRect({0, 0, 100, 60});
    // Close is owned by Top, not by Form, yet the tests find it as "Form\\Close", so a path lookup
    // below the top level searches the whole subtree.
    auto* top = CreateOwned<TFcSkinObject>(*form);
    top->SetName("Top");
    top->SetAlign(saTop);
    top->SetBoundsRect({0, 0, 100, 4});
    auto* close = CreateOwned<TFcSysButtonSkinObject>(*top);
    close->SetName("Close");
    close->Action = sbaClose;
    // The name is in upper case while the bitmap is topbar.bmp; the round trip still expects this
    // link bound to image 0, so binding matches names regardless of case.
    close->Bitmap.Name = "TOPBAR.BMP";
    close->Bitmap.SetRect({0, 0, 6, 4});
    auto* client = CreateOwned<TFcBitmapSkinObject>(*form);
    client->SetName("Client");
    client->SetKind(skClient);
    client->SetAlign(saClient);
    client->Bitmap.Name = "glow.png";
    client->Bitmap.SetRect({0, 0, 3, 5});
    // AddLoaded binds the tree's links to the source's bitmaps as it adds, unlike Add, which
    // leaves them unbound (see the Late object in CopiedLinksAreWhatAFreshBindingMakes).
    S.AddLoaded(std::move(form));
    auto button = Create<TFcButtonObject>();
    button->SetName("Button");
    S.AddLoaded(std::move(button));
    S.Colors().SetColor(ktcCaptionNormal, clWhite);
    S.Colors().SetColor(ktcWindow, 0xC8D0D4);
    S.SysColors().SetColor(clBtnFace, 0x123456);
    S.Fonts().GetFont(ktfCaptionTextNormal)->SetName("Arial");
    S.Fonts().GetFont(ktfCaptionTextNormal)->SetStyle({fsBold});
    S.CheckingObject();
}

// SaveToStream writes with whatever DefaultFilter names, so the global is swapped for the call and
// put back, leaving later tests on the default.
std::string Saved(TFcSkinSource& S, TClass Filter)
{
    TClass saved = DefaultFilter;
    DefaultFilter = Filter;
    TStringStream out;
    S.SaveToStream(out);
    DefaultFilter = saved;
    return out.DataString();
}

// Only top-level objects are visited, so each record must carry its children; two sources match
// only when their trees serialize to the same bytes in the same order.
std::string TreeBytes(const TFcSkinSource& S)
{
    std::string all;
    for (int i = 0; i < S.GetCount(); ++i) all += BinaryRecordOf(*S.GetObject(i));
    return all;
}

// Bitmaps are paired by index, and the colour, system colour and font tables are compared by the
// bytes they write out; SkinVersion is not compared.
void ExpectSameSkin(const TFcSkinSource& A, const TFcSkinSource& B, const char* What)
{
    EXPECT_EQ(A.SkinName, B.SkinName) << What;
    ASSERT_EQ(A.Bitmaps().Count(), B.Bitmaps().Count()) << What;
    for (int i = 0; i < A.Bitmaps().Count(); ++i) {
        const TgzBitmap& a = *A.Bitmaps().GetImage(i);
        const TgzBitmap& b = *B.Bitmaps().GetImage(i);
        EXPECT_EQ(a.Name, b.Name) << What;
        EXPECT_EQ(a.Transparent, b.Transparent) << What << " " << a.Name;
        EXPECT_EQ(a.AlphaBlend, b.AlphaBlend) << What << " " << a.Name;
        ASSERT_EQ(a.Width() * a.Height(), b.Width() * b.Height()) << What;
        // The equal-area assert above keeps this read of Width * Height pixels from b inside b's
        // buffer.
        EXPECT_TRUE(std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits())) << What << " " << a.Name;
    }
    EXPECT_EQ(TreeBytes(A), TreeBytes(B)) << What;
    TStringStream ta, tb;
    A.Colors().SaveToStream(ta);
    A.SysColors().SaveToStream(ta);
    A.Fonts().SaveToStream(ta);
    B.Colors().SaveToStream(tb);
    B.SysColors().SaveToStream(tb);
    B.Fonts().SaveToStream(tb);
    EXPECT_EQ(ta.DataString(), tb.DataString()) << What;
}

// For each filter: save, check that the sign probe names the filter that wrote the bytes, load
// into a fresh source and compare the whole skin.
TEST(SkinSource, EachFilterReadsBackWhatItWrote)
{
    TFcSkinSource original;
    FillSample(original);
    for (TClass filter : SkinFilters()) {
        const std::string bytes = Saved(original, filter);
        // The probe gets its own stream so that `in` is still at position 0 when loading starts.
        EXPECT_EQ(GetThemeFilterBySign(*std::make_unique<TStringStream>(bytes)), filter);
        TStringStream in(bytes);
        TFcSkinSource back;
        ASSERT_TRUE(back.LoadFromStream(in)) << filter->Name;
        ExpectSameSkin(original, back, std::string(filter->Name).c_str());
        // Links are bound again in the new source, client objects leave the window mask.
        auto* close = dynamic_cast<TFcSysButtonSkinObject*>(back.GetObjectByName("Form\\Close"));
        ASSERT_NE(close, nullptr);
        // After loading, the link points at image 0 of the new source, not at the original's
        // bitmap.
        EXPECT_EQ(close->Bitmap.Bitmap(), back.Bitmaps().GetImage(0));
        EXPECT_TRUE(close->Bitmap.Masked);
        EXPECT_FALSE(back.GetObjectByName("Form\\Client")->Masked());
        EXPECT_TRUE(back.GetObjectByName("Form\\Top")->Masked());
    }
}

TEST(SkinSource, ContainerLayouts)
{
    TFcSkinSource s;
    FillSample(s);
    // The maximum-compression file is the five-byte sign "_MCT\0", the four bytes "OVLZ", and then
    // the compressed payload that DecompressBuf inflates.
    const std::string max = Saved(s, TFcSkinFilterMaxCompression::StaticClass());
    EXPECT_EQ(max.substr(0, 9), std::string("_MCT\0OVLZ", 9));
    const std::vector<uint8_t> payload = DecompressBuf(max.data() + 9, max.size() - 9);
    // Five strings, then the bitmap count with its flag bits.
    const size_t header = 4 + 6 + 4 + 3 + 4 + 6 + 4 + 20 + 4 + 25;
    // The header is five strings, each four length bytes plus its characters, so the count word
    // starts right after the summed sizes.
    ASSERT_GT(payload.size(), header + 4);
    // The low part is the bitmap count, 2, and the upper bits are flags; the flagless word
    // 0x000F0001 in OlderCountWords shows the other layout.
    EXPECT_EQ(std::string(payload.begin() + header, payload.begin() + header + 4), U32(0x00FFF002));

    const std::string plain = Saved(s, TFcSkinFilterUncompressed::StaticClass());
    EXPECT_EQ(plain.substr(0, 5), std::string("_UCT\0", 5));
    // The uncompressed file has the same header after its five-byte sign, but its count word is a
    // plain 2 with no flag bits.
    EXPECT_EQ(plain.substr(5 + header, 4), U32(2));

    // A stream with no sign is read from its first byte by the default filter.
    TStringStream ovlz(max.substr(5));
    // Dropping the five sign bytes leaves "OVLZ" first; with the default filter set to maximum
    // compression, the load still finds both top-level objects, Form and Button.
    TFcSkinSource fromMagic;
    TClass saved = DefaultFilter;
    DefaultFilter = TFcSkinFilterMaxCompression::StaticClass();
    EXPECT_TRUE(fromMagic.LoadFromStream(ovlz));
    DefaultFilter = saved;
    EXPECT_EQ(fromMagic.GetCount(), 2);
}

TEST(SkinSource, SignProbeLeavesTheStreamWhereItWas)
{
    // The expected filter follows from the check below: only inputs of at least five bytes
    // starting with '_' are recognised, so "_MCT\0" without OVLZ counts, and "OVLZxyz" with no
    // sign gives nullptr.
    for (std::string bytes : {std::string(), std::string("_"), std::string("_MCT"), std::string("_MCT\0", 5),
                              std::string("_MCT\0OVLZ", 9), std::string("OVLZxyz")}) {
        TStringStream in("ab" + bytes);
        in.SetPosition(2);
        TClass c = GetThemeFilterBySign(in);
        // Each probe starts two bytes in and must leave the position at 2, even on the empty
        // input.
        EXPECT_EQ(in.Position(), 2);
        EXPECT_EQ(c, bytes.size() >= 5 && bytes[0] == '_' ? TFcSkinFilterMaxCompression::StaticClass() : nullptr);
    }
    // Three bytes are too few for a sign, so the load fails and the source stays empty.
    TStringStream shortStream("_MC");
    TFcSkinSource s;
    EXPECT_FALSE(s.LoadFromStream(shortStream));
    EXPECT_EQ(s.GetCount(), 0);
}

TEST(SkinSource, OlderCountWords)
{
    // Bitmaps stored without flags (count word 0x000F0001), objects followed by no sections.
    TStringStream payload;
    // The five header strings: a name, a version and three empty strings.
    for (const char* s : {"Old", "1", "", "", ""}) WriteString(payload, s);
    payload.WriteBuffer(U32(0x000F0001).data(), 4);
    auto magenta = std::make_unique<TgzBitmap>();
    magenta->SetSize(2, 2);
    magenta->Clear(0xFF00FF00);
    magenta->SetPixel(1, 1, 0xFFFD02FC);  // within 5 of magenta
    magenta->Name = "old.bmp";
    magenta->SaveToStream(payload);
    // The object count, a single Form record, and nothing after it, so the read must end exactly
    // at the stream's end with no sections.
    payload.WriteBuffer(U32(1).data(), 4);
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    SaveSkinObjectBinary(payload, *form);

    TFcSkinSource s;
    payload.SetPosition(0);
    ReadMaxPayload(payload, s);
    EXPECT_EQ(payload.Position(), payload.Size());
    ASSERT_EQ(s.Bitmaps().Count(), 1);
    // With no flag bits, the reader sets Transparent itself and turns the near-magenta pixel into
    // the key colour, while AlphaBlend stays off.
    EXPECT_TRUE(s.Bitmaps().GetImage(0)->Transparent);
    EXPECT_EQ(s.Bitmaps().GetImage(0)->GetPixel(1, 1), gzTransparentVar);
    EXPECT_FALSE(s.Bitmaps().GetImage(0)->AlphaBlend);
    EXPECT_EQ(s.GetCount(), 1);
    // Without stored tables they come from the objects.
    EXPECT_EQ(s.Colors().GetColor(ktcWindow), clWhite);
    // Border and hint take black and the info background, as in
    // TablesFromTheObjectsWhenNoneAreStored, where no object supplies them either.
    EXPECT_EQ(s.Colors().GetColor(ktcBorder), clBlack);
    EXPECT_EQ(s.Colors().GetColor(ktcHint), clInfoBk);
}

TEST(SkinSource, OldestLayoutCarriesPlatformBitmapFiles)
{
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    TStringStream payload(OldestPayload(*form));
    TFcSkinSource s;
    ReadMaxPayload(payload, s);
    EXPECT_EQ(payload.Position(), payload.Size());
    ASSERT_EQ(s.Bitmaps().Count(), 1);
    const TgzBitmap& b = *s.Bitmaps().GetImage(0);
    EXPECT_EQ(b.Name, "tiny.bmp");
    // The embedded file decodes to red, blue and a keyed pixel; the key at (0,1) comes with the
    // Transparent flag set.
    EXPECT_EQ(b.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(b.GetPixel(0, 1), gzTransparentVar);
    EXPECT_TRUE(b.Transparent);
    EXPECT_FALSE(b.AlphaBlend);
    EXPECT_EQ(s.GetCount(), 1);

    // A damaged file inside the payload is refused with the rest.
    std::string damaged = OldestPayload(*form);
    // Changing the byte after the first "BM" spoils that embedded file's sign, and the whole read
    // throws EReadError rather than returning a partial skin.
    damaged[damaged.find("BM") + 1] = 'X';
    TStringStream bad(damaged);
    TFcSkinSource t;
    EXPECT_THROW(ReadMaxPayload(bad, t), EReadError);
}

TEST(SkinSource, TablesFromTheObjectsWhenNoneAreStored)
{
    TFcSkinSource s;
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetColor(0x111111);
    auto* title = CreateOwned<TFcActiveObject>(*form);
    title->SetName("Title");
    title->SetKind(skTitle);
    title->SetColor(0x222222);
    title->Font()->SetColor(0x000001);
    title->ActiveFont->SetColor(0x000002);
    auto* left = CreateOwned<TFcSkinObject>(*form);
    left->SetName("Left");
    left->SetKind(skLeft);
    left->SetColor(0x333333);
    // Add, not AddLoaded: the tables are built only from object colours and fonts, with no bitmaps
    // involved.
    s.Add(std::move(form));
    auto button = Create<TFcSkinObject>();
    button->SetName("Button");
    button->SetColor(0x444444);
    auto* text = CreateOwned<TFcTextObject>(*button);
    text->SetName("Text");
    text->Font()->SetColor(0x000010);
    text->FontPressed->SetColor(0x000011);
    text->FontDisabled->SetColor(0x000012);
    text->FontHot->SetColor(0x000013);
    s.Add(std::move(button));
    // Form's colour gives the window entry, the skTitle object gives both caption entries, the
    // skLeft object gives the window border and the top-level Button gives the hot button colour.
    s.FillColorsAndFonts();

    const struct {
        TgzThemeColor Entry;
        TColor Colour;
    } colours[] = {{ktcWindow, 0x111111},           {ktcCaptionNormal, 0x222222}, {ktcCaptionInactive, 0x222222},
                   {ktcWindowBorder, 0x333333},     {ktcButtonHot, 0x444444},     {ktcBorder, clBlack},
                   {ktcEditSelection, clHighlight}, {ktcHint, clInfoBk}};
    for (const auto& c : colours) EXPECT_EQ(s.Colors().GetColor(c.Entry), c.Colour) << int(c.Entry);
    const struct {
        TgzThemeFont Entry;
        TColor Colour;
    } fonts[] = {{ktfCaptionTextNormal, 0x000002}, {ktfCaptionTextInactive, 0x000001},
                 {ktfButtonTextNormal, 0x000010},  {ktfButtonTextPressed, 0x000011},
                 {ktfButtonTextHot, 0x000013},     {ktfButtonTextDisabled, 0x000012},
                 {ktfWindowTextNormal, 0}};
    // The caption's normal font takes the title's ActiveFont and its inactive font takes Font; the
    // button fonts come from the Text child's four fonts.
    for (const auto& f : fonts) EXPECT_EQ(s.Fonts().GetFont(f.Entry)->Color(), f.Colour) << int(f.Entry);
    EXPECT_EQ(s.Fonts().GetFont(ktfWindowTextDisabled)->Name(), "Tahoma");
}

TEST(SkinSource, RunawayCountsAreRefused)
{
    // Each word, placed after five header strings with no bitmap data following, must throw
    // EReadError.
    for (uint32_t word : {0x00FFFFFFu, 0xFFFFFFFFu, 0x000FFFFFu, 0x7FFFFFFFu}) {
        TStringStream payload;
        for (const char* s : {"X", "1", "", "", ""}) WriteString(payload, s);
        payload.WriteBuffer(U32(word).data(), 4);
        payload.SetPosition(0);
        TFcSkinSource s;
        EXPECT_THROW(ReadMaxPayload(payload, s), EReadError) << std::hex << word;
    }
}

TEST(SkinSource, TruncationAtEveryByteFailsCleanly)
{
    TFcSkinSource original;
    FillSample(original);
    const std::string bytes = Saved(original, TFcSkinFilterUncompressed::StaticClass());
    // Prefix lengths run from 0 up to two bytes short of the whole; each must fail and leave
    // neither objects nor bitmaps behind.
    for (size_t n = 0; n + 1 < bytes.size(); ++n) {
        TStringStream in(bytes.substr(0, n));
        TFcSkinSource s;
        EXPECT_FALSE(s.LoadFromStream(in)) << n;
        EXPECT_EQ(s.GetCount(), 0) << n;
        EXPECT_EQ(s.Bitmaps().Count(), 0) << n;
    }
    const std::string packed = Saved(original, TFcSkinFilterMaxCompression::StaticClass());
    // For the compressed form only the failure is checked, not the emptiness of the source.
    for (size_t n = 0; n + 1 < packed.size(); ++n) {
        TStringStream in(packed.substr(0, n));
        TFcSkinSource s;
        EXPECT_FALSE(s.LoadFromStream(in)) << n;
    }
}

// The check value ends the compressed payload: data that inflates whole under a wrong one is
// damage all the same.
TEST(SkinSource, CompressedSkinWithAWrongCheckValueIsRefused)
{
    TFcSkinSource original;
    FillSample(original);
    for (TClass filter : SkinFilters()) {
        // Only filters deriving from TFcSkinFilterCompressed carry a check value.
        if (!filter->InheritsFrom(TFcSkinFilterCompressed::StaticClass())) continue;
        const std::string packed = Saved(original, filter);
        // Bit 0x10 is flipped in each of the last four bytes in turn; after that, the untouched
        // stream must still load, so each refusal comes from the flip.
        for (size_t i = 1; i <= 4; ++i) {
            std::string damaged = packed;
            damaged[damaged.size() - i] = static_cast<char>(damaged[damaged.size() - i] ^ 0x10);
            TStringStream in(damaged);
            TFcSkinSource s;
            EXPECT_FALSE(s.LoadFromStream(in)) << filter->Name << " " << i;
            EXPECT_EQ(s.GetCount(), 0) << filter->Name;
        }
        TStringStream whole(packed);
        TFcSkinSource s;
        EXPECT_TRUE(s.LoadFromStream(whole)) << filter->Name;
    }
}

// Each byte is XORed with 0xA5 in turn; a damaged file may still load, but when it fails, the
// source must hold no objects and no bitmaps.
TEST(SkinSource, EveryByteFlippedLoadsOrFailsCleanly)
{
    TFcSkinSource original;
    FillSample(original);
    const std::string bytes = Saved(original, TFcSkinFilterUncompressed::StaticClass());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ 0xA5);
        TStringStream in(damaged);
        TFcSkinSource s;
        if (!s.LoadFromStream(in)) {
            EXPECT_EQ(s.GetCount(), 0) << i;
            EXPECT_EQ(s.Bitmaps().Count(), 0) << i;
        }
    }
}

TEST(SkinSource, Lookups)
{
    TFcSkinSource s;
    FillSample(s);
    // Top-level names match regardless of case, and a backslash steps into the object's subtree.
    EXPECT_EQ(s.GetObjectByName("form"), s.GetObject(0));
    EXPECT_EQ(s.GetObjectByName("FORM"), s.GetObject(0));
    EXPECT_EQ(s.GetObjectByName("Form\\Close")->Name(), "Close");
    EXPECT_EQ(s.GetObjectByName("Form\\Nothing"), nullptr);
    EXPECT_EQ(s.GetObjectByName("Close"), nullptr);  // only top-level names
    EXPECT_EQ(s.GetObjectByKind(skForm), s.GetObject(0));
    EXPECT_EQ(s.GetForm(), s.GetObject(0));
    // The sample has two top-level objects, so index 2 and index -1 both lie outside and give
    // nullptr.
    EXPECT_EQ(s.GetObject(2), nullptr);
    EXPECT_EQ(s.GetObject(-1), nullptr);
}

TEST(SkinSource, FiltersByNameAndTheDialogString)
{
    // The four filters appear in this order, each as a description and a pattern joined by '|'.
    EXPECT_EQ(GetDialogFilter3(),
              "Uncompressed Skin (*.uskn)|*.uskn|Compressed Skin (*.cskn)|*.cskn|Ultra Compressed Skin "
              "(*.xskn)|*.xskn|Maximum Compressed (*.mskn)|*.mskn");
    // Only the extension of the last path part counts, regardless of case: ".skn" is no filter's,
    // and in "dir.mskn/file" the extension belongs to a directory.
    EXPECT_EQ(GetThemeFilterByFileName("dir/aqua.MSKN"), TFcSkinFilterMaxCompression::StaticClass());
    EXPECT_EQ(GetThemeFilterByFileName("a.uskn"), TFcSkinFilterUncompressed::StaticClass());
    EXPECT_EQ(GetThemeFilterByFileName("a.skn"), nullptr);
    EXPECT_EQ(GetThemeFilterByFileName("dir.mskn/file"), nullptr);
}

TEST(SkinSource, FilesByExtension)
{
    // The .xskn extension chooses the filter for both saving and loading.
    TTempDir dir;
    TFcSkinSource s;
    FillSample(s);
    const std::string path = dir.Path() + "/sample.xskn";
    s.SaveToFile(path);
    TFcSkinSource back;
    EXPECT_TRUE(back.LoadFromFile(path));
    ExpectSameSkin(s, back, "file");
    EXPECT_FALSE(back.LoadFromFile(dir.Path() + "/missing.xskn"));
    // A missing file returns false and leaves the skin already loaded untouched.
    EXPECT_EQ(back.GetCount(), 2);  // unchanged
    EXPECT_FALSE(back.LoadFromFile(dir.Path() + "/sample.txt"));
}

TEST(SkinSource, ReplaceBitmapRebindsEveryLink)
{
    TFcSkinSource s;
    FillSample(s);
    // ReplaceBitmap returns false for a bitmap that is not in the list; on success, the new image
    // takes the old one's index and name, and every link to the old one now points at it.
    TgzBitmap* old = s.Bitmaps().GetImage(0);
    auto fresh = std::make_unique<TgzBitmap>();
    fresh->SetSize(6, 4);
    fresh->Clear(0xFF00FF00);
    TgzBitmap* raw = fresh.get();
    EXPECT_FALSE(s.ReplaceBitmap(raw, KeyedBitmap()));  // not in the list
    EXPECT_TRUE(s.ReplaceBitmap(old, std::move(fresh)));
    EXPECT_EQ(s.Bitmaps().GetImage(0), raw);
    EXPECT_EQ(raw->Name, "topbar.bmp");
    auto* close = dynamic_cast<TFcSysButtonSkinObject*>(s.GetObjectByName("Form\\Close"));
    EXPECT_EQ(close->Bitmap.Bitmap(), raw);
    // The replacement is fully opaque with no Transparent flag, and the rebound link comes out
    // unmasked.
    EXPECT_FALSE(close->Bitmap.Masked);
}

TEST(SkinSource, RecolouringStartsFromTheStoredSource)
{
    // Assign starts each copy again from stored, so a hue of 10 followed by 20 must match a single
    // shift of 20: shifts do not add up across re-assignments.
    TFcSkinSource stored;
    FillSample(stored);
    stored.GetObject(1)->SetColor(0x3060C0);
    TFcSkinSource twice, once;
    twice.Assign(&stored);
    twice.ChangeSkinSourceHue(10);
    twice.Assign(&stored);
    twice.ChangeSkinSourceHue(20);
    once.Assign(&stored);
    once.ChangeSkinSourceHue(20);
    ExpectSameSkin(twice, once, "hue");
    EXPECT_NE(once.GetObject(1)->Color(), stored.GetObject(1)->Color());
    // The copy's links point into its own bitmaps.
    auto* close = dynamic_cast<TFcSysButtonSkinObject*>(once.GetObjectByName("Form\\Close"));
    EXPECT_EQ(close->Bitmap.Bitmap(), once.Bitmaps().GetImage(0));
}

TEST(SkinSource, SharedBitmapsAreCopiedBeforeAShiftChangesThem)
{
    // AssignSharingBitmaps makes working point at stored's very images, so a shift must copy each
    // bitmap before changing pixels, or stored would change too.
    TFcSkinSource stored;
    FillSample(stored);
    TFcSkinSource pristine;
    pristine.Assign(&stored);
    const struct {
        const char* What;
        void (TFcSkinSource::*Shift)(int);
    } shifts[] = {{"hue", &TFcSkinSource::ChangeSkinSourceHue},
                  {"brightness", &TFcSkinSource::ChangeSkinSourceBrightness}};
    for (const auto& c : shifts) {
        TFcSkinSource working, copied;
        working.AssignSharingBitmaps(stored);
        EXPECT_EQ(working.Bitmaps().GetImage(0), stored.Bitmaps().GetImage(0)) << c.What;
        (working.*c.Shift)(40);
        copied.Assign(&stored);
        (copied.*c.Shift)(40);
        // The shift reached the working pixels only, and the working links followed the copies.
        ExpectSameSkin(working, copied, c.What);
        // Stored's pixels must still equal the pristine copy taken before any shift.
        for (int i = 0; i < stored.Bitmaps().Count(); ++i) {
            const TgzBitmap& now = *stored.Bitmaps().GetImage(i);
            const TgzBitmap& before = *pristine.Bitmaps().GetImage(i);
            EXPECT_TRUE(std::equal(now.Bits(), now.Bits() + now.Width() * now.Height(), before.Bits())) << c.What;
        }
        // The topbar pixel at (1,1) is the opaque fill colour, so a shift of 40 must change it in
        // the working copy.
        EXPECT_NE(working.Bitmaps().GetImage(0)->GetPixel(1, 1), stored.Bitmaps().GetImage(0)->GetPixel(1, 1))
            << c.What;
        auto* close = dynamic_cast<TFcSysButtonSkinObject*>(working.GetObjectByName("Form\\Close"));
        ASSERT_TRUE(close) << c.What;
        EXPECT_EQ(close->Bitmap.Bitmap(), working.Bitmaps().GetImage(0)) << c.What;
    }
}

// Where each link of a tree points (its bitmap's place in List, -1 outside it, -2 unbound) and
// its three flags, in tree order.
std::vector<std::array<int, 4>> LinkStates(TFcSkinObject& Root, const TgzBitmapList& List)
{
    std::vector<std::array<int, 4>> out;
    // std::function lets the lambda call itself; each object's links are recorded before its
    // children's, depth first.
    std::function<void(TFcSkinObject&)> walk = [&](TFcSkinObject& o) {
        o.ForEachLink([&](TgzBitmapLink& l, const TRect&) {
            out.push_back({l.Bitmap() ? List.IndexOf(l.Bitmap()) : -2, l.Masked, l.MaskedBorder, l.MaskedAngles});
        });
        for (int i = 0; i < o.GetCount(); ++i) walk(*o.GetObject(i));
    };
    walk(Root);
    return out;
}

TEST(SkinSource, CopiedLinksAreWhatAFreshBindingMakes)
{
    // The border bitmap has a keyed corner and a half-transparent middle pixel but neither flag
    // set; the links bound to it check which mask flags binding derives from those pixels.
    TFcSkinSource stored;
    auto border = std::make_unique<TgzBitmap>();
    border->SetSize(12, 12);
    border->Clear(0xFF102030);
    border->SetPixel(0, 0, gzTransparentVar);  // a corner
    border->SetPixel(5, 5, 0x80102030);        // the middle
    border->Name = "border.bmp";
    stored.Bitmaps().Add(std::move(border));
    stored.Bitmaps().Add(BlendedBitmap());

    // Bound when added: margins, no margins, a name the skin lacks.
    auto panel = Create<TFcSkinObject>();
    panel->SetName("Panel");
    auto* face = CreateOwned<TFcButtonObject>(*panel);
    face->SetName("Face");
    face->MarginLeft = face->MarginTop = face->MarginRight = face->MarginBottom = 3;
    face->Bitmap.Name = "BORDER.BMP";
    face->Bitmap.SetRect({0, 0, 12, 12});
    face->BitmapHot.Name = "glow.png";
    face->BitmapHot.SetRect({0, 0, 3, 5});
    // No bitmap of this name exists, so the link stays unbound and is recorded as -2.
    face->BitmapPressed.Name = "missing.bmp";
    face->BitmapPressed.SetRect({0, 0, 3, 5});
    auto* box = CreateOwned<TFcButtonBitmapBoxObject>(*panel);
    box->SetName("Box");
    box->Bitmap.Name = "border.bmp";
    box->Bitmap.SetRect({4, 4, 8, 8});
    stored.AddLoaded(std::move(panel));
    // Never bound in the source: the copy binds it by name.
    auto late = Create<TFcBitmapSkinObject>();
    late->SetName("Late");
    late->Bitmap.Name = "glow.png";
    late->Bitmap.SetRect({0, 0, 3, 5});
    stored.Add(std::move(late));

    // Assign must rebind every copied link into the copy's own bitmaps, so no link in the copy may
    // point into stored's list (a state of -1).
    TFcSkinSource copy;
    copy.Assign(&stored);
    ASSERT_EQ(copy.GetCount(), 2);
    for (int i = 0; i < copy.GetCount(); ++i) {
        TFcSkinObject& tree = *copy.GetObject(i);
        const auto copied = LinkStates(tree, copy.Bitmaps());
        for (const auto& link : copied) EXPECT_NE(link[0], -1) << tree.Name() << ": a link into the source's bitmaps";
        // AfterLoad binds the tree again from scratch; the link states must not change, so a
        // copied link equals a fresh binding.
        tree.AfterLoad();
        EXPECT_EQ(copied, LinkStates(tree, copy.Bitmaps())) << tree.Name();
    }
    auto* copiedFace = dynamic_cast<TFcButtonObject*>(copy.GetObjectByName("Panel\\Face"));
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_EQ(copiedFace->Bitmap.Bitmap(), copy.Bitmaps().GetImage(0));
    // With margins of 3 over the full 12 x 12 face, the keyed corner gives masked angles and an
    // overall mask, while the border stays unmasked.
    EXPECT_TRUE(copiedFace->Bitmap.MaskedAngles);
    EXPECT_TRUE(copiedFace->Bitmap.Masked);
    EXPECT_FALSE(copiedFace->Bitmap.MaskedBorder);
    // Late was added with Add and never bound in stored, yet Assign binds it by name to glow.png,
    // image 1.
    EXPECT_EQ(dynamic_cast<TFcBitmapSkinObject*>(copy.GetObjectByName("Late"))->Bitmap.Bitmap(),
              copy.Bitmaps().GetImage(1));
}

}  // namespace
