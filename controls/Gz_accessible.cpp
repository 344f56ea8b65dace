// SPDX-License-Identifier: MIT
#include "controls/Gz_accessible.h"

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_form.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_scrollbar.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "controls/Gz_trackbar.h"
#include "framework/Accessibility.h"
#include "framework/Forms.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

class TButtonAccessible : public TControlAccessible {
public:
    explicit TButtonAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arPushButton) {}
    std::vector<std::string> Actions() const override { return {"press"}; }
    // The action index is ignored. A disabled button refuses; otherwise the click is handed to
    // Later rather than made here, so true only says the request was accepted.
    bool DoAction(int32_t) override
    {
        if (!Control().Enabled()) return false;
        Later([](TControl& button) { button.Click(); });
        return true;
    }
};

class TCheckAccessible : public TControlAccessible {
public:
    // The role is chosen from the control's dynamic type, a radio button reading as such and
    // anything else as a check box.
    explicit TCheckAccessible(TControl& Control)
        : TControlAccessible(Control, dynamic_cast<TGzRadioButton*>(&Control) ? TAccessibleRole::arRadioButton
                                                                              : TAccessibleRole::arCheckBox)
    {
    }
    // The static_cast takes the control to be a TGzCheckBox or derived from it, which the
    // registration under TGzCheckBox provides.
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

// A bar with a position between a least and a most: its value, which a reader may set.
template <class TBar>
class TRangeAccessible : public TControlAccessible {
public:
    TRangeAccessible(TControl& Control, TAccessibleRole Role) : TControlAccessible(Control, Role) {}
    TBar& Bar() const { return static_cast<TBar&>(Control()); }
    std::optional<TAccessibleValue> Value() const override
    {
        // The least, most and current position, each converted to double.
        return TAccessibleValue{double(Bar().Min()), double(Bar().Max()), double(Bar().Position()), 1};
    }
    bool SetValue(double Value) override
    {
        if (!Control().Enabled()) return false;
        // The cast truncates toward zero, so 7.9 sets 7 and -2.5 sets -2; a disabled bar refuses
        // and keeps its position.
        Bar().SetPosition(static_cast<int32_t>(Value));
        return true;
    }
};

class TTrackBarAccessible : public TRangeAccessible<TGzTrackBar> {
public:
    explicit TTrackBarAccessible(TControl& Control) : TRangeAccessible(Control, TAccessibleRole::arSlider) {}
    // Reports horizontal in every case.
    TAccessibleStates States() const override
    {
        return TControlAccessible::States().Add(TAccessibleState::asHorizontal);
    }
};

class TScrollBarAccessible : public TRangeAccessible<TGzScrollBar> {
public:
    explicit TScrollBarAccessible(TControl& Control) : TRangeAccessible(Control, TAccessibleRole::arScrollBar) {}
};

// A themed bar laid over another control's native bar: to a reader, that control's scroll bar.
class TInplaceScrollBarAccessible : public TControlAccessible {
public:
    explicit TInplaceScrollBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arScrollBar)
    {
    }
    TGzInplaceScrollBar& Holder() const { return static_cast<TGzInplaceScrollBar&>(Control()); }
    // The host control's name is borrowed; with no host the name is empty.
    std::string Name() const override { return Holder().Host() ? AccessibleName(*Holder().Host()) : std::string(); }
    TAccessibleStates States() const override
    {
        return TControlAccessible::States().Add(Holder().Vertical() ? TAccessibleState::asVertical
                                                                    : TAccessibleState::asHorizontal);
    }
    // A leaf: the bar's arrows and thumb are not exposed.
    std::vector<TAccessibleNode*> Children() override { return {}; }
    std::optional<TAccessibleValue> Value() const override
    {
        // The value is read from the bar the holder wraps, not from the holder.
        const TGzScrollBar& bar = *Holder().ScrollBar();
        return TAccessibleValue{double(bar.Min()), double(bar.Max()), double(bar.Position()), 1};
    }
};

class TProgressBarAccessible : public TControlAccessible {
public:
    explicit TProgressBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arProgressBar) {}
    std::optional<TAccessibleValue> Value() const override
    {
        // The value can be read but not set through this node.
        const auto& bar = static_cast<TGzProgressBar&>(Control());
        return TAccessibleValue{double(bar.Min()), double(bar.Max()), double(bar.Position()), 1};
    }
};

// One of the skinned frame's caption buttons, drawn in the frame rather than being a control: a
// push button whose press is the system command the button gives.
class TCaptionButtonAccessible final : public TAccessibleNode {
public:
    // The frame node owns each of these in its FButtons list, so the frame outlives them.
    TCaptionButtonAccessible(TFormAccessible& Frame, TGzDefaultForm& Skin, TGzBorderIcon Icon)
        : FFrame(Frame), FSkin(Skin), FIcon(Icon)
    {
    }
    // Calls ForgetAccessible on itself as each node is destroyed.
    ~TCaptionButtonAccessible() override { ForgetAccessible(*this); }

    TGzBorderIcon Icon() const { return FIcon; }
    TGzDefaultForm& Skin() const { return FSkin; }
    TAccessibleRole Role() const override { return TAccessibleRole::arPushButton; }
    // Maximize and roll-up read as "Restore" while the form is in that state; any icon not listed
    // reads as "Help".
    std::string Name() const override
    {
        const bool maximized = FSkin.WindowState() == kwsMaximized;
        switch (FIcon) {
        case kbiClose: return "Close";
        case kbiSystemMenu: return "System menu";
        case kbiMinimize: return "Minimize";
        case kbiMaximize: return maximized ? "Restore" : "Maximize";
        case kbiRollup: return FSkin.WindowState() == kwsRollup ? "Restore" : "Roll up";
        case kbiTray: return "Minimize to tray";
        default: return "Help";
        }
    }
    // Enabled and showing follow the form, not the button; visible is always set.
    TAccessibleStates States() const override
    {
        const bool enabled = FFrame.Control().Enabled();
        return TAccessibleStates()
            .Add(TAccessibleState::asEnabled, enabled)
            .Add(TAccessibleState::asSensitive, enabled)
            .Add(TAccessibleState::asVisible)
            .Add(TAccessibleState::asShowing, FFrame.Control().Showing());
    }
    TAccessibleNode* Parent() const override { return &FFrame; }
    std::vector<TAccessibleNode*> Children() override { return {}; }
    TRect Extents() const override
    {
        const TRect r = FSkin.GetCaptionButtonRect(FIcon);
        const TRect window = FFrame.Extents();
        // The caption button rect is relative to the window, so the frame's top-left is added: a
        // window at (100,50) with a button at {170,3,192,23} gives {270,53,292,73}.
        return {window.Left + r.Left, window.Top + r.Top, window.Left + r.Right, window.Top + r.Bottom};
    }
    std::vector<std::string> Actions() const override { return {"press"}; }
    bool DoAction(int32_t) override
    {
        // The frame node is only made for forms, so its control is a TCustomForm.
        auto& form = static_cast<TCustomForm&>(FFrame.Control());
        if (!form.HandleAllocated() || !form.Enabled()) return false;
        const TGzWindowState state = FSkin.WindowState();
        UINT command = SC_CLOSE;
        LPARAM lParam = 0;
        switch (FIcon) {
        case kbiClose: command = SC_CLOSE; break;
        // SC_KEYMENU with a space in lParam opens the window menu as Alt+Space does.
        case kbiSystemMenu: command = SC_KEYMENU, lParam = ' '; break;
        case kbiMinimize: command = SC_MINIMIZE; break;
        // Maximize and roll-up toggle: each sends SC_RESTORE while the form is already in that
        // state.
        case kbiMaximize: command = state == kwsMaximized ? SC_RESTORE : SC_MAXIMIZE; break;
        case kbiRollup: command = state == kwsRollup ? SC_RESTORE : SC_GZROLLUP; break;
        case kbiTray: command = SC_GZMINTOTRAY; break;
        // Help and any other icon have no command, so the action fails.
        default: return false;
        }
        // Posted: the command may open the system menu, which runs a loop of its own.
        return PostMessage(form.WindowHandle(), WM_SYSCOMMAND, command, lParam);
    }

private:
    TFormAccessible& FFrame;
    TGzDefaultForm& FSkin;
    TGzBorderIcon FIcon;
};

// A form the skin draws: its caption buttons come before its controls.
class TSkinnedFormAccessible final : public TFormAccessible {
public:
    explicit TSkinnedFormAccessible(TControl& Control) : TFormAccessible(Control) {}
    // The caption buttons come in a fixed order (system menu, roll, tray, minimize, maximize,
    // close), and only those whose icon is in BorderIcons and whose rect is not empty are listed.
    // The form's ordinary children follow them.
    std::vector<TAccessibleNode*> Children() override
    {
        std::vector<TAccessibleNode*> children;
        if (TGzDefaultForm* skin = Skin()) {
            // All buttons are built together for one skin, so the first button's skin stands for
            // all; a new or changed skin component rebuilds them.
            if (FButtons.empty() || &FButtons.front().second->Skin() != skin) MakeButtons(*skin);
            for (auto& [icon, button] : FButtons)
                if (skin->BorderIcons().Contains(icon) && !skin->GetCaptionButtonRect(icon).IsEmpty())
                    children.push_back(button.get());
        }
        for (TAccessibleNode* child : TFormAccessible::Children()) children.push_back(child);
        return children;
    }

private:
    TGzDefaultForm* Skin() const
    {
        // The first TGzDefaultForm among the form's components is the skin; with none, the form
        // lists no caption buttons.
        for (int i = 0; i < Form().ComponentCount(); ++i)
            if (auto* skin = dynamic_cast<TGzDefaultForm*>(Form().Components(i))) return skin;
        return nullptr;
    }
    void MakeButtons(TGzDefaultForm& Skin)
    {
        // Clearing destroys the old nodes, each forgetting itself, before new ones are made.
        FButtons.clear();
        for (TGzBorderIcon icon : {kbiSystemMenu, kbiRollup, kbiTray, kbiMinimize, kbiMaximize, kbiClose})
            FButtons.emplace_back(icon, std::make_unique<TCaptionButtonAccessible>(*this, Skin, icon));
    }
    std::vector<std::pair<TGzBorderIcon, std::unique_ptr<TCaptionButtonAccessible>>> FButtons;
};

template <class T>
std::unique_ptr<TControlAccessible> Make(TControl& Control)
{
    // One factory for each class whose node takes only the control.
    return std::make_unique<T>(Control);
}

std::unique_ptr<TControlAccessible> MakeGroup(TControl& Control)
{
    return std::make_unique<TControlAccessible>(Control, TAccessibleRole::arGrouping);
}

// TGzEdit gets the memo's node, with the flag set to true.
std::unique_ptr<TControlAccessible> MakeEntry(TControl& Control) { return MakeMemoAccessible(Control, true); }

}  // namespace

void RegisterControlAccessibles()
{
    // One factory per class; the form entry gives every form the skin-aware node.
    RegisterAccessibleClass(TCustomForm::StaticClass(), Make<TSkinnedFormAccessible>);
    RegisterAccessibleClass(TGzButton::StaticClass(), Make<TButtonAccessible>);
    RegisterAccessibleClass(TGzCheckBox::StaticClass(), Make<TCheckAccessible>);
    RegisterAccessibleClass(TGzTrackBar::StaticClass(), Make<TTrackBarAccessible>);
    RegisterAccessibleClass(TGzScrollBar::StaticClass(), Make<TScrollBarAccessible>);
    RegisterAccessibleClass(TGzInplaceScrollBar::StaticClass(), Make<TInplaceScrollBarAccessible>);
    RegisterAccessibleClass(TGzProgressBar::StaticClass(), Make<TProgressBarAccessible>);
    RegisterAccessibleClass(TGzGroupBox::StaticClass(), MakeGroup);
    RegisterAccessibleClass(TGzEdit::StaticClass(), MakeEntry);
}
