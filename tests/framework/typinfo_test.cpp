// Published-property lookup by name through the hashed index of a class chain.
#include "framework/TypInfo.h"
#include "framework/Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    struct TCase {
        TClass Class;
        const char* Name;
        TClass Declaring;  // null: no such property
        const char* Declared;
    };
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
        for (const TPropInfo& q : c.Declaring->Props) declaredThere = declaredThere || &q == p;
        EXPECT_TRUE(declaredThere) << c.Name << " found in the wrong class";
    }

    // The redeclared Caption reaches the subclass's field.
    TDerived d;
    SetStrProp(&d, "CAPTION", "x");
    EXPECT_EQ(d.Title, "x");
    EXPECT_EQ(d.Caption, "");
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

constexpr std::string_view kLetters = "AbcdefghijklmnopQ";

TClass TLengths::StaticClass()
{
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
    TEnumInfo names{"TLengths", {}};
    for (size_t n = 1; n <= kLetters.size(); ++n) names.Names.push_back(kLetters.substr(0, n));
    auto flipCase = [](std::string s) {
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
        for (size_t at : {size_t{0}, n / 2, n - 1}) {
            std::string off = name;
            off[at] = '_';
            EXPECT_EQ(GetPropInfo(TLengths::StaticClass(), off), nullptr) << off;
            EXPECT_EQ(GetEnumValue(names, off), -1) << off;
        }
    }
}

}  // namespace
