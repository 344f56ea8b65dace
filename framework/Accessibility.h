// SPDX-License-Identifier: MIT
#pragma once
// The program's windows as a screen reader sees them: the application, its shown forms, and each
// control with its role, name, states and what can be done with it, served on the desktop's
// accessibility bus (platform/accessibility_bus.h) while the program runs. A control class says
// what it is through an accessible object (TControlAccessible); the framework's classes have
// theirs, and a layer above registers its own classes'.
#include <functional>
#include <memory>
#include <string>

#include "framework/System.h"
#include "platform/accessible_node.h"

class TControl;

// Serves the program's windows when the session has an accessibility bus and NO_AT_BRIDGE is not
// 1; nothing otherwise. The application's Run calls it on a real display. The session is asked
// without waiting: serving begins when it answers, from the message loop. Answers whether it
// serves or has asked.
bool StartAccessibility();
void StopAccessibility();
bool AccessibilityServing();

// The language the program's own texts are in, as a locale name, for a reader to speak them in.
// Unset, it is the desktop's language of messages (LC_ALL, LC_MESSAGES or LANG, the first one
// set), else "C".
void SetAccessibleLocale(const std::string& Locale);
std::string AccessibleLocale();

// Label names Control, and Control is labelled by it, where the form resource cannot say so.
void SetAccessibleLabel(TControl& Control, TControl& Label);
// The label naming Control; null when none does.
TControl* AccessibleLabelOf(const TControl& Control);
// Names a control that shows no caption and has no label beside it.
void SetAccessibleName(TControl& Control, const std::string& Name);
// The name a reader gives Control: its label's caption, else the name set for it, else its
// caption.
std::string AccessibleName(const TControl& Control);

// A control as a reader sees it. The base answers for any control: the caption as the name (a
// label's caption when a label names it), enabled, sensitive, visible, showing, focusable and
// focused, the place on the screen, the children.
class TControlAccessible : public TAccessibleNode {
public:
    TControlAccessible(TControl& Control, TAccessibleRole Role) : FControl(Control), FRole(Role) {}
    TControl& Control() const { return FControl; }

    TAccessibleRole Role() const override { return FRole; }
    std::string Name() const override;
    std::string Description() const override;
    TAccessibleStates States() const override;
    TAccessibleNode* Parent() const override;
    std::vector<TAccessibleNode*> Children() override;
    TRect Extents() const override;
    std::vector<TAccessibleRelation> Relations() override;
    bool GrabFocus() override;

protected:
    // Runs Action on the window thread once the current call is answered and the message loop
    // runs again, unless the control is gone by then: actions may open boxes and menus, which
    // run loops of their own.
    void Later(std::function<void(TControl&)> Action) const;

private:
    TControl& FControl;
    TAccessibleRole FRole;
};

class TCustomForm;
struct TMessageBoxInfo;

// A form: a frame, or an alert whose text is its description while it is an open message box.
class TFormAccessible : public TControlAccessible {
public:
    explicit TFormAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arFrame) {}
    TCustomForm& Form() const;
    TAccessibleRole Role() const override;
    std::string Description() const override;
    TAccessibleStates States() const override;

private:
    // The open box this form is, if it is one.
    bool Box(TMessageBoxInfo* Info) const;
};

// An object that is no control (a caption button, say) and is going away: no reader may reach
// it any more.
void ForgetAccessible(TAccessibleNode& Node);

using TAccessibleFactory = std::unique_ptr<TControlAccessible> (*)(TControl& Control);
// The accessible object of Class's controls and its subclasses' (the nearest class registered
// answers); registered before StartAccessibility.
void RegisterAccessibleClass(TClass Class, TAccessibleFactory Factory);

// The memo's object, for a memo class of a layer above: a multi-line text, or a one-line entry.
std::unique_ptr<TControlAccessible> MakeMemoAccessible(TControl& Memo, bool SingleLine);
