// SPDX-License-Identifier: MIT
// The theme list, its collection and the stored-theme envelope of each item.
#include <limits>

#include "framework/Classes_filer.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

namespace {

constexpr uint8_t EnvelopeEmpty = 0;
constexpr uint8_t EnvelopeOldForm = 1;
constexpr uint8_t EnvelopeCurrent = 2;

uint32_t ReadUInt32(TStream& Stream)
{
    uint8_t b[4];
    Stream.ReadBuffer(b, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

void WriteUInt32(TStream& Stream, uint32_t Value)
{
    const uint8_t b[4] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8),
                          static_cast<uint8_t>(Value >> 16), static_cast<uint8_t>(Value >> 24)};
    Stream.WriteBuffer(b, 4);
}

// A length field must fit in what is left of the value, checked before anything is sized.
void CheckFits(TStream& Stream, uint32_t Length)
{
    if (static_cast<int64_t>(Length) > Stream.Size() - Stream.Position()) throw EReadError("Stream read error");
}

// A theme decoder that runs off its data yields no theme rather than failing the caller.
std::unique_ptr<TgzTheme> DecodeTheme(TStream& Stream)
{
    try {
        return LoadThemeFromStream(Stream);
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace

TClass TGzThemeStream::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzThemeStream>()
            // The name always comes from the stored theme: a written value is ignored.
            .String("ThemeStore", &TGzThemeStream::ThemeStore, [](TGzThemeStream*, const std::string&) {})
            .Integer("Tag", &TGzThemeStream::Tag, &TGzThemeStream::Tag, 0)
            .Build();
    return &Info;
}

TGzThemeStream::TGzThemeStream() = default;
TGzThemeStream::~TGzThemeStream() = default;

void TGzThemeStream::Clear()
{
    Theme.reset();
    Data.Clear();
    ThemeStore = "(empty)";
}

std::unique_ptr<TgzTheme> TGzThemeStream::GetTheme()
{
    if (Data.Size() == 0) return nullptr;
    Data.SetPosition(0);
    return DecodeTheme(Data);
}

void TGzThemeStream::SetTheme(TgzTheme* NewTheme)
{
    if (!NewTheme) return;
    Data.Clear();
    SaveThemeToStream(NewTheme, Data);
    // A kind that cannot save leaves nothing to keep: the item stays empty, not falsely named.
    ThemeStore = Data.Size() > 0 ? NewTheme->Name : "(empty)";
    if (OnChange) OnChange(this);
}

void TGzThemeStream::ReadThemeStream(TStream& Stream)
{
    Clear();
    uint8_t kind = 0;
    Stream.ReadBuffer(&kind, 1);
    if (kind == EnvelopeOldForm) {
        // The loader sees exactly the rest of the value.
        TMemoryStream rest;
        const int64_t left = Stream.Size() - Stream.Position();
        if (left > 0) rest.CopyFrom(Stream, left);
        rest.SetPosition(0);
        std::unique_ptr<TgzTheme> loaded = DecodeTheme(rest);
        if (!loaded) return;  // no kind accepts it: nothing to take a name from
        SaveThemeToStream(loaded.get(), Data);
        if (Data.Size() == 0) return;
        ThemeStore = loaded->Name;
        Theme = std::move(loaded);
    } else if (kind == EnvelopeCurrent) {
        const uint32_t nameLength = ReadUInt32(Stream);
        CheckFits(Stream, nameLength);
        std::string name(nameLength, '\0');
        if (nameLength) Stream.ReadBuffer(name.data(), nameLength);
        const uint32_t payloadLength = ReadUInt32(Stream);
        (void)ReadUInt32(Stream);  // the upper half of the length field carries nothing
        CheckFits(Stream, payloadLength);
        if (payloadLength) Data.CopyFrom(Stream, payloadLength);
        Data.SetPosition(0);
        ThemeStore = Data.Size() > 0 ? std::move(name) : "(empty)";
    }
    // Kind 0 holds nothing; an unknown kind is left empty as well.
}

void TGzThemeStream::WriteThemeStream(TStream& Stream) const
{
    const int64_t size = const_cast<TMemoryStream&>(Data).Size();
    if (size == 0) {
        Stream.WriteBuffer(&EnvelopeEmpty, 1);
        return;
    }
    if (size > std::numeric_limits<uint32_t>::max() || ThemeStore.size() > std::numeric_limits<uint32_t>::max())
        throw EWriteError("Stream write error");
    Stream.WriteBuffer(&EnvelopeCurrent, 1);
    WriteUInt32(Stream, static_cast<uint32_t>(ThemeStore.size()));
    if (!ThemeStore.empty()) Stream.WriteBuffer(ThemeStore.data(), static_cast<int64_t>(ThemeStore.size()));
    WriteUInt32(Stream, static_cast<uint32_t>(size));
    WriteUInt32(Stream, 0);
    Stream.WriteBuffer(Data.Memory(), size);
}

void TGzThemeStream::DefineProperties(TFiler& Filer)
{
    TCollectionItem::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "ThemeStream", [this](TStream& S) { ReadThemeStream(S); }, [this](TStream& S) { WriteThemeStream(S); }, true);
}

// ---------------------------------------------------------------------------------------------

TClass TGzThemeCollection::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzThemeCollection>().Build();
    return &Info;
}

TGzThemeCollection::TGzThemeCollection(TPersistent* Owner) : TOwnedCollection(Owner, TGzThemeStream::StaticClass()) {}

// ---------------------------------------------------------------------------------------------

TClass TGzThemeList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzThemeList>()
                                       .Object("Themes", &TGzThemeList::Themes)
                                       .String(
                                           "Version", [](const TGzThemeList*) { return std::string("6.0"); },
                                           [](TGzThemeList*, const std::string&) {})
                                       .NotStored()
                                       .Build();
    return &Info;
}

TGzThemeList::TGzThemeList(TComponent* AOwner) : TComponent(AOwner), FThemes(std::make_unique<TGzThemeCollection>(this))
{
}

TGzThemeList::~TGzThemeList() = default;

void TGzThemeList::Loaded()
{
    TComponent::Loaded();
    // Old-form entries were decoded only to be re-saved; their bytes are all that is kept.
    for (int i = 0; i < FThemes->Count(); ++i) FThemes->Items(i)->Theme.reset();
}

void RegisterGzEngineClasses()
{
    RegisterClasses({TGzThemeList::StaticClass(), TGzGlazier::StaticClass(), TGzThemeLink::StaticClass()});
}
