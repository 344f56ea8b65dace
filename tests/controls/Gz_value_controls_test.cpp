// SPDX-License-Identifier: MIT
// The themed check box, radio button, track bar, progress bar, group box and one-line edit:
// their values and input, and that they take the theme's look only where the theme defines
// their element (the base theme defines none: the classic look), following theme changes.
#include <gtest/gtest.h>

#include <string>

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_theme_kinds.h"
#include "controls/Gz_trackbar.h"
#include "framework/Forms.h"
#include "platform/messages.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Drives the themed value controls on a form through mouse and key events injected into the
// headless backend. Before each test the theme manager is reset and the theme kinds registered, so
// themes can be switched by name. Controls are added to the form with bounds and an optional
// caption before the form is shown and pumped; the helpers that inject input pump afterwards, and
// Pixel reads the screen color under a control's client point. After each ChangeTheme a Pump lets
// the controls repaint before pixels are read.
class GzValueControlsTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        FinalizeThemeManager();
        RegisterThemeKinds();
        Form = new TForm(Application);
        Form->SetBounds(40, 40, 400, 300);
    }
    void TearDown() override
    {
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
        ReleaseSharedBuffer();
    }
    template <class T>
    T* Add(TRect Bounds, const std::string& Caption = {})
    {
        auto* c = new T(Form);
        c->SetParent(Form);
        c->SetBoundsRect(Bounds);
        // An empty caption leaves the control's own caption as it is.
        if (!Caption.empty()) c->SetCaption(Caption);
        return c;
    }
    void ShowForm()
    {
        Form->Show();
        Pump();
    }
    void Click(const TControl& Control, TPoint Client)
    {
        Backend->InjectClick(At(Control, Client));
        Pump();
    }
    void Key(uint32_t VirtualKey, char16_t Typed = 0)
    {
        Backend->InjectKeyDown(VirtualKey, Typed);
        Backend->InjectKeyUp(VirtualKey);
        Pump();
    }
    uint32_t Pixel(const TControl& Control, TPoint Client)
    {
        // Only the low 24 bits count, so the top byte never affects a comparison.
        return Backend->ScreenPixel(At(Control, Client)) & 0xFFFFFF;
    }
    TForm* Form = nullptr;
};

TEST_F(GzValueControlsTest, ACheckBoxTogglesByClickAndSpaceUnlessDisabled)
{
    auto* box = Add<TGzCheckBox>({10, 10, 130, 30}, "Check");
    int changes = 0, clicks = 0;
    box->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    box->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    ShowForm();
    // A click checks the box and gives it the focus, so the space that follows goes to it.
    Click(*box, {5, 10});
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
    Key(VK_SPACE, u' ');
    EXPECT_FALSE(box->Checked());
    // Both the click and the space change the state and fire OnClick.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 2);
    // Pressed inside and let go outside is no click.
    Backend->InjectMouseDown(At(*box, {5, 10}));
    // Pressed inside, moved out and let go outside: no toggle.
    Backend->InjectMouseMove(At(*box, {300, 200}));
    Backend->InjectMouseUp(At(*box, {300, 200}));
    Pump();
    EXPECT_FALSE(box->Checked());
    box->SetEnabled(false);
    // A disabled box ignores the click and draws its disabled unchecked state.
    Click(*box, {5, 10});
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->DrawState(), kcdsUncheckedDisabled);
    // The setter still works while disabled and fires OnChange, the third change.
    box->SetChecked(true);
    EXPECT_EQ(box->DrawState(), kcdsCheckedDisabled);
    EXPECT_EQ(changes, 3);
}

TEST_F(GzValueControlsTest, ARadioButtonIsCheckedAndItsSiblingsLetGo)
{
    auto* one = Add<TGzRadioButton>({10, 10, 130, 30}, "One");
    auto* two = Add<TGzRadioButton>({10, 40, 130, 60}, "Two");
    auto* group = Add<TGzGroupBox>({150, 10, 350, 120}, "Elsewhere");
    // Owned by the form but parented to the group box, so it is in another group than one and two.
    auto* apart = new TGzRadioButton(Form);
    apart->SetParent(group);
    apart->SetBounds(10, 30, 120, 20);
    apart->SetChecked(true);
    one->SetChecked(true);
    ShowForm();
    // Clicking two unchecks one, its sibling under the same parent, but not apart.
    Click(*two, {5, 10});
    EXPECT_FALSE(one->Checked());
    EXPECT_TRUE(two->Checked());
    EXPECT_TRUE(apart->Checked()) << "another parent is another group";
    Click(*two, {5, 10});
    EXPECT_TRUE(two->Checked()) << "a second click leaves it checked";
}

TEST_F(GzValueControlsTest, ATrackBarMovesByDragClickAndKeys)
{
    auto* bar = Add<TGzTrackBar>({10, 10, 226, 40});
    // Twenty-one positions, with a page of 5.
    bar->SetRange(-10, 10);
    bar->SetPageSize(5);
    int changes = 0;
    bar->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    ShowForm();
    EXPECT_EQ(bar->Position(), 0);
    const TRect channel = bar->ChannelRect();
    // Points past either end of the channel clamp to the range's ends; the channel's middle maps
    // to 0.
    EXPECT_EQ(bar->PositionAt(channel.Left - 50), -10);
    EXPECT_EQ(bar->PositionAt(channel.Right + 50), 10);
    EXPECT_EQ(bar->PositionAt((channel.Left + channel.Right) / 2), 0);
    // A click beside the thumb moves a page towards the click.
    Click(*bar, {channel.Right - 2, 15});
    EXPECT_EQ(bar->Position(), 5);
    Click(*bar, {channel.Left + 1, 15});
    EXPECT_EQ(bar->Position(), 0);
    // The thumb follows a drag and stops at the ends.
    const TRect thumb = bar->ThumbRect();
    const TPoint grip{(thumb.Left + thumb.Right) / 2, 15};
    Backend->InjectMouseDown(At(*bar, grip));
    // Three quarters along the channel in -10..10 is 5.
    Backend->InjectMouseMove(At(*bar, {channel.Left + channel.Width() * 3 / 4, 15}));
    Pump();
    EXPECT_EQ(bar->Position(), 5);
    // Dragged past the end the thumb stops at 10.
    Backend->InjectMouseMove(At(*bar, {channel.Right + 80, 15}));
    Backend->InjectMouseUp(At(*bar, {channel.Right + 80, 15}));
    Pump();
    EXPECT_EQ(bar->Position(), 10);
    // From 10: Left steps down to 9, Down steps up to 10, Right stays at the Max 10, PageUp goes
    // down 5, Home goes to -10, PageDown goes up 5, End goes to 10.
    const struct {
        uint32_t Key;
        int Expected;
    } keys[] = {{VK_LEFT, 9},   {VK_DOWN, 10}, {VK_RIGHT, 10}, {VK_PRIOR, 5},
                {VK_HOME, -10}, {VK_NEXT, -5}, {VK_END, 10}};
    for (const auto& k : keys) {
        Key(k.Key);
        EXPECT_EQ(bar->Position(), k.Expected) << k.Key;
    }
    bar->SetRange(0, 4);
    // A narrower range clamps the position from 10 to 4.
    EXPECT_EQ(bar->Position(), 4);
    // A Max below Min is raised to Min, 3, and the position follows.
    bar->SetRange(3, 1);
    EXPECT_EQ(bar->Max(), 3);
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_GT(changes, 8);
}

TEST_F(GzValueControlsTest, TheProgressBarFillsItsShareInEitherLook)
{
    auto* bar = Add<TGzProgressBar>({10, 10, 210, 30});
    // With the default range the position is capped at 100.
    bar->SetPosition(250);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetRange(0, 200);
    bar->SetPosition(50);
    // 50 of 0..200 fills a quarter of the 200-pixel width, i.e. 50 pixels.
    EXPECT_EQ(bar->FilledRect({0, 0, 200, 10}), (TRect{0, 0, 50, 10}));
    ShowForm();
    // Classic: the highlight fills the first quarter, the face the rest.
    EXPECT_EQ(Pixel(*bar, {30, 10}), Pixel(*bar, {40, 10}));
    EXPECT_NE(Pixel(*bar, {30, 10}), Pixel(*bar, {150, 10}));
    const uint32_t classicFill = Pixel(*bar, {30, 10});
    // The flat theme's bar follows the theme change.
    ChangeTheme("Flat");
    Pump();
    EXPECT_NE(Pixel(*bar, {30, 10}), classicFill);
    EXPECT_NE(Pixel(*bar, {30, 10}), Pixel(*bar, {150, 10}));
    // At the range's end the whole bar is filled, so 150 matches 30.
    bar->SetPosition(200);
    Pump();
    EXPECT_EQ(Pixel(*bar, {150, 10}), Pixel(*bar, {30, 10}));
}

TEST_F(GzValueControlsTest, EveryControlTakesTheThemesLookWhereItIsDefined)
{
    auto* check = Add<TGzCheckBox>({10, 10, 130, 30}, "Check");
    check->SetChecked(true);
    auto* radio = Add<TGzRadioButton>({10, 40, 130, 60}, "Radio");
    radio->SetChecked(true);
    auto* track = Add<TGzTrackBar>({10, 70, 210, 100});
    auto* group = Add<TGzGroupBox>({220, 10, 380, 120}, "Group");
    auto* edit = Add<TGzEdit>({10, 110, 200, 134});
    ShowForm();
    struct TLook {
        const TControl* Control;
        TPoint Spot;  // inside what the theme draws
    };
    // The edit's spot has a negative x, left of its client origin.
    const TLook looks[] = {{check, {6, 10}}, {radio, {6, 10}}, {track, {100, 15}}, {group, {1, 60}}, {edit, {-2, 6}}};
    std::vector<uint32_t> classic, flat;
    for (const TLook& l : looks) classic.push_back(Pixel(*l.Control, l.Spot));
    ChangeTheme("Flat");
    Pump();
    for (const TLook& l : looks) flat.push_back(Pixel(*l.Control, l.Spot));
    // The base theme defines none of these elements: the classic look again.
    ChangeTheme("Default");
    Pump();
    for (size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(looks[i].Control->ClassName());
        // Flat differs from classic at every spot, and the base theme gives back exactly the
        // classic pixel.
        EXPECT_NE(flat[i], classic[i]);
        EXPECT_EQ(Pixel(*looks[i].Control, looks[i].Spot), classic[i]);
    }
}

TEST_F(GzValueControlsTest, TheEditKeepsToOneLineAndLeavesEnterToTheForm)
{
    auto* edit = Add<TGzEdit>({10, 10, 200, 34});
    auto* ok = Add<TGzButton>({10, 50, 90, 75}, "OK");
    ok->SetDefault(true);
    int clicks = 0;
    ok->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    ShowForm();
    edit->SetFocus();
    Pump();
    // Types "ab" as the virtual keys 'A' and 'B' with their typed characters.
    for (char16_t c : std::u16string(u"ab")) Key(c - u'a' + 'A', c);
    // Enter is not inserted: it goes to the form, whose default button is clicked once.
    Key(VK_RETURN, u'\r');
    Key('C', u'c');
    EXPECT_EQ(edit->Text(), "abc");
    // Typing after Enter continues on the same line.
    EXPECT_EQ(edit->Lines()->Count(), 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
