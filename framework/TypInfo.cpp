// SPDX-License-Identifier: MIT
#include "framework/TypInfo.h"

#include <cstring>
#include "framework/SysUtils.h"
#include "platform/display_scale.h"

const TEnumInfo BooleanInfo{"Boolean", {"False", "True"}};

TClass TObject::StaticClass()
{
    // The root has no parent, which ends every walk up a class chain.
    static const TClassInfo Info{"TObject", nullptr, nullptr, {}, {}, {}};
    return &Info;
}

std::string_view TObject::ClassName() const { return ClassType()->Name; }

bool TObject::InheritsFrom(TClass Class) const { return ClassType()->InheritsFrom(Class); }

bool TClassInfo::InheritsFrom(TClass Class) const
{
    // The walk starts at the class itself, so a class inherits from itself.
    for (TClass c = this; c; c = c->Parent)
        if (c == Class) return true;
    return false;
}

// The search is linear and ignores case, and the first matching entry wins. IntToIdent below
// likewise returns the first name that has the value.
const TIdentMapEntry* FindIdent(const TIdentMap& Map, std::string_view Ident)
{
    for (const TIdentMapEntry& e : Map)
        if (SameText(e.Name, Ident)) return &e;
    return nullptr;
}

bool IdentToInt(const TIdentMap& Map, std::string_view Ident, int64_t& Value)
{
    const TIdentMapEntry* e = FindIdent(Map, Ident);
    if (e) Value = e->Value;
    return e != nullptr;
}

bool IntToIdent(const TIdentMap& Map, int64_t Value, std::string_view& Ident)
{
    for (const TIdentMapEntry& e : Map)
        if (e.Value == Value) {
            Ident = e.Name;
            return true;
        }
    return false;
}

namespace {

// PropIndex is an open-addressed table of slot pairs: the name's case-folded hash, and 0 for an
// empty slot or 1 + (the class's distance up the chain << 16 | the property's place in that
// class's Props). The hash refuses nearly every other name before a comparison.
uint32_t FoldedHash(std::string_view Name)
{
    // Eight bytes a step, each with bit 5 set: names equal but for case hash alike (the few
    // other characters this merges are told apart by the comparison).
    constexpr uint64_t Fold = 0x2020202020202020ull;
    // Seeding with the length makes names of different lengths hash apart. OR-ing each byte with
    // 0x20 makes 'A' and 'a' hash alike.
    uint64_t h = Name.size() * 0x9E3779B97F4A7C15ull;
    size_t at = 0;
    for (; at + 8 <= Name.size(); at += 8) {
        uint64_t w;
        std::memcpy(&w, Name.data() + at, 8);
        h = (h ^ (w | Fold)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (at < Name.size()) {
        const size_t rest = Name.size() - at;
        uint64_t w;
        // The last eight bytes are loaded and shifted right so that only the bytes not yet hashed
        // remain. For an 11-byte name, the load covers bytes 3 to 10 and the 40-bit shift keeps
        // bytes 8 to 10.
        if (at > 0) {  // the last eight bytes, less those already taken
            std::memcpy(&w, Name.data() + Name.size() - 8, 8);
            w >>= 8 * (8 - rest);
        } else {
            w = LoadShortBytes(Name.data(), rest);
        }
        h = (h ^ (w | Fold)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return static_cast<uint32_t>(h);
}

const TPropInfo& PropAt(const TClassInfo& Class, uint32_t Entry)
{
    const TClassInfo* c = &Class;
    // An entry packs the number of steps up the chain above bit 16 and the index below it. For
    // example, 1 + (2 << 16 | 5) means two parents up, property 5.
    for (uint32_t up = (Entry - 1) >> 16; up > 0; --up) c = c->Parent;
    return c->Props[(Entry - 1) & 0xFFFF];
}

}  // namespace

// An empty index means "scan instead". It is returned when there are no properties, or when a
// depth or a class's property count would not fit in 16 bits.
std::vector<uint32_t> IndexProps(const TClassInfo& Class)
{
    size_t count = 0;
    uint32_t depth = 0;
    for (TClass c = &Class; c; c = c->Parent, ++depth) {
        if (depth > 0xFFFF || c->Props.size() > 0xFFFF) return {};  // beyond the slot's fields: scanned instead
        count += c->Props.size();
    }
    if (count == 0) return {};
    // The slot count is a power of two at least twice the property count, so the table stays at
    // most half full and every probe ends at an empty slot. For example, 5 properties give 16
    // slots.
    size_t slots = 4;
    while (slots < 2 * count) slots *= 2;
    std::vector<uint32_t> index(2 * slots, 0);
    const size_t mask = slots - 1;
    depth = 0;
    for (TClass c = &Class; c; c = c->Parent, ++depth)
        for (size_t i = 0; i < c->Props.size(); ++i) {
            const std::string_view name = c->Props[i].Name;
            const uint32_t hash = FoldedHash(name);
            size_t at = hash & mask;
            // The nearest class's property, and within a class the first, keeps the name.
            while (index[2 * at + 1] != 0 && !SameText(PropAt(Class, index[2 * at + 1]).Name, name))
                at = (at + 1) & mask;
            if (index[2 * at + 1] == 0) {
                index[2 * at] = hash;
                index[2 * at + 1] = 1 + (depth << 16 | static_cast<uint32_t>(i));
            }
        }
    return index;
}

const TPropInfo* GetPropInfo(TClass Class, std::string_view Name)
{
    if (Class && !Class->PropIndex.empty()) {
        const uint32_t* index = Class->PropIndex.data();
        const size_t mask = Class->PropIndex.size() / 2 - 1;
        const uint32_t hash = FoldedHash(Name);
        // Slots are probed until an empty one. A hash mismatch skips the slot without comparing
        // names, and only an equal hash leads to SameText.
        for (size_t at = hash & mask; index[2 * at + 1] != 0; at = (at + 1) & mask) {
            if (index[2 * at] != hash) continue;
            const TPropInfo& p = PropAt(*Class, index[2 * at + 1]);
            if (SameText(p.Name, Name)) return &p;
        }
        return nullptr;
    }
    // The linear scan for classes without an index also stops at the nearest class, so it agrees
    // with the table. A null Class gives nullptr.
    for (TClass c = Class; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, Name)) return &p;
    return nullptr;
}

std::vector<const TPropInfo*> GetPropList(TClass Class)
{
    std::vector<TClass> chain;
    for (TClass c = Class; c; c = c->Parent) chain.push_back(c);
    std::vector<const TPropInfo*> list;
    // The chain is walked root first. A descendant's property of the same name replaces its
    // ancestor's entry in place, so the ancestor's position in the list is kept.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropInfo& p : (*it)->Props) {
            bool replaced = false;
            for (const TPropInfo*& q : list)
                if (SameText(q->Name, p.Name)) {
                    q = &p;
                    replaced = true;
                }
            if (!replaced) list.push_back(&p);
        }
    return list;
}

const TMethodInfo* FindMethod(TClass Class, std::string_view Name)
{
    for (TClass c = Class; c; c = c->Parent)
        for (const TMethodInfo& m : c->Methods)
            if (SameText(m.Name, Name)) return &m;
    return nullptr;
}

std::string_view GetEnumName(const TEnumInfo& Info, int64_t Value)
{
    // A value outside the names gives an empty view.
    if (Value < 0 || Value >= static_cast<int64_t>(Info.Names.size())) return {};
    return Info.Names[static_cast<size_t>(Value)];
}

int64_t GetEnumValue(const TEnumInfo& Info, std::string_view Name)
{
    for (size_t i = 0; i < Info.Names.size(); ++i)
        if (SameText(Info.Names[i], Name)) return static_cast<int64_t>(i);
    return -1;
}

std::string SetToString(const TEnumInfo& Info, uint64_t Bits)
{
    std::string out = "[";
    // Bit i names Names[i]. Bits beyond the name list or above 63 are ignored. For example, names
    // {a, b, c} with bits 5 give "[a, c]".
    for (size_t i = 0; i < Info.Names.size() && i < 64; ++i)
        if ((Bits >> i) & 1) {
            if (out.size() > 1) out += ", ";
            out += Info.Names[i];
        }
    return out + "]";
}

// Brackets are optional and blanks around names are trimmed. Empty elements are skipped, so
// "[a,,c]" and "[]" are accepted. An unknown name throws EConvertError.
uint64_t StringToSet(const TEnumInfo& Info, std::string_view Text)
{
    std::string t = Trim(Text);
    std::string_view s = t;
    if (!s.empty() && s.front() == '[') s.remove_prefix(1);
    if (!s.empty() && s.back() == ']') s.remove_suffix(1);
    uint64_t bits = 0;
    while (!s.empty()) {
        size_t comma = s.find(',');
        std::string name = Trim(s.substr(0, comma));
        s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
        if (name.empty()) continue;
        int64_t v = GetEnumValue(Info, name);
        if (v < 0 || v >= 64) throw EConvertError(Format("Invalid property element: %s", {name}));
        bits |= uint64_t{1} << v;
    }
    return bits;
}

namespace {
// A missing property throws EConvertError naming it. Each accessor below then checks that the
// property has the kind it needs.
const TPropInfo& NeedProp(const TObject* Instance, std::string_view Name)
{
    const TPropInfo* p = GetPropInfo(Instance->ClassType(), Name);
    if (!p) throw EConvertError(Format("Property %s does not exist", {Name}));
    return *p;
}
}  // namespace

int64_t GetOrdProp(const TObject* Instance, std::string_view Name)
{
    const TPropInfo& p = NeedProp(Instance, Name);
    if (!p.GetOrd) throw EConvertError(Format("Property %s is not ordinal", {Name}));
    return p.GetOrd(Instance);
}

void SetOrdProp(TObject* Instance, std::string_view Name, int64_t Value)
{
    const TPropInfo& p = NeedProp(Instance, Name);
    if (!p.SetOrd) throw EConvertError(Format("Property %s is not ordinal", {Name}));
    p.SetOrd(Instance, Value);
}

std::string GetStrProp(const TObject* Instance, std::string_view Name)
{
    const TPropInfo& p = NeedProp(Instance, Name);
    if (p.Kind != tkString) throw EConvertError(Format("Property %s is not a string", {Name}));
    return p.GetStr(Instance);
}

void SetStrProp(TObject* Instance, std::string_view Name, const std::string& Value)
{
    const TPropInfo& p = NeedProp(Instance, Name);
    if (p.Kind != tkString) throw EConvertError(Format("Property %s is not a string", {Name}));
    p.SetStr(Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, std::string_view Name)
{
    const TPropInfo& p = NeedProp(Instance, Name);
    if (!p.GetObj) throw EConvertError(Format("Property %s is not an object", {Name}));
    return p.GetObj(Instance);
}

namespace {
std::vector<TClass>& Registry()
{
    // The list is built on first call, so registration from any translation unit's startup code
    // finds it ready.
    static std::vector<TClass> classes;
    return classes;
}
}  // namespace

void RegisterClass(TClass Class)
{
    // Names are matched ignoring case. Registering the same class again does nothing, while a
    // different class with the same name throws EFilerError.
    TClass known = GetClass(Class->Name);
    if (known == Class) return;
    if (known) throw EFilerError(Format("A class named %s already exists", {Class->Name}));
    Registry().push_back(Class);
}

void RegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass Class)
{
    auto& r = Registry();
    // Only the first match is removed. Registration keeps at most one entry per class, and an
    // unregistered class is ignored.
    for (auto it = r.begin(); it != r.end(); ++it)
        if (*it == Class) {
            r.erase(it);
            return;
        }
}

// GetClass searches linearly and gives nullptr on a miss. FindClass throws EClassNotFound instead.
TClass GetClass(std::string_view Name)
{
    for (TClass c : Registry())
        if (SameText(c->Name, Name)) return c;
    return nullptr;
}

TClass FindClass(std::string_view Name)
{
    TClass c = GetClass(Name);
    if (!c) throw EClassNotFound(Format("Class %s not found", {Name}));
    return c;
}

// Every published integer property flagged as a length that has both accessors is replaced by its
// scaled value, read as 32 bits. Objects held by object properties are scaled the same way,
// recursively.
void ScalePublishedLengths(TObject& Instance)
{
    for (const TPropInfo* p : GetPropList(Instance.ClassType())) {
        if (p->Kind == tkInteger && p->Length && p->GetOrd && p->SetOrd) {
            p->SetOrd(&Instance, ScaleLength(static_cast<int32_t>(p->GetOrd(&Instance))));
        } else if (p->Kind == tkClass && p->GetObj) {
            if (TObject* owned = p->GetObj(&Instance)) ScalePublishedLengths(*owned);
        }
    }
}
