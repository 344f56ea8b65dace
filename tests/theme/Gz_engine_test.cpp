// SPDX-License-Identifier: MIT
// The theme list's envelope, the glazier and the theme links, with a small stream kind made
// here: "TST1", a name length byte, the name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

namespace {

// The stream kind used throughout: CheckStream recognises it and the two stream methods read and
// write it.
class TStoredTheme : public TgzTheme {
    QX5_CLASS(TStoredTheme, TgzTheme)
public:
    static std::string GetThemeName() { return "Stored"; }
    static TgzThemeConfig GetThemeConfig() { return {false, true, false, "", ""}; }
    static bool CheckStream(TStream& Stream)
    {
        // ReadBuffer raises rather than returning short, so fewer than four bytes end this check
        // with an exception, not false.
        char magic[4];
        Stream.ReadBuffer(magic, 4);
        return std::string_view(magic, 4) == "TST1";
    }
    // The magic is read and skipped here without checking; CheckStream is what accepts or refuses
    // the data.
    bool LoadFromStream(TStream& Stream) override
    {
        char magic[4];
        uint8_t length = 0;
        Stream.ReadBuffer(magic, 4);
        Stream.ReadBuffer(&length, 1);
        Name.assign(length, '\0');
        // A zero length skips the read and leaves an empty name.
        if (length) Stream.ReadBuffer(Name.data(), length);
        return true;
    }
    bool SaveToStream(TStream& Stream) override
    {
        // Only the low byte of the name length is kept, so a name must be under 256 characters for
        // the length byte and the written name to agree.
        const auto length = static_cast<uint8_t>(Name.size());
        Stream.WriteBuffer("TST1", 4);
        Stream.WriteBuffer(&length, 1);
        Stream.WriteBuffer(Name.data(), length);
        return true;
    }
};

// A kind made by name.
class TBuiltTheme : public TgzTheme {
    QX5_CLASS(TBuiltTheme, TgzTheme)
public:
    // SetThemeBuilding matches this name case-insensitively, as "BUILT LOOK" and "built look"
    // below show.
    static std::string GetThemeName() { return "Built Look"; }
    static TgzThemeConfig GetThemeConfig() { return {true, false, false, "", ""}; }
};

// The test form: its published method is what the stored OnThemeChanged names.
class TTestForm : public TComponent {
    QX5_CLASS(TTestForm, TComponent)
public:
    explicit TTestForm(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    // Reading the form binds the stored OnThemeChanged to this method by name; ThemeChanges counts
    // the calls.
    void GzGlazier1ThemeChanged(TObject* Sender)
    {
        (void)Sender;
        ++ThemeChanges;
    }
    int ThemeChanges = 0;
};

// Counts SNM_LINKCHANGED broadcasts.
class TLinkWatcher : public TObject {
public:
    void Dispatch(TMessage& M) override
    {
        // Counts only SNM_LINKCHANGED; every other message is ignored.
        if (M.Msg == SNM_LINKCHANGED) ++Changes;
    }
    int Changes = 0;
};

}  // namespace

TClass TStoredTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TStoredTheme>().Build();
    return &Info;
}

TClass TBuiltTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBuiltTheme>().Build();
    return &Info;
}

TClass TTestForm::StaticClass()
{
    // The method is published under its own name so that the stored event value can be resolved
    // when the form is read.
    static const TClassInfo Info =
        TClassBuilder<TTestForm>().Method("GzGlazier1ThemeChanged", &TTestForm::GzGlazier1ThemeChanged).Build();
    return &Info;
}

namespace {

std::string Bytes(const TMemoryStream& S)
{
    // Memory and Size are not const, hence the cast; the stream is only read.
    auto& m = const_cast<TMemoryStream&>(S);
    return std::string(reinterpret_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

// Matches SaveToStream byte for byte: "Aqua" gives "TST1", the byte 4 and "Aqua", 9 bytes in all.
std::string Payload(const std::string& Name) { return "TST1" + std::string(1, static_cast<char>(Name.size())) + Name; }

// Least significant byte first: U32(4) is 04 00 00 00.
std::string U32(uint32_t V)
{
    return std::string{static_cast<char>(V), static_cast<char>(V >> 8), static_cast<char>(V >> 16),
                       static_cast<char>(V >> 24)};
}

// Kind byte 2, name length, name, the low half of a 64-bit data length, its high half, then the
// data; for "Aqua" with its 9-byte payload that is 1 + 4 + 4 + 4 + 4 + 9 = 26 bytes.
std::string Envelope(const std::string& Name, const std::string& Data, const std::string& High = U32(0))
{
    return std::string(1, '\2') + U32(static_cast<uint32_t>(Name.size())) + Name +
           U32(static_cast<uint32_t>(Data.size())) + High + Data;
}

class GzEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier test left before registering both kinds again, so each test
        // starts with only these two.
        FinalizeThemeManager();
        RegisterTheme(TgzThemeKindOf<TStoredTheme>());
        RegisterTheme(TgzThemeKindOf<TBuiltTheme>());
        RegisterGzEngineClasses();
        RegisterClass(TTestForm::StaticClass());
    }
    void TearDown() override { FinalizeThemeManager(); }

    static std::unique_ptr<TgzTheme> Stored(const std::string& Name)
    {
        auto theme = Create<TStoredTheme>();
        theme->Name = Name;
        return theme;
    }
    // A list with one stored theme per name.
    static void Fill(TGzThemeList& List, const std::vector<std::string>& Names)
    {
        // The theme from Stored is destroyed at the end of the statement, so SetTheme must take
        // its name and bytes then, as ThemeStore and Data show later.
        for (const auto& name : Names) List.Themes()->Add()->SetTheme(Stored(name).get());
    }
};

TEST_F(GzEngine, EnvelopeWritesCurrentFormAndEmptyAsOneZeroByte)
{
    TGzThemeList list;
    TGzThemeStream* item = list.Themes()->Add();
    EXPECT_EQ(item->ThemeStore, "(empty)");
    TMemoryStream empty;
    item->WriteThemeStream(empty);
    // An empty item is written as kind 0 alone.
    EXPECT_EQ(Bytes(empty), std::string(1, '\0'));

    item->SetTheme(Stored("Aqua").get());
    EXPECT_EQ(item->ThemeStore, "Aqua");
    EXPECT_EQ(item->DisplayName(), "Aqua");
    TMemoryStream full;
    item->WriteThemeStream(full);
    EXPECT_EQ(Bytes(full), Envelope("Aqua", Payload("Aqua")));

    // Read back, each decode is a new object.
    TGzThemeStream* again = list.Themes()->Add();
    full.SetPosition(0);
    again->ReadThemeStream(full);
    EXPECT_EQ(again->ThemeStore, "Aqua");
    auto a = again->GetTheme();
    // GetTheme decodes Data afresh on each call, so two calls give two separate objects.
    auto b = again->GetTheme();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Name, "Aqua");
}

TEST_F(GzEngine, EnvelopeReadsEveryKindAndRefusesOverlongLengths)
{
    struct TCase {
        const char* What;
        std::string Value;
        bool Throws;
        std::string Store;
        std::string Data;
        bool KeepsTheme;
    };
    const std::string aqua = Payload("Aqua");
    // In the oversize payload case, 13 is the kind byte, name length, "Aqua" and the low length
    // half; after the 4 high bytes only 3 of the 9 payload bytes remain.
    const std::vector<TCase> cases = {
        {"kind 0", std::string(1, '\0'), false, "(empty)", "", false},
        {"kind 2", Envelope("Aqua", aqua), false, "Aqua", aqua, false},
        {"junk in the high length bytes", Envelope("Aqua", aqua, "\xDE\xAD\xBE\xEF"), false, "Aqua", aqua, false},
        {"kind 1 a kind accepts", "\1" + Payload("Old"), false, "Old", Payload("Old"), true},
        {"kind 1 no kind accepts", "\1junkjunk", false, "(empty)", "", false},
        {"unknown kind", "\7" + aqua, false, "(empty)", "", false},
        {"oversize payload length", Envelope("Aqua", aqua).substr(0, 13 + 4 + 3), true, "", "", false},
        {"oversize name length", std::string(1, '\2') + U32(0xFFFFFFF0u) + "Aq", true, "", "", false},
        {"truncated length field", std::string(1, '\2') + U32(4) + "Aqua" + "\x05", true, "", "", false},
        {"nothing at all", "", true, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TGzThemeList list;
        TGzThemeStream* item = list.Themes()->Add();
        TStringStream value(c.Value);
        if (c.Throws) {
            EXPECT_THROW(item->ReadThemeStream(value), EReadError);
            continue;
        }
        item->ReadThemeStream(value);
        EXPECT_EQ(item->ThemeStore, c.Store);
        EXPECT_EQ(Bytes(item->Data), c.Data);
        // Only a kind 1 entry that a registered kind accepts keeps its decoded theme; the name
        // then comes from that theme.
        EXPECT_EQ(item->Theme != nullptr, c.KeepsTheme);
        // In these cases a theme can be decoded exactly when Data holds bytes; junk and unknown
        // kinds leave the item empty without raising.
        EXPECT_EQ(item->GetTheme() != nullptr, !c.Data.empty());
    }
}

// Through the object streams: the name comes from the data, never from the published value, and
// an old-form entry comes back in the current form with its decoded theme dropped at the end.
TEST_F(GzEngine, ListStreamsThroughFormResources)
{
    auto list = Create<TGzThemeList>();
    list->SetName("GzThemeList1");
    Fill(*list, {"Aqua"});
    list->Themes()->Add();  // an empty item survives as one
    TMemoryStream binary;
    WriteComponent(binary, *list);

    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(binary, text);
    std::string source = Bytes(text);
    // The list writes no Version property.
    EXPECT_EQ(source.find("Version"), std::string::npos);
    const size_t at = source.find("ThemeStore = 'Aqua'");
    ASSERT_NE(at, std::string::npos);
    // 19 is the length of "ThemeStore = 'Aqua'"; the edited name must not survive reading, since
    // the name comes from the envelope.
    source.replace(at, 19, "ThemeStore = 'Bogus'");
    TStringStream edited(source);
    TMemoryStream rebuilt;
    ObjectTextToBinary(edited, rebuilt);
    rebuilt.SetPosition(0);
    auto read = ReadComponent(rebuilt);
    auto* back = dynamic_cast<TGzThemeList*>(read.get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Themes()->Count(), 2);
    EXPECT_EQ(back->Themes()->Items(0)->ThemeStore, "Aqua");
    EXPECT_EQ(Bytes(back->Themes()->Items(0)->Data), Payload("Aqua"));
    EXPECT_EQ(back->Themes()->Items(1)->ThemeStore, "(empty)");
    EXPECT_EQ(back->Themes()->Items(1)->Data.Size(), 0);

    // Replace the first entry's value by an old-form one.
    binary.SetPosition(0);
    std::string bytes = Bytes(binary);
    const std::string current = Envelope("Aqua", Payload("Aqua"));
    const size_t pos = bytes.find(current);
    ASSERT_NE(pos, std::string::npos);
    const std::string old = "\1" + Payload("Aqua");
    // The four bytes ahead of the envelope are the binary value's length, so both are replaced by
    // a new length and the kind 1 bytes.
    bytes.replace(pos - 4, 4 + current.size(), U32(static_cast<uint32_t>(old.size())) + old);
    TStringStream oldForm(bytes);
    auto readOld = ReadComponent(oldForm);
    auto* oldList = dynamic_cast<TGzThemeList*>(readOld.get());
    ASSERT_NE(oldList, nullptr);
    TGzThemeStream* item = oldList->Themes()->Items(0);
    // After loading, the decoded theme of the old-form entry is no longer held by the item.
    EXPECT_EQ(item->Theme, nullptr);
    EXPECT_EQ(item->ThemeStore, "Aqua");
    TMemoryStream rewritten;
    item->WriteThemeStream(rewritten);
    // Written again, the entry comes out in the current kind 2 form.
    EXPECT_EQ(Bytes(rewritten), current);
}

// The main window's three components, read from a resource: ThemeIndex arrives before the list
// reference is resolved, and Loaded chooses the stored theme for both.
TEST_F(GzEngine, FormLoadGivesEngineAndLinkSeparateThemes)
{
    TMemoryStream resource;
    {
        TTestForm form;
        auto* glazier = CreateOwned<TGzGlazier>(form);
        glazier->SetName("GzGlazier1");
        auto* list = CreateOwned<TGzThemeList>(form);
        list->SetName("GzThemeList1");
        auto* link = CreateOwned<TGzThemeLink>(form);
        link->SetName("GzThemeLink1");
        Fill(*list, {"Aqua"});
        glazier->SetThemeList(list);
        glazier->SetThemeIndex(0);
        link->SetThemeList(list);
        link->SetThemeIndex(0);
        // The method name is what the resource stores for the event.
        glazier->OnThemeChanged.MethodName = "GzGlazier1ThemeChanged";
        glazier->OnThemeChanged.Handler = [](TObject*) {};
        WriteComponent(resource, form);
    }
    // Releases the theme made while building the form, so only loading can set one.
    ReleaseTheme();
    ASSERT_EQ(CurrentTheme, nullptr);

    TTestForm form;
    resource.SetPosition(0);
    ReadComponent(resource, form);
    auto* glazier = dynamic_cast<TGzGlazier*>(form.FindComponent("GzGlazier1"));
    auto* list = dynamic_cast<TGzThemeList*>(form.FindComponent("GzThemeList1"));
    auto* link = dynamic_cast<TGzThemeLink*>(form.FindComponent("GzThemeLink1"));
    ASSERT_TRUE(glazier && list && link);
    ASSERT_NE(CurrentTheme, nullptr);
    ASSERT_NE(link->GetTheme(), nullptr);
    // The glazier sets the application theme and the link holds a separate object decoded from the
    // same item.
    EXPECT_NE(CurrentTheme, link->GetTheme());
    EXPECT_EQ(CurrentTheme->Name, "Aqua");
    EXPECT_EQ(link->GetTheme()->Name, "Aqua");
    EXPECT_EQ(GetThemeLink(link), link->GetTheme());
    // A list choice reports 2, then the index and the hue shift, here 0 and 0; the last field
    // stays 0 in every case here.
    EXPECT_EQ(glazier->State(), "2,0,0,0");
    EXPECT_GE(form.ThemeChanges, 1);

    // Deleting the list releases the application theme; the link keeps its own.
    delete list;
    // Deleting the list clears both components' references, drops the glazier's index to -1 and
    // releases the application theme.
    EXPECT_EQ(CurrentTheme, nullptr);
    EXPECT_NE(link->GetTheme(), nullptr);
    EXPECT_EQ(glazier->ThemeList(), nullptr);
    EXPECT_EQ(glazier->ThemeIndex(), -1);
    EXPECT_EQ(link->ThemeList(), nullptr);
    EXPECT_EQ(glazier->State(), "0");
}

TEST_F(GzEngine, GlazierChoosesStoredThemesKindsAndKeepsThemeOnBadItems)
{
    TGzThemeList list;
    Fill(list, {"One", "Two"});
    // A third item whose bytes no registered kind accepts.
    list.Themes()->Add()->Data.WriteBuffer("garbage!", 8);
    TGzGlazier glazier;
    EXPECT_EQ(GetStrProp(&glazier, "Version"), "6.0");
    SetStrProp(&glazier, "Version", "1.0");
    // Version is fixed; setting it is ignored.
    EXPECT_EQ(GetStrProp(&glazier, "Version"), "6.0");
    glazier.SetThemeList(&list);

    glazier.SetThemeIndex(1);
    ASSERT_NE(CurrentTheme, nullptr);
    EXPECT_EQ(CurrentTheme->Name, "Two");
    EXPECT_EQ(glazier.State(), "2,1,0,0");

    // The damaged last item gives no theme: the previous one stays.
    TgzTheme* before = CurrentTheme;
    // 99 is clamped to the last index, 2, whose bytes decode to nothing, so the application theme
    // stays.
    glazier.SetThemeIndex(99);
    EXPECT_EQ(glazier.ThemeIndex(), 2);
    EXPECT_EQ(CurrentTheme, before);

    glazier.SetDeltaHue(30);
    EXPECT_EQ(CurrentTheme->Hue(), 30);
    glazier.SetThemeIndex(0);
    EXPECT_EQ(CurrentTheme->Name, "One");
    // The hue shift carries over when another item is chosen.
    EXPECT_EQ(CurrentTheme->Hue(), 30);
    EXPECT_EQ(glazier.State(), "2,0,30,0");
    glazier.ResetThemeHue();
    EXPECT_EQ(CurrentTheme->Hue(), 0);

    glazier.SetThemeBuilding("nobody");
    // An unknown kind name reports "No theme" but leaves the current theme in place.
    EXPECT_EQ(glazier.ThemeBuilding(), "No theme");
    EXPECT_EQ(CurrentTheme->Name, "One");
    glazier.SetThemeBuilding("BUILT LOOK");
    EXPECT_EQ(glazier.ThemeBuilding(), "Built Look");
    // Choosing a kind by name drops the list choice to -1.
    EXPECT_EQ(glazier.ThemeIndex(), -1);
    EXPECT_EQ(glazier.State(), "3,Built Look,0,0");

    // A refused file, missing or damaged, leaves the application its theme and the glazier its
    // choice, also with no list item chosen to fall back on.
    const std::string damaged = testing::TempDir() + "glazier-damaged.tst";
    {
        TFileStream file(damaged, fmCreate);
        file.WriteBuffer("not a theme file", 16);
    }
    TgzTheme* built = CurrentTheme;
    for (const std::string& refused : {std::string("/nonexistent/theme.tst"), damaged}) {
        SCOPED_TRACE(refused);
        glazier.SetThemeFile(refused);
        EXPECT_EQ(CurrentTheme, built);
        EXPECT_EQ(glazier.ThemeFile(), "");
        // A refused file changes neither the theme, the file name nor the state.
        EXPECT_EQ(glazier.State(), "3,Built Look,0,0");
    }
    std::remove(damaged.c_str());

    // No file at all clears the choice: with no item either, no theme is left.
    glazier.SetThemeFile("");
    // An empty file name clears the choice; with no item chosen, the theme goes too.
    EXPECT_EQ(CurrentTheme, nullptr);
    EXPECT_EQ(glazier.State(), "0");
    glazier.SetThemeIndex(0);
    EXPECT_NE(CurrentTheme, nullptr);
    glazier.SetThemeList(nullptr);
    EXPECT_EQ(glazier.ThemeIndex(), -1);
    glazier.SetThemeIndex(-1);
    // Setting the index to -1 releases the application theme.
    EXPECT_EQ(CurrentTheme, nullptr);
}

TEST_F(GzEngine, GlazierFollowsTheRegistryAndFiresItsEvent)
{
    TGzThemeList list;
    Fill(list, {"One", "Two"});
    TGzGlazier glazier;
    int events = 0;
    glazier.OnThemeChanged.Handler = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &glazier);
        ++events;
    };
    glazier.SetThemeList(&list);
    ChangeTheme(Stored("Two"));
    // The glazier follows a theme set from outside, finding item 1 by its name.
    EXPECT_EQ(glazier.ThemeIndex(), 1);
    ChangeTheme(TgzThemeKindOf<TBuiltTheme>());
    EXPECT_EQ(glazier.ThemeBuilding(), "Built Look");
    EXPECT_EQ(glazier.ThemeIndex(), -1);
    ReleaseTheme();
    EXPECT_EQ(glazier.ThemeBuilding(), "No theme");
    EXPECT_EQ(glazier.State(), "0");
    // One event each for the two ChangeTheme calls and the release; SetThemeList fired none.
    EXPECT_EQ(events, 3);
}

TEST_F(GzEngine, LinkHoldsItsOwnThemeAndTellsItsControls)
{
    TLinkWatcher watcher;
    AddThemeNotification(&watcher);
    TGzThemeLink link;
    // No theme yet: the shifts are kept and still announced.
    link.SetDeltaHue(20);
    link.SetDeltaBrightness(-10);
    EXPECT_EQ(link.DeltaHue(), 20);
    // Each shift is announced even without a theme: two calls, two broadcasts.
    EXPECT_EQ(watcher.Changes, 2);

    TGzThemeList list;
    Fill(list, {"One", "Two"});
    link.SetThemeList(&list);
    link.SetThemeIndex(5);
    // 5 is clamped to the last index, 1.
    EXPECT_EQ(link.ThemeIndex(), 1);
    ASSERT_NE(link.GetTheme(), nullptr);
    EXPECT_EQ(link.GetTheme()->Name, "Two");
    EXPECT_EQ(link.GetTheme()->Hue(), 20);
    // Shifts set before any theme apply to the theme chosen later.
    EXPECT_EQ(link.GetTheme()->Brightness(), -10);
    // The link's theme is its own; the application theme stays unset.
    EXPECT_EQ(CurrentTheme, nullptr);
    EXPECT_EQ(watcher.Changes, 3);

    link.SetDeltaHue(0);
    EXPECT_EQ(link.GetTheme()->Hue(), 0);
    link.SetThemeFile("/nonexistent/theme.tst");
    // A file that cannot be read leaves the link's theme as it was.
    EXPECT_EQ(link.GetTheme()->Name, "Two");  // a failed file keeps the theme

    link.SetThemeBuilding("built look");
    EXPECT_EQ(link.ThemeBuilding(), "Built Look");
    EXPECT_EQ(link.GetTheme()->ClassName(), "TBuiltTheme");

    const int before = watcher.Changes;
    link.ReleaseTheme();
    EXPECT_EQ(link.GetTheme(), nullptr);
    // Releasing a theme announces once; a second release with nothing held announces nothing.
    EXPECT_EQ(watcher.Changes, before + 1);
    link.ReleaseTheme();
    EXPECT_EQ(watcher.Changes, before + 1);
    // Removes the watcher before it is destroyed at the end of the test.
    RemoveThemeNotification(&watcher);
}

}  // namespace
