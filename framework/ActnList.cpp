// SPDX-License-Identifier: MIT
// Actions, action lists and the links that keep controls in step with their actions.
#include "framework/ActnList.h"

#include "framework/Controls.h"
#include "framework/ImgList.h"
#include "framework/TypInfo.h"

#include <algorithm>

// ---- Links ----------------------------------------------------------------------------------

TClass TBasicActionLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBasicActionLink>().Build();
    return &Info;
}

// Leaves the action's client list, so the action never calls back into a freed link.
TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

// Keeps both sides in step: the link's FAction and the action's FClients. Setting the same action
// again does nothing.
void TBasicActionLink::SetAction(TBasicAction* Value)
{
    if (FAction == Value) return;
    if (FAction) std::erase(FAction->FClients, this);
    FAction = Value;
    if (FAction) FAction->FClients.push_back(this);
}

// Without an action nothing runs and the result is false.
bool TBasicActionLink::Execute(TComponent* Target)
{
    if (!FAction) return false;
    // The action may be freed by its own handler: keep nothing of it afterwards.
    TBasicAction* action = FAction;
    // The target is the action's component only while the action runs.
    action->SetActionComponent(Target);
    // Clears the component when the scope ends, also on an exception. If the handler freed the
    // action, the action's destructor has already nulled Link.FAction. The check then fails and
    // the freed action is not touched.
    struct TClear {
        TBasicActionLink& Link;
        TBasicAction* Action;
        ~TClear()
        {
            if (Link.FAction == Action) Action->SetActionComponent(nullptr);
        }
    } clear{*this, action};
    return action->Execute();
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

TClass TActionLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TActionLink>().Build();
    return &Info;
}

// ---- Actions --------------------------------------------------------------------------------

TClass TBasicAction::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBasicAction>()
                                       .Event("OnExecute", &TBasicAction::OnExecute, &TBasicAction::OnExecute)
                                       .Event("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::OnUpdate)
                                       .Build();
    return &Info;
}

// After this loop a link's destructor sees a null FAction. SetAction(nullptr) then does not reach
// into this action's client list once it is gone.
TBasicAction::~TBasicAction()
{
    // The clients outlive their action: their links answer no action from now on.
    for (TBasicActionLink* link : FClients) link->FAction = nullptr;
    FClients.clear();
}

// False when no handler is set, so the caller can tell that nothing handled it.
bool TBasicAction::Execute()
{
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::Change()
{
    // A link's handler may unlink itself (or others): walk a copy.
    const std::vector<TBasicActionLink*> clients = FClients;
    for (TBasicActionLink* link : clients)
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
}

TClass TCustomAction::StaticClass()
{
    // The last argument of each Bool and Integer entry is its default. For example, ImageIndex is
    // -1 and Enabled is true.
    static const TClassInfo Info =
        TClassBuilder<TCustomAction>()
            .String("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
            .Bool("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false)
            .Bool("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true)
            .String("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
            .Integer("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1)
            .Bool("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true)
            .Build();
    return &Info;
}

TCustomAction::~TCustomAction()
{
    // Only the list's entry is removed; the links are let go by the base destructor.
    if (FActionList) std::erase(FActionList->FActions, this);
}

template <class T, class F>
void TCustomAction::Propagate(T& Field, const T& Value, F Notify)
{
    // An unchanged value notifies nobody.
    if (Field == Value) return;
    // The links compare their client with the old value, so it is stored afterwards.
    const std::vector<TBasicActionLink*> clients = FClients;
    for (TBasicActionLink* link : clients)
        if (auto* l = dynamic_cast<TActionLink*>(link);
            l && std::find(FClients.begin(), FClients.end(), link) != FClients.end())
            Notify(*l);
    Field = Value;
    Change();
}

void TCustomAction::SetCaption(const std::string& Value)
{
    Propagate(FCaption, Value, [&](TActionLink& l) { l.SetCaption(Value); });
}
void TCustomAction::SetEnabled(bool Value)
{
    Propagate(FEnabled, Value, [&](TActionLink& l) { l.SetEnabled(Value); });
}
void TCustomAction::SetVisible(bool Value)
{
    Propagate(FVisible, Value, [&](TActionLink& l) { l.SetVisible(Value); });
}
void TCustomAction::SetChecked(bool Value)
{
    Propagate(FChecked, Value, [&](TActionLink& l) { l.SetChecked(Value); });
}
void TCustomAction::SetHint(const std::string& Value)
{
    Propagate(FHint, Value, [&](TActionLink& l) { l.SetHint(Value); });
}
void TCustomAction::SetImageIndex(int32_t Value)
{
    Propagate(FImageIndex, Value, [&](TActionLink& l) { l.SetImageIndex(Value); });
}

bool TCustomAction::Execute()
{
    // OnUpdate runs first, so it can disable the action. A disabled action returns false without
    // running OnExecute.
    Update();
    return FEnabled && TBasicAction::Execute();
}

// Moves the action from its old list to the new one, then lets the links redraw, for example with
// the new list's images.
void TCustomAction::SetActionList(TCustomActionList* Value)
{
    if (FActionList == Value) return;
    if (FActionList) std::erase(FActionList->FActions, this);
    FActionList = Value;
    if (FActionList) FActionList->FActions.push_back(this);
    Change();
}

// An action without a list has no images.
TCustomImageList* TCustomAction::Images() const { return FActionList ? FActionList->Images() : nullptr; }

TComponent* TCustomAction::GetParentComponent() const { return FActionList; }

void TCustomAction::SetParentComponent(TComponent* Value)
{
    // A parent that is not an action list is ignored.
    if (auto* list = dynamic_cast<TCustomActionList*>(Value)) SetActionList(list);
}

TClass TAction::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TAction>().Build();
    return &Info;
}

// ---- Action lists ---------------------------------------------------------------------------

TClass TCustomActionList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCustomActionList>()
                                       .Component("Images", &TCustomActionList::Images, &TCustomActionList::SetImages)
                                       .Build();
    return &Info;
}

TCustomActionList::~TCustomActionList()
{
    // The actions outlive their list; they only lose it.
    for (TCustomAction* a : FActions) a->FActionList = nullptr;
    FActions.clear();
}

void TCustomActionList::SetImages(TCustomImageList* Value)
{
    if (FImages == Value) return;
    FImages.Set(Value);
    // The linked controls draw from the new list.
    for (TCustomAction* a : std::vector<TCustomAction*>(FActions)) a->Change();
}

void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Only the actions owned by Root are listed, so actions owned elsewhere are not reported as
    // Root's children.
    for (TCustomAction* a : FActions)
        if (a->Owner() == Root) Proc(a);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
}

TClass TActionList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TActionList>().Build();
    return &Info;
}

// ---- The control's link ---------------------------------------------------------------------

TClass TControlActionLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TControlActionLink>().Build();
    return &Info;
}

TControlActionLink::TControlActionLink(TControl* AClient) : TActionLink(AClient), FControl(AClient) {}

// Null when the link has no action or the action is not a TCustomAction. The setters below then do
// nothing.
TCustomAction* TControlActionLink::LinkedAction() const { return dynamic_cast<TCustomAction*>(FAction); }

void TControlActionLink::SetCaption(const std::string& Value)
{
    // The control follows only while its caption still equals the action's. This is read before
    // the action stores the new value, so a caption set on the control by hand is kept.
    if (const TCustomAction* a = LinkedAction(); a && FControl && FControl->Caption() == a->Caption())
        FControl->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value)
{
    if (const TCustomAction* a = LinkedAction(); a && FControl && FControl->Enabled() == a->Enabled())
        FControl->SetEnabled(Value);
}

void TControlActionLink::SetVisible(bool Value)
{
    if (const TCustomAction* a = LinkedAction(); a && FControl && FControl->Visible() == a->Visible())
        FControl->SetVisible(Value);
}

void TControlActionLink::SetHint(const std::string& Value)
{
    // Enabled, Visible and Hint follow the same rule: the control is changed only while its value
    // matches the action's current one.
    if (const TCustomAction* a = LinkedAction(); a && FControl && FControl->Hint() == a->Hint())
        FControl->SetHint(Value);
}
