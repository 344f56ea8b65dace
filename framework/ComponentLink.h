// SPDX-License-Identifier: MIT
#pragma once
// A component's reference to another component that it does not own, which empties itself when
// the other goes (destroyed, or removed from an owner the holder hears from). Setting it asks for
// the free notification, and lets the old one go unless another link of the same holder still
// points there; TComponent::Notification clears it. One member instead of a
// RemoveFreeNotification, an assignment and a FreeNotification at every setter and a line in
// every Notification; a holder's own Notification may still look at the link before it clears.
#include "framework/Classes.h"

class TComponentLinkBase {
public:
    TComponentLinkBase(const TComponentLinkBase&) = delete;
    TComponentLinkBase& operator=(const TComponentLinkBase&) = delete;

    // The component linked to (null when none).
    TComponent* Component() const { return FComponent; }

protected:
    explicit TComponentLinkBase(TComponent& Holder);
    ~TComponentLinkBase();
    // Target is Component as the derived link's type (kept apart: the type may be incomplete
    // where the link is read).
    void Link(TComponent* Component, void* Target);
    void* Target() const { return FTarget; }

private:
    friend class TComponent;
    // Empties every link of a holder (First, the head of its list) that points at Gone.
    static void Forget(TComponentLinkBase* First, const TComponent* Gone);
    bool HolderLinksTo(const TComponent* Component) const;

    TComponent& FHolder;
    TComponentLinkBase* FNext;  // the holder's next link
    TComponent* FComponent = nullptr;
    void* FTarget = nullptr;
};

template <class T>
class TComponentLink : public TComponentLinkBase {
public:
    explicit TComponentLink(TComponent& Holder) : TComponentLinkBase(Holder) {}

    T* Get() const { return static_cast<T*>(Target()); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    void Set(T* Value) { Link(Value, Value); }
};
