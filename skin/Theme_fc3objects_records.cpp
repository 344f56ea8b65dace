// SPDX-License-Identifier: MIT
// Skin-object records: the binary and text records a skin source stores its objects in, and the
// "Objects" property that carries an object's children as binary records. Every object stream
// goes through the framework's reader and writer.
#include "framework/Classes_filer.h"
#include "graphics/Gz_utils.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_bytes.h"

namespace {

constexpr uint32_t BinaryChildrenFlag = 0x000F0000;
// The smallest record: two empty length-prefixed strings.
constexpr int64_t MinRecordSize = 8;

using SkinBytes::BytesLeft;
using SkinBytes::ReadUInt32;
using SkinBytes::WriteUInt32;

// The stored class, or the same name with another two-letter prefix taken as "Fc".
TClass ResolveClass(std::string_view Name)
{
    if (TClass c = GetSkinObjectClass(Name)) return c;
    if (Name.size() <= 3) return nullptr;
    std::string other(Name);
    other[1] = 'F';
    other[2] = 'c';
    return GetSkinObjectClass(other);
}

// A record's class name, read as ReadString reads it; in place when the stream's bytes lie in
// memory (valid while they do), otherwise in Buffer.
std::string_view ReadClassName(TStream& Stream, std::string& Buffer)
{
    if (const uint8_t* bytes = Stream.ContiguousBytes(); bytes && BytesLeft(Stream) >= 4) {
        const int64_t at = Stream.Position();
        const uint32_t length = ReadUInt32(Stream);
        if (length <= 0x7FFFFFFF && length <= BytesLeft(Stream)) {
            Stream.Seek(length, soCurrent);
            return {reinterpret_cast<const char*>(bytes + at + 4), length};
        }
        Stream.SetPosition(at);
    }
    Buffer = ReadString(Stream);
    return Buffer;
}

// A binary record (class name, then object stream, each a 32-bit length and its bytes) read
// where it lies. False, with nothing consumed, unless the stream's bytes are in memory and the
// record is whole: the reads that raise the errors then take it.
struct TRecordInPlace {
    std::string_view ClassName;
    const uint8_t* Data = nullptr;
    uint32_t Size = 0;
};

bool ReadRecordInPlace(TStream& Stream, TRecordInPlace& Record)
{
    const uint8_t* bytes = Stream.ContiguousBytes();
    if (!bytes) return false;
    int64_t at = Stream.Position();
    const int64_t end = Stream.Size();
    const auto part = [&](const uint8_t*& Bytes, uint32_t& Length) {
        if (end - at < 4) return false;
        const uint8_t* p = bytes + at;
        Length = SkinBytes::LoadUInt32(p);
        if (Length > 0x7FFFFFFF || Length > end - at - 4) return false;
        Bytes = p + 4;
        at += 4 + int64_t{Length};
        return true;
    };
    const uint8_t* name;
    uint32_t nameLength;
    if (!part(name, nameLength) || !part(Record.Data, Record.Size)) return false;
    Record.ClassName = {reinterpret_cast<const char*>(name), nameLength};
    Stream.SetPosition(at);
    return true;
}

std::string ObjectStreamOf(TFcSkinObject& Object)
{
    TMemoryStream data;
    TWriter writer(data);
    writer.SingleByteStrings = true;
    writer.WriteRootComponent(Object);
    return std::string(reinterpret_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size()));
}

// Reads the object's properties (and through "Objects" its children) from exactly the bytes of
// its object stream. On failure the object and all it made are gone.
void ReadObjectStream(TFcSkinObject* Object, TStream& Data)
{
    std::unique_ptr<TFcSkinObject> owned(Object);
    ReadComponent(Data, *Object, CP_UTF8);
    Object->SetCharset(DEFAULT_CHARSET);
    owned.release();
}

// The next length-prefixed string of Stream as a stream of exactly its bytes: in place when the
// bytes lie in memory (every level of a tree would copy its children's bytes again otherwise).
template <class TUse>
auto WithStoredBytes(TStream& Stream, TUse Use)
{
    const uint32_t length = ReadUInt32(Stream);
    if (length > 0x7FFFFFFF || length > BytesLeft(Stream)) throw EReadError("Stream read error");
    if (const uint8_t* bytes = Stream.ContiguousBytes()) {
        TMemoryViewStream window(bytes + Stream.Position(), length);
        Stream.Seek(length, soCurrent);
        return Use(window);
    }
    TMemoryStream copy;
    copy.SetSize(length);
    Stream.ReadBuffer(copy.Memory(), length);
    copy.SetPosition(0);
    return Use(copy);
}

std::string TextToObjectStream(const std::string& Text)
{
    TStringStream text(Text);
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    return std::string(reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size()));
}

TFcSkinObject* MakeOwned(TClass Class, TFcSkinObject& Owner, TStream& Data)
{
    auto* object = static_cast<TFcSkinObject*>(CreateComponent(Class, Owner));
    ReadObjectStream(object, Data);
    return object;
}

std::unique_ptr<TFcSkinObject> MakeDetached(TClass Class, TStream& Data)
{
    std::unique_ptr<TComponent> c = CreateComponent(Class);
    auto* object = static_cast<TFcSkinObject*>(c.release());
    ReadObjectStream(object, Data);
    return std::unique_ptr<TFcSkinObject>(object);
}

void ReadChildren(TStream& Stream, TFcSkinObject& Parent)
{
    const uint32_t word = ReadUInt32(Stream);
    const int64_t left = BytesLeft(Stream);
    const bool binary = (word & BinaryChildrenFlag) == BinaryChildrenFlag;
    const uint32_t count = binary ? word & ~BinaryChildrenFlag : word;
    if (int64_t{count} > left / MinRecordSize) throw EReadError("Object count exceeds the stored bytes");
    for (uint32_t i = 0; i < count; ++i) {
        if (binary) LoadSkinObjectBinary(Stream, Parent);
        else LoadSkinObject(Stream, Parent);
    }
}

// A binary record's object made by Make from its class and object stream; null for a class
// that is not known. In place when it can be, otherwise through the reads that raise the errors.
template <class TResult, class TMake>
TResult LoadBinaryRecord(TStream& Stream, TMake Make)
{
    if (TRecordInPlace record; ReadRecordInPlace(Stream, record)) {
        const TClass c = ResolveClass(record.ClassName);
        if (!c) return nullptr;
        TMemoryViewStream data(record.Data, record.Size);
        return Make(c, data);
    }
    std::string buffer;
    const TClass c = ResolveClass(ReadClassName(Stream, buffer));
    return WithStoredBytes(Stream, [&](TStream& Data) -> TResult { return c ? Make(c, Data) : nullptr; });
}

void WriteChildren(TStream& Stream, TFcSkinObject& Parent)
{
    WriteUInt32(Stream, static_cast<uint32_t>(Parent.GetCount()) | BinaryChildrenFlag);
    for (int i = 0; i < Parent.GetCount(); ++i)
        if (TFcSkinObject* c = Parent.GetObject(i)) SaveSkinObjectBinary(Stream, *c);
}

}  // namespace

void TFcSkinObject::DefineProperties(TFiler& Filer)
{
    // Every stored object has "Objects": a reader asking for it is answered alone.
    if (!SameText(Filer.PropertyAsked(), "Objects")) TComponent::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Objects", [this](TStream& S) { ReadChildren(S, *this); }, [this](TStream& S) { WriteChildren(S, *this); },
        true);
}

void SaveSkinObjectBinary(TStream& Stream, TFcSkinObject& Object)
{
    std::string data = ObjectStreamOf(Object);
    WriteString(Stream, Object.ClassName());
    WriteString(Stream, data);
}

TFcSkinObject* LoadSkinObjectBinary(TStream& Stream, TFcSkinObject& Owner)
{
    return LoadBinaryRecord<TFcSkinObject*>(Stream, [&](TClass C, TStream& Data) { return MakeOwned(C, Owner, Data); });
}

std::unique_ptr<TFcSkinObject> LoadSkinObjectBinary(TStream& Stream)
{
    return LoadBinaryRecord<std::unique_ptr<TFcSkinObject>>(Stream, MakeDetached);
}

void SaveSkinObject(TStream& Stream, TFcSkinObject& Object)
{
    TStringStream binary(ObjectStreamOf(Object));
    TStringStream text;
    ObjectBinaryToText(binary, text, CP_UTF8);
    WriteString(Stream, Object.ClassName());
    WriteString(Stream, text.DataString());
}

TFcSkinObject* LoadSkinObject(TStream& Stream, TFcSkinObject& Owner)
{
    std::string cls = ReadString(Stream);
    std::string text = ReadString(Stream);
    TClass c = ResolveClass(cls);
    if (!c) return nullptr;
    TStringStream binary(TextToObjectStream(text));
    return MakeOwned(c, Owner, binary);
}

std::unique_ptr<TFcSkinObject> LoadSkinObject(TStream& Stream)
{
    std::string cls = ReadString(Stream);
    std::string text = ReadString(Stream);
    TClass c = ResolveClass(cls);
    if (!c) return nullptr;
    TStringStream binary(TextToObjectStream(text));
    return MakeDetached(c, binary);
}
