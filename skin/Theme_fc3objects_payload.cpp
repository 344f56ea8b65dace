// SPDX-License-Identifier: MIT
// The two payload layouts of a skin source and every older count-word layout the readers
// accept. Every count is checked against the bytes that remain before a loop runs on it.
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/bitmap_file.h"
#include "skin/Theme_fc3objects_bytes.h"
#include "skin/Theme_fc3objects_source.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t BitmapFlagsLayout = 0x00FFF000;   // bitmap records with their two flag bytes
constexpr uint32_t BitmapRecordLayout = 0x000F0000;  // bitmap records without flags
constexpr uint32_t ObjectSectionsLayout = 0x00FF0000;
constexpr uint32_t ObjectColorsLayout = 0x000F0000;
// The smallest stored bitmap record: name length, width and height.
constexpr int64_t MinBitmapRecord = 12;
// The smallest object record: two empty strings.
constexpr int64_t MinObjectRecord = 8;

using SkinBytes::BytesLeft;
using SkinBytes::ReadUInt32;
using SkinBytes::WriteUInt32;

uint8_t ReadByte(TStream& S)
{
    if (BytesLeft(S) < 1) throw EReadError("Stream read error");
    uint8_t b;
    S.ReadBuffer(&b, 1);
    return b;
}

void WriteByte(TStream& S, uint8_t V) { S.WriteBuffer(&V, 1); }

void CheckCount(TStream& S, uint64_t Count, int64_t MinItem, const char* What)
{
    // Dividing instead of multiplying keeps a huge count from overflowing. With 100 bytes left and
    // 12-byte records, at most 8 records fit, so a count of 9 throws before any loop runs.
    if (Count > static_cast<uint64_t>(BytesLeft(S) / MinItem))
        throw EReadError(Format("%s count exceeds the stored bytes", {What}));
}

void ReadHeader(TStream& S, TFcSkinSource& Source)
{
    // The five strings are read in this fixed order, and WriteHeader writes them in the same
    // order.
    Source.SkinName = ReadString(S);
    Source.SkinVersion = ReadString(S);
    Source.Author = ReadString(S);
    Source.AuthorEMail = ReadString(S);
    Source.AuthorURL = ReadString(S);
}

void WriteHeader(TStream& S, const TFcSkinSource& Source)
{
    for (const std::string* s :
         {&Source.SkinName, &Source.SkinVersion, &Source.Author, &Source.AuthorEMail, &Source.AuthorURL})
        WriteString(S, *s);
}

// Flags of a bitmap that was stored without them.
void ComputeFlags(TgzBitmap& B, bool Magenta)
{
    // The magenta check runs before the generic transparency and alpha checks. Only records read
    // from the record layouts ask for it; the oldest layout passes false.
    if (Magenta) B.CheckingTransparent(0xFFFF00FF);
    B.CheckingTransparent(gzTransparentVar);
    B.CheckingAlphaBlend();
}

std::unique_ptr<TgzBitmap> ReadBitmapRecord(TStream& S)
{
    auto b = std::make_unique<TgzBitmap>();
    b->LoadFromStream(S);
    return b;
}

// The oldest layout: a name, then a platform bitmap file of a stated size.
std::unique_ptr<TgzBitmap> ReadBitmapFile(TStream& S)
{
    auto b = std::make_unique<TgzBitmap>();
    b->Name = ReadString(S);
    const uint32_t size = ReadUInt32(S);
    // The stated size is checked against the remaining bytes before the buffer is allocated, so a
    // corrupt size cannot ask for more memory than the stream holds.
    if (size > BytesLeft(S)) throw EReadError("Bitmap file longer than the stored bytes");
    std::vector<uint8_t> bytes(size);
    if (size > 0) S.ReadBuffer(bytes.data(), size);
    TDecodedBitmap decoded;
    std::string why;
    // The error names the bitmap and gives the reason the decoder reported.
    if (!DecodeBitmapFile(bytes, decoded, &why)) throw EReadError("Bitmap " + b->Name + ": " + why);
    b->SetSize(decoded.Width, decoded.Height);
    std::copy(decoded.Pixels.begin(), decoded.Pixels.end(), b->Bits());
    ComputeFlags(*b, false);
    return b;
}

bool ReadFlag(TStream& S)
{
    uint8_t v = ReadByte(S);
    // Any byte other than 0 or 1 is taken as corruption and is not read as true.
    if (v > 1) throw EReadError("Invalid bitmap flag");
    return v != 0;
}

void ReadBitmaps(TStream& S, TFcSkinSource& Source, bool MaxLayout)
{
    const uint32_t word = ReadUInt32(S);
    // The base payload has no layout bits: its word is the count itself, and every record gets
    // computed flags.
    if (!MaxLayout) {
        CheckCount(S, word, MinBitmapRecord, "Bitmap");
        for (uint32_t i = 0; i < word; ++i) {
            auto b = ReadBitmapRecord(S);
            ComputeFlags(*b, true);
            Source.Bitmaps().Add(std::move(b));
        }
        return;
    }
    // This test must come before the BitmapRecordLayout test, because its mask contains those
    // bits. A stored 0x00FFF003 means three bitmaps with flag bytes.
    if ((word & BitmapFlagsLayout) == BitmapFlagsLayout) {
        const uint32_t count = word & 0xFF000FFF;
        // Each record is followed by two flag bytes, so the smallest record grows by two.
        CheckCount(S, count, MinBitmapRecord + 2, "Bitmap");
        for (uint32_t i = 0; i < count; ++i) {
            auto b = ReadBitmapRecord(S);
            b->Transparent = ReadFlag(S);
            b->AlphaBlend = ReadFlag(S);
            Source.Bitmaps().Add(std::move(b));
        }
    } else if ((word & BitmapRecordLayout) == BitmapRecordLayout) {
        const uint32_t count = word & ~BitmapRecordLayout;
        CheckCount(S, count, MinBitmapRecord, "Bitmap");
        for (uint32_t i = 0; i < count; ++i) {
            auto b = ReadBitmapRecord(S);
            ComputeFlags(*b, true);
            Source.Bitmaps().Add(std::move(b));
        }
    } else {
        // The oldest layout's smallest record is a name length and a file size, four bytes each.
        CheckCount(S, word, 8, "Bitmap");
        for (uint32_t i = 0; i < word; ++i) Source.Bitmaps().Add(ReadBitmapFile(S));
    }
}

void WriteBitmaps(TStream& S, TFcSkinSource& Source, bool MaxLayout)
{
    const int count = Source.Bitmaps().Count();
    // The count must fit in the low 12 bits that BitmapFlagsLayout leaves free, or it would change
    // the layout bits.
    if (MaxLayout && count > 0xFFF) throw EWriteError("A skin holds at most 4095 bitmaps");
    // The base layout writes the bare count and no flag bytes, so reading it back recomputes the
    // flags.
    WriteUInt32(S, MaxLayout ? static_cast<uint32_t>(count) | BitmapFlagsLayout : static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        TgzBitmap* b = Source.Bitmaps().GetImage(i);
        b->SaveToStream(S);
        if (MaxLayout) {
            WriteByte(S, b->Transparent ? 1 : 0);
            WriteByte(S, b->AlphaBlend ? 1 : 0);
        }
    }
}

enum class TSections { scNone, scColorsAndFonts, scAll };

TSections ReadObjects(TStream& S, TFcSkinSource& Source, bool Binary)
{
    const uint32_t word = ReadUInt32(S);
    uint32_t count;
    TSections sections;
    // A full 0xFF in bits 16 to 23 must be tested before the 0x0F pattern it contains. Five
    // objects are stored as 0x00FF0005, meaning colours, system colours and fonts follow.
    if (((word >> 16) & 0xFF) == 0xFF) {
        count = word & 0xFF00FFFF;
        sections = TSections::scAll;
    } else if ((word & ObjectColorsLayout) == ObjectColorsLayout) {
        count = word & ~ObjectColorsLayout;
        sections = TSections::scColorsAndFonts;
    } else {
        count = word;
        sections = TSections::scNone;
    }
    // Object records are at least two empty length-prefixed strings, eight bytes in all.
    CheckCount(S, count, MinObjectRecord, "Object");
    // The bitmaps were read before the objects and stay as they are while these are.
    TFcLinkBinder binder(&Source.Bitmaps());
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<TFcSkinObject> o = Binary ? LoadSkinObjectBinary(S) : LoadSkinObject(S);
        // A record whose class is not known gives null and is skipped, so fewer objects than the
        // count may be added.
        if (o) Source.AddLoaded(std::move(o), binder);
    }
    return sections;
}

void WriteObjects(TStream& S, TFcSkinSource& Source, bool Binary)
{
    const int count = Source.GetCount();
    // The count must fit in the 16 bits below ObjectSectionsLayout.
    if (count > 0xFFFF) throw EWriteError("A skin holds at most 65535 objects");
    // Every written count word carries the full sections layout, which is why WriteSections always
    // writes all three sections.
    WriteUInt32(S, static_cast<uint32_t>(count) | ObjectSectionsLayout);
    for (int i = 0; i < count; ++i) {
        if (Binary) SaveSkinObjectBinary(S, *Source.GetObject(i));
        else SaveSkinObject(S, *Source.GetObject(i));
    }
}

void ReadSections(TStream& S, TFcSkinSource& Source, TSections Sections)
{
    switch (Sections) {
    // With no stored sections, the source fills its colours and fonts itself and nothing more is
    // read.
    case TSections::scNone: Source.FillColorsAndFonts(); return;
    case TSections::scColorsAndFonts:
        Source.Colors().LoadFromStream(S);
        Source.Fonts().LoadFromStream(S);
        return;
    case TSections::scAll:
        Source.Colors().LoadFromStream(S);
        Source.SysColors().LoadFromStream(S);
        Source.Fonts().LoadFromStream(S);
        return;
    }
}

void WriteSections(TStream& S, TFcSkinSource& Source)
{
    Source.Colors().SaveToStream(S);
    Source.SysColors().SaveToStream(S);
    Source.Fonts().SaveToStream(S);
}

}  // namespace

void ReadBasePayload(TStream& Stream, TFcSkinSource& Source)
{
    ReadHeader(Stream, Source);
    ReadBitmaps(Stream, Source, false);
    // ReadObjects must run before ReadSections, because the count word it reads decides which
    // sections follow the objects.
    ReadSections(Stream, Source, ReadObjects(Stream, Source, false));
}

void WriteBasePayload(TStream& Stream, TFcSkinSource& Source)
{
    WriteHeader(Stream, Source);
    WriteBitmaps(Stream, Source, false);
    // The base payload stores objects as text records; the max payload stores them as binary
    // records.
    WriteObjects(Stream, Source, false);
    WriteSections(Stream, Source);
}

void ReadMaxPayload(TStream& Stream, TFcSkinSource& Source)
{
    ReadHeader(Stream, Source);
    ReadBitmaps(Stream, Source, true);
    // The bitmaps are read before the objects so the objects' link binder can find them.
    ReadSections(Stream, Source, ReadObjects(Stream, Source, true));
}

void WriteMaxPayload(TStream& Stream, TFcSkinSource& Source)
{
    WriteHeader(Stream, Source);
    // The write order of header, bitmaps, objects and sections must match ReadMaxPayload step for
    // step.
    WriteBitmaps(Stream, Source, true);
    WriteObjects(Stream, Source, true);
    WriteSections(Stream, Source);
}
