// SPDX-License-Identifier: MIT
// The skin filters: signs, the compressed container, the registry and the dialog filter.
#include "framework/TypInfo.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_compress.h"
#include "theme/Gz_inflate.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A decompressed payload larger than this is refused rather than held in memory.
constexpr int64_t MaxPayloadBytes = int64_t{512} << 20;

// A function-local static, so it is built on first use, whatever order the globals start in; its
// order is the search order for every lookup below.
std::vector<TClass>& Registry()
{
    static std::vector<TClass> filters;
    return filters;
}

std::unique_ptr<TFcSkinFilter> MakeFilter(TClass Class)
{
    std::unique_ptr<TObject> o = CreateObject(Class);
    // Only classes taken from the registry reach here.
    return std::unique_ptr<TFcSkinFilter>(static_cast<TFcSkinFilter*>(o.release()));
}

// The whole compressed payload in memory, so its reader can check every length against what
// really remains. The data must reach its proper end: a cut-off stream (even one missing only
// its checksum) is damage.
TInflated Inflate(TStream& Source)
{
    // Bytes left after the position, never negative.
    const int64_t left = std::max<int64_t>(Source.Size() - Source.Position(), 0);
    if (left > MaxPayloadBytes) throw EReadError("Skin payload too large");
    // Compressed bytes already in memory are inflated where they lie.
    std::unique_ptr<uint8_t[]> copy;
    // Bytes already in memory are used in place, and the stream is moved past them as if they had
    // been read.
    const uint8_t* in = Source.ContiguousBytes();
    if (in) {
        in += Source.Position();
        Source.Seek(left, soCurrent);
    } else {
        // At least one byte is allocated, so the pointer is not null even when nothing remains.
        copy.reset(new uint8_t[static_cast<size_t>(std::max<int64_t>(left, 1))]);
        if (left > 0) Source.ReadBuffer(copy.get(), left);
        in = copy.get();
    }
    // Skins inflate to about ten times their size, so one guess of twelve rarely needs a
    // second, doubled block (each growth copies what is there).
    const int64_t guess = std::clamp<int64_t>(left * 12, 64 << 10, MaxPayloadBytes);
    TInflated out;
    const TInflateStatus status = InflateZlib(in, static_cast<size_t>(left), static_cast<size_t>(guess),
                                              static_cast<size_t>(MaxPayloadBytes), out);
    if (status == TInflateStatus::isTooLarge) throw EReadError("Skin payload too large");
    if (status != TInflateStatus::isOk)
        throw EReadError(std::string("Skin payload is damaged: ") + InflateStatusText(status));
    return out;
}

// 0, 1 and negative levels mean fastest; all others mean default.
TCompressionLevel LevelOf(int Level)
{
    return Level <= 1 ? TCompressionLevel::clFastest : TCompressionLevel::clDefault;
}

}  // namespace

TClass DefaultFilter = TFcSkinFilterCompressed::StaticClass();

// ---- classes

TClass TFcSkinFilter::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFcSkinFilter>().Build();
    return &Info;
}
TClass TFcSkinFilterUncompressed::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFcSkinFilterUncompressed>().Build();
    return &Info;
}
TClass TFcSkinFilterCompressed::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFcSkinFilterCompressed>().Build();
    return &Info;
}
TClass TFcSkinFilterUltraCompressed::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFcSkinFilterUltraCompressed>().Build();
    return &Info;
}
TClass TFcSkinFilterMaxCompression::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFcSkinFilterMaxCompression>().Build();
    return &Info;
}

TFcSkinFilter::TFcSkinFilter() = default;
// Each sign is five bytes, four characters and a zero, and the signs must differ for
// GetThemeFilterBySign to tell the filters apart.
TFcSkinFilterUncompressed::TFcSkinFilterUncompressed() { FSign = {'_', 'U', 'C', 'T', '\0'}; }
TFcSkinFilterCompressed::TFcSkinFilterCompressed() { FSign = {'_', 'D', 'C', 'T', '\0'}; }
TFcSkinFilterUltraCompressed::TFcSkinFilterUltraCompressed() { FSign = {'_', 'T', 'C', 'T', '\0'}; }
TFcSkinFilterMaxCompression::TFcSkinFilterMaxCompression() { FSign = {'_', 'M', 'C', 'T', '\0'}; }

// A null FSource makes reading and writing do nothing.
void TFcSkinFilter::ReadSkinSource(TStream& Stream)
{
    if (FSource) ReadBasePayload(Stream, *FSource);
}

void TFcSkinFilter::WriteSkinSource(TStream& Stream)
{
    if (FSource) WriteBasePayload(Stream, *FSource);
}

void TFcSkinFilterMaxCompression::ReadSkinSource(TStream& Stream)
{
    if (FSource) ReadMaxPayload(Stream, *FSource);
}

void TFcSkinFilterMaxCompression::WriteSkinSource(TStream& Stream)
{
    if (FSource) WriteMaxPayload(Stream, *FSource);
}

// The sign is optional on reading: when the first five bytes are not this filter's sign, the
// position is put back so they are read as payload.
void TFcSkinFilter::SkipOwnSign(TStream& Stream) const
{
    const int64_t start = Stream.Position();
    char sign[5] = {};
    const int64_t got = Stream.Read(sign, 5);
    if (got != 5 || std::memcmp(sign, FSign.data(), 5) != 0) Stream.SetPosition(start);
}

void TFcSkinFilter::ReadSkin(TStream& Stream)
{
    SkipOwnSign(Stream);
    // Read from a copy of exactly the remaining bytes, so lengths are checked against them.
    TMemoryStream payload;
    const int64_t left = Stream.Size() - Stream.Position();
    // Checked before any copying, so an oversized stream is refused without being held in memory.
    if (left > MaxPayloadBytes) throw EReadError("Skin payload too large");
    if (left > 0) payload.CopyFrom(Stream, left);
    payload.SetPosition(0);
    ReadSkinSource(payload);
}

void TFcSkinFilter::WriteSkin(TStream& Stream)
{
    Stream.WriteBuffer(FSign.data(), 5);
    WriteSkinSource(Stream);
}

void TFcSkinFilterCompressed::ReadSkin(TStream& Stream)
{
    SkipOwnSign(Stream);
    char magic[4];
    // The layout is sign, four bytes, then a zlib stream that runs to the end of the input.
    if (Stream.Read(magic, 4) != 4) throw EReadError("Stream read error");  // not checked: any four bytes
    const TInflated inflated = Inflate(Stream);
    TMemoryViewStream payload(inflated.Bytes.get(), static_cast<int64_t>(inflated.Size));
    ReadSkinSource(payload);
}

void TFcSkinFilterCompressed::WriteSkin(TStream& Stream)
{
    Stream.WriteBuffer(FSign.data(), 5);
    Stream.WriteBuffer(OvZSign.data(), 4);
    // The payload is built whole in memory first and compressed with one write; Finish writes the
    // stream's end, without which Inflate reports damage.
    TMemoryStream payload;
    WriteSkinSource(payload);
    TCompressionStream z(LevelOf(CompressionLevel()), Stream);
    z.WriteBuffer(payload.Memory(), payload.Size());
    z.Finish();
}

// ---- registry

const std::vector<TClass>& SkinFilters() { return Registry(); }

void RegisterSkinFilter(TClass Class)
{
    auto& r = Registry();
    // A class already registered keeps its first place.
    if (std::find(r.begin(), r.end(), Class) == r.end()) r.push_back(Class);
}

void UnregisterSkinFilter(TClass Class)
{
    auto& r = Registry();
    // Removes every entry equal to Class.
    r.erase(std::remove(r.begin(), r.end(), Class), r.end());
}

void RegisterSkinFilters()
{
    // Searches return the first match, and the dialog filter lists the filters in this order.
    RegisterSkinFilter(TFcSkinFilterUncompressed::StaticClass());
    RegisterSkinFilter(TFcSkinFilterCompressed::StaticClass());
    RegisterSkinFilter(TFcSkinFilterUltraCompressed::StaticClass());
    RegisterSkinFilter(TFcSkinFilterMaxCompression::StaticClass());
}

TClass GetThemeFilterBySign(TStream& Stream)
{
    const int64_t start = Stream.Position();
    char sign[5] = {};
    const int64_t got = Stream.Read(sign, 5);
    // The position is restored before the length check, so the stream is left where it was whether
    // or not a filter is found; each call makes one instance per registered class.
    Stream.SetPosition(start);
    if (got != 5) return nullptr;
    for (TClass c : Registry())
        if (std::memcmp(MakeFilter(c)->Sign().data(), sign, 5) == 0) return c;
    return nullptr;
}

TClass GetThemeFilterByFileName(std::string_view FileName)
{
    const size_t dot = FileName.rfind('.');
    const size_t slash = FileName.find_last_of("/\\");
    // Only a dot after the last slash or backslash starts an extension, so "dir.v2/skin" gives
    // null.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return nullptr;
    for (TClass c : Registry()) {
        const std::string ext = MakeFilter(c)->GetFileExtension();
        // Filters with an empty extension never match; the comparison ignores case.
        if (!ext.empty() && SameText(FileName.substr(dot + 1), ext)) return c;
    }
    return nullptr;
}

std::string GetDialogFilter3()
{
    std::string out;
    for (TClass c : Registry()) {
        auto f = MakeFilter(c);
        if (!out.empty()) out += "|";
        const std::string ext = "*." + f->GetFileExtension();
        // Each filter adds "Name (*.ext)|*.ext", and entries are joined by "|", for example "A
        // (*.a)|*.a|B (*.b)|*.b".
        out += f->GetFilterName() + " (" + ext + ")|" + ext;
    }
    return out;
}
