// SPDX-License-Identifier: MIT
#include "framework/Classes_filer.h"
#include "framework/ScopeExit.h"
#include "framework/SwapScope.h"
#include "framework/UpdateScope.h"
#include "platform/display_scale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern thread_local bool GConstructingForReader;

namespace {
// Deep enough for any real form or skin tree, shallow enough that a crafted stream cannot
// exhaust the stack.
constexpr int MaxDepth = 128;

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

bool IsIntegerValue(TValueType T) { return T == vaInt8 || T == vaInt16 || T == vaInt32 || T == vaInt64; }

bool StartsWith(std::string_view S, std::string_view Prefix) { return S.substr(0, Prefix.size()) == Prefix; }

// Makes a component through its class information with csLoading set from the start.
TComponent* ConstructForReader(TClass Class, TComponent* Owner, std::string_view ClassName)
{
    if (!Class->InheritsFrom(TComponent::StaticClass()) || !Class->Construct)
        throw EReadError(Format("Class %s cannot be created as a component", {ClassName}));
    const TSwapScope forReader(GConstructingForReader, true);
    return static_cast<TComponent*>(Class->Construct(Owner));
}
// A stored name that is no identifier, or that another component already has, is damage in
// the stream: report it as a read error.
void SetStoredName(TComponent* Component, const std::string& Name)
{
    try {
        Component->SetName(Name);
    } catch (const EComponentError& e) {
        throw EReadError(e.Message());
    }
}
}  // namespace

// One count for every reader on the thread: a binary property may hold a stream that its
// reader reads with a reader of its own (skin objects store their children so), and the limit
// must hold across them.
thread_local int GReaderDepth = 0;

class TReaderDepth {
public:
    TReaderDepth()
    {
        if (GReaderDepth >= MaxDepth) throw EReadError("Object stream nests too deeply");
        ++GReaderDepth;
    }
    ~TReaderDepth() { --GReaderDepth; }
    TReaderDepth(const TReaderDepth&) = delete;
    TReaderDepth& operator=(const TReaderDepth&) = delete;
};

TReader::TReader(TStream& Stream, unsigned CodePage) : TFiler(Stream), FCodePage(CodePage)
{
    FPos = Stream.Position();
    FEnd = std::max(FPos, Stream.Size());
    // Byte by byte through Read costs a virtual call or two per byte: bytes in memory are read
    // in place, and the stream is only told where the reading stopped.
    if (FEnd > FPos) FBytes = Stream.ContiguousBytes();
    if (FBytes) FKeyEnd = FEnd - 32;
}

TReader::~TReader()
{
    try {
        if (FBytes) {
            FStream.SetPosition(FPos);
        } else if (FPeek >= 0) {
            // Give back a byte read ahead, so the stream stands right after what was consumed.
            FStream.Seek(-1, soCurrent);
        }
    } catch (...) {
    }
}

// ---- primitives

void TReader::Need(int64_t Count)
{
    int64_t left = BytesLeft();
    if (Count < 0 || Count > left)
        throw EReadError(Format("Stream read error: %s bytes needed, %s left", {IntToStr(Count), IntToStr(left)}));
}

void TReader::ReadBytes(void* Buffer, int64_t Count)
{
    if (Count <= 0) return;
    if (!FBytes || Count > FEnd - FPos) Need(Count);
    auto* p = static_cast<uint8_t*>(Buffer);
    if (FBytes) {
        std::memcpy(p, FBytes + FPos, static_cast<size_t>(Count));
        FPos += Count;
        return;
    }
    if (FPeek >= 0) {
        *p++ = static_cast<uint8_t>(FPeek);
        FPeek = -1;
        --Count;
    }
    if (Count > 0) {
        FStream.ReadBuffer(p, Count);
        FPos += Count;
    }
}

uint8_t TReader::ReadByteSlow()
{
    uint8_t b;
    ReadBytes(&b, 1);
    return b;
}

uint32_t TReader::ReadUInt32()
{
    uint8_t b[4];
    if (FBytes && FEnd - FPos >= 4) {  // a fixed-size copy the compiler makes a move
        std::memcpy(b, FBytes + FPos, 4);
        FPos += 4;
    } else {
        ReadBytes(b, 4);
    }
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

TValueType TReader::NextValueSlow()
{
    if (FBytes) {
        if (FPos >= FEnd) Need(1);
        return static_cast<TValueType>(FBytes[FPos]);
    }
    if (FPeek < 0) {
        uint8_t b;
        ReadBytes(&b, 1);
        FPeek = b;
    }
    return static_cast<TValueType>(FPeek);
}

void TReader::ReadListBegin()
{
    if (ReadValue() != vaList) InvalidValue();
}

void TReader::ReadListEnd()
{
    if (ReadValue() != vaNull) InvalidValue();
}

int64_t TReader::ReadInt64()
{
    // Most stored integers are small: one tag byte and one value byte.
    if (FBytes && FEnd - FPos >= 2 && FBytes[FPos] == vaInt8) {
        FPos += 2;
        return static_cast<int8_t>(FBytes[FPos - 1]);
    }
    uint8_t b[8] = {};
    switch (ReadValue()) {
    case vaInt8: return static_cast<int8_t>(ReadByte());
    case vaInt16:
        b[0] = ReadByte();
        b[1] = ReadByte();
        return static_cast<int16_t>(b[0] | (b[1] << 8));
    case vaInt32: return static_cast<int32_t>(ReadUInt32());
    case vaInt64: {
        ReadBytes(b, 8);
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
        return static_cast<int64_t>(v);
    }
    default: InvalidValue();
    }
}

int32_t TReader::ReadInteger()
{
    int64_t v = ReadInt64();
    if (v < INT32_MIN || v > INT32_MAX) InvalidValue();
    return static_cast<int32_t>(v);
}

bool TReader::ReadBoolean()
{
    TValueType t = ReadValue();
    if (t != vaTrue && t != vaFalse) InvalidValue();
    return t == vaTrue;
}

std::string TReader::ReadText(TValueType Type)
{
    int64_t len;
    if (Type == vaString || Type == vaIdent) len = ReadByte();
    else if (Type == vaWString) len = static_cast<int64_t>(ReadUInt32()) * 2;
    else len = ReadUInt32();
    if (FBytes) {
        if (len > FEnd - FPos) Need(len);
        // Made in the caller's place: a named string returned from one of two branches is moved.
        const auto* text = reinterpret_cast<const char*>(FBytes + FPos);
        FPos += len;
        return std::string(text, static_cast<size_t>(len));
    }
    Need(len);
    std::string s(static_cast<size_t>(len), '\0');
    ReadBytes(s.data(), len);
    return s;
}

std::string TReader::ReadStr() { return ReadText(vaString); }

std::string_view TReader::ReadShortTextSlow(TShortText& Buffer)
{
    const uint8_t length = ReadByte();
    if (FBytes) {
        if (length > FEnd - FPos) Need(length);
        const auto* text = reinterpret_cast<const char*>(FBytes + FPos);
        FPos += length;
        return {text, length};
    }
    ReadBytes(Buffer.data(), length);
    return {Buffer.data(), length};
}

std::string TReader::ReadString()
{
    TValueType t = ReadValue();
    switch (t) {
    case vaString:
    case vaLString:
        if (FCodePage == CP_UTF8) return ReadText(t);
        return CodePageToUtf8(ReadText(t), FCodePage);
    case vaUTF8String: return ReadText(t);
    case vaWString: {
        std::string raw = ReadText(t);
        std::u16string w(raw.size() / 2, u'\0');
        for (size_t i = 0; i < w.size(); ++i)
            w[i] =
                static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
        return Utf16ToUtf8(w);
    }
    default: InvalidValue();
    }
}

std::u16string TReader::ReadWideString()
{
    if (NextValue() == vaWString) {
        ReadValue();
        std::string raw = ReadText(vaWString);
        std::u16string w(raw.size() / 2, u'\0');
        for (size_t i = 0; i < w.size(); ++i)
            w[i] =
                static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
        return w;
    }
    return Utf8ToUtf16(ReadString());
}

std::string TReader::ReadIdent()
{
    TShortText buffer;
    return std::string(ReadIdentText(buffer));
}

std::string_view TReader::ReadIdentText(TShortText& Buffer)
{
    switch (ReadValue()) {
    case vaIdent: return ReadShortText(Buffer);
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    case vaNull: return "Null";
    default: InvalidValue();
    }
}

uint64_t TReader::ReadSet(const TEnumInfo& Elements)
{
    if (ReadValue() != vaSet) InvalidValue();
    uint64_t bits = 0;
    while (true) {
        TShortText buffer;
        const std::string_view name = ReadShortText(buffer);
        if (name.empty()) break;
        int64_t v = GetEnumValue(Elements, name);
        if (v < 0 || v >= 64) InvalidValue();
        bits |= uint64_t{1} << v;
    }
    return bits;
}

std::vector<uint8_t> TReader::ReadBinary()
{
    if (ReadValue() != vaBinary) InvalidValue();
    int64_t size = ReadUInt32();
    Need(size);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    ReadBytes(data.data(), size);
    return data;
}

void TReader::ReadSignature()
{
    char sig[4];
    if (BytesLeft() < 4) throw EReadError("Invalid stream format");
    if (FBytes) {  // every skin object's stream starts so: looked at in place
        std::memcpy(sig, FBytes + FPos, 4);
        FPos += 4;
    } else {
        ReadBytes(sig, 4);
    }
    if (std::string_view(sig, 4) != "TPF0") throw EReadError("Invalid stream format");
}

void TReader::ReadPrefix(uint8_t& Flags, int32_t& ChildPos)
{
    Flags = 0;
    ChildPos = 0;
    uint8_t b = static_cast<uint8_t>(NextValue());
    if ((b & 0xF0) != 0xF0) return;
    ReadByte();
    Flags = b & 0x0F;
    if (Flags & ffChildPos) ChildPos = ReadInteger();
}

void TReader::SkipValue()
{
    TReaderDepth depth;
    TValueType t = ReadValue();
    switch (t) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaList:
        while (!EndOfList()) SkipValue();
        ReadListEnd();
        return;
    case vaInt8: ReadByte(); return;
    case vaInt16: {
        uint8_t b[2];
        ReadBytes(b, 2);
        return;
    }
    case vaInt32:
    case vaSingle: ReadUInt32(); return;
    case vaInt64:
    case vaDouble:
    case vaCurrency:
    case vaDate: {
        uint8_t b[8];
        ReadBytes(b, 8);
        return;
    }
    case vaExtended: {
        uint8_t b[10];
        ReadBytes(b, 10);
        return;
    }
    case vaString:
    case vaIdent:
    case vaLString:
    case vaWString:
    case vaUTF8String: ReadText(t); return;
    case vaBinary: {
        int64_t size = ReadUInt32();
        Need(size);
        if (!FBytes) FStream.Seek(size, soCurrent);  // the length was read last: nothing is peeked
        FPos += size;
        return;
    }
    case vaSet:
        while (!ReadStr().empty()) {
        }
        return;
    case vaCollection:
        while (!EndOfList()) {
            if (IsIntegerValue(NextValue())) ReadInt64();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
    InvalidValue();
}

// ---- properties

void TReader::DefineProperty(std::string_view Name, const TReaderProc& ReadData, const TWriterProc&, bool)
{
    if (FPropertyAsked.empty() || !ReadData || !SameText(Name, FPropertyAsked)) return;
    FPropertyAsked = {};
    ReadData(*this);
}

void TReader::DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData, const TStreamProc&, bool)
{
    if (FPropertyAsked.empty() || !ReadData || !SameText(Name, FPropertyAsked)) return;
    FPropertyAsked = {};
    if (ReadValue() != vaBinary) InvalidValue();
    const int64_t size = ReadUInt32();
    Need(size);
    if (FBytes) {
        // The value is handed over where it lies: nested object streams (skin objects keep
        // their children so) are then read without a copy per level.
        TMemoryViewStream value(FBytes + FPos, size);
        FPos += size;
        ReadData(value);
        return;
    }
    TMemoryStream value;
    value.SetSize(size);
    ReadBytes(value.Memory(), size);
    value.SetPosition(0);
    ReadData(value);
}

void TReader::PropertyError(std::string_view Problem) const
{
    std::string who =
        FCurrent ? (FCurrent->Name().empty() ? std::string(FCurrent->ClassName()) : FCurrent->Name()) : std::string();
    throw EReadError(Format("Error reading %s.%s: %s", {who, std::string(FPropPath), Problem}));
}

// Objects of one class store their properties in the same order, object after object (a skin
// holds hundreds of objects of a handful of classes), so each property found remembers, for the
// class, the one that followed it last time; that one's name is compared byte for byte before
// any lookup. A guess is kept for a plain name and for a name with one dot ("Font.Color", with
// the class of the object the owning property gave); a name stored in another case misses and
// is looked up as before.
struct __attribute__((visibility("hidden"))) TReaderPropGuess {
    // The name as stored, its length byte and its bytes, padded with zeros: compared with the
    // stream's next 32 bytes at once, before the name is read. KeyMask has a bit for each of its
    // bytes, and bit 32, which no comparison clears, when the name does not fit.
    alignas(16) uint8_t Key[32] = {};
    uint64_t KeyMask = uint64_t{1} << 32;
    const TPropInfo* Owner = nullptr;  // the owning property of a dotted name
    const TPropInfo* Prop = nullptr;   // null: the start of a class's properties, or a defined one
    bool Defined = false;              // a property DefineProperties defines
    TClass OwnedClass = nullptr;       // the class of the object Owner gave
    std::string Name;                  // as declared: "Font.Color"
    TReaderPropGuess* Next = nullptr;
};

namespace {

struct TPropGuessKey {
    TClass Class;
    const TPropInfo* Owner;
    const TPropInfo* Prop;
    friend bool operator==(const TPropGuessKey&, const TPropGuessKey&) = default;
};

struct TPropGuessKeyHash {
    size_t operator()(const TPropGuessKey& Key) const
    {
        const uint64_t key = reinterpret_cast<uintptr_t>(Key.Prop) ^ (reinterpret_cast<uintptr_t>(Key.Owner) << 7) ^
                             (uint64_t{reinterpret_cast<uintptr_t>(Key.Class)} << 1);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
    }
};

// What is known after a property nothing is known of: no guess follows it (never changed).
TReaderPropGuess GNoGuess;

// One guess for each class and property found on the thread, kept for its life: there are no
// more than the classes declare.
thread_local std::unordered_map<TPropGuessKey, std::unique_ptr<TReaderPropGuess>, TPropGuessKeyHash> GPropGuesses;

// Byte for byte, eight at a time and inline: every stored name is compared with its guess.
[[gnu::always_inline]] inline bool SameBytes(std::string_view A, std::string_view B)
{
    const size_t n = A.size();
    if (n != B.size()) return false;
    const char* a = A.data();
    const char* b = B.data();
    uint64_t x, y;
    if (n < 8) {
        if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
        uint32_t p, q, r, s;
        std::memcpy(&p, a, 4);
        std::memcpy(&q, b, 4);
        std::memcpy(&r, a + n - 4, 4);  // overlaps the first four
        std::memcpy(&s, b + n - 4, 4);
        return p == q && r == s;
    }
    for (size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);  // the last eight, overlapping what the loop compared
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

void SetGuessName(TReaderPropGuess& Guess, std::string Name)
{
    Guess.Name = std::move(Name);
    if (const size_t n = Guess.Name.size(); n > 0 && n < sizeof Guess.Key) {
        Guess.Key[0] = static_cast<uint8_t>(n);
        std::memcpy(Guess.Key + 1, Guess.Name.data(), n);
        Guess.KeyMask = (uint64_t{1} << (n + 1)) - 1;
    }
}

TReaderPropGuess& PropGuess(TClass Class, const TPropInfo* Owner, const TPropInfo* Prop);

// PropGuess(Class, nullptr, nullptr), asked for each object read: the answers for the classes
// read last are kept by class, in a few slots.
TReaderPropGuess& StartGuess(TClass Class)
{
    struct TSlot {
        TClass Class = nullptr;
        TReaderPropGuess* Guess = nullptr;
    };
    constexpr int SlotBits = 5;
    thread_local TSlot slots[1 << SlotBits];
    TSlot& slot = slots[(reinterpret_cast<uintptr_t>(Class) * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)];
    if (slot.Class != Class) {
        slot.Guess = &PropGuess(Class, nullptr, nullptr);
        slot.Class = Class;
    }
    return *slot.Guess;
}

TReaderPropGuess& PropGuess(TClass Class, const TPropInfo* Owner, const TPropInfo* Prop)
{
    std::unique_ptr<TReaderPropGuess>& guess = GPropGuesses[{Class, Owner, Prop}];
    if (!guess) {
        guess = std::make_unique<TReaderPropGuess>();
        guess->Owner = Owner;
        guess->Prop = Prop;
        if (Prop) SetGuessName(*guess, Owner ? Owner->Name + "." + Prop->Name : Prop->Name);
    }
    return *guess;
}

// The guesses of the defined properties, by class and name as stored (a few: "Objects").
thread_local std::unordered_map<std::string, std::unique_ptr<TReaderPropGuess>> GDefinedGuesses;

TReaderPropGuess& DefinedGuess(TClass Class, std::string_view Name)
{
    std::string key(reinterpret_cast<const char*>(&Class), sizeof Class);
    key += Name;
    std::unique_ptr<TReaderPropGuess>& guess = GDefinedGuesses[key];
    if (!guess) {
        guess = std::make_unique<TReaderPropGuess>();
        guess->Defined = true;
        SetGuessName(*guess, std::string(Name));
    }
    return *guess;
}

// Whether the 32 bytes at Bytes start with the guess's name as stored.
[[gnu::always_inline]] inline bool KeyMatches(const TReaderPropGuess& Guess, const uint8_t* Bytes)
{
#if defined(__SSE2__)
    const auto* key = reinterpret_cast<const __m128i*>(Guess.Key);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + 16));
    const uint32_t same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, key[0]))) |
                          (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, key[1]))) << 16);
    return (~uint64_t{same} & Guess.KeyMask) == 0;
#else
    const size_t n = Guess.Key[0];
    return (Guess.KeyMask >> 32) == 0 && Bytes[0] == n && std::memcmp(Bytes + 1, Guess.Key + 1, n) == 0;
#endif
}

}  // namespace

// Apart from the guessed read, which stays small enough for the compiler to inline what it calls.
[[gnu::noinline]] void TReader::ReadUnguessedProperty(TPersistent* Instance, TPropRun& Run, std::string_view Name)
{
    TReaderPropGuess* const last = Run.Last != &GNoGuess ? Run.Last : nullptr;
    Run.Last = &GNoGuess;
    Run.Owner = nullptr;  // what is read here may be anything
    const TPropInfo* owner = nullptr;
    int dots = 0;
    TPersistent* inst = Instance;
    std::string_view rest = Name;
    while (true) {
        size_t dot = rest.find('.');
        std::string_view seg = rest.substr(0, dot);
        const TPropInfo* p = dot == std::string_view::npos ? GetPropInfo(inst->ClassType(), seg)
                                                           : GetOwnerPropInfo(inst->ClassType(), seg);
        if (dot == std::string_view::npos) {
            if (p) {
                if (dots <= 1) {
                    TReaderPropGuess& found = PropGuess(Run.Class, owner, p);
                    found.OwnedClass = owner ? inst->ClassType() : nullptr;
                    if (last) last->Next = &found;
                    Run.Last = &found;
                }
                ReadPropValue(inst, *p);
            } else {
                ReadDefinedProperty(inst, seg);
                if (dots == 0) {
                    // Its class has no published property of the name: read again, it is known by
                    // its guess.
                    TReaderPropGuess& found = DefinedGuess(Run.Class, seg);
                    if (last) last->Next = &found;
                    Run.Last = &found;
                }
            }
            break;
        }
        TObject* next = p && p->Kind == tkClass ? p->GetObj(inst) : nullptr;
        // The class information answers as a dynamic_cast would, for less (a few such per object).
        if (!next || !next->InheritsFrom(TPersistent::StaticClass()))
            throw EReadError(Format("Property %s does not exist", {seg}));
        if (dots++ == 0) owner = p;
        inst = static_cast<TPersistent*>(next);
        rest = rest.substr(dot + 1);
    }
}

void TReader::ReadDefinedProperty(TPersistent* Instance, std::string_view Name)
{
    FPropertyAsked = Name;
    Instance->DefineProperties(*this);
    if (!FPropertyAsked.empty()) {
        FPropertyAsked = {};
        throw EReadError(Format("Property %s does not exist", {Name}));
    }
}

const TPropInfo* TReader::GetOwnerPropInfo(TClass Class, std::string_view Name)
{
    // Sub-object properties come in runs ("Font.Charset", "Font.Color", ...): the owning
    // property of the run is looked up once. Only names read in place stay valid to compare.
    if (FBytes && Class == FOwnerPropClass && Name == FOwnerPropName) return FOwnerProp;
    const TPropInfo* p = GetPropInfo(Class, Name);
    if (FBytes) {
        FOwnerPropClass = Class;
        FOwnerPropName = Name;
        FOwnerProp = p;
    }
    return p;
}

namespace {

// A property holds the same few identifiers object after object (colours, alignments, kinds):
// the two last read for it, in their declared spelling (which outlives any stream), are compared
// byte for byte before the names are searched. Two, because many properties take turns between
// a pair (the alignments of a frame's pieces); more cost the hits more than they save.
struct TIdentGuess {
    static constexpr int Kept = 2;
    const TPropInfo* Prop = nullptr;
    int Count = 0;  // of Name and Value that hold a guess
    std::string_view Name[Kept];
    int64_t Value[Kept] = {};

    // Whether Text is one of them; its value then goes to Found.
    [[gnu::always_inline]] bool Find(const TPropInfo& Of, std::string_view Text, int64_t& Found) const
    {
        if (Prop != &Of) return false;
        for (int i = 0; i < Count; ++i)
            if (SameBytes(Name[i], Text)) {
                Found = Value[i];
                return true;
            }
        return false;
    }
    // The one read last goes first; another property hashed to the slot starts it afresh.
    void Remember(const TPropInfo& Of, std::string_view Text, int64_t V)
    {
        if (Prop != &Of) {
            Prop = &Of;
            Count = 0;
        }
        for (int i = Kept - 1; i > 0; --i) {
            Name[i] = Name[i - 1];
            Value[i] = Value[i - 1];
        }
        Name[0] = Text;
        Value[0] = V;
        Count = std::min(Count + 1, Kept);
    }
};

constexpr int IdentGuessBits = 8;
thread_local TIdentGuess GIdentGuesses[size_t{1} << IdentGuessBits];

TIdentGuess& IdentGuessFor(const TPropInfo& Prop)
{
    return GIdentGuesses[(reinterpret_cast<uintptr_t>(&Prop) * 0x9E3779B97F4A7C15ull) >> (64 - IdentGuessBits)];
}

}  // namespace

// Inline in ReadProperties: its call and frame were a tenth of a stored property's own cost.
[[gnu::always_inline]] inline void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Prop)
{
    // The ordinal kinds end in one setter call: a call of a std::function in one place is
    // inlined, in four it was not.
    int64_t v;
    switch (Prop.Kind) {
    case tkInteger:
    case tkInt64:
        if (Prop.Idents && NextValue() == vaIdent) {
            TShortText buffer;
            ReadValue();
            const std::string_view text = ReadShortText(buffer);
            TIdentGuess& guess = IdentGuessFor(Prop);
            if (!guess.Find(Prop, text, v)) {
                const TIdentMapEntry* e = FindIdent(*Prop.Idents, text);
                if (!e) InvalidValue();
                v = e->Value;
                guess.Remember(Prop, e->Name, v);
            }
        } else if (FPos <= FKeyEnd && FBytes[FPos] == vaInt8) {  // as ReadInt64, inline
            v = static_cast<int8_t>(FBytes[FPos + 1]);
            FPos += 2;
        } else {
            v = ReadInt64();
        }
        if (v < Prop.Min || v > Prop.Max) InvalidValue();
        if (FScaleLengths && Prop.Length) v = ScaleLength(static_cast<int32_t>(v));
        break;
    case tkEnumeration:
        // Most Booleans are stored as their own value types, and they name their values.
        if (const TValueType t = NextValue(); Prop.Enum == &BooleanInfo && (t == vaFalse || t == vaTrue)) {
            ReadValue();
            v = t == vaTrue ? 1 : 0;
        } else {
            TShortText buffer;
            // An identifier, as ReadIdentText reads it, inline.
            const std::string_view text =
                NextValue() == vaIdent ? (ReadValue(), ReadShortText(buffer)) : ReadIdentText(buffer);
            TIdentGuess& guess = IdentGuessFor(Prop);
            if (!guess.Find(Prop, text, v)) {
                v = GetEnumValue(*Prop.Enum, text);
                if (v < 0) InvalidValue();
                guess.Remember(Prop, Prop.Enum->Names[static_cast<size_t>(v)], v);
            }
        }
        break;
    case tkSet: v = static_cast<int64_t>(ReadSet(*Prop.Enum)); break;
    case tkString:
        if (Prop.TakeStr) Prop.TakeStr(Instance, ReadString());
        else Prop.SetStr(Instance, ReadString());
        return;
    case tkWString: Prop.SetWStr(Instance, ReadWideString()); return;
    case tkClass: {
        TValueType t = NextValue();
        auto* coll = dynamic_cast<TCollection*>(Prop.GetObj(Instance));
        if (t == vaCollection && coll) ReadCollection(*coll);
        else if (t == vaNil) ReadValue();  // an owned object stays
        else InvalidValue();
        return;
    }
    case tkComponent: {
        if (NextValue() == vaNil) {
            ReadValue();
            Prop.SetObj(Instance, nullptr);
            return;
        }
        if (NextValue() != vaIdent) InvalidValue();
        std::string who = FCurrent ? FCurrent->Name() : std::string();
        FFixups.push_back({Instance, &Prop, ReadIdent(), who + "." + std::string(FPropPath)});
        return;
    }
    case tkMethod: {
        if (NextValue() == vaNil) {
            ReadValue();
            Prop.SetMethod(Instance, nullptr, FRoot);
            return;
        }
        std::string name = ReadIdent();
        const TMethodInfo* m = FindMethod(FRoot->ClassType(), name);
        if (!m) throw EReadError(Format("Method %s not found", {name}));
        if (*m->Signature != *Prop.EventType) throw EReadError(Format("Method %s does not fit the event", {name}));
        Prop.SetMethod(Instance, m, FRoot);
        return;
    }
    default: InvalidValue();
    }
    if (Prop.SetOrdDirect) Prop.SetOrdDirect(Prop, Instance, v);
    else Prop.SetOrd(Instance, v);
}

void TReader::ReadProperties(TPersistent* Instance)
{
    TPropRun run;
    run.Class = Instance->ClassType();
    run.Last = &StartGuess(run.Class);
    while (true) {
        // Most names are the one their guess expects, and are then known by a comparison of the
        // stream's bytes in place; the others are read and compared as they come.
        TReaderPropGuess* guess = run.Last->Next;
        const bool expected = guess && FPos <= FKeyEnd && KeyMatches(*guess, FBytes + FPos);
        TShortText buffer;
        std::string_view name;
        if (expected) {
            name = {reinterpret_cast<const char*>(FBytes + FPos + 1), guess->Name.size()};
            FPos += 1 + static_cast<int64_t>(name.size());
        } else {
            if (EndOfList()) return;
            name = ReadShortText(buffer);
        }
        FPropPath = name;
        try {
            if (expected || (guess && SameBytes(guess->Name, name))) {
                if (guess->Defined) {
                    run.Owner = nullptr;  // what is read here may be anything
                    ReadDefinedProperty(Instance, name);
                    run.Last = guess;
                    continue;
                }
                TPersistent* inst = Instance;
                if (guess->Owner) {
                    if (guess->Owner != run.Owner) {
                        run.Owned = guess->Owner->GetObj(Instance);
                        run.OwnedClass = run.Owned ? run.Owned->ClassType() : nullptr;
                        run.Owner = guess->Owner;
                    }
                    inst = run.Owned && run.OwnedClass == guess->OwnedClass ? static_cast<TPersistent*>(run.Owned)
                                                                            : nullptr;
                } else {
                    run.Owner = nullptr;
                }
                if (inst) {
                    run.Last = guess;
                    ReadPropValue(inst, *guess->Prop);
                    continue;
                }
            }
            ReadUnguessedProperty(Instance, run, name);
        } catch (const Exception& e) {
            if (StartsWith(e.Message(), "Error reading ")) throw;
            FPropPath = name;
            PropertyError(e.Message());
        }
    }
}

void TReader::ReadCollection(TCollection& Collection)
{
    TReaderDepth depth;
    if (ReadValue() != vaCollection) InvalidValue();
    // References read into items are set at the end; clearing the same collection again would
    // leave them pointing at freed items, so a collection is read once per stream.
    if (std::find(FReadCollections.begin(), FReadCollections.end(), &Collection) != FReadCollections.end())
        throw EReadError("Collection stored twice");
    FReadCollections.push_back(&Collection);
    const TUpdateScope update(Collection);
    Collection.Clear();
    while (!EndOfList()) {
        if (IsIntegerValue(NextValue())) ReadInt64();  // an item's order number: not used
        ReadListBegin();
        TCollectionItem* item = Collection.Add();
        const std::string_view path = FPropPath;
        ReadProperties(item);
        FPropPath = path;
        ReadListEnd();
    }
    ReadListEnd();
}

// ---- components

TComponent* TReader::FindReference(std::string_view Name) const
{
    size_t dot = Name.find('.');
    std::string_view first = Name.substr(0, dot);
    TComponent* c = !FRoot->Name().empty() && SameText(first, FRoot->Name()) ? FRoot : FRoot->FindComponent(first);
    while (c && dot != std::string_view::npos) {
        Name = Name.substr(dot + 1);
        dot = Name.find('.');
        c = c->FindComponent(Name.substr(0, dot));
    }
    return c;
}

void TReader::FixupReferences()
{
    for (const TFixup& f : FFixups) {
        TComponent* c = FindReference(f.Name);
        if (!c) throw EReadError(Format("Error reading %s: component %s not found", {f.Where, f.Name}));
        if (!c->InheritsFrom(f.Prop->PropClass()))
            throw EReadError(Format("Error reading %s: %s is not a %s", {f.Where, f.Name, f.Prop->PropClass()->Name}));
        f.Prop->SetObj(f.Instance, c);
    }
    FFixups.clear();
}

void TReader::ReadData(TComponent* Instance)
{
    TReaderDepth depth;
    TComponent* saved = FCurrent;
    FCurrent = Instance;
    ReadProperties(Instance);
    ReadListEnd();
    while (!EndOfList()) ReadChild(Instance);
    ReadListEnd();
    FCurrent = saved;
}

void TReader::ReadChild(TComponent* Parent)
{
    uint8_t flags;
    int32_t pos;
    ReadPrefix(flags, pos);
    std::string cls = ReadStr();
    std::string name = ReadStr();
    TComponent* c;
    if (flags & ffInherited) {
        c = FRoot->FindComponent(name);
        if (!c) throw EReadError(Format("Ancestor for '%s' not found", {name}));
    } else {
        c = ConstructForReader(FindClass(cls), FRoot, cls);
        FCreated.push_back(c);
        c->AfterConstruction();
    }
    c->FComponentState.Include(csLoading).Include(csReading);
    if (std::find(FLoaded.begin(), FLoaded.end(), c) == FLoaded.end()) FLoaded.push_back(c);
    SetStoredName(c, name);
    c->SetParentComponent(Parent);
    ReadData(c);
    c->FComponentState.Exclude(csReading);
}

void TReader::ReadRoot(TComponent* Root, std::unique_ptr<TComponent>* Created)
{
    // The root is loaded first and kept apart from the list of the others: most streams (a skin
    // object's, one per object) hold no others, and the list then never allocates.
    TComponent* loadingRoot = nullptr;
    // The reading's lists go however it ends (after the undoing below, which walks them).
    const TScopeExit clearLists([this] {
        FCreated.clear();
        FLoaded.clear();
        FReadCollections.clear();
    });
    try {
        ReadSignature();
        uint8_t flags;
        int32_t pos;
        ReadPrefix(flags, pos);
        // The class name is only wanted when the root is made here: it is looked at in place.
        TShortText clsBuffer;
        const std::string_view cls = ReadShortText(clsBuffer);
        std::string name = ReadStr();
        if (!Root) {
            Created->reset(ConstructForReader(FindClass(cls), nullptr, cls));
            Root = Created->get();
            Root->AfterConstruction();
        }
        FRoot = Root;
        FCurrent = Root;
        Root->FComponentState.Include(csLoading).Include(csReading);
        loadingRoot = Root;
        if (!name.empty()) SetStoredName(Root, name);
        ReadData(Root);
        Root->FComponentState.Exclude(csReading);
        FixupReferences();
        Root->Loaded();
        for (TComponent* c : FLoaded) c->Loaded();
        Root->FComponentState.Exclude(csLoading);
        for (TComponent* c : FLoaded) c->FComponentState.Exclude(csLoading);
    } catch (...) {
        FFixups.clear();
        if (Created && *Created) {
            Created->reset();
        } else {
            for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
            if (loadingRoot) loadingRoot->FComponentState.Exclude(csLoading).Exclude(csReading);
            for (TComponent* c : FLoaded)
                if (std::find(FCreated.begin(), FCreated.end(), c) == FCreated.end())
                    c->FComponentState.Exclude(csLoading).Exclude(csReading);
        }
        FRoot = nullptr;
        throw;
    }
}

std::unique_ptr<TComponent> TReader::ReadRootComponent()
{
    std::unique_ptr<TComponent> root;
    ReadRoot(nullptr, &root);
    return root;
}

void TReader::ReadRootComponent(TComponent& Root) { ReadRoot(&Root, nullptr); }

std::unique_ptr<TComponent> ReadComponent(TStream& Stream, unsigned CodePage)
{
    TReader reader(Stream, CodePage);
    return reader.ReadRootComponent();
}

void ReadComponent(TStream& Stream, TComponent& Root, unsigned CodePage)
{
    TReader reader(Stream, CodePage);
    reader.ReadRootComponent(Root);
}
