// SPDX-License-Identifier: MIT
// Object streams from untrusted bytes: the input is read as a binary component stream, converted
// to text, and read as a text component stream, into a small class set with every property
// kind. Damaged input may only raise filer errors; a tree that was read must write out and read
// back again.
#include "framework/Classes.h"
#include "framework/Classes_filer.h"
#include "framework/Colors.h"
#include "framework/TypInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The names are listed in the same order as the enumerators, so faNone, faLeft and faClient pair
// with the values 0, 1 and 2.
enum TFuzzAlign { faNone, faLeft, faClient };
const TEnumInfo TFuzzAlignInfo{"TFuzzAlign", {"faNone", "faLeft", "faClient"}};
enum TFuzzStyle { fsBold, fsItalic };
const TEnumInfo TFuzzStyleInfo{"TFuzzStyle", {"fsBold", "fsItalic"}};

// A persistent sub-object that brings the charset, colour, integer, string and set property kinds
// into the streams; it is reached only through TFuzzWidget::Font.
class TFuzzFont : public TPersistent {
    QX5_CLASS(TFuzzFont, TPersistent)
public:
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clBlack;
    int32_t Height = -11;
    std::string Name;
    TSet<TFuzzStyle> Style;
};

TClass TFuzzFont::StaticClass()
{
    // Built once on the first call and returned by address each time. The defaults given here
    // match the field initialisers (DEFAULT_CHARSET, clBlack, -11), so a fresh font agrees with
    // its declared defaults; Name and Style have none.
    static const TClassInfo Info = TClassBuilder<TFuzzFont>()
                                       .Charset("Charset", &TFuzzFont::Charset, &TFuzzFont::Charset, DEFAULT_CHARSET)
                                       .Color("Color", &TFuzzFont::Color, &TFuzzFont::Color, clBlack)
                                       .Integer("Height", &TFuzzFont::Height, &TFuzzFont::Height, -11)
                                       .String("Name", &TFuzzFont::Name, &TFuzzFont::Name)
                                       .Set("Style", &TFuzzFont::Style, &TFuzzFont::Style, TFuzzStyleInfo)
                                       .Build();
    return &Info;
}

// Item class for the widget's Items collection, adding a string and a component reference inside
// collection items.
class TFuzzItem : public TCollectionItem {
    QX5_CLASS(TFuzzItem, TCollectionItem)
public:
    std::string Caption;
    TComponent* Target = nullptr;
};

TClass TFuzzItem::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFuzzItem>()
                                       .String("Caption", &TFuzzItem::Caption, &TFuzzItem::Caption)
                                       .Component("Target", &TFuzzItem::Target, &TFuzzItem::Target)
                                       .Build();
    return &Info;
}

// The main streamed class: enum, bool, 32- and 64-bit integers, wide string, owned objects, a
// collection, a string list, a component link, an event and a defined binary property.
class TFuzzWidget : public TComponent {
    QX5_CLASS(TFuzzWidget, TComponent)
public:
    explicit TFuzzWidget(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    // Moves the free notification from the old link to the new one so that Notification can clear
    // Link when the linked component goes away; a null on either side skips that side's call.
    void SetLink(TFuzzWidget* Value)
    {
        if (Link) Link->RemoveFreeNotification(this);
        Link = Value;
        if (Link) Link->FreeNotification(this);
    }
    // Adds "Data" after the inherited defined properties; the last argument is true only when Data
    // holds at least one byte.
    void DefineProperties(TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineBinaryProperty(
            "Data", [this](TStream& S) { Data.LoadFromStream(S); }, [this](TStream& S) { Data.SaveToStream(S); },
            Data.Size() > 0);
    }

    TFuzzAlign Align = faNone;
    bool Visible = true;
    int32_t Width = 0;
    int64_t Big = 0;
    std::u16string Caption;
    // Font, Items and Lines are created with the widget and owned by it; Object registers them by
    // member pointer alone, with no setter.
    std::unique_ptr<TFuzzFont> Font = std::make_unique<TFuzzFont>();
    std::unique_ptr<TOwnedCollection> Items = std::make_unique<TOwnedCollection>(this, TFuzzItem::StaticClass());
    std::unique_ptr<TStringList> Lines = std::make_unique<TStringList>();
    // Not owned: it is cleared through Notification, never deleted here.
    TFuzzWidget* Link = nullptr;
    TNotifyEvent OnClick;
    TMemoryStream Data;

protected:
    // Link is dropped before the base class sees the removal, so a freed widget leaves no dangling
    // pointer behind.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == opRemove && AComponent == Link) Link = nullptr;
        TComponent::Notification(AComponent, Operation);
    }
};

TClass TFuzzWidget::StaticClass()
{
    // Link is written through SetLink, so the notification bookkeeping also runs when a stream
    // sets the reference.
    static const TClassInfo Info = TClassBuilder<TFuzzWidget>()
                                       .Enum("Align", &TFuzzWidget::Align, &TFuzzWidget::Align, TFuzzAlignInfo, faNone)
                                       .Bool("Visible", &TFuzzWidget::Visible, &TFuzzWidget::Visible, true)
                                       .Integer("Width", &TFuzzWidget::Width, &TFuzzWidget::Width, 0)
                                       .Integer("Big", &TFuzzWidget::Big, &TFuzzWidget::Big, 0)
                                       .WideString("Caption", &TFuzzWidget::Caption, &TFuzzWidget::Caption)
                                       .Object("Font", &TFuzzWidget::Font)
                                       .Object("Items", &TFuzzWidget::Items)
                                       .Object("Lines", &TFuzzWidget::Lines)
                                       .Component("Link", &TFuzzWidget::Link, &TFuzzWidget::SetLink)
                                       .Event("OnClick", &TFuzzWidget::OnClick, &TFuzzWidget::OnClick)
                                       .Build();
    return &Info;
}

// Root class for the streams; its one registered member is the Button1Click method, a handler name
// an OnClick value can refer to.
class TFuzzForm : public TComponent {
    QX5_CLASS(TFuzzForm, TComponent)
public:
    explicit TFuzzForm(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    void Button1Click(TObject*) {}
};

TClass TFuzzForm::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFuzzForm>().Method("Button1Click", &TFuzzForm::Button1Click).Build();
    return &Info;
}

// An EFilerError on the first read ends the round quietly. The write and the second read sit
// outside any try, so any exception from either reaches the fuzzer as a failure.
void ReadWriteRead(const std::string& Binary)
{
    std::unique_ptr<TComponent> root;
    try {
        TStringStream in(Binary);
        root = ReadComponent(in);
    } catch (const EFilerError&) {
        return;
    }
    TStringStream out;
    WriteComponent(out, *root);
    out.SetPosition(0);
    ReadComponent(out);  // what was read and written must read again: any error escapes
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Runs once per process through the static initialiser, so both classes are registered before
    // the first read.
    static const bool registered = [] {
        RegisterClasses({TFuzzForm::StaticClass(), TFuzzWidget::StaticClass()});
        return true;
    }();
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(Data), Size);

    // Three paths over the same bytes: read as a binary stream, converted from binary to text, and
    // converted from text to binary and then read as a binary stream.
    ReadWriteRead(input);
    try {
        // The text produced is discarded; only whether the conversion ends or throws a filer error
        // counts.
        TStringStream in(input), text;
        ObjectBinaryToText(in, text);
    } catch (const EFilerError&) {
    }
    // Only a conversion that completes gets the read, write and read round on its binary result.
    try {
        TStringStream in(input), binary;
        ObjectTextToBinary(in, binary);
        ReadWriteRead(binary.DataString());
    } catch (const EFilerError&) {
    }
    return 0;
}
