// SPDX-License-Identifier: MIT
// String lists and collections.
#include "framework/Classes.h"
#include "framework/TypInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a list's items into a vector, so a whole list can be compared in one EXPECT_EQ.
std::vector<std::string> Items(const TStrings& S)
{
    std::vector<std::string> out;
    for (int i = 0; i < S.Count(); ++i) out.push_back(S.Get(i));
    return out;
}

TEST(Strings, TextSplitsAtEveryLineBreakKind)
{
    // CR LF, LF and a lone CR each end a line, and a trailing break adds no empty item. "a\n\rb"
    // is an LF followed by a separate CR, so it yields an empty line between a and b.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [text, expected] : cases) {
        TStringList list;
        list.SetText(text);
        EXPECT_EQ(Items(list), expected) << text;
    }
    TStringList list;
    list.SetText("x\ny");
    // Reading Text joins the items with CR LF and ends with one more, whatever breaks were used to
    // set it.
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
}

TEST(Strings, CommaTextQuotesWhatNeedsIt)
{
    TStringList list;
    for (const char* s : {"plain", "two words", "say \"hi\"", "a,b", ""}) list.Add(s);
    // Items containing a blank, a quote or a comma are quoted, with inner quotes doubled. The
    // trailing empty item leaves nothing after the last comma.
    EXPECT_EQ(list.CommaText(), R"(plain,"two words","say ""hi""","a,b",)");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Items(back), Items(list));

    TStringList one;
    one.Add("");
    // A lone empty item is written as "", so that it reads back as one item rather than none.
    EXPECT_EQ(one.CommaText(), "\"\"");
}

TEST(Strings, SettingCommaTextSplitsAtBlanksOutsideQuotes)
{
    // When text is set, blanks outside quotes separate items just as commas do, and blanks around
    // items are dropped. A trailing comma adds an empty item, and an unclosed quote runs to the
    // end of the text.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a b,c", {"a", "b", "c"}}, {"  a ,  b  ", {"a", "b"}}, {"\"x y\",z", {"x y", "z"}},
        {"a,", {"a", ""}},          {"\"open", {"open"}},       {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        TStringList list;
        list.SetCommaText(text);
        EXPECT_EQ(Items(list), expected) << text;
    }
}

TEST(Strings, SortedListsKeepOrderAndHandleDuplicates)
{
    TStringList list;
    list.SetSorted(true);
    // The sorted list ignores duplicates and compares without case here, so "apple" matches
    // "Apple" and is dropped, leaving three items in order.
    for (const char* s : {"pear", "Apple", "fig", "apple"}) list.Add(s);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Apple", "fig", "pear"})) << "duplicates ignored, case-blind";
    EXPECT_EQ(list.IndexOf("PEAR"), 2);
    // Inserting at a chosen index is refused on a sorted list.
    EXPECT_THROW(list.Insert(0, "x"), EListError);
    list.Duplicates = dupError;
    // Under dupError, "FIG" counts as a duplicate of "fig" and raises.
    EXPECT_THROW(list.Add("FIG"), EListError);
    list.SetCaseSensitive(true);
    // Once comparison is case-sensitive, "FIG" no longer equals "fig" and is added, so the count
    // becomes 4.
    list.Add("FIG");
    EXPECT_EQ(list.Count(), 4);
}

TEST(Strings, ValuesAndChangeEvents)
{
    TStringList list;
    int changes = 0;
    list.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    list.SetValues("Port", "COM3");
    list.SetValues("Baud", "115200");
    // Names match without case, so "port" replaces the value of the existing Port entry instead of
    // adding one. The three SetValues calls give three changes.
    list.SetValues("port", "COM4");
    EXPECT_EQ(list.Values("PORT"), "COM4");
    EXPECT_EQ(list.Names(1), "Baud");
    EXPECT_EQ(changes, 3);
    list.BeginUpdate();
    list.Clear();
    list.Add("a");
    list.EndUpdate();
    EXPECT_EQ(changes, 4) << "one change for the whole update";
    // An index past the last item raises instead of returning anything.
    EXPECT_THROW(list.Get(5), EListError);
}

// Moves and exchanges announce one change, keep each item's object, and a refused one (a bad
// index, a sorted list) leaves the list as it was and not updating.
TEST(Strings, MoveAndExchange)
{
    TStringList list;
    TObject a, d;
    list.AddObject("a", &a);
    for (const char* s : {"b", "c"}) list.Add(s);
    list.AddObject("d", &d);
    int changes = 0;
    list.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    // Move(0, 3) takes "a" out and reinserts it at index 3, and its object travels with it.
    list.Move(0, 3);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(list.GetObject(3), &a);
    list.Move(3, 0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list.GetObject(0), &a);
    list.Exchange(0, 3);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(list.GetObject(0), &d);
    EXPECT_EQ(list.GetObject(3), &a);
    EXPECT_EQ(changes, 3);

    // With 4 items, index 4 is one past the end and -1 is below the start, so both are refused.
    EXPECT_THROW(list.Move(1, 4), EListError);
    EXPECT_THROW(list.Move(1, -1), EListError);
    EXPECT_THROW(list.Exchange(1, 4), EListError);
    list.SetSorted(true);
    const std::vector<std::string> sorted = Items(list);
    // On a sorted list, Move and Exchange are refused even with valid indexes.
    EXPECT_THROW(list.Move(0, 2), EListError);
    EXPECT_THROW(list.Exchange(0, 2), EListError);
    EXPECT_EQ(Items(list), sorted) << "nothing lost or moved";
    changes = 0;
    list.Add("e");
    EXPECT_EQ(changes, 1) << "no longer updating";
}

// Assign copies Text from another TNamedItem and passes any other source to the base class.
class TNamedItem : public TCollectionItem {
    QX5_CLASS(TNamedItem, TCollectionItem)
public:
    std::string Text;
    void Assign(const TPersistent* Source) override
    {
        if (auto* s = dynamic_cast<const TNamedItem*>(Source)) Text = s->Text;
        else TCollectionItem::Assign(Source);
    }
};

TClass TNamedItem::StaticClass()
{
    // Built once, on the first call, and registers Text as a published string property read and
    // written straight from the field.
    static const TClassInfo Info =
        TClassBuilder<TNamedItem>().String("Text", &TNamedItem::Text, &TNamedItem::Text).Build();
    return &Info;
}

class TCountingCollection : public TCollection {
public:
    TCountingCollection() : TCollection(TNamedItem::StaticClass()) {}
    int Updates = 0;

protected:
    // Counts Update calls, so the test can check how many notifications a BeginUpdate/EndUpdate
    // pair lets through.
    void Update(TCollectionItem*) override { ++Updates; }
};

TEST(Collection, ItemsAddMoveDeleteAndAssign)
{
    TCountingCollection c;
    // Add creates an item of the class given to the constructor, TNamedItem, which is what makes
    // the static_cast valid.
    auto* a = static_cast<TNamedItem*>(c.Add());
    auto* b = static_cast<TNamedItem*>(c.Add());
    a->Text = "a";
    b->Text = "b";
    EXPECT_EQ(b->Index(), 1);
    EXPECT_NE(a->ID(), b->ID());
    b->SetIndex(0);
    EXPECT_EQ(c.Items(0), b);
    // IDs stay with their items when the items are reordered. After b moves to index 0, FindItemID
    // still finds a.
    EXPECT_EQ(c.FindItemID(a->ID()), a);

    TCountingCollection copy;
    // Assign copies the items one by one through TNamedItem::Assign and keeps the order b, a.
    copy.Assign(&c);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(static_cast<TNamedItem*>(copy.Items(0))->Text, "b");

    delete a;  // an item leaves its collection when freed
    EXPECT_EQ(c.Count(), 1);
    c.Delete(0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_THROW(c.Items(0), EListError);
    int before = c.Updates;
    c.BeginUpdate();
    c.Add();
    c.Add();
    c.EndUpdate();
    // Two Adds inside one update produce a single Update call.
    EXPECT_EQ(c.Updates, before + 1);
}

}  // namespace
