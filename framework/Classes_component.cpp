// SPDX-License-Identifier: MIT
#include "framework/Classes.h"
#include "framework/Classes_filer.h"
#include "framework/ComponentLink.h"
#include "framework/TypInfo.h"

#include <algorithm>

namespace {
// Only the first occurrence is removed; a missing item is ignored.
void Erase(std::vector<TComponent*>& List, TComponent* Item)
{
    auto it = std::find(List.begin(), List.end(), Item);
    if (it != List.end()) List.erase(it);
}
}  // namespace

// Set by the reader around a factory call, so that a component sees csLoading from its first
// constructor line on, as a component made by the reader must.
thread_local bool GConstructingForReader = false;

TClass TComponent::StaticClass()
{
    // Name is published but not stored as a property; Tag has a default of 0.
    static const TClassInfo Info = TClassBuilder<TComponent>()
                                       .String("Name", &TComponent::Name, &TComponent::SetName)
                                       .NotStored()
                                       .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                       .Build();
    return &Info;
}

TComponent::TComponent(TComponent* AOwner)
{
    // The flag is cleared by the first TComponent constructor that sees it, so components made
    // inside that constructor are not marked csLoading.
    if (GConstructingForReader) {
        GConstructingForReader = false;
        FComponentState.Include(csLoading);
    }
    // A new component's name is still empty, so the owner's duplicate-name check cannot reject it
    // here.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Marking the whole tree csDestroying first makes Detach skip notifying an owner that is
    // itself going away.
    Destroying();
    // Free-notification links are kept on both sides. Each partner is popped before it hears
    // opRemove, so a handler calling RemoveFreeNotification finds nothing left to erase.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    // Owned components go before this one leaves its own owner.
    DestroyComponents();
    if (FOwner) FOwner->Detach(this);
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    // The result is -1 when the component is unowned.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& NewName)
{
    // The comparison is case-sensitive, so a case-only rename still passes through the checks
    // below, where FindComponent returns this component itself.
    if (NewName == FName) return;
    // An empty name is accepted and clears the name.
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
    if (FOwner && !NewName.empty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        // Uniqueness is checked among the owner's components, ignoring case.
        if (other && other != this) throw EComponentError(Format("A component named %s already exists", {NewName}));
    }
    FName = NewName;
}

// Copies another component's name without the identifier check; only uniqueness under the owner is
// enforced.
void TComponent::SetNameOf(const TComponent& Other)
{
    const std::string& name = Other.FName;
    if (name == FName) return;
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this) throw EComponentError(Format("A component named %s already exists", {name}));
    }
    FName = name;
}

void TComponent::SetDesigning(bool Value, bool IncludeSubComponents)
{
    if (Value) FComponentState.Include(csDesigning);
    else FComponentState.Exclude(csDesigning);
    if (IncludeSubComponents)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (AComponent->FOwner == this) return;
    // The duplicate check comes before any change, so a throw leaves the component with its old
    // owner.
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw EComponentError(Format("A component named %s already exists", {AComponent->FName}));
    // Ownership passes to this component, so the unique_ptr returned by the old owner is released
    // rather than allowed to delete.
    if (AComponent->FOwner) (void)AComponent->FOwner->RemoveComponent(AComponent).release();
    // Room for a few at once: owners mostly get several (a skin object's children), one by one.
    if (FComponents.capacity() == 0) FComponents.reserve(4);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    // The component is already in the list, so the walk in Notification delivers opInsert to it as
    // well.
    Notification(AComponent, opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* AComponent)
{
    // A component this one does not own gives nullptr, and nothing changes.
    if (AComponent->FOwner != this) return nullptr;
    // Notification runs before the erase, so the leaving component also hears opRemove.
    Notification(AComponent, opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
    // The caller becomes the owner.
    return std::unique_ptr<TComponent>(AComponent);
}

// An owned component being destroyed leaves the list; the Owner and its other components hear
// of it unless the Owner is itself going.
void TComponent::Detach(TComponent* AComponent)
{
    if (!FComponentState.Contains(csDestroying)) Notification(AComponent, opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    // Popping and nulling FOwner before delete means the child's destructor skips Detach, so there
    // is no notification and no second erase.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        FComponents.pop_back();
        c->FOwner = nullptr;
        delete c;
    }
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    // An empty name never matches, so unnamed components cannot be found.
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    // Null and self are ignored; each side is added only if it is missing, so both lists stay
    // paired without duplicates.
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
        AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent) return;
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, this);
}

void TComponent::DropFreeNotification(TComponent* AComponent) { RemoveFreeNotification(AComponent); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // opRemove ends the free-notification pairing and clears link entries that point at the
    // component; other operations and null are only passed down.
    if (Operation == opRemove && AComponent) {
        DropFreeNotification(AComponent);
        TComponentLinkBase::Forget(FLinks, AComponent);
    }
    // A handler may remove components: walk down and re-check the bound every step.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // If a handler shrank the list, i restarts from the top. With 5 components, a handler at
        // i=4 may leave 2; then i=3 is reset to 2, and the decrement makes it 1.
        if (i >= ComponentCount()) {
            i = ComponentCount();
            continue;
        }
        FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
    }
}

void TComponent::Destroying()
{
    // Setting the flag before recursing makes a repeated call return at once.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Children are listed only when asked for this component as the root.
    if (Root != this) return;
    // Copy: a callback may not change the list, but be safe against it.
    std::vector<TComponent*> list = FComponents;
    for (TComponent* c : list)
        if (!c->HasParent()) Proc(c);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    // Left and Top keep the design position and are written only when nonzero.
    Filer.DefineProperty(
        "Left", [this](TReader& R) { FDesignInfo.X = R.ReadInteger(); },
        [this](TWriter& W) { W.WriteInteger(FDesignInfo.X); }, FDesignInfo.X != 0);
    Filer.DefineProperty(
        "Top", [this](TReader& R) { FDesignInfo.Y = R.ReadInteger(); },
        [this](TWriter& W) { W.WriteInteger(FDesignInfo.Y); }, FDesignInfo.Y != 0);
}
