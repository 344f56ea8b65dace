// SPDX-License-Identifier: MIT
// The object-stream reader and writer, driven by the property tables of a small class set that
// covers every property kind: golden bytes and text of one tree, the text read back, deferred
// references, Loaded order, events, and damaged streams that must leave nothing behind.
#include "framework/Classes.h"
#include "framework/Classes_filer.h"
#include "framework/Colors.h"
#include "framework/TypInfo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

int GLive = 0;                     // instances of the classes below
std::vector<std::string> GLoaded;  // names, in the order Loaded ran

// The stored names are the framework's alignments; the enumerators are the test's own, so that this
// file can share a translation unit with the framework's headers.
enum TTestAlign { twNone, twTop, twBottom, twLeft, twRight, twClient };
const TEnumInfo TTestAlignInfo{"TTestAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
enum TTestFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TTestFontStyles = TSet<TTestFontStyle>;
const TEnumInfo TTestFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};

class TTestFont : public TPersistent {
    QX5_CLASS(TTestFont, TPersistent)
public:
    TTestFont() { ++GLive; }
    ~TTestFont() override { --GLive; }
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clBlack;
    int32_t Height = -11;
    std::string Name;
    TTestFontStyles Style;
};

TClass TTestFont::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestFont>()
                                       .Charset("Charset", &TTestFont::Charset, &TTestFont::Charset, DEFAULT_CHARSET)
                                       .Color("Color", &TTestFont::Color, &TTestFont::Color, clBlack)
                                       .Integer("Height", &TTestFont::Height, &TTestFont::Height, -11)
                                       .String("Name", &TTestFont::Name, &TTestFont::Name)
                                       .Set("Style", &TTestFont::Style, &TTestFont::Style, TTestFontStyleInfo)
                                       .Build();
    return &Info;
}

class TTestItem : public TCollectionItem {
    QX5_CLASS(TTestItem, TCollectionItem)
public:
    TTestItem() { ++GLive; }
    ~TTestItem() override { --GLive; }
    std::string Caption;
    int32_t Value = 0;
    TComponent* Target = nullptr;
};

TClass TTestItem::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestItem>()
                                       .String("Caption", &TTestItem::Caption, &TTestItem::Caption)
                                       .Integer("Value", &TTestItem::Value, &TTestItem::Value, 0)
                                       .Component("Target", &TTestItem::Target, &TTestItem::Target)
                                       .Build();
    return &Info;
}

class TTestWidget : public TComponent {
    QX5_CLASS(TTestWidget, TComponent)
public:
    explicit TTestWidget(TComponent* AOwner = nullptr)
        : TComponent(AOwner), Items(std::make_unique<TOwnedCollection>(this, TTestItem::StaticClass()))
    {
        ++GLive;
    }
    ~TTestWidget() override { --GLive; }

    void SetLink(TTestWidget* Value)
    {
        if (Link) Link->RemoveFreeNotification(this);
        Link = Value;
        if (Link) Link->FreeNotification(this);
    }
    TTestFont* Font() const { return FFont.get(); }

    void DefineProperties(TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineBinaryProperty(
            "Data",
            [this](TStream& S) {
                Data.resize(static_cast<size_t>(S.Size()));
                S.ReadBuffer(Data.data(), S.Size());
            },
            [this](TStream& S) { S.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); }, !Data.empty());
    }
    void Loaded() override
    {
        TComponent::Loaded();
        GLoaded.push_back(Name());
        LinkAtLoaded = Link;
    }

    TTestAlign Align = twNone;
    TColor Color = clBtnFace;
    bool Visible = true;
    int32_t Width = 0;
    int64_t Big = 0;
    std::u16string Caption;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    std::unique_ptr<TOwnedCollection> Items;
    std::unique_ptr<TStringList> Lines = std::make_unique<TStringList>();
    TTestWidget* Link = nullptr;
    TNotifyEvent OnClick;
    std::vector<uint8_t> Data;
    TTestWidget* LinkAtLoaded = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == opRemove && AComponent == Link) Link = nullptr;
        TComponent::Notification(AComponent, Operation);
    }
};

TClass TTestWidget::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestWidget>()
                                       .Enum("Align", &TTestWidget::Align, &TTestWidget::Align, TTestAlignInfo, twNone)
                                       .Color("Color", &TTestWidget::Color, &TTestWidget::Color, clBtnFace)
                                       .Bool("Visible", &TTestWidget::Visible, &TTestWidget::Visible, true)
                                       .Integer("Width", &TTestWidget::Width, &TTestWidget::Width, 0)
                                       .Integer("Big", &TTestWidget::Big, &TTestWidget::Big, 0)
                                       .WideString("Caption", &TTestWidget::Caption, &TTestWidget::Caption)
                                       .Object("Font", &TTestWidget::Font)
                                       .Object("Items", &TTestWidget::Items)
                                       .Object("Lines", &TTestWidget::Lines)
                                       .Component("Link", &TTestWidget::Link, &TTestWidget::SetLink)
                                       .Event("OnClick", &TTestWidget::OnClick, &TTestWidget::OnClick)
                                       .Build();
    return &Info;
}

class TTestForm : public TComponent {
    QX5_CLASS(TTestForm, TComponent)
public:
    explicit TTestForm(TComponent* AOwner = nullptr) : TComponent(AOwner) { ++GLive; }
    ~TTestForm() override { --GLive; }
    void Button1Click(TObject* Sender)
    {
        ++Clicks;
        LastSender = Sender;
    }
    void Resized(int) {}
    void Loaded() override
    {
        TComponent::Loaded();
        GLoaded.push_back(Name());
    }
    int Clicks = 0;
    TObject* LastSender = nullptr;
};

TClass TTestForm::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestForm>()
                                       .Method("Button1Click", &TTestForm::Button1Click)
                                       .Method("Resized", &TTestForm::Resized)
                                       .Build();
    return &Info;
}

// Declare a property of their parents' again, over a field of their own.
class TTestBigFont : public TTestFont {
    QX5_CLASS(TTestBigFont, TTestFont)
public:
    int32_t BigHeight = 0;
};

TClass TTestBigFont::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TTestBigFont>().Integer("Height", &TTestBigFont::BigHeight, &TTestBigFont::BigHeight, 0).Build();
    return &Info;
}

class TTestWideWidget : public TTestWidget {
    QX5_CLASS(TTestWideWidget, TTestWidget)
public:
    using TTestWidget::TTestWidget;
    int32_t WideWidth = 0;
};

TClass TTestWideWidget::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestWideWidget>()
                                       .Integer("Width", &TTestWideWidget::WideWidth, &TTestWideWidget::WideWidth, 0)
                                       .Build();
    return &Info;
}

// Keeps its children in a binary property, each a component stream of its own, read by a
// reader of its own (as skin objects store theirs).
class TNester : public TComponent {
    QX5_CLASS(TNester, TComponent)
public:
    explicit TNester(TComponent* AOwner = nullptr) : TComponent(AOwner) { ++GLive; }
    ~TNester() override { --GLive; }
    void GetChildren(const TGetChildProc&, TComponent*) override {}
    void DefineProperties(TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineBinaryProperty(
            "Inner",
            [this](TStream& S) {
                auto* child = CreateOwned<TNester>(*this);
                try {
                    ReadComponent(S, *child);
                } catch (...) {
                    delete child;
                    throw;
                }
            },
            [this](TStream& S) { WriteComponent(S, *Components(0)); }, ComponentCount() > 0);
    }
};

TClass TNester::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TNester>().Build();
    return &Info;
}

// Names about as long as the reader compares in place: a length byte and 31 bytes.
class TTestLongNames : public TComponent {
    QX5_CLASS(TTestLongNames, TComponent)
public:
    using TComponent::TComponent;
    int32_t Short = 0, Thirty = 0, ThirtyOne = 0, ThirtyTwo = 0, Filler = 0;
};

TClass TTestLongNames::StaticClass()
{
    using C = TTestLongNames;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Integer("Short", &C::Short, &C::Short, 0)
                                       .Integer("NameOfThirtyBytesAbcdefghijklm", &C::Thirty, &C::Thirty, 0)
                                       .Integer("NameOfThirtyOneBytesAbcdefghijk", &C::ThirtyOne, &C::ThirtyOne, 0)
                                       .Integer("NameOfThirtyTwoBytesAbcdefghijkl", &C::ThirtyTwo, &C::ThirtyTwo, 0)
                                       .Integer("Filler", &C::Filler, &C::Filler, 0)
                                       .Build();
    return &Info;
}

// Two owned objects of one class, for runs of owned properties that change owner; setting
// Renew replaces the first.
class TTestTwoFonts : public TComponent {
    QX5_CLASS(TTestTwoFonts, TComponent)
public:
    using TComponent::TComponent;
    std::unique_ptr<TTestFont> First = std::make_unique<TTestFont>(), Second = std::make_unique<TTestFont>();
    int32_t Width = 0;
    void Renew(int32_t) { First = std::make_unique<TTestFont>(); }
};

TClass TTestTwoFonts::StaticClass()
{
    using C = TTestTwoFonts;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .Object("First", &C::First)
                                       .Object("Second", &C::Second)
                                       .Integer("Width", &C::Width, &C::Width, 0)
                                       .Integer(
                                           "Renew", [](const C*) { return 0; }, &C::Renew, 0)
                                       .Build();
    return &Info;
}

// Defines Extra only while GDefinesExtra holds, and notes what each reader asked it for.
bool GDefinesExtra = true;
std::vector<std::string> GAsked;

class TTestSometimes : public TComponent {
    QX5_CLASS(TTestSometimes, TComponent)
public:
    using TComponent::TComponent;
    int32_t Extra = 0;
    void DefineProperties(TFiler& Filer) override
    {
        GAsked.emplace_back(Filer.PropertyAsked());
        TComponent::DefineProperties(Filer);
        if (GDefinesExtra)
            Filer.DefineProperty(
                "Extra", [this](TReader& R) { Extra = R.ReadInteger(); }, [this](TWriter& W) { W.WriteInteger(Extra); },
                Extra != 0);
    }
};

TClass TTestSometimes::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestSometimes>().Build();
    return &Info;
}

// ---- the golden tree

std::string S(std::string_view s) { return std::string(1, static_cast<char>(s.size())) + std::string(s); }
std::string U32(uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
const std::string Z(1, '\0');

std::unique_ptr<TTestForm> MakeGoldenTree()
{
    auto form = Create<TTestForm>();
    form->SetName("Form1");
    form->SetTag(7);
    auto* w1 = CreateOwned<TTestWidget>(*form);
    auto* w2 = CreateOwned<TTestWidget>(*form);
    w1->SetName("W1");
    w2->SetName("W2");
    w1->SetTag(-2);
    w1->Align = twClient;
    w1->Color = clRed;
    w1->Visible = false;
    w1->Width = 300;
    w1->Big = 70000;
    w1->Caption = u"Hi \u8EDF";
    w1->Font()->Charset = CHINESEBIG5_CHARSET;
    w1->Font()->Color = 0x123456;
    w1->Font()->Height = -13;
    w1->Font()->Name = "Tahoma";
    w1->Font()->Style = {fsBold, fsItalic};
    auto* item = static_cast<TTestItem*>(w1->Items->Add());
    item->Caption = "A\xC3\xA9";
    item->Value = 1;
    item->Target = w2;
    w1->Lines->Add("x");
    w1->Lines->Add("it's");
    w1->SetLink(w2);
    w1->OnClick = TNotifyEvent([](TObject*) {});
    w1->OnClick.MethodName = "Button1Click";
    w1->Data = {1, 2, 3};
    w2->Width = 1;
    return form;
}

const std::string GoldenBinary =
    "TPF0" + S("TTestForm") + S("Form1") + S("Tag") + "\x02\x07" + Z +
    // W1
    S("TTestWidget") + S("W1") + S("Tag") + "\x02\xFE" + S("Align") + "\x07" + S("alClient") + S("Color") + "\x07" +
    S("clRed") + S("Visible") + "\x08" + S("Width") + "\x03\x2C\x01" + S("Big") + "\x04\x70\x11\x01" + Z +
    S("Caption") + "\x12" + U32(4) + std::string("H\0i\0 \0\xDF\x8E", 8) + S("Font.Charset") + "\x07" +
    S("CHINESEBIG5_CHARSET") + S("Font.Color") + "\x04\x56\x34\x12" + Z + S("Font.Height") + "\x02\xF3" +
    S("Font.Name") + "\x06" + S("Tahoma") + S("Font.Style") + "\x0B" + S("fsBold") + S("fsItalic") + Z + S("Items") +
    "\x0E\x01" + S("Caption") + "\x14" + U32(3) + "A\xC3\xA9" + S("Value") + "\x02\x01" + S("Target") + "\x07" +
    S("W2") + Z + Z + S("Lines.Strings") + "\x01\x06" + S("x") + "\x06" + S("it's") + Z + S("Link") + "\x07" + S("W2") +
    S("OnClick") + "\x07" + S("Button1Click") + S("Data") + "\x0A" + U32(3) + "\x01\x02\x03" + Z + Z +
    // W2
    S("TTestWidget") + S("W2") + S("Width") + "\x02\x01" + Z + Z +
    // end of Form1's children
    Z;

const std::string GoldenText = R"(object Form1: TTestForm
  Tag = 7
  object W1: TTestWidget
    Tag = -2
    Align = alClient
    Color = clRed
    Visible = False
    Width = 300
    Big = 70000
    Caption = 'Hi '#36575
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = 1193046
    Font.Height = -13
    Font.Name = 'Tahoma'
    Font.Style = [fsBold, fsItalic]
    Items = <
      item
        Caption = 'A'#233
        Value = 1
        Target = W2
      end>
    Lines.Strings = (
      'x'
      'it''s')
    Link = W2
    OnClick = Button1Click
    Data = {
      010203}
  end
  object W2: TTestWidget
    Width = 1
  end
end
)";

std::string Written(TComponent& Root)
{
    TStringStream out;
    WriteComponent(out, Root);
    return out.DataString();
}

std::string ToText(const std::string& Binary)
{
    TStringStream in(Binary), out;
    ObjectBinaryToText(in, out);
    return out.DataString();
}

std::string ToBinary(const std::string& Text)
{
    TStringStream in(Text), out;
    ObjectTextToBinary(in, out);
    return out.DataString();
}

std::unique_ptr<TComponent> Read(const std::string& Binary)
{
    TStringStream in(Binary);
    return ReadComponent(in);
}

class ObjectStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClasses({TTestForm::StaticClass(), TTestWidget::StaticClass(), TNester::StaticClass()});
        GLoaded.clear();
        ASSERT_EQ(GLive, 0);
    }
    void TearDown() override { EXPECT_EQ(GLive, 0) << "objects left behind"; }
};

TEST_F(ObjectStream, WriterProducesTheGoldenBytesAndText)
{
    auto form = MakeGoldenTree();
    std::string binary = Written(*form);
    EXPECT_EQ(binary, GoldenBinary);
    EXPECT_EQ(ToText(binary), GoldenText);
}

TEST_F(ObjectStream, ReaderRebuildsTheTreeFromBinaryAndFromText)
{
    for (const std::string& binary : {GoldenBinary, ToBinary(GoldenText)}) {
        GLoaded.clear();
        std::unique_ptr<TComponent> root = Read(binary);
        auto* form = dynamic_cast<TTestForm*>(root.get());
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->ComponentCount(), 2);
        auto* w1 = dynamic_cast<TTestWidget*>(form->FindComponent("W1"));
        auto* w2 = dynamic_cast<TTestWidget*>(form->FindComponent("W2"));
        ASSERT_TRUE(w1 && w2);
        EXPECT_EQ(w1->Align, twClient);
        EXPECT_EQ(w1->Color, clRed);
        EXPECT_FALSE(w1->Visible);
        EXPECT_EQ(w1->Caption, u"Hi \u8EDF");
        EXPECT_EQ(w1->Font()->Charset, CHINESEBIG5_CHARSET);
        EXPECT_EQ(w1->Font()->Style, (TTestFontStyles{fsBold, fsItalic}));
        ASSERT_EQ(w1->Items->Count(), 1);
        auto* item = static_cast<TTestItem*>(w1->Items->Items(0));
        EXPECT_EQ(item->Caption, "A\xC3\xA9");
        EXPECT_EQ(item->Target, w2);
        EXPECT_EQ(w1->Lines->Text(), "x\r\nit's\r\n");
        EXPECT_EQ(w1->Link, w2);
        EXPECT_EQ(w1->Data, (std::vector<uint8_t>{1, 2, 3}));
        // Writing the tree read back gives the same bytes: every value kept its meaning.
        EXPECT_EQ(Written(*form), GoldenBinary);
        // Loaded runs once per component, root first, after the references were set.
        EXPECT_EQ(GLoaded, (std::vector<std::string>{"Form1", "W1", "W2"}));
        EXPECT_EQ(w1->LinkAtLoaded, w2);
        for (TComponent* c :
             {static_cast<TComponent*>(form), static_cast<TComponent*>(w1), static_cast<TComponent*>(w2)})
            EXPECT_TRUE(c->ComponentState().Empty()) << c->Name();
        // The event is bound to the root's published method.
        w1->OnClick(w1);
        EXPECT_EQ(form->Clicks, 1);
        EXPECT_EQ(form->LastSender, w1);
    }
}

TEST_F(ObjectStream, ReadsIntoAnExistingRoot)
{
    auto form = Create<TTestForm>();
    TStringStream in(GoldenBinary);
    ReadComponent(in, *form);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Tag(), 7);
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(in.Position(), in.Size()) << "the reader stops right after the tree";
}

// The reader first tries what followed the same property for the last object of the class: one
// after another, objects that store other names, orders or cases, whose class declares a name
// again, or whose owned object is of another class, must each get their own properties.
TEST_F(ObjectStream, EachObjectGetsItsOwnPropertiesWhateverWasReadBefore)
{
    struct TStep {
        const char* What;
        std::function<std::unique_ptr<TTestWidget>()> Make;
        std::string Props;  // the root's stored properties
        std::function<void(const TTestWidget&)> Check;
    };
    auto widget = [] { return Create<TTestWidget>(); };
    auto wide = []() -> std::unique_ptr<TTestWidget> { return Create<TTestWideWidget>(); };
    auto bigFont = [] {
        auto w = Create<TTestWidget>();
        w->FFont = std::make_unique<TTestBigFont>();
        return w;
    };
    const auto Int8 = [](int v) { return std::string("\x02") + static_cast<char>(v); };
    const auto Ident = [](std::string_view v) { return "\x07" + S(v); };
    const TStep steps[] = {
        {"first", widget,
         S("Width") + Int8(1) + S("Color") + Ident("clRed") + S("Font.Color") + Int8(5) + S("Font.Height") + Int8(-13),
         [](const TTestWidget& w) {
             EXPECT_EQ(w.Width, 1);
             EXPECT_EQ(w.Color, clRed);
             EXPECT_EQ(w.Font()->Color, 5);
             EXPECT_EQ(w.Font()->Height, -13);
         }},
        {"another order", widget,
         S("Color") + Ident("clBlue") + S("Width") + Int8(2) + S("Font.Height") + Int8(-14) + S("Font.Color") + Int8(6),
         [](const TTestWidget& w) {
             EXPECT_EQ(w.Width, 2);
             EXPECT_EQ(w.Color, clBlue);
             EXPECT_EQ(w.Font()->Color, 6);
             EXPECT_EQ(w.Font()->Height, -14);
         }},
        {"another case", widget, S("COLOR") + Ident("clRed") + S("width") + Int8(3) + S("font.height") + Int8(-15),
         [](const TTestWidget& w) {
             EXPECT_EQ(w.Width, 3);
             EXPECT_EQ(w.Color, clRed);
             EXPECT_EQ(w.Font()->Height, -15);
         }},
        {"owned first", widget, S("Font.Color") + Int8(7) + S("Color") + Int8(8),
         [](const TTestWidget& w) {
             EXPECT_EQ(w.Font()->Color, 7);
             EXPECT_EQ(w.Color, 8);
         }},
        {"plain where an owned one was", widget, S("Color") + Int8(9),
         [](const TTestWidget& w) {
             EXPECT_EQ(w.Color, 9);
             EXPECT_EQ(w.Font()->Color, clBlack);
         }},
        {"a plain one declared again", wide, S("Color") + Int8(9) + S("Width") + Int8(10),
         [](const TTestWidget& w) {
             EXPECT_EQ(static_cast<const TTestWideWidget&>(w).WideWidth, 10);
             EXPECT_EQ(w.Width, 0);
         }},
        {"back to the parent", widget, S("Color") + Int8(9) + S("Width") + Int8(11),
         [](const TTestWidget& w) { EXPECT_EQ(w.Width, 11); }},
        {"an owned one declared again", bigFont,
         S("Color") + Int8(9) + S("Width") + Int8(11) + S("Font.Height") + Int8(-16),
         [](const TTestWidget& w) {
             EXPECT_EQ(static_cast<const TTestBigFont*>(w.Font())->BigHeight, -16);
             EXPECT_EQ(w.Font()->Height, -11);
         }},
        {"back to the owned parent", widget,
         S("Color") + Int8(9) + S("Width") + Int8(11) + S("Font.Height") + Int8(-17),
         [](const TTestWidget& w) { EXPECT_EQ(w.Font()->Height, -17); }},
    };
    for (int round = 0; round < 2; ++round)
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.What);
            auto w = step.Make();
            TStringStream in("TPF0" + S(w->ClassName()) + S("") + step.Props + Z + Z);
            ReadComponent(in, *w);
            step.Check(*w);
        }
}

// A stored name is compared with its guess a word at a time: a name of the guess's length that
// differs in one byte (first, inside the first word, in the last bytes), for names shorter than
// four bytes, of four to seven and of eight and more, is another name and must not be read as it.
TEST_F(ObjectStream, ANameOneByteOffItsGuessIsNoMatch)
{
    struct TCase {
        std::string Stored, Altered;
        std::string Value;  // the stored value of Stored
    };
    const auto Int8 = [](int v) { return std::string("\x02") + static_cast<char>(v); };
    const TCase cases[] = {
        {"Big", "Bog", Int8(1)},
        {"Big", "Bib", Int8(1)},
        {"Width", "Wodth", Int8(2)},
        {"Width", "Widtx", Int8(2)},
        {"Visible", "Vis1ble", "\x09"},
        {"Font.Color", "Xont.Color", Int8(3)},
        {"Font.Color", "Font.Cxlor", Int8(3)},
        {"Font.Color", "Font.Colox", Int8(3)},
        {"Font.Height", "Font.Heixht", Int8(4)},
    };
    // Near the end of a stream a name is read before it is compared; with 32 bytes or more after
    // it, it is compared where it lies.
    std::string filler;
    for (int i = 0; i < 6; ++i) filler += S("Big") + Int8(i);
    for (const std::string& tail : {std::string(), filler})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Altered + (tail.empty() ? "" : ", followed by more"));
            for (int read = 0; read < 2; ++read) {  // the guess is made by the first object
                auto w = Create<TTestWidget>();
                TStringStream in("TPF0" + S("TTestWidget") + S("") + S("Align") + "\x07" + S("alTop") + S(c.Stored) +
                                 c.Value + tail + Z + Z);
                ReadComponent(in, *w);
            }
            auto w = Create<TTestWidget>();
            TStringStream in("TPF0" + S("TTestWidget") + S("") + S("Align") + "\x07" + S("alTop") + S(c.Altered) +
                             c.Value + tail + Z + Z);
            EXPECT_THROW(ReadComponent(in, *w), EReadError);
        }
}

// A name compared where it lies is compared with its length byte and every byte of it, also
// in the second half of the 32 compared at once, and names that do not fit there (32 bytes and
// more) are compared as read: the name again reads its property, in another case too; one byte
// off anywhere, one byte shorter or longer is another name.
TEST_F(ObjectStream, ANameComparedInPlaceMatchesItselfAlone)
{
    const auto Int8 = [](int v) { return std::string("\x02") + static_cast<char>(v); };
    std::string filler;
    for (int i = 0; i < 5; ++i) filler += S("Filler") + Int8(i);
    const auto stream = [&](std::string_view Name) {
        return "TPF0" + S("TTestLongNames") + S("") + S("Short") + Int8(1) + S(Name) + Int8(7) + filler + Z + Z;
    };
    const auto value = [](const TTestLongNames& o, std::string_view Name) {
        return Name.size() == 30 ? o.Thirty : Name.size() == 31 ? o.ThirtyOne : o.ThirtyTwo;
    };
    const auto altered = [](std::string Name, size_t At) {
        Name[At] = Name[At] == 'x' ? 'y' : 'x';
        return Name;
    };
    for (const std::string name :
         {"NameOfThirtyBytesAbcdefghijklm", "NameOfThirtyOneBytesAbcdefghijk", "NameOfThirtyTwoBytesAbcdefghijkl"}) {
        SCOPED_TRACE(name);
        for (int read = 0; read < 2; ++read) {  // the guess is made by the first object
            auto o = Create<TTestLongNames>();
            TStringStream in(stream(name));
            ReadComponent(in, *o);
            EXPECT_EQ(value(*o, name), 7);
            EXPECT_EQ(o->Filler, 4);
        }
        std::string upper = name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        auto o = Create<TTestLongNames>();
        TStringStream in(stream(upper));
        ReadComponent(in, *o);
        EXPECT_EQ(value(*o, name), 7);

        for (const std::string& other : {altered(name, 0), altered(name, 15), altered(name, 16), altered(name, 20),
                                         altered(name, name.size() - 1), name.substr(0, name.size() - 1), name + "m"}) {
            SCOPED_TRACE(other);
            auto damaged = Create<TTestLongNames>();
            TStringStream bad(stream(other));
            try {
                ReadComponent(bad, *damaged);
                ADD_FAILURE() << "no error";
            } catch (const EReadError& e) {
                EXPECT_EQ(e.Message(),
                          "Error reading TTestLongNames." + other + ": Property " + other + " does not exist");
            }
            // The guesses are as before.
            auto again = Create<TTestLongNames>();
            TStringStream in(stream(name));
            ReadComponent(in, *again);
            EXPECT_EQ(value(*again, name), 7);
        }
    }
}

// A run of owned properties goes to the object its owning property gives, also when the run
// changes owner and when a plain property comes between (one that replaces the object too),
// each read as guessed.
TEST_F(ObjectStream, EachOwnedPropertyGoesToItsOwnObject)
{
    const auto Int8 = [](int v) { return std::string("\x02") + static_cast<char>(v); };
    struct TCase {
        std::string Props;
        int FirstColor, FirstHeight, SecondColor, SecondHeight;
    };
    const TCase cases[] = {
        {S("First.Color") + Int8(1) + S("First.Height") + Int8(2) + S("Second.Color") + Int8(3) + S("Second.Height") +
             Int8(4),
         1, 2, 3, 4},
        {S("Second.Color") + Int8(5) + S("Second.Height") + Int8(6) + S("First.Color") + Int8(7) + S("First.Height") +
             Int8(8),
         7, 8, 5, 6},
        {S("First.Color") + Int8(9) + S("Width") + Int8(10) + S("First.Height") + Int8(11) + S("Second.Height") +
             Int8(12),
         9, 11, clBlack, 12},
        {S("First.Color") + Int8(13) + S("Second.Color") + Int8(14) + S("First.Height") + Int8(15) +
             S("Second.Height") + Int8(16),
         13, 15, 14, 16},
        {S("First.Color") + Int8(17) + S("Renew") + Int8(1) + S("First.Height") + Int8(18) + S("Second.Height") +
             Int8(19),
         clBlack, 18, clBlack, 19},
    };
    std::string filler;
    for (int i = 0; i < 5; ++i) filler += S("Width") + Int8(0);
    for (const TCase& c : cases)
        for (int read = 0; read < 2; ++read) {  // the first makes the guesses for this order
            SCOPED_TRACE(&c - cases);
            auto o = Create<TTestTwoFonts>();
            TStringStream in("TPF0" + S("TTestTwoFonts") + S("") + c.Props + filler + Z + Z);
            ReadComponent(in, *o);
            EXPECT_EQ(o->First->Color, c.FirstColor);
            EXPECT_EQ(o->First->Height, c.FirstHeight);
            EXPECT_EQ(o->Second->Color, c.SecondColor);
            EXPECT_EQ(o->Second->Height, c.SecondHeight);
        }
}

// A defined property read again is known by its guess, and its class's DefineProperties is still
// asked for it alone: read, in another case, with a published property after it, and refused the
// same way when DefineProperties no longer defines it. A writer asks for none in particular.
TEST_F(ObjectStream, ADefinedPropertyIsAskedForEachTime)
{
    const auto Int8 = [](int v) { return std::string("\x02") + static_cast<char>(v); };
    struct TCase {
        bool Defines;
        std::string Name;   // as stored
        const char* Error;  // null: read
    };
    const TCase cases[] = {
        {true, "Extra", nullptr}, {true, "Extra", nullptr},
        {true, "EXTRA", nullptr}, {false, "Extra", "Error reading TTestSometimes.Extra: Property Extra does not exist"},
        {true, "Extra", nullptr}, {false, "Extra", "Error reading TTestSometimes.Extra: Property Extra does not exist"},
    };
    std::string filler;
    for (int i = 0; i < 5; ++i) filler += S("Tag") + Int8(4);
    for (const std::string& tail : {std::string(), filler})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::to_string(&c - cases) + (tail.empty() ? "" : ", followed by more"));
            GDefinesExtra = c.Defines;
            GAsked.clear();
            auto o = Create<TTestSometimes>();
            TStringStream in("TPF0" + S("TTestSometimes") + S("") + S("Tag") + Int8(1) + S(c.Name) + Int8(2) +
                             S("Tag") + Int8(3) + tail + Z + Z);
            try {
                ReadComponent(in, *o);
                EXPECT_EQ(c.Error, nullptr);
                EXPECT_EQ(o->Extra, 2);
                EXPECT_EQ(o->Tag(), tail.empty() ? 3 : 4);
            } catch (const EReadError& e) {
                ASSERT_NE(c.Error, nullptr) << e.Message();
                EXPECT_EQ(e.Message(), c.Error);
            }
            EXPECT_EQ(GAsked, std::vector<std::string>{c.Name});
        }
    GDefinesExtra = true;
    auto o = Create<TTestSometimes>();
    o->Extra = 5;
    GAsked.clear();
    EXPECT_NE(Written(*o).find(S("Extra") + Int8(5)), std::string::npos);
    EXPECT_EQ(GAsked, std::vector<std::string>{""});
}

// The two identifiers last read for a property are tried first: the same property read again
// with another identifier, another case, a number, an identifier the last one begins with or one
// that begins with it, an unknown one, or a pair in turns and then a third, must give its own
// value or fail. Booleans stored as False and True are theirs alone.
TEST_F(ObjectStream, EachIdentifierIsReadAsStoredWhateverWasReadBefore)
{
    struct TCase {
        std::string Align, Color;  // stored values; an empty Align is not stored
        TTestAlign WantAlign;
        TColor WantColor;
        bool Fails;
        std::string Visible = {};  // not stored when empty
        bool WantVisible = true;
    };
    const auto Ident = [](std::string_view v) { return "\x07" + S(v); };
    const std::string Int16Red = std::string("\x03\xFF\x00", 3);
    const TCase cases[] = {
        {Ident("alClient"), Ident("clRed"), twClient, clRed, false},
        {Ident("alClient"), Ident("clRed"), twClient, clRed, false},
        {Ident("alTop"), Ident("clBlue"), twTop, clBlue, false},
        {Ident("ALTOP"), Ident("CLBLUE"), twTop, clBlue, false},
        {Ident("alTop"), Int16Red, twTop, 0xFF, false},
        {Ident("alTop"), Ident("clBlue"), twTop, clBlue, false},
        {Ident("alTopX"), Ident("clBlue"), twNone, clBtnFace, true},
        {Ident("alTop"), Ident("clBlu"), twNone, clBtnFace, true},
        {Ident("alTpp"), Ident("clBlue"), twNone, clBtnFace, true},
        {Ident("alNone"), Ident("clBlack"), twNone, clBlack, false},
        {Ident("alBottom"), Ident("clBlueX"), twNone, clBtnFace, true},
        {"", Ident("clBlack"), twNone, clBlack, false},
        {Ident("alClient"), Ident("clRed"), twClient, clRed, false},
        {Ident("alTop"), Ident("clBlue"), twTop, clBlue, false},
        {Ident("alClient"), Ident("clRed"), twClient, clRed, false},
        {Ident("alTop"), Ident("clBlue"), twTop, clBlue, false},
        {Ident("alBottom"), Ident("clBlack"), twBottom, clBlack, false},
        {Ident("alClient"), Ident("clRed"), twClient, clRed, false},
        {Ident("alLeft"), Ident("clBlue"), twLeft, clBlue, false},
        {Ident("alBottom"), Ident("clBlack"), twBottom, clBlack, false},
        {Ident("alTop"), Ident("clRed"), twTop, clRed, false},
        {Ident("alLeft"), Ident("clBlack"), twLeft, clBlack, false},
        {Ident("alLef"), Ident("clBlack"), twNone, clBtnFace, true},
        {"\x08", Ident("clBlack"), twNone, clBtnFace, true},  // False is no alignment
        {"", Ident("clBlack"), twNone, clBlack, false, "\x08", false},
        {"", Ident("clBlack"), twNone, clBlack, false, "\x09", true},
        {"", Ident("clBlack"), twNone, clBlack, false, Ident("False"), false},
        {"", Ident("clBlack"), twNone, clBlack, false, Ident("TRUE"), true},
        {"", Ident("clBlack"), twNone, clBlack, false, "\x08", false},
        {"", Ident("clBlack"), twNone, clBtnFace, true, Ident("Flase")},
        {"", Ident("clBlack"), twNone, clBtnFace, true, Ident("alTop")},
    };
    for (int round = 0; round < 2; ++round)
        for (const TCase& c : cases) {
            const std::string stored = "TPF0" + S("TTestWidget") + S("") +
                                       (c.Align.empty() ? "" : S("Align") + c.Align) + S("Color") + c.Color +
                                       (c.Visible.empty() ? "" : S("Visible") + c.Visible) + Z + Z;
            SCOPED_TRACE(ToText(stored));
            auto w = Create<TTestWidget>();
            TStringStream in(stored);
            if (c.Fails) {
                EXPECT_THROW(ReadComponent(in, *w), EReadError);
                continue;
            }
            ReadComponent(in, *w);
            EXPECT_EQ(w->Align, c.WantAlign);
            EXPECT_EQ(w->Color, c.WantColor);
            EXPECT_EQ(w->Visible, c.WantVisible);
        }
}

TEST_F(ObjectStream, ReadsFlagPrefixAndAcceptsEveryIntegerWidthAndStringForm)
{
    // A writer of another age: flag byte with a position, 64-bit and 32-bit integers for small
    // values, long strings, UTF-16 strings for byte-string properties, identifiers for booleans.
    std::string binary = "TPF0\xF2\x02\x05" + S("TTestForm") + S("F") + Z + S("TTestWidget") + S("W") + S("Width") +
                         "\x13" + std::string("\x05\0\0\0\0\0\0\0", 8) + S("Visible") + "\x07" + S("False") +
                         S("Font.Name") + "\x0C" + U32(3) + "Sym" + S("Items") + "\x0E\x02\x09\x01" + S("Caption") +
                         "\x12" + U32(1) + std::string("Z\0", 2) + Z + Z + S("Font.Height") + "\x04" +
                         U32(static_cast<uint32_t>(-1073741835)) + Z + Z + Z;
    std::unique_ptr<TComponent> root = Read(binary);
    auto* w = dynamic_cast<TTestWidget*>(root->FindComponent("W"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Width, 5);
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(w->Font()->Name, "Sym");
    EXPECT_EQ(w->Font()->Height, -1073741835);
    ASSERT_EQ(w->Items->Count(), 1);
    EXPECT_EQ(static_cast<TTestItem*>(w->Items->Items(0))->Caption, "Z");
}

TEST_F(ObjectStream, SingleByteStringsInCodePage950)
{
    // "軟體" in Big5.
    std::string binary = "TPF0" + S("TTestForm") + S("F") + Z + S("TTestWidget") + S("W") + S("Font.Name") + "\x06" +
                         S("\xB3\x6E\xC5\xE9") + Z + Z + Z;
    TStringStream in(binary);
    std::unique_ptr<TComponent> root = ReadComponent(in, CP_BIG5);
    auto* w = dynamic_cast<TTestWidget*>(root->FindComponent("W"));
    EXPECT_EQ(w->Font()->Name, "\xE8\xBB\x9F\xE9\xAB\x94");
}

TEST_F(ObjectStream, ReferenceToAComponentOfAnotherOwnerUsesTheDottedName)
{
    auto form = Create<TTestForm>();
    form->SetName("Form1");
    auto* w = CreateOwned<TTestWidget>(*form);
    w->SetName("W");
    auto* inner = CreateOwned<TTestWidget>(*w);
    inner->SetName("Inner");
    w->SetLink(inner);
    std::string text = ToText(Written(*form));
    EXPECT_NE(text.find("Link = W.Inner"), std::string::npos) << text;
}

TEST_F(ObjectStream, FreeingAReferencedComponentClearsTheReference)
{
    std::unique_ptr<TComponent> root = Read(GoldenBinary);
    auto* w1 = static_cast<TTestWidget*>(root->FindComponent("W1"));
    delete root->FindComponent("W2");
    EXPECT_EQ(w1->Link, nullptr);
    EXPECT_EQ(root->ComponentCount(), 1);
}

// Every prefix of the golden stream is a truncated stream: each must raise a filer error and
// leave no object alive, whether the reader made the root or was given one.
TEST_F(ObjectStream, TruncatedStreamRaisesAndLeavesNothing)
{
    for (size_t n = 0; n < GoldenBinary.size(); ++n) {
        TStringStream in(GoldenBinary.substr(0, n));
        EXPECT_THROW(ReadComponent(in), EFilerError) << "length " << n;
        EXPECT_EQ(GLive, 0) << "length " << n;

        auto form = Create<TTestForm>();
        TStringStream again(GoldenBinary.substr(0, n));
        EXPECT_THROW(ReadComponent(again, *form), EFilerError);
        EXPECT_EQ(form->ComponentCount(), 0) << "length " << n;
        EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    }
}

// A stream that only answers Read and Seek, so the reader cannot read it in place.
class TOpaqueStream : public TStream {
public:
    explicit TOpaqueStream(std::string Data) : FInner(Data) {}
    int64_t Read(void* Buffer, int64_t Count) override { return FInner.Read(Buffer, Count); }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FInner.Seek(Offset, Origin); }

private:
    TStringStream FInner;
};

struct TReadOutcome {
    std::string Error;  // empty when the tree was read
    std::string Rewritten;
    int64_t Position = 0;  // where the stream stands afterwards
};

TReadOutcome ReadThrough(TStream& In)
{
    TReadOutcome r;
    try {
        std::unique_ptr<TComponent> root = ReadComponent(In);
        r.Rewritten = Written(*root);
    } catch (const EFilerError& e) {
        r.Error = e.Message();
    }
    r.Position = In.Position();
    return r;
}

// Bytes in memory are read in place, others through Read: at every cut of the stream (and
// with bytes after its end) both refuse or read alike, with the same message, and leave the
// stream standing at the same place.
TEST_F(ObjectStream, InPlaceAndStreamedReadsAgreeAtEveryCut)
{
    const std::string tail = "after";
    for (size_t n = 0; n <= GoldenBinary.size() + tail.size(); ++n) {
        const std::string bytes = (GoldenBinary + tail).substr(0, n);
        TStringStream inPlace(bytes);
        TOpaqueStream streamed(bytes);
        const TReadOutcome a = ReadThrough(inPlace);
        const TReadOutcome b = ReadThrough(streamed);
        EXPECT_EQ(a.Error, b.Error) << "length " << n;
        EXPECT_EQ(a.Position, b.Position) << "length " << n;
        EXPECT_EQ(GLive, 0) << "length " << n;
        if (n < GoldenBinary.size()) {
            EXPECT_FALSE(a.Error.empty()) << "length " << n;
        } else {
            EXPECT_EQ(a.Error, "") << "length " << n;
            EXPECT_EQ(a.Rewritten, GoldenBinary);
            EXPECT_EQ(b.Rewritten, GoldenBinary);
            EXPECT_EQ(a.Position, static_cast<int64_t>(GoldenBinary.size())) << "length " << n;
        }
    }
}

// A binary value read in place is handed over as exactly its own bytes, at every level.
TEST_F(ObjectStream, NestedBinaryValueSeesOnlyItsOwnBytes)
{
    // The inner stream's length says one byte less than the inner stream: its reader must
    // find it cut short rather than read on into the outer stream's bytes.
    const std::string inner = "TPF0" + S("TNester") + S("") + S("Tag") + "\x02\x05" + Z + Z;
    for (const int shortBy : {0, 1}) {
        const std::string outer = "TPF0" + S("TNester") + S("") + S("Inner") + "\x0A" +
                                  U32(static_cast<uint32_t>(inner.size() - shortBy)) +
                                  inner.substr(0, inner.size() - shortBy) + Z + Z + Z + Z;
        TStringStream in(outer);
        if (shortBy == 0) {
            std::unique_ptr<TComponent> root = ReadComponent(in);
            ASSERT_EQ(root->ComponentCount(), 1);
            EXPECT_EQ(root->Components(0)->Tag(), 5);
        } else {
            EXPECT_THROW(ReadComponent(in), EReadError);
        }
        EXPECT_EQ(GLive, 0);
    }
}

// Each byte replaced in turn: the reader either reads a tree or raises a filer error; nothing
// else escapes and nothing is left behind.
TEST_F(ObjectStream, CorruptedBytesRaiseOnlyFilerErrors)
{
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
        for (size_t i = 0; i < GoldenBinary.size(); ++i) {
            std::string damaged = GoldenBinary;
            damaged[i] = static_cast<char>(value);
            try {
                Read(damaged);
            } catch (const EFilerError&) {
            }
            ASSERT_EQ(GLive, 0) << "byte " << i << " set to " << int(value);
        }
    }
}

struct TDamage {
    const char* What;
    std::string Stream;
    const char* Message;  // a part of the error message
};

TEST_F(ObjectStream, DamagedStreamsRaiseClearErrors)
{
    const std::string head = "TPF0" + S("TTestForm") + S("F") + Z + S("TTestWidget") + S("W");
    const std::string tail = Z + Z + Z;
    const TDamage cases[] = {
        {"signature", "TPF1" + S("TTestForm") + S("F") + Z + Z, "Invalid stream format"},
        {"unknown class", "TPF0" + S("TTestForm") + S("F") + Z + S("TNoSuchClass") + S("X") + Z + Z + Z,
         "Class TNoSuchClass not found"},
        {"unknown property", head + S("Height") + "\x02\x01" + tail,
         "Error reading W.Height: Property Height does not exist"},
        {"unknown sub-property", head + S("Font.Size") + "\x02\x01" + tail, "Property Size does not exist"},
        {"path through a non-object", head + S("Width.X") + "\x02\x01" + tail, "Property Width does not exist"},
        {"wrong value type", head + S("Width") + "\x06" + S("wide") + tail,
         "Error reading W.Width: Invalid property value"},
        {"unknown enumeration value", head + S("Align") + "\x07" + S("alMiddle") + tail, "Invalid property value"},
        {"unknown set element", head + S("Font.Style") + "\x0B" + S("fsWavy") + Z + tail, "Invalid property value"},
        {"integer out of range", head + S("Width") + "\x13" + std::string("\0\0\0\0\1\0\0\0", 8) + tail,
         "Invalid property value"},
        {"unknown colour", head + S("Color") + "\x07" + S("clPaisley") + tail, "Invalid property value"},
        {"charset out of range", head + S("Font.Charset") + std::string("\x03\x00\x01", 3) + tail,
         "Invalid property value"},
        {"huge long string", head + S("Font.Name") + "\x0C" + U32(0xFFFFFFFF) + "abc" + tail, "Stream read error"},
        {"huge binary", head + S("Data") + "\x0A" + U32(0x7FFFFFFF) + tail, "Stream read error"},
        {"huge wide string", head + S("Caption") + "\x12" + U32(0x80000000) + tail, "Stream read error"},
        {"unresolved reference", head + S("Link") + "\x07" + S("Nobody") + tail, "component Nobody not found"},
        {"reference of the wrong class", head + S("Link") + "\x07" + S("F") + tail, "F is not a TTestWidget"},
        {"unknown method", head + S("OnClick") + "\x07" + S("Nothing") + tail, "Method Nothing not found"},
        {"method of another signature", head + S("OnClick") + "\x07" + S("Resized") + tail, "does not fit"},
        {"invalid name", "TPF0" + S("TTestForm") + S("F") + Z + S("TTestWidget") + S("1W") + Z + Z + Z,
         "not a valid component name"},
        {"duplicate name",
         "TPF0" + S("TTestForm") + S("F") + Z + S("TTestWidget") + S("W") + Z + Z + S("TTestWidget") + S("w") + Z + Z +
             Z,
         "A component named w already exists"},
        {"collection twice", head + S("Items") + "\x0E" + Z + S("Items") + "\x0E" + Z + tail,
         "Collection stored twice"},
        {"item not a list", head + S("Items") + "\x0E\x02" + tail, "Invalid property value"},
        {"unregistered root class", "TPF0" + S("TComponent") + S("F") + Z + Z, "Class TComponent not found"},
    };
    for (const TDamage& c : cases) {
        try {
            Read(c.Stream);
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EFilerError& e) {
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << c.What << ": " << e.Message();
        }
        EXPECT_EQ(GLive, 0) << c.What;
    }
}

TEST_F(ObjectStream, DeepNestingIsRefused)
{
    std::string binary = "TPF0" + S("TTestForm") + S("F") + Z;
    for (int i = 0; i < 1000; ++i) binary += S("TTestWidget") + S("W" + std::to_string(i)) + Z;
    binary += std::string(1001, '\0');
    try {
        Read(binary);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("nests too deeply"), std::string::npos) << e.Message();
    }
}

TEST_F(ObjectStream, NestedReadersShareTheDepthLimit)
{
    auto root = Create<TNester>();
    TNester* level = root.get();
    for (int i = 0; i < 3; ++i) level = CreateOwned<TNester>(*level);
    level->SetTag(42);
    std::unique_ptr<TComponent> back = Read(Written(*root));
    TComponent* c = back.get();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(c->ComponentCount(), 1);
        c = c->Components(0);
    }
    EXPECT_EQ(c->Tag(), 42);
    back.reset();
    root.reset();

    // A thousand levels, each in the binary property of the one above: refused, not a crash.
    std::string stream = "TPF0" + S("TNester") + S("") + Z + Z;
    for (int i = 0; i < 1000; ++i)
        stream = "TPF0" + S("TNester") + S("") + S("Inner") + "\x0A" + U32(static_cast<uint32_t>(stream.size())) +
                 stream + Z + Z;
    try {
        Read(stream);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("nests too deeply"), std::string::npos) << e.Message().substr(0, 200);
    }
}

TEST_F(ObjectStream, TextFormRoundTripsEveryValueKind)
{
    // Text -> binary -> text is stable (binary -> text -> binary may change a string's
    // encoding, never its value: see ReaderRebuildsTheTreeFromBinaryAndFromText).
    EXPECT_EQ(ToText(ToBinary(GoldenText)), GoldenText);
    // Text forms the writer never produces, read the same way.
    const std::string text =
        "object F: TTestForm\n"
        "  object W: TTestWidget [3]\n"
        "    Width = $10\n"
        "    Caption = 'a' +\n"
        "      'b'#10'c'\n"
        "    Items = <\n"
        "      item [4]\n"
        "      end>\n"
        "  end\n"
        "end\n";
    std::unique_ptr<TComponent> root = Read(ToBinary(text));
    auto* w = static_cast<TTestWidget*>(root->FindComponent("W"));
    EXPECT_EQ(w->Width, 16);
    EXPECT_EQ(w->Caption, u"ab\nc");
    EXPECT_EQ(w->Items->Count(), 1);
    EXPECT_EQ(ToText(ToBinary(text)),
              "object F: TTestForm\n  object W: TTestWidget [3]\n    Width = 16\n    Caption = 'ab'#10'c'\n"
              "    Items = <\n      item [4]\n      end>\n  end\nend\n");
}

// A string of the text form becomes UTF-8 in the binary form unless it holds a surrogate without
// its partner, which UTF-8 cannot carry.
TEST_F(ObjectStream, TextStringsKeepEveryCodeUnit)
{
    const std::pair<const char*, std::u16string> cases[] = {
        {"#55357#56832", u"\U0001F600"},    {"#55296'x'", {0xD800, u'x'}}, {"'x'#56320", {u'x', 0xDC00}},
        {"#56832#55357", {0xDE00, 0xD83D}}, {"#65533", u"\uFFFD"},
    };
    for (const auto& [caption, expected] : cases) {
        const std::string text =
            std::string("object F: TTestForm\n  object W: TTestWidget\n    Caption = ") + caption + "\n  end\nend\n";
        std::unique_ptr<TComponent> root = Read(ToBinary(text));
        EXPECT_EQ(static_cast<TTestWidget*>(root->FindComponent("W"))->Caption, expected) << caption;
    }
}

TEST_F(ObjectStream, DamagedTextRaisesParserErrorsWithTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "'object' expected"},
        {"object F: TTestForm\n  Width = \n  = 1\nend\n", "Line 3: Property value expected"},
        {"object F: TTestForm\n  Caption = 'open\nend\n", "Line 2: Unterminated string"},
        {"object F: TTestForm\n  Data = {0A0}\nend\n", "Invalid binary value"},
        {"object F: TTestForm\n  Width = 1.5\nend\n", "Floating-point values are not supported"},
        {"object F: TTestForm\n  Width = 99999999999999999999\nend\n", "Number too large"},
        {"object F: TTestForm\n  Style = [a b]\nend\n", "',' expected"},
        {"object F: TTestForm\n", "Property name expected"},
        {"object F: TTestForm\nend\nextra", "Text after the last 'end'"},
    };
    for (const auto& [text, message] : cases) {
        TStringStream in(text), out;
        try {
            ObjectTextToBinary(in, out);
            ADD_FAILURE() << text << ": no error";
        } catch (const EParserError& e) {
            EXPECT_NE(e.Message().find(message), std::string::npos) << "[" << text << "]: " << e.Message();
        }
        EXPECT_EQ(out.Size(), 0) << "nothing is written on an error";
    }
}

}  // namespace
