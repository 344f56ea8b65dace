// SPDX-License-Identifier: MIT
// The tray feature against a fake host instead of the skinned form: what it asks of the form,
// and in which order, on the way to the notification area and back (the form's own tray
// behaviour is form_tray_test.cpp).
#include "controls/Gz_form_tray.h"
#include "framework/Forms.h"
#include "platform/window.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host that keeps the state the tray asks for and writes down every action it is asked.
class TFakeTrayHost final : public TGzFormTrayHost {
public:
    explicit TFakeTrayHost(TCustomForm* Form) : FForm(Form) {}

    HWND Window() const override { return FForm->Handle(); }
    TCustomForm* HostForm() const override { return FForm; }
    bool Designing() const override { return false; }
    std::u16string Caption() const override { return u"Fake host"; }
    bool MinimizesApplication() const override { return false; }
    bool MinToTrayVetoed() override { return Log("vetoed?"), Veto; }
    void SetHotPart(TgzWindowHitTest) override { Log("hot part"); }
    TGzWindowState WindowState() const override { return State; }
    void EnterState(TGzWindowState To) override { Log("enter " + Name(To)), Previous = State, State = To; }
    void ForceWindowState(TGzWindowState Value) override { Log("force " + Name(Value)), State = Value; }
    void SetPreviousState(TGzWindowState Value) override { Log("previous " + Name(Value)), Previous = Value; }
    void SaveNormalBounds() override { Log("save bounds"); }
    void MoveToNormalBounds(bool KeepPosition) override { Log(KeepPosition ? "to bounds, kept" : "to bounds"); }
    void Maximize() override { Log("maximize"), State = RefuseStates ? State : kwsMaximized; }
    void Minimize() override { Log("minimize"), State = kwsMinimized; }
    void Rollup() override { Log("rollup"), State = RefuseStates ? State : kwsRollup; }
    void Restore() override { Log("restore"); }
    void SysMenu() override { Log("sysmenu"); }
    void UpdateNonClientArea() override { Log("frame"); }

    TGzWindowState State = kwsNormal, Previous = kwsNormal;
    bool Veto = false;
    bool RefuseStates = false;  // the form's own state actions are vetoed
    std::vector<std::string> Calls;

private:
    static std::string Name(TGzWindowState S)
    {
        static const char* const kNames[] = {"normal", "maximized", "minimized", "rollup", "tray"};
        return kNames[S];
    }
    void Log(const std::string& Call) { Calls.push_back(Call); }
    TCustomForm* FForm;
};

class FormTrayHostTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Form = new TForm(Application);
        Form->SetBounds(100, 80, 300, 200);
        Form->Show();
        Pump();
    }
    // The actions asked so far, then forgotten.
    std::vector<std::string> Calls() { return std::exchange(Host->Calls, {}); }

    TForm* Form = nullptr;
    std::unique_ptr<TFakeTrayHost> Host;
};

using TCalls = std::vector<std::string>;

TEST_F(FormTrayHostTest, TheWayToTheTraySavesTheBoundsOnlyFromANormalWindow)
{
    const struct {
        TGzWindowState From;
        TCalls Expected;
    } cases[] = {
        {kwsNormal, {"hot part", "vetoed?", "save bounds", "enter tray"}},
        // The maximised and rolled-up states keep the normal bounds they saved themselves.
        {kwsMaximized, {"hot part", "vetoed?", "enter tray"}},
        {kwsRollup, {"hot part", "vetoed?", "enter tray"}},
    };
    for (const auto& c : cases) {
        Host = std::make_unique<TFakeTrayHost>(Form);
        Host->State = c.From;
        TGzFormTrayFeature tray(*Host);
        ShowWindow(Form->Handle(), SW_SHOW);
        tray.MinToTray();
        EXPECT_EQ(Calls(), c.Expected) << "from state " << int(c.From);
        EXPECT_EQ(Host->State, kwsTray);
        EXPECT_EQ(Host->Previous, c.From);
        EXPECT_FALSE(IsWindowVisible(Form->Handle()));
        EXPECT_EQ(Backend->TrayIcons().size(), 1u);
        ASSERT_NE(tray.Icon(), nullptr);
        EXPECT_TRUE(tray.Icon()->Added());
    }
}

TEST_F(FormTrayHostTest, AVetoNoNotificationAreaOrTheTrayItselfGoNowhere)
{
    Host = std::make_unique<TFakeTrayHost>(Form);
    TGzFormTrayFeature tray(*Host);
    Host->Veto = true;
    tray.MinToTray();
    EXPECT_EQ(Calls(), (TCalls{"hot part", "vetoed?"}));
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));

    Host->Veto = false;
    Backend->SetTrayAvailable(false);
    tray.MinToTray();
    EXPECT_EQ(Calls(), (TCalls{"hot part", "vetoed?", "minimize"})) << "minimized instead, within reach";
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
    EXPECT_TRUE(Backend->TrayIcons().empty());

    // Asked again in the tray: the way back.
    Host->State = kwsTray;
    tray.MinToTray();
    EXPECT_EQ(Calls(), (TCalls{"hot part", "vetoed?", "restore"}));
}

TEST_F(FormTrayHostTest, TheWayBackTakesTheStateItLeftOrNormalWhenThatIsRefused)
{
    const struct {
        TGzWindowState Previous;
        bool Refused;
        TCalls Expected;
    } cases[] = {
        {kwsNormal, false, {"force normal", "to bounds", "previous normal", "frame"}},
        {kwsMaximized, false, {"maximize", "previous normal", "frame"}},
        {kwsRollup, false, {"rollup", "previous normal", "frame"}},
        // The form's action was vetoed: it stays in the tray, so the window is shown as it was.
        {kwsMaximized, true, {"maximize", "force normal", "to bounds", "previous normal", "frame"}},
        {kwsRollup, true, {"rollup", "force normal", "to bounds", "previous normal", "frame"}},
    };
    for (const auto& c : cases) {
        Host = std::make_unique<TFakeTrayHost>(Form);
        TGzFormTrayFeature tray(*Host);
        tray.MinToTray();
        Calls();
        Host->RefuseStates = c.Refused;
        tray.RestoreFromTray(c.Previous);
        EXPECT_EQ(Calls(), c.Expected) << "back to " << int(c.Previous) << (c.Refused ? ", refused" : "");
        EXPECT_EQ(Host->State, c.Refused ? kwsNormal : c.Previous);
        EXPECT_TRUE(IsWindowVisible(Form->Handle()));
        EXPECT_TRUE(Backend->TrayIcons().empty());
    }
}

TEST_F(FormTrayHostTest, TheIconsClicksReachTheHostOnlyInTheTray)
{
    Host = std::make_unique<TFakeTrayHost>(Form);
    TGzFormTrayFeature tray(*Host);
    tray.MinToTray();
    Calls();
    const uint64_t icon = Backend->TrayIcons().at(0);
    Backend->InjectTrayClick(icon);
    Pump();
    EXPECT_EQ(Calls(), (TCalls{"restore"}));
    Backend->InjectTrayClick(icon, mbRight);
    Pump();
    EXPECT_EQ(Calls(), (TCalls{"sysmenu"}));
    // A click that arrives after the host left the tray some other way does nothing.
    Host->State = kwsNormal;
    Backend->InjectTrayClick(icon);
    Pump();
    EXPECT_EQ(Calls(), TCalls{});
}

}  // namespace
