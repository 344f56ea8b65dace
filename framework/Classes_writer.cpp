// SPDX-License-Identifier: MIT
#include "framework/Classes_filer.h"

namespace {
// Answers true when every byte is below 0x80, so an empty view counts as ASCII; a UTF-8 multibyte
// sequence always has a byte at or above 0x80.
bool IsAscii(std::string_view S)
{
    for (char c : S)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
}  // namespace

void TWriter::WriteBytes(const void* Data, int64_t Size) { FStream.WriteBuffer(Data, Size); }

// Writes low byte first (little-endian), so 0x12345678 goes out as 78 56 34 12.
void TWriter::WriteUInt32(uint32_t Value)
{
    uint8_t b[4] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8), static_cast<uint8_t>(Value >> 16),
                    static_cast<uint8_t>(Value >> 24)};
    WriteBytes(b, 4);
}

void TWriter::WriteValue(TValueType Value)
{
    uint8_t b = Value;
    WriteBytes(&b, 1);
}

// Picks the narrowest of four widths whose signed range holds the value, then writes the tag
// followed by that many little-endian bytes. For example, -1 becomes vaInt8 FF, and 200 exceeds
// INT8_MAX (127), so it becomes vaInt16 C8 00.
void TWriter::WriteInteger(int64_t Value)
{
    if (Value >= INT8_MIN && Value <= INT8_MAX) {
        WriteValue(vaInt8);
        uint8_t b = static_cast<uint8_t>(Value);
        WriteBytes(&b, 1);
    } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
        WriteValue(vaInt16);
        uint8_t b[2] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8)};
        WriteBytes(b, 2);
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        WriteValue(vaInt32);
        WriteUInt32(static_cast<uint32_t>(Value));
    } else {
        WriteValue(vaInt64);
        uint8_t b[8];
        // Shifting the unsigned copy gives each byte of the two's-complement pattern, negative
        // values included.
        for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(Value) >> (8 * i));
        WriteBytes(b, 8);
    }
}

// Lengths are in bytes. Non-ASCII text takes vaUTF8String with a 32-bit length unless
// SingleByteStrings is set. Other text takes vaString with a one-byte length up to 255 bytes, else
// vaLString with a 32-bit length. For example, "é" is two UTF-8 bytes, so it is written as
// vaUTF8String 02 00 00 00 followed by the bytes.
void TWriter::WriteString(std::string_view Value)
{
    if (!SingleByteStrings && !IsAscii(Value)) {
        WriteValue(vaUTF8String);
        WriteUInt32(static_cast<uint32_t>(Value.size()));
    } else if (Value.size() <= 255) {
        WriteValue(vaString);
        uint8_t len = static_cast<uint8_t>(Value.size());
        WriteBytes(&len, 1);
    } else {
        WriteValue(vaLString);
        WriteUInt32(static_cast<uint32_t>(Value.size()));
    }
    // The payload follows whichever header was chosen; no terminator is written.
    WriteBytes(Value.data(), static_cast<int64_t>(Value.size()));
}

// The count is in UTF-16 code units, not bytes, and each unit goes out low byte then high byte.
// For example, u"A" becomes vaWString 01 00 00 00 41 00.
void TWriter::WriteWideString(std::u16string_view Value)
{
    WriteValue(vaWString);
    WriteUInt32(static_cast<uint32_t>(Value.size()));
    std::string raw(Value.size() * 2, '\0');
    for (size_t i = 0; i < Value.size(); ++i) {
        raw[2 * i] = static_cast<char>(Value[i] & 0xFF);
        raw[2 * i + 1] = static_cast<char>(Value[i] >> 8);
    }
    WriteBytes(raw.data(), static_cast<int64_t>(raw.size()));
}

// Names carry no type tag, only a one-byte length. Anything over 255 bytes throws EWriteError
// before a byte is written.
void TWriter::WriteStr(std::string_view Value)
{
    if (Value.size() > 255) throw EWriteError(Format("Name too long for an object stream: %s", {Value}));
    uint8_t len = static_cast<uint8_t>(Value.size());
    WriteBytes(&len, 1);
    WriteBytes(Value.data(), static_cast<int64_t>(Value.size()));
}

// The four words are matched without regard to case and become a lone tag byte with no text, so
// "TRUE" writes vaTrue. Every other identifier is vaIdent plus a short name.
void TWriter::WriteIdent(std::string_view Ident)
{
    if (SameText(Ident, "False")) WriteValue(vaFalse);
    else if (SameText(Ident, "True")) WriteValue(vaTrue);
    else if (SameText(Ident, "nil")) WriteValue(vaNil);
    else if (SameText(Ident, "Null")) WriteValue(vaNull);
    else {
        WriteValue(vaIdent);
        WriteStr(Ident);
    }
}

// Writes the names of the set bits in element order and closes the list with an empty name (a zero
// length byte). Only the first 64 names can be tested, since Bits has 64 bits. For example, Bits =
// 5 (binary 101) writes names 0 and 2.
void TWriter::WriteSet(const TEnumInfo& Elements, uint64_t Bits)
{
    WriteValue(vaSet);
    for (size_t i = 0; i < Elements.Names.size() && i < 64; ++i)
        if ((Bits >> i) & 1) WriteStr(Elements.Names[i]);
    WriteStr("");
}

void TWriter::WriteBinary(const void* Data, int64_t Size)
{
    // The size is checked before the tag, so a rejected block leaves the stream untouched.
    if (Size < 0 || Size > UINT32_MAX) throw EWriteError("Binary property too large for an object stream");
    WriteValue(vaBinary);
    WriteUInt32(static_cast<uint32_t>(Size));
    WriteBytes(Data, Size);
}

void TWriter::WriteSignature() { WriteBytes("TPF0", 4); }

// Zero flags write nothing. Otherwise one byte carries 0xF0 with the flags ORed into it, and
// ChildPos follows as a tagged integer only when ffChildPos is among them.
void TWriter::WritePrefix(uint8_t Flags, int32_t ChildPos)
{
    if (Flags == 0) return;
    uint8_t b = static_cast<uint8_t>(0xF0 | Flags);
    WriteBytes(&b, 1);
    if (Flags & ffChildPos) WriteInteger(ChildPos);
}

void TWriter::WriteCollection(const TCollection& Collection)
{
    WriteValue(vaCollection);
    // Each item is its own property list closed by an end marker; the extra marker after the loop
    // closes the collection.
    for (int i = 0; i < Collection.Count(); ++i) {
        WriteListBegin();
        // WriteProperties leaves FPropPath at the item's empty prefix, so the caller's path is put
        // back for its later defined properties.
        std::string saved = FPropPath;
        WriteProperties(*Collection.Items(i), "");
        FPropPath = saved;
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::DefineProperty(std::string_view Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData)
{
    // The reader callback is not used when writing. Nothing at all is written, not even the name,
    // without both HasData and a writer callback.
    if (!HasData || !WriteData) return;
    std::string prefix = FPropPath;
    // The name carries the path of the enclosing sub-object, so a property defined inside a
    // sub-object streams as, say, "Font.Data".
    WriteStr(prefix + std::string(Name));
    WriteData(*this);
    FPropPath = prefix;
}

// The callback fills a memory stream first because the 32-bit size must precede the bytes.
void TWriter::DefineBinaryProperty(std::string_view Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData)
{
    if (!HasData || !WriteData) return;
    std::string prefix = FPropPath;
    TMemoryStream data;
    WriteData(data);
    FPropPath = prefix;
    WriteStr(prefix + std::string(Name));
    WriteBinary(data.Memory(), data.Size());
}

// The root goes by its own name, and a component owned by the root or by nobody goes by its bare
// name. Any other component is qualified by its owner, e.g. "Frame1.Button1". An empty answer,
// when either name is empty, makes the caller skip the property.
std::string TWriter::ReferenceName(const TComponent* Component) const
{
    if (Component == FRoot) return Component->Name();
    if (Component->Name().empty()) return {};
    TComponent* owner = Component->Owner();
    if (!owner || owner == FRoot) return Component->Name();
    if (owner->Name().empty()) return {};
    return owner->Name() + "." + Component->Name();
}

// Ordinal kinds are skipped when equal to the property's Default, and string and method kinds when
// empty, so only changed values reach the stream.
void TWriter::WriteProperty(TPersistent& Instance, const TPropInfo& Prop, const std::string& Prefix)
{
    std::string name = Prefix + Prop.Name;
    switch (Prop.Kind) {
    case tkInteger:
    case tkInt64: {
        int64_t v = Prop.GetOrd(&Instance);
        if (v == Prop.Default) return;
        WriteStr(name);
        std::string_view ident;
        // An integer property with an identifier map writes the matching name when there is one,
        // otherwise the number.
        if (Prop.Idents && IntToIdent(*Prop.Idents, v, ident)) WriteIdent(ident);
        else WriteInteger(v);
        return;
    }
    case tkEnumeration: {
        int64_t v = Prop.GetOrd(&Instance);
        if (v == Prop.Default) return;
        WriteStr(name);
        if (Prop.Enum == &BooleanInfo) WriteBoolean(v != 0);
        else WriteIdent(GetEnumName(*Prop.Enum, v));
        return;
    }
    case tkSet: {
        int64_t v = Prop.GetOrd(&Instance);
        if (v == Prop.Default) return;
        WriteStr(name);
        WriteSet(*Prop.Enum, static_cast<uint64_t>(v));
        return;
    }
    case tkString: {
        std::string v = Prop.GetStr(&Instance);
        if (v.empty()) return;
        WriteStr(name);
        WriteString(v);
        return;
    }
    case tkWString: {
        std::u16string v = Prop.GetWStr(&Instance);
        if (v.empty()) return;
        WriteStr(name);
        WriteWideString(v);
        return;
    }
    // A collection is written only when it has items. Any other persistent sub-object gets no
    // header of its own: its properties follow inline under "name.", and a null or non-persistent
    // object writes nothing.
    case tkClass: {
        TObject* obj = Prop.GetObj(&Instance);
        if (auto* coll = dynamic_cast<TCollection*>(obj)) {
            if (coll->Count() == 0) return;
            WriteStr(name);
            WriteCollection(*coll);
        } else if (auto* sub = dynamic_cast<TPersistent*>(obj)) {
            WriteProperties(*sub, name + ".");
        }
        return;
    }
    case tkComponent: {
        auto* c = dynamic_cast<TComponent*>(Prop.GetObj(&Instance));
        if (!c) return;
        std::string ref = ReferenceName(c);
        if (ref.empty()) return;
        WriteStr(name);
        WriteIdent(ref);
        return;
    }
    case tkMethod: {
        std::string method = Prop.GetStr(&Instance);
        if (method.empty()) return;
        WriteStr(name);
        WriteIdent(method);
        return;
    }
    }
}

void TWriter::WriteProperties(TPersistent& Instance, const std::string& Prefix)
{
    for (const TPropInfo* p : GetPropList(Instance.ClassType())) {
        // A Stored callback that answers false keeps the property out even when it differs from
        // its default.
        if (p->Stored && !p->Stored(&Instance)) continue;
        WriteProperty(Instance, *p, Prefix);
    }
    // DefineProperties runs with the path set to this object's prefix so defined names match the
    // published ones; the reset afterwards undoes anything the callbacks left.
    FPropPath = Prefix;
    Instance.DefineProperties(*this);
    FPropPath = Prefix;
}

// Record layout: class name, component name, the property list with its end marker, then each
// child's record, then a second end marker closing the children.
void TWriter::WriteComponentRecord(TComponent& Instance)
{
    WriteStr(Instance.ClassName());
    WriteStr(Instance.Name());
    WriteProperties(Instance, "");
    WriteListEnd();
    Instance.GetChildren([this](TComponent* Child) { WriteComponentRecord(*Child); }, FRoot);
    WriteListEnd();
}

void TWriter::WriteRootComponent(TComponent& Root)
{
    // FRoot must be set before any record is written, because ReferenceName and GetChildren both
    // depend on it.
    FRoot = &Root;
    WriteSignature();
    WriteComponentRecord(Root);
}

void WriteComponent(TStream& Stream, TComponent& Root)
{
    TWriter writer(Stream);
    writer.WriteRootComponent(Root);
}
