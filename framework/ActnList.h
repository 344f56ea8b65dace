// SPDX-License-Identifier: MIT
#pragma once
// Actions: one command (its caption, enabled and checked state, hint, image and handler) shared
// by the controls that show it. A control linked to an action follows the action's changes
// through its action link and runs the action when clicked; an action list holds actions and
// the image list their image indexes refer to.
#include "framework/Classes.h"
#include "framework/ComponentLink.h"
#include "framework/Events.h"

#include <string>
#include <vector>

class TBasicAction;
class TControl;
class TCustomActionList;
class TCustomImageList;

// The link between an action and one client; the action tells its links of every change.
class TBasicActionLink : public TObject {
    QX5_CLASS(TBasicActionLink, TObject)
public:
    explicit TBasicActionLink(TObject* AClient = nullptr) : FClient(AClient) {}
    ~TBasicActionLink() override;
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);
    TObject* Client() const { return FClient; }
    // Runs the action for Target; false when there is no action or it did not run.
    virtual bool Execute(TComponent* Target = nullptr);
    // Asks the action to update its state (OnUpdate); false when nothing answered.
    virtual bool Update();

    // Told when the action has changed (any property).
    TNotifyEvent OnChange;

protected:
    friend class TBasicAction;
    virtual void Change() { OnChange(this); }
    TBasicAction* FAction = nullptr;
    TObject* FClient = nullptr;
};

class TBasicAction : public TComponent {
    QX5_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    ~TBasicAction() override;
    // Runs OnExecute; false when there is none.
    virtual bool Execute();
    // Runs OnUpdate; false when there is none.
    virtual bool Update();
    // The component that runs the action now (the clicked control), else null.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value) { FActionComponent = Value; }

    // Tells every link that the action changed.
    void Change();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    friend class TBasicActionLink;
    std::vector<TBasicActionLink*> FClients;  // not owned
    TComponent* FActionComponent = nullptr;
};

// The link of an action with its client's properties: each setter is called with the new value
// before the action stores it, so a client property follows only while it still shows the
// action's old value (a value the client set for itself is kept).
class TActionLink : public TBasicActionLink {
    QX5_CLASS(TActionLink, TBasicActionLink)
public:
    using TBasicActionLink::TBasicActionLink;
    virtual void SetCaption(const std::string&) {}
    virtual void SetEnabled(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetChecked(bool) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetImageIndex(int32_t) {}
};

class TCustomAction : public TBasicAction {
    QX5_CLASS(TCustomAction, TBasicAction)
public:
    explicit TCustomAction(TComponent* AOwner = nullptr) : TBasicAction(AOwner) {}
    ~TCustomAction() override;
    // Updates the state first; a disabled action does not run.
    bool Execute() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    // The image list ImageIndex refers to: the action list's.
    TCustomImageList* Images() const;

    bool HasParent() const override { return FActionList != nullptr; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TCustomActionList;
    template <class T, class F>
    void Propagate(T& Field, const T& Value, F Notify);
    std::string FCaption;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    std::string FHint;
    int32_t FImageIndex = -1;
    TCustomActionList* FActionList = nullptr;
};

class TAction : public TCustomAction {
    QX5_CLASS(TAction, TCustomAction)
public:
    explicit TAction(TComponent* AOwner = nullptr) : TCustomAction(AOwner) {}
};

class TCustomActionList : public TComponent {
    QX5_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    ~TCustomActionList() override;
    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TCustomAction* Actions(int Index) const { return FActions[static_cast<size_t>(Index)]; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The actions are written as the list's children.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomAction;
    std::vector<TCustomAction*> FActions;  // not owned
    TComponentLink<TCustomImageList> FImages{*this};
};

class TActionList : public TCustomActionList {
    QX5_CLASS(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* AOwner = nullptr) : TCustomActionList(AOwner) {}
};

// The link of a control: caption, enabled, visible and hint follow the action; a click runs it.
class TControlActionLink : public TActionLink {
    QX5_CLASS(TControlActionLink, TActionLink)
public:
    explicit TControlActionLink(TControl* AClient = nullptr);
    void SetCaption(const std::string& Value) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;
    void SetHint(const std::string& Value) override;

protected:
    TCustomAction* LinkedAction() const;
    TControl* FControl;
};
