// SPDX-License-Identifier: MIT
// The registry: kinds, broadcasts, loading by stream and file, the stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/Classes.h"
#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Count of live TProbeTheme objects, raised by its constructor and lowered by its destructor;
// tests expect it back at zero to show that no theme outlived a refused, failed or copied load.
int GLiveThemes = 0;

// A kind that accepts streams starting with "_MCT", keeps the next four bytes as its name and
// counts its live instances. A payload "_MCTboom" makes its load throw.
class TProbeTheme : public TgzTheme {
    QX5_CLASS(TProbeTheme, TgzTheme)
public:
    TProbeTheme() { ++GLiveThemes; }
    ~TProbeTheme() override { --GLiveThemes; }
    static std::string GetThemeName() { return "Probe"; }
    // The filter text here appears as it stands in the combined dialog filter that
    // KindsByNameClassAndFile expects, and its single pattern "*.prb" is what file-name lookup
    // matches against.
    static TgzThemeConfig GetThemeConfig() { return {false, true, true, "Probe themes (*.prb)|*.prb", "prb"}; }
    // ReadBuffer is used rather than Read, so a stream shorter than four bytes fails in the probe
    // instead of comparing stale bytes; the "_M" case expects the manager to treat that failure as
    // a refusal.
    static bool CheckStream(TStream& Stream)
    {
        char magic[4];
        Stream.ReadBuffer(magic, 4);
        return std::string_view(magic, 4) == "_MCT";
    }
    // The magic is read again because the manager rewinds to where the probe started before
    // loading. With data starting at offset 2, the loader ends at 2 + 4 + 4 = 10, which
    // StreamsAreProbedInOrderAndRewound checks. "fail" gives false and "boom" throws.
    bool LoadFromStream(TStream& Stream) override
    {
        char magic[4], name[4];
        Stream.ReadBuffer(magic, 4);
        Stream.ReadBuffer(name, 4);
        // Exactly four bytes are copied, with no terminator expected in the data.
        Name.assign(name, 4);
        if (Name == "boom") throw EReadError("damaged");
        return Name != "fail";
    }
    bool LoadFromFile(const std::string& FileName) override
    {
        TFileStream s(FileName, fmOpenRead);
        // FileName is set before loading, so byExtension->FileName can be checked against the
        // written path.
        this->FileName = FileName;
        return LoadFromStream(s);
    }
};

// A kind whose probe refuses everything after reading a little.
class TPickyTheme : public TgzTheme {
    QX5_CLASS(TPickyTheme, TgzTheme)
public:
    static std::string GetThemeName() { return "Picky"; }
    static TgzThemeConfig GetThemeConfig() { return {false, false, true, "Picky (*.pk;*.pick)|*.pk;*.pick", "pk"}; }
    // Read tolerates short data, but it still moves the position by up to seven bytes and always
    // refuses. Because this kind is registered before TProbeTheme, the manager must rewind after
    // each probe or the probe kind would miss "_MCT".
    static bool CheckStream(TStream& Stream)
    {
        char b[7];
        Stream.Read(b, 7);
        return false;
    }
};

}  // namespace

TClass TProbeTheme::StaticClass()
{
    // Built once in a function-local static, so the returned address stays valid for the whole run
    // and is the same on every call.
    static const TClassInfo Info = TClassBuilder<TProbeTheme>().Build();
    return &Info;
}

TClass TPickyTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPickyTheme>().Build();
    return &Info;
}

namespace {

// One delivered message, with HadTheme recording whether a current theme existed at the moment of
// delivery.
struct TLogEntry {
    std::string Who;
    UINT Msg;
    WPARAM Code;
    LPARAM LParam;
    bool HadTheme;
};

// Shared by every target in delivery order and cleared in SetUp, so indexes such as GLog[1] refer
// to the global order of messages.
std::vector<TLogEntry> GLog;

// A non-control target.
class TTarget : public TObject {
public:
    explicit TTarget(std::string Name) : FName(std::move(Name)) {}
    // Every message is logged, not only theme messages; Codes filters them later. OnMessage runs
    // after logging, so a target that unregisters itself is still recorded once.
    void Dispatch(TMessage& M) override
    {
        GLog.push_back({FName, M.Msg, M.WParam, M.LParam, CurrentTheme != nullptr});
        if (OnMessage) OnMessage(M);
    }
    std::function<void(TMessage&)> OnMessage;

private:
    std::string FName;
};

// A control target: messages arrive through Perform.
class TThemedControl : public TControl {
public:
    explicit TThemedControl(std::string Name) : FName(std::move(Name)) {}
    void WndProc(TMessage& M) override
    {
        // Only theme messages are logged, and the message is then passed on, so TControl's own
        // handling still runs.
        if (M.Msg == SNM_THEMEMESSAGE) GLog.push_back({FName, M.Msg, M.WParam, M.LParam, CurrentTheme != nullptr});
        TControl::WndProc(M);
    }

private:
    std::string FName;
};

class GzThemeManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Finalizing first discards any registry state left by an earlier test, and registering
        // the base kind makes the kind count start at 1.
        FinalizeThemeManager();
        GLog.clear();
        RegisterTheme(TgzThemeKindOf<TgzTheme>());
    }
    void TearDown() override { FinalizeThemeManager(); }
    // The WParam codes of theme messages sent to one named target, in the order they arrived.
    static std::vector<WPARAM> Codes(const std::string& Who)
    {
        std::vector<WPARAM> codes;
        for (const auto& e : GLog)
            if (e.Who == Who && e.Msg == SNM_THEMEMESSAGE) codes.push_back(e.Code);
        return codes;
    }
};

}  // namespace

TEST_F(GzThemeManager, ATargetJoiningWhileAThemeIsActiveIsToldOnce)
{
    TTarget a("a");
    AddThemeNotification(&a);
    // With no current theme, joining sends nothing.
    EXPECT_TRUE(Codes("a").empty());
    ChangeTheme(Create<TgzTheme>());
    // Cleared so that only b's joining is examined.
    GLog.clear();
    TTarget b("b");
    AddThemeNotification(&b);
    // A second registration of the same target is ignored: b gets one APPLYTHEME and the count
    // stays at 2.
    AddThemeNotification(&b);
    EXPECT_EQ(Codes("b"), (std::vector<WPARAM>{SMP_APPLYTHEME}));
    EXPECT_EQ(ThemeManager().NotificationCount(), 2);
    RemoveThemeNotification(&a);
    RemoveThemeNotification(&b);
}

TEST_F(GzThemeManager, ChangesAndReleaseAreWrappedInBeforeAndAfter)
{
    TTarget a("a");
    AddThemeNotification(&a);
    ChangeTheme(Create<TgzTheme>());
    TgzTheme* first = CurrentTheme;
    ChangeTheme(Create<TgzTheme>());
    EXPECT_NE(CurrentTheme, first);
    ReleaseTheme();
    EXPECT_EQ(CurrentTheme, nullptr);
    EXPECT_EQ(Codes("a"),
              (std::vector<WPARAM>{SMP_BEFORECHANGE, SMP_APPLYTHEME, SMP_AFTERCHANGE, SMP_BEFORECHANGE, SMP_CHANGETHEME,
                                   SMP_AFTERCHANGE, SMP_BEFORECHANGE, SMP_REMOVETHEME, SMP_AFTERCHANGE}));
    // The new theme is in place when the change is announced; none when the removal is.
    EXPECT_TRUE(GLog[1].HadTheme);
    // With only a registered, entry 1 is the APPLYTHEME and entry 7 is the REMOVETHEME of the nine
    // messages expected above.
    EXPECT_FALSE(GLog[7].HadTheme);
    RemoveThemeNotification(&a);
}

TEST_F(GzThemeManager, ChangingToTheCurrentThemeKeepsIt)
{
    ChangeTheme(Create<TgzTheme>());
    TgzTheme* theme = CurrentTheme;
    theme->Name = "kept";
    TTarget a("a");
    AddThemeNotification(&a);
    GLog.clear();
    // Passing the current theme must neither free nor replace it, yet the change is still
    // announced and wrapped in BEFORECHANGE and AFTERCHANGE.
    ChangeTheme(CurrentTheme);
    ASSERT_EQ(CurrentTheme, theme);
    EXPECT_EQ(CurrentTheme->Name, "kept");  // still alive (the sanitizers check the access)
    EXPECT_EQ(Codes("a"), (std::vector<WPARAM>{SMP_BEFORECHANGE, SMP_CHANGETHEME, SMP_AFTERCHANGE}));
    RemoveThemeNotification(&a);
}

TEST_F(GzThemeManager, RepaintSkipsInvisibleControlsOnly)
{
    TThemedControl shown("shown"), hidden("hidden");
    hidden.SetVisible(false);
    TTarget other("other");
    for (TObject* t : std::initializer_list<TObject*>{&shown, &hidden, &other}) AddThemeNotification(t);
    RepaintThemedControls();
    UpdateThemedControls();
    // The hidden control misses only the repaint; UpdateThemedControls reaches every target, and a
    // non-control target is never checked for visibility.
    EXPECT_EQ(Codes("shown"), (std::vector<WPARAM>{SMP_REPAINT, SMP_CHANGETHEME}));
    EXPECT_EQ(Codes("hidden"), (std::vector<WPARAM>{SMP_CHANGETHEME}));
    EXPECT_EQ(Codes("other"), (std::vector<WPARAM>{SMP_REPAINT, SMP_CHANGETHEME}));
    for (TObject* t : std::initializer_list<TObject*>{&shown, &hidden, &other}) RemoveThemeNotification(t);
}

TEST_F(GzThemeManager, TargetsLeavingDuringABroadcastAreSkipped)
{
    TTarget first("first");
    auto second = std::make_unique<TTarget>("second");
    TTarget third("third");
    // The first target frees the second and unregisters itself while the broadcast runs.
    first.OnMessage = [&](TMessage&) {
        // The guard keeps second from being unregistered and reset twice if this handler runs
        // again.
        if (second) {
            RemoveThemeNotification(second.get());
            second.reset();
        }
        RemoveThemeNotification(&first);
    };
    AddThemeNotification(&first);
    AddThemeNotification(second.get());
    AddThemeNotification(&third);
    UpdateThemedControls();
    EXPECT_EQ(Codes("first").size(), 1u);
    // second is unregistered and destroyed before its turn, so the broadcast must not deliver to
    // it.
    EXPECT_TRUE(Codes("second").empty());
    EXPECT_EQ(Codes("third").size(), 1u);
    // Only third is left registered.
    EXPECT_EQ(ThemeManager().NotificationCount(), 1);
    RemoveThemeNotification(&third);
}

TEST_F(GzThemeManager, HueCallsRepaintWithTheirCause)
{
    TTarget a("a");
    AddThemeNotification(&a);
    ChangeThemeHue(30);  // no theme: nothing
    ChangeTheme(Create<TgzTheme>());
    GLog.clear();
    // The hue is already 0, so no repaint is sent.
    ChangeThemeHue(0);
    EXPECT_TRUE(GLog.empty());
    ChangeThemeHue(30);
    EXPECT_EQ(CurrentTheme->Hue(), 30);
    ResetThemeColors();
    EXPECT_EQ(CurrentTheme->Hue(), 0);
    ASSERT_EQ(Codes("a"), (std::vector<WPARAM>{SMP_REPAINT, SMP_REPAINT}));
    // LParam carries the cause: 1 for the hue change, and 0 for the repaint raised by
    // HandlePlatformNotification below.
    EXPECT_EQ(GLog[0].LParam, 1);
    ThemeManager().HandlePlatformNotification(0x0015);
    EXPECT_EQ(GLog.back().LParam, 0);
    RemoveThemeNotification(&a);
}

TEST_F(GzThemeManager, KindsByNameClassAndFile)
{
    RegisterTheme(TgzThemeKindOf<TPickyTheme>());
    RegisterTheme(TgzThemeKindOf<TProbeTheme>());
    // Three, counting the base kind registered in SetUp.
    EXPECT_EQ(ThemeManager().GetThemeCount(), 3);
    EXPECT_EQ(GetThemeClass("TProbeTheme"), TgzThemeKindOf<TProbeTheme>());
    // Lookup by class name is case-sensitive, unlike lookup by theme name below, where "probe" and
    // "PROBE" are accepted.
    EXPECT_EQ(GetThemeClass("tprobetheme"), nullptr);
    // Indexes run from 0 to count − 1, and anything past the end gives null.
    EXPECT_EQ(ThemeManager().GetTheme(3), nullptr);
    // The directory is ignored and the extension is matched without regard to case.
    EXPECT_EQ(GetThemeByFileName("/x/y/Aqua.PRB"), TgzThemeKindOf<TProbeTheme>());
    EXPECT_EQ(GetThemeByFileName("a.pick"), TgzThemeKindOf<TPickyTheme>());
    EXPECT_EQ(GetThemeByFileName("a.pr"), nullptr) << "an extension matches a whole pattern";
    EXPECT_EQ(GetThemeByFileName("a.p"), nullptr);
    EXPECT_EQ(GetThemeByFileName("noext"), nullptr);
    // The kinds' patterns are joined in registration order behind a leading All entry, followed by
    // each kind's own filter.
    EXPECT_EQ(GetDialogFilter(),
              "All (*.pk;*.pick;*.prb)|*.pk;*.pick;*.prb|Picky (*.pk;*.pick)|*.pk;*.pick|Probe themes (*.prb)|*.prb");
    EXPECT_TRUE(IsThemeAvailable("probe"));
    EXPECT_FALSE(IsThemeAvailable("Flat"));
    EXPECT_TRUE(IsThemeAvailable(TgzThemeKindOf<TProbeTheme>()));

    ChangeTheme(std::string_view("PROBE"));
    ASSERT_NE(CurrentTheme, nullptr);
    EXPECT_EQ(CurrentTheme->ClassName(), "TProbeTheme");
    // An unknown name leaves no theme rather than keeping the previous one.
    ChangeTheme(std::string_view("nothing"));
    EXPECT_EQ(CurrentTheme, nullptr);

    UnregisterTheme(TgzThemeKindOf<TPickyTheme>());
    EXPECT_EQ(ThemeManager().GetThemeCount(), 2);
}

TEST_F(GzThemeManager, StreamsAreProbedInOrderAndRewound)
{
    RegisterTheme(TgzThemeKindOf<TPickyTheme>());
    RegisterTheme(TgzThemeKindOf<TProbeTheme>());
    {
        TStringStream s("xx_MCTAquaTAIL");
        // Probing starts at the stream's current position, not at 0; the trailing "TAIL" is never
        // read.
        s.SetPosition(2);
        auto theme = LoadThemeFromStream(s);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->Name, "Aqua");
        EXPECT_EQ(s.Position(), 10) << "where the accepting kind's loader stopped";
    }
    {
        TStringStream s("OVMSSTL...");
        EXPECT_EQ(LoadThemeFromStream(s), nullptr);
        // When every kind refuses, the position is restored even though the probes read seven and
        // four bytes.
        EXPECT_EQ(s.Position(), 0);
        TStringStream tiny("_M");
        EXPECT_EQ(LoadThemeFromStream(tiny), nullptr) << "a probe running off the data refuses it";
    }
    {
        TStringStream failing("_MCTfail");
        EXPECT_EQ(LoadThemeFromStream(failing), nullptr);
        TStringStream throwing("_MCTboom");
        // An exception from the loader of the accepting kind is not caught by the manager.
        EXPECT_THROW(LoadThemeFromStream(throwing), EReadError);
    }
    EXPECT_EQ(GLiveThemes, 0) << "refused and failed loads leave no theme behind";
}

TEST_F(GzThemeManager, FilesByExtensionByContentAndBesideTheProgram)
{
    RegisterTheme(TgzThemeKindOf<TProbeTheme>());
    TTempDir dir;
    const std::string payload = "_MCTSkin";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    auto byExtension = LoadThemeFromFile(dir.Write("a.prb", bytes));
    ASSERT_NE(byExtension, nullptr);
    EXPECT_EQ(byExtension->FileName, dir.File("a.prb"));
    // No kind claims ".dat", so the kind is found by probing the file's content instead.
    auto byContent = LoadThemeFromFile(dir.Write("a.dat", bytes));
    ASSERT_NE(byContent, nullptr);
    EXPECT_EQ(byContent->Name, "Skin");
    EXPECT_EQ(LoadThemeFromFile(""), nullptr);
    EXPECT_EQ(LoadThemeFromFile(dir.File("missing.prb")), nullptr);
    // A path in another platform's form is simply not found.
    EXPECT_EQ(LoadThemeFromFile("C:\\themes\\missing.prb"), nullptr);

    // A bare name is also looked for beside the program, whatever the current directory.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string name = "gz_theme_manager_test_beside.prb";
    const std::filesystem::path beside = exe.parent_path() / name;
    // The theme file is written next to the test executable, and the current directory is then
    // moved to the temporary directory so that only the search beside the program can find it.
    std::ofstream(beside, std::ios::binary) << payload;
    TCurrentDirectory cd(dir.Path());
    auto found = LoadThemeFromFile(name);
    // Removed before the assertions so that a failing assertion does not leave the file behind.
    std::filesystem::remove(beside);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "Skin");
}

TEST_F(GzThemeManager, CopiesNeedARegisteredKind)
{
    auto probe = Create<TProbeTheme>();
    probe->Name = "Original";
    // Copying fails while the kind is not registered.
    EXPECT_EQ(probe->CreateCopy(), nullptr);
    RegisterTheme(TgzThemeKindOf<TProbeTheme>());
    auto copy = probe->CreateCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "TProbeTheme");
    EXPECT_EQ(copy->Name, "Original");
    probe.reset();
    copy.reset();
    // Both the original and the copy were destroyed, so no probe theme is left.
    EXPECT_EQ(GLiveThemes, 0);
}

TEST_F(GzThemeManager, SavingNeedsAKindThatSaves)
{
    RegisterTheme(TgzThemeKindOf<TProbeTheme>());
    auto base = Create<TgzTheme>();
    TStringStream s;
    // The base kind writes nothing even while a kind that saves is registered, and a null theme
    // writes nothing either.
    SaveThemeToStream(base.get(), s);
    SaveThemeToStream(nullptr, s);
    EXPECT_EQ(s.Size(), 0);
}

TEST_F(GzThemeManager, StoresKeepValuesByObjectAndName)
{
    int owner = 0;
    // The int's address serves only as a key in the store.
    const TObject* key = reinterpret_cast<const TObject*>(&owner);
    AddPropToStore(key, "Color", 5);
    // Names are compared without regard to case, so this replaces the value 5.
    AddPropToStore(key, "COLOR", 7);
    EXPECT_EQ(GetPropFromStore(key, "color"), 7);
    RemovePropFromStore(key, "Color");
    // A removed name reads back as 0.
    EXPECT_EQ(GetPropFromStore(key, "color"), 0);

    TFont font;
    font.SetSize(20);
    AddObjectToStore(&font);
    font.SetSize(9);
    // The stored snapshot taken at size 20 is copied back over the later change.
    AssignFromStoredObject(&font);
    EXPECT_EQ(font.Size(), 20);
    RemoveObjectFromStore(&font);
    font.SetSize(9);
    AssignFromStoredObject(&font);
    // After removal nothing is restored and the size stays 9.
    EXPECT_EQ(font.Size(), 9);
}

TEST_F(GzThemeManager, ObjectsAreDefinedThroughTheCurrentTheme)
{
    // Without a current theme nothing is defined and no link is given.
    EXPECT_FALSE(IsObjectDefined(kwscStandard, "default", nullptr));
    EXPECT_EQ(GetThemeLink(nullptr), nullptr);
    ChangeTheme(Create<TgzTheme>());
    EXPECT_EQ(GetThemeLink(nullptr), CurrentTheme);
    EXPECT_FALSE(IsObjectDefined(kbscButton, "Ok", nullptr));
    // The base theme has no frame, so its margins are all zero.
    EXPECT_EQ(CurrentTheme->Metrics().GetMargin(ktmiWindowDialog), Margin(0, 0, 0, 0));
}

namespace {

// A kind that draws its own frame: 3, 20, 5, 6 pixels wide, and only for standard windows.
class TFramedTheme : public TgzTheme {
    QX5_CLASS(TFramedTheme, TgzTheme)
public:
    bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName) override
    {
        // Only the standard window with the object name "default" is defined.
        return Subclass == kwscStandard && ObjectName == "default";
    }
    TRect WindowGetClientRect(TgzWindowSubclass, const TRect& R, std::string_view) override
    {
        // The client rectangle is the frame inset by 3 on the left, 20 on top, 5 on the right and
        // 6 at the bottom, which GetMargin reports as Margin(3, 20, 5, 6).
        return {R.Left + 3, R.Top + 20, R.Right - 5, R.Bottom - 6};
    }
};

}  // namespace

TClass TFramedTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFramedTheme>().Build();
    return &Info;
}

TEST_F(GzThemeManager, MarginsComeFromTheCurrentThemesFrame)
{
    ChangeTheme(Create<TFramedTheme>());
    // "Form" is not defined by name, yet the check succeeds, because the lookup falls back to
    // "default".
    EXPECT_TRUE(IsObjectDefined(kwscStandard, "Form", nullptr)) << "an unknown object falls back to default";
    EXPECT_FALSE(IsObjectDefined(kwscDialog, "Form", nullptr));
    // A dialog frame is not defined: the standard one answers.
    EXPECT_EQ(CurrentTheme->Metrics().GetMargin(ktmiWindowDialog), Margin(3, 20, 5, 6));
    // The horizontal toolbar frame also falls back to the standard frame.
    EXPECT_EQ(CurrentTheme->Metrics().GetMargin(ktmiWindowToolbarHorz), Margin(3, 20, 5, 6));
}
