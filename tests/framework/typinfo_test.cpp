// SPDX-License-Identifier: MIT
// Published-property lookup by name through the hashed index of a class chain, and the ordinal
// setters as the builder keeps them.
#include "framework/TypInfo.h"
#include "framework/Classes.h"
#include "framework/Colors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

class TBase : public TPersistent {
    QX5_CLASS(TBase, TPersistent)
public:
    int32_t Width = 0;
    int32_t Height = 0;
    std::string Caption;
};

TClass TBase::StaticClass()
{
    // Built once, on the first call. Each property passes the same member pointer as getter and
    // setter, so it reads and writes the field directly.
    static const TClassInfo Info = TClassBuilder<TBase>()
                                       .Integer("Width", &TBase::Width, &TBase::Width)
                                       .Integer("Height", &TBase::Height, &TBase::Height)
                                       .String("Caption", &TBase::Caption, &TBase::Caption)
                                       .Build();
    return &Info;
}

// Declares Caption again and adds names that bit-5 case folding alone would confuse ('@' and
// '`', '[' and '{' differ only in that bit).
class TDerived : public TBase {
    QX5_CLASS(TDerived, TBase)
public:
    std::string Title;
    int32_t At = 0, Tick = 0, Open = 0, Brace = 0;
};

TClass TDerived::StaticClass()
{
    // "Caption" is registered again but bound to Title, so a lookup starting at TDerived must stop
    // at this entry before reaching TBase's.
    static const TClassInfo Info = TClassBuilder<TDerived>()
                                       .String("Caption", &TDerived::Title, &TDerived::Title)
                                       .Integer("A@", &TDerived::At, &TDerived::At)
                                       .Integer("A`", &TDerived::Tick, &TDerived::Tick)
                                       .Integer("Long[Name]Of.Eight+Bytes", &TDerived::Open, &TDerived::Open)
                                       .Integer("Long{Name}Of.Eight+Bytes", &TDerived::Brace, &TDerived::Brace)
                                       .Build();
    return &Info;
}

TEST(PropInfo, LookupIgnoresCaseAndTheNearestClassWins)
{
    // Declaring names the class whose Props must contain the entry found. The check compares
    // addresses, so a same-named entry in another class does not pass.
    struct TCase {
        TClass Class;
        const char* Name;
        TClass Declaring;  // null: no such property
        const char* Declared;
    };
    // The prefix "Widt" and the empty name must not match. HEIGHT is found through TDerived in
    // TBase. "caption" from TDerived must hit TDerived's own entry. The parenthesised name differs
    // from both bracket names and matches neither.
    const TCase cases[] = {
        {TBase::StaticClass(), "Width", TBase::StaticClass(), "Width"},
        {TBase::StaticClass(), "wIDTH", TBase::StaticClass(), "Width"},
        {TBase::StaticClass(), "Caption", TBase::StaticClass(), "Caption"},
        {TBase::StaticClass(), "Widt", nullptr, ""},
        {TBase::StaticClass(), "", nullptr, ""},
        {TDerived::StaticClass(), "HEIGHT", TBase::StaticClass(), "Height"},
        {TDerived::StaticClass(), "caption", TDerived::StaticClass(), "Caption"},
        {TDerived::StaticClass(), "a@", TDerived::StaticClass(), "A@"},
        {TDerived::StaticClass(), "A`", TDerived::StaticClass(), "A`"},
        {TDerived::StaticClass(), "long[name]of.eight+bytes", TDerived::StaticClass(), "Long[Name]Of.Eight+Bytes"},
        {TDerived::StaticClass(), "LONG{NAME}OF.EIGHT+BYTES", TDerived::StaticClass(), "Long{Name}Of.Eight+Bytes"},
        {TDerived::StaticClass(), "Long(Name)Of.Eight+Bytes", nullptr, ""},
        {TDerived::StaticClass(), "Name", nullptr, ""},
    };
    for (const TCase& c : cases) {
        const TPropInfo* p = GetPropInfo(c.Class, c.Name);
        if (!c.Declaring) {
            EXPECT_EQ(p, nullptr) << c.Name;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.Name;
        EXPECT_EQ(p->Name, c.Declared) << c.Name;
        bool declaredThere = false;
        // Scans the declaring class's own Props for the very entry returned, by address.
        for (const TPropInfo& q : c.Declaring->Props) declaredThere = declaredThere || &q == p;
        EXPECT_TRUE(declaredThere) << c.Name << " found in the wrong class";
    }

    // The redeclared Caption reaches the subclass's field.
    TDerived d;
    // The name is matched without case and resolved at TDerived, so the string goes to Title.
    // TBase's Caption field stays empty.
    SetStrProp(&d, "CAPTION", "x");
    EXPECT_EQ(d.Title, "x");
    EXPECT_EQ(d.Caption, "");
    // A null class finds nothing rather than failing.
    EXPECT_EQ(GetPropInfo(nullptr, "Width"), nullptr);
}

// Names of every length from 1 to 17 (compared and hashed a word, half a word or a byte at a
// time): each is found in any case, and a name one character off at its start, middle or end
// is not.
class TLengths : public TPersistent {
    QX5_CLASS(TLengths, TPersistent)
public:
    int32_t Value = 0;
};

// Seventeen letters with an uppercase letter at each end, so case flipping changes both
// boundaries.
constexpr std::string_view kLetters = "AbcdefghijklmnopQ";

TClass TLengths::StaticClass()
{
    // The builder is filled in a loop, so it is run inside an immediately invoked lambda. This
    // registers prefixes of length 1 to 17, all bound to Value.
    static const TClassInfo Info = [] {
        TClassBuilder<TLengths> b;
        for (size_t n = 1; n <= kLetters.size(); ++n)
            b.Integer(kLetters.substr(0, n), &TLengths::Value, &TLengths::Value);
        return b.Build();
    }();
    return &Info;
}

TEST(PropInfo, NamesOfEveryLengthMatchWholeAndInAnyCase)
{
    // An enum holding the same seventeen names. GetEnumValue must then return n - 1 for the name
    // of length n, and -1 for any miss.
    TEnumInfo names{"TLengths", {}};
    for (size_t n = 1; n <= kLetters.size(); ++n) names.Names.push_back(kLetters.substr(0, n));
    auto flipCase = [](std::string s) {
        // Adding or subtracting 32 swaps case only for letters, and kLetters holds nothing else.
        for (char& c : s) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c + 32);
        return s;
    };
    for (size_t n = 1; n <= kLetters.size(); ++n) {
        const std::string name(kLetters.substr(0, n));
        for (const std::string& spelled : {name, flipCase(name)}) {
            const TPropInfo* p = GetPropInfo(TLengths::StaticClass(), spelled);
            ASSERT_NE(p, nullptr) << spelled;
            EXPECT_EQ(p->Name, name);
            EXPECT_EQ(GetEnumValue(names, spelled), static_cast<int64_t>(n - 1)) << spelled;
        }
        // '_' is not a letter, so no case folding can make it match. For n = 1 all three positions
        // are 0, and for n = 17 they are 0, 8 and 16.
        for (size_t at : {size_t{0}, n / 2, n - 1}) {
            std::string off = name;
            off[at] = '_';
            EXPECT_EQ(GetPropInfo(TLengths::StaticClass(), off), nullptr) << off;
            EXPECT_EQ(GetEnumValue(names, off), -1) << off;
        }
    }
}

// Ordinal properties of every kind and every setter form: member functions (one virtual and
// overridden, one of a second base), fields, lambdas, and a lambda holding a string, which
// the builder cannot keep beside SetOrd.
enum TLevel { lvLow, lvMid, lvHigh };
// Names listed in the order of TLevel's values.
const TEnumInfo TLevelInfo{"TLevel", {"lvLow", "lvMid", "lvHigh"}};
using TLevels = TSet<TLevel>;

struct TCounter {
    int32_t Count = 0;
    // Adds 1000, so a getter shows whether this setter ran: 3 becomes 1003.
    void SetCount(int32_t Value) { Count = Value + 1000; }
};

// TCounter is the second base, so reaching SetCount or Count from a TSetters pointer needs an
// adjusted address.
class TSetters : public TPersistent, public TCounter {
    QX5_CLASS(TSetters, TPersistent)
public:
    int32_t Int = 0;
    int64_t Big = 0;
    TLevel Level = lvLow;
    bool Flag = false;
    TColor Color = clBlack;
    TFontCharset Charset = DEFAULT_CHARSET;
    TLevels Levels;
    uint32_t Mask = 0;
    int32_t Virtual = 0;
    int32_t Lambda = 0;
    int32_t Labelled = 0;
    void SetInt(int32_t Value) { Int = Value; }
    void SetFlag(bool Value) { Flag = Value; }
    void SetCharset(TFontCharset Value) { Charset = Value; }
    void SetLevels(TLevels Value) { Levels = Value; }
    virtual void SetVirtual(int32_t Value) { Virtual = Value; }
};

class TMoreSetters : public TSetters {
    QX5_CLASS(TMoreSetters, TSetters)
public:
    // Negates the value, so the test can see that the override ran: 9 becomes -9.
    void SetVirtual(int32_t Value) override { Virtual = -Value; }
};

TClass TSetters::StaticClass()
{
    using C = TSetters;
    // Captured by value in the Labelled setter when Info is first built. Its size, 3, is added to
    // every value set.
    const std::string label = "set";
    static const TClassInfo Info =
        TClassBuilder<C>()
            .Integer("Int", &C::Int, &C::SetInt)
            .Integer("Big", &C::Big, &C::Big)
            .Enum("Level", &C::Level, &C::Level, TLevelInfo)
            .Bool("Flag", &C::Flag, &C::SetFlag)
            .Color("Color", &C::Color, &C::Color)
            .Charset("Charset", &C::Charset, &C::SetCharset)
            .Set("Levels", &C::Levels, &C::SetLevels, TLevelInfo)
            .Set("Mask", &C::Mask, &C::Mask, TLevelInfo)
            .Integer("Virtual", &C::Virtual, &C::SetVirtual)
            .Integer(
                "Count", [](const C* o) { return o->Count; }, &C::SetCount)
            .Integer("Lambda", &C::Lambda, [](C* o, int32_t v) { o->Lambda = v * 2; })
            .Integer("Labelled", &C::Labelled,
                     [label](C* o, int32_t v) { o->Labelled = v + static_cast<int32_t>(label.size()); })
            .Build();
    return &Info;
}

TClass TMoreSetters::StaticClass()
{
    // Declares no properties of its own, so every lookup through this class falls through to
    // TSetters's entries.
    static const TClassInfo Info = TClassBuilder<TMoreSetters>().Build();
    return &Info;
}

TEST(PropInfo, EveryOrdinalSetterFormSetsAlikeDirectlyAndThroughSetOrd)
{
    struct TCase {
        const char* Name;
        int64_t Value, Want;  // what the getter answers after the setter is given Value
        bool Direct;          // kept beside SetOrd
    };
    // Want traces each setter. Count gives 3 + 1000 = 1003. Lambda gives 4 * 2 = 8. Labelled gives
    // 4 + 3 = 7, and its string-holding lambda has no direct form.
    const TCase cases[] = {
        {"Int", -7, -7, true},           {"Big", int64_t{1} << 40, int64_t{1} << 40, true},
        {"Level", lvHigh, lvHigh, true}, {"Flag", 1, 1, true},
        {"Color", clRed, clRed, true},   {"Charset", 136, 136, true},
        {"Levels", 5, 5, true},          {"Mask", 6, 6, true},
        {"Virtual", 9, 9, true},         {"Count", 3, 1003, true},
        {"Lambda", 4, 8, true},          {"Labelled", 4, 7, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* p = GetPropInfo(TSetters::StaticClass(), c.Name);
        ASSERT_NE(p, nullptr);
        // Across these cases, only Labelled lacks SetOrdDirect.
        EXPECT_EQ(p->SetOrdDirect != nullptr, c.Direct);
        // Two fresh objects, so each setter path is checked starting from the defaults.
        TSetters viaSetOrd, direct;
        p->SetOrd(&viaSetOrd, c.Value);
        EXPECT_EQ(p->GetOrd(&viaSetOrd), c.Want);
        if (p->SetOrdDirect) {
            p->SetOrdDirect(*p, &direct, c.Value);
            EXPECT_EQ(p->GetOrd(&direct), c.Want);
        }
    }
    // Inherited properties set the subclass's instance, and a virtual setter is the override.
    TMoreSetters more;
    const TPropInfo* p = GetPropInfo(TMoreSetters::StaticClass(), "Virtual");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->SetOrdDirect, nullptr);
    // The entry comes from TSetters, yet the call reaches TMoreSetters's override, giving -9.
    p->SetOrdDirect(*p, &more, 9);
    EXPECT_EQ(more.Virtual, -9);
    // Through the subclass, the setter of the second base still receives the right object: 2
    // becomes 1002.
    GetPropInfo(TMoreSetters::StaticClass(), "Count")
        ->SetOrdDirect(*GetPropInfo(TMoreSetters::StaticClass(), "Count"), &more, 2);
    EXPECT_EQ(more.Count, 1002);
}

}  // namespace
