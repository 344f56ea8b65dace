#include "controls/Gz_accessible.h"

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_scrollbar.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "controls/Gz_trackbar.h"
#include "framework/Accessibility.h"

namespace {

class TButtonAccessible : public TControlAccessible {
public:
    explicit TButtonAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arPushButton) {}
    std::vector<std::string> Actions() const override { return {"press"}; }
    bool DoAction(int32_t) override
    {
        if (!Control().Enabled()) return false;
        Later([](TControl& button) { button.Click(); });
        return true;
    }
};

class TCheckAccessible : public TControlAccessible {
public:
    explicit TCheckAccessible(TControl& Control)
        : TControlAccessible(Control, dynamic_cast<TGzRadioButton*>(&Control) ? TAccessibleRole::arRadioButton
                                                                              : TAccessibleRole::arCheckBox)
    {
    }
    TAccessibleStates States() const override
    {
        return TControlAccessible::States()
            .Add(TAccessibleState::asCheckable)
            .Add(TAccessibleState::asChecked, static_cast<TGzCheckBox&>(Control()).Checked());
    }
    std::vector<std::string> Actions() const override { return {"toggle"}; }
    bool DoAction(int32_t) override
    {
        if (!Control().Enabled()) return false;
        // A click, as the mouse and the space bar give it: a radio button checks itself and
        // clears its siblings, a check box flips.
        Later([](TControl& box) { box.Click(); });
        return true;
    }
};

class TTrackBarAccessible : public TControlAccessible {
public:
    explicit TTrackBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arSlider) {}
    TGzTrackBar& Bar() const { return static_cast<TGzTrackBar&>(Control()); }
    TAccessibleStates States() const override
    {
        return TControlAccessible::States().Add(TAccessibleState::asHorizontal);
    }
    std::optional<TAccessibleValue> Value() const override
    {
        return TAccessibleValue{double(Bar().Min()), double(Bar().Max()), double(Bar().Position()), 1};
    }
    bool SetValue(double Value) override
    {
        if (!Control().Enabled()) return false;
        Bar().SetPosition(static_cast<int32_t>(Value));
        return true;
    }
};

class TScrollBarAccessible : public TControlAccessible {
public:
    explicit TScrollBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arScrollBar) {}
    TGzScrollBar& Bar() const { return static_cast<TGzScrollBar&>(Control()); }
    std::optional<TAccessibleValue> Value() const override
    {
        return TAccessibleValue{double(Bar().Min()), double(Bar().Max()), double(Bar().Position()), 1};
    }
    bool SetValue(double Value) override
    {
        if (!Control().Enabled()) return false;
        Bar().SetPosition(static_cast<int32_t>(Value));
        return true;
    }
};

// A themed bar laid over another control's native bar: to a reader, that control's scroll bar.
class TInplaceScrollBarAccessible : public TControlAccessible {
public:
    explicit TInplaceScrollBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arScrollBar)
    {
    }
    TGzInplaceScrollBar& Holder() const { return static_cast<TGzInplaceScrollBar&>(Control()); }
    std::string Name() const override { return Holder().Host() ? AccessibleName(*Holder().Host()) : std::string(); }
    TAccessibleStates States() const override
    {
        return TControlAccessible::States().Add(Holder().Vertical() ? TAccessibleState::asVertical
                                                                    : TAccessibleState::asHorizontal);
    }
    std::vector<TAccessibleNode*> Children() override { return {}; }
    std::optional<TAccessibleValue> Value() const override
    {
        const TGzScrollBar& bar = *Holder().ScrollBar();
        return TAccessibleValue{double(bar.Min()), double(bar.Max()), double(bar.Position()), 1};
    }
};

class TProgressBarAccessible : public TControlAccessible {
public:
    explicit TProgressBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arProgressBar) {}
    std::optional<TAccessibleValue> Value() const override
    {
        const auto& bar = static_cast<TGzProgressBar&>(Control());
        return TAccessibleValue{double(bar.Min()), double(bar.Max()), double(bar.Position()), 1};
    }
};

template <class T>
std::unique_ptr<TControlAccessible> Make(TControl& Control)
{
    return std::make_unique<T>(Control);
}

std::unique_ptr<TControlAccessible> MakeGroup(TControl& Control)
{
    return std::make_unique<TControlAccessible>(Control, TAccessibleRole::arGrouping);
}

std::unique_ptr<TControlAccessible> MakeEntry(TControl& Control) { return MakeMemoAccessible(Control, true); }

}  // namespace

void RegisterControlAccessibles()
{
    RegisterAccessibleClass(TGzButton::StaticClass(), Make<TButtonAccessible>);
    RegisterAccessibleClass(TGzCheckBox::StaticClass(), Make<TCheckAccessible>);
    RegisterAccessibleClass(TGzTrackBar::StaticClass(), Make<TTrackBarAccessible>);
    RegisterAccessibleClass(TGzScrollBar::StaticClass(), Make<TScrollBarAccessible>);
    RegisterAccessibleClass(TGzInplaceScrollBar::StaticClass(), Make<TInplaceScrollBarAccessible>);
    RegisterAccessibleClass(TGzProgressBar::StaticClass(), Make<TProgressBarAccessible>);
    RegisterAccessibleClass(TGzGroupBox::StaticClass(), MakeGroup);
    RegisterAccessibleClass(TGzEdit::StaticClass(), MakeEntry);
}
