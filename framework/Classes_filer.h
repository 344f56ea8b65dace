// SPDX-License-Identifier: MIT
#pragma once
// The object-stream reader and writer. Most code only calls ReadComponent / WriteComponent
// (framework/Classes.h); classes that store more than their published properties override
// DefineProperties and use these:
//
//     void TThemeItem::DefineProperties(TFiler& Filer)
//     {
//         TCollectionItem::DefineProperties(Filer);
//         Filer.DefineBinaryProperty("ThemeStream",
//             [this](TStream& S) { ReadThemeData(S); },    // S holds exactly the stored bytes
//             [this](TStream& S) { WriteThemeData(S); },
//             true);                                       // written only when true
//     }
//
// The binary form: "TPF0", then the root's record: an optional flag byte (0xF0..0xFF; bit 1:
// an integer position follows), the class name and the component name as short strings, the
// properties (name as a short string, then a typed value) ended by a zero byte, the child
// records ended by a zero byte. Integers are little-endian.
#include "framework/Classes.h"
#include "framework/TypInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum TValueType : uint8_t {
    vaNull = 0,  // end of a list
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,  // length byte + single-byte text
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,  // 32-bit length + bytes
    vaSet = 11,
    vaLString = 12,  // 32-bit length + single-byte text
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,  // 32-bit count + UTF-16 code units
    vaInt64 = 19,
    vaUTF8String = 20,  // 32-bit length + UTF-8 bytes
    vaDouble = 21,
};

// Flags of a component record's prefix byte.
constexpr uint8_t ffInherited = 1;
constexpr uint8_t ffChildPos = 2;
constexpr uint8_t ffInline = 4;

class TFiler {
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;
    using TStreamProc = std::function<void(TStream&)>;

    explicit TFiler(TStream& Stream) : FStream(Stream) {}
    virtual ~TFiler() = default;
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    // A property stored as any value the procedures read and write.
    virtual void DefineProperty(std::string_view Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                                bool HasData) = 0;
    // A property stored as a binary value; ReadData gets a memory stream holding its bytes.
    virtual void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                      bool HasData) = 0;
    TComponent* Root() const { return FRoot; }
    TStream& Stream() { return FStream; }
    // The one property a reader asks DefineProperties for, while it asks and none has taken it;
    // empty otherwise (a writer asks for them all). A class that defines several may define
    // that one alone.
    std::string_view PropertyAsked() const { return FPropertyAsked; }

protected:
    TStream& FStream;
    TComponent* FRoot = nullptr;
    std::string_view FPropertyAsked;
};

// What followed a stored property the last time an object of a class was read.
struct TReaderPropGuess;

class TReader : public TFiler {
public:
    // Every length in the stream is checked against the bytes between the stream's position
    // and its end before anything is allocated for it. A stream whose bytes lie in memory
    // (ContiguousBytes) is read in place; it must not be written while the reader reads it, and
    // its position follows when the reader is destroyed.
    explicit TReader(TStream& Stream, unsigned CodePage = CP_UTF8);
    ~TReader() override;

    std::unique_ptr<TComponent> ReadRootComponent();
    void ReadRootComponent(TComponent& Root);
    // Lengths (properties marked Length) read from now on are taken as 96-dpi pixels and scaled
    // to the screen: a form's layout, once, as it is read.
    void ScaleLengths(bool On) { FScaleLengths = On; }

    void DefineProperty(std::string_view Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    // Values, for DefineProperty readers and the text converter. A value of another type
    // raises EReadError "Invalid property value".
    // Each stored property asks for a few of these: a stream read in place answers inline, and
    // always so (the property read, large as it is, made the compiler call them: ~0.1 M
    // instructions per load of the stored Aqua theme).
    [[gnu::always_inline]] TValueType NextValue()
    {
        if (FBytes && FPos < FEnd) return static_cast<TValueType>(FBytes[FPos]);
        return NextValueSlow();
    }
    [[gnu::always_inline]] TValueType ReadValue() { return static_cast<TValueType>(ReadByte()); }
    bool EndOfList() { return NextValue() == vaNull; }
    void ReadListBegin();
    void ReadListEnd();
    int32_t ReadInteger();
    int64_t ReadInt64();
    bool ReadBoolean();
    std::string ReadString();  // any string value, as UTF-8
    std::u16string ReadWideString();
    std::string ReadIdent();  // identifiers, also False, True, nil and Null
    uint64_t ReadSet(const TEnumInfo& Elements);
    std::vector<uint8_t> ReadBinary();
    void ReadCollection(TCollection& Collection);
    std::string ReadStr();  // a short string: length byte + bytes
    void ReadSignature();   // "TPF0" or EReadError "Invalid stream format"
    // The prefix of a component record; Flags is 0 without one.
    void ReadPrefix(uint8_t& Flags, int32_t& ChildPos);
    void SkipValue();
    // The bytes not yet consumed (a value NextValue looked at is not consumed).
    int64_t BytesLeft() const { return FEnd - FPos + (FPeek >= 0 ? 1 : 0); }

private:
    struct TFixup {
        TPersistent* Instance;
        const TPropInfo* Prop;
        std::string Name;
        std::string Where;  // "Component.Property" for messages
    };

    // Room for a short string read from a stream whose bytes are not in memory.
    using TShortText = std::array<char, 256>;
    // A short string (length byte + bytes), in place when the stream's bytes lie in memory,
    // otherwise in Buffer: no allocation either way.
    [[gnu::always_inline]] std::string_view ReadShortText(TShortText& Buffer)
    {
        if (FBytes && FPos < FEnd && FBytes[FPos] < FEnd - FPos) {
            const auto* text = reinterpret_cast<const char*>(FBytes + FPos + 1);
            const uint8_t length = FBytes[FPos];
            FPos += 1 + length;
            return {text, length};
        }
        return ReadShortTextSlow(Buffer);
    }
    std::string_view ReadShortTextSlow(TShortText& Buffer);
    std::string_view ReadIdentText(TShortText& Buffer);  // as ReadIdent
    void ReadBytes(void* Buffer, int64_t Count);
    [[gnu::always_inline]] uint8_t ReadByte()
    {
        if (FBytes && FPos < FEnd) return FBytes[FPos++];
        return ReadByteSlow();
    }
    uint8_t ReadByteSlow();
    TValueType NextValueSlow();
    void Need(int64_t Count);
    uint32_t ReadUInt32();
    std::string ReadText(TValueType Type);
    void ReadRoot(TComponent* Root, std::unique_ptr<TComponent>* Created);
    void ReadChild(TComponent* Parent);
    void ReadData(TComponent* Instance);
    // The properties of one instance read so far: its class, and what is known of the property
    // stored last (never null: a guess without a next when nothing is known). Owned properties come in runs
    // ("Font.Charset", "Font.Color", ...): the object the run's owning property gave, and its
    // class, are kept while only its own properties are read.
    struct TPropRun {
        TClass Class = nullptr;
        TReaderPropGuess* Last = nullptr;
        const TPropInfo* Owner = nullptr;  // null: nothing kept
        TObject* Owned = nullptr;
        TClass OwnedClass = nullptr;
    };
    // The stored properties of Instance, up to the end of their list (not consumed). One loop
    // for them all: a call per property cost a tenth of its read.
    void ReadProperties(TPersistent* Instance);
    // A property whose name is not the one its guess expected: looked up by name.
    void ReadUnguessedProperty(TPersistent* Instance, TPropRun& Run, std::string_view Name);
    // A property Instance's DefineProperties defines; EReadError when it does not.
    void ReadDefinedProperty(TPersistent* Instance, std::string_view Name);
    void ReadPropValue(TPersistent* Instance, const TPropInfo& Prop);
    // GetPropInfo for the part of a dotted name before a dot, remembering the last answer.
    const TPropInfo* GetOwnerPropInfo(TClass Class, std::string_view Name);
    void FixupReferences();
    TComponent* FindReference(std::string_view Name) const;
    [[noreturn]] void PropertyError(std::string_view Problem) const;

    unsigned FCodePage;
    const uint8_t* FBytes = nullptr;  // the stream's bytes when it is read in place
    int64_t FPos = 0;
    int64_t FEnd = 0;
    // The last position with 32 bytes in place after it (compared at once), or below any.
    int64_t FKeyEnd = -1;
    int FPeek = -1;  // a byte NextValue has read ahead, or -1
    bool FScaleLengths = false;
    // The name of the property being read, for messages: it lives as long as that read.
    std::string_view FPropPath;
    // The last owning property GetOwnerPropInfo found: its class, its name (in place), itself.
    TClass FOwnerPropClass = nullptr;
    std::string_view FOwnerPropName;
    const TPropInfo* FOwnerProp = nullptr;
    TComponent* FCurrent = nullptr;
    std::vector<TComponent*> FLoaded;  // besides the root
    std::vector<TComponent*> FCreated;
    std::vector<TFixup> FFixups;
    std::vector<TCollection*> FReadCollections;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TStream& Stream) : TFiler(Stream) {}

    void WriteRootComponent(TComponent& Root);

    void DefineProperty(std::string_view Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                              bool HasData) override;

    // Values. Integers take the smallest type that holds them; strings the single-byte forms
    // when ASCII (short up to 255 bytes), otherwise vaUTF8String.
    void WriteValue(TValueType Value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WriteInteger(int64_t Value);
    void WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }
    void WriteString(std::string_view Value);
    void WriteWideString(std::u16string_view Value);
    void WriteIdent(std::string_view Ident);  // False, True, nil and Null as their own types
    void WriteSet(const TEnumInfo& Elements, uint64_t Bits);
    void WriteBinary(const void* Data, int64_t Size);
    void WriteCollection(const TCollection& Collection);
    void WriteStr(std::string_view Value);  // a short string; EWriteError beyond 255 bytes
    void WriteSignature();
    void WritePrefix(uint8_t Flags, int32_t ChildPos);

    // Strings as single-byte text whatever their bytes (short up to 255 bytes, long beyond), the
    // form skin records hold them in; otherwise non-ASCII text is written as UTF-8 text.
    bool SingleByteStrings = false;

private:
    void WriteBytes(const void* Data, int64_t Size);
    void WriteUInt32(uint32_t Value);
    void WriteComponentRecord(TComponent& Instance);
    void WriteProperties(TPersistent& Instance, const std::string& Prefix);
    void WriteProperty(TPersistent& Instance, const TPropInfo& Prop, const std::string& Prefix);
    std::string ReferenceName(const TComponent* Component) const;

    std::string FPropPath;  // prefix of the names DefineProperties writes ("Font.")
};
