// SPDX-License-Identifier: MIT
#include "framework/ComponentLink.h"

TComponentLinkBase::TComponentLinkBase(TComponent& Holder) : FHolder(Holder), FNext(Holder.FLinks)
{
    Holder.FLinks = this;
}

TComponentLinkBase::~TComponentLinkBase()
{
    for (TComponentLinkBase** p = &FHolder.FLinks; *p; p = &(*p)->FNext)
        if (*p == this) {
            *p = FNext;
            return;
        }
}

void TComponentLinkBase::Link(TComponent* Component, void* Target)
{
    if (Component == FComponent) return;
    TComponent* const previous = FComponent;
    FComponent = Component;
    FTarget = Target;
    // Two links of one holder may point at the same component (a menu used for two roles):
    // the notification stays while either does.
    if (previous && !HolderLinksTo(previous)) previous->RemoveFreeNotification(&FHolder);
    if (Component) Component->FreeNotification(&FHolder);
}

bool TComponentLinkBase::HolderLinksTo(const TComponent* Component) const
{
    for (const TComponentLinkBase* l = FHolder.FLinks; l; l = l->FNext)
        if (l->FComponent == Component) return true;
    return false;
}

void TComponentLinkBase::Forget(TComponentLinkBase* First, const TComponent* Gone)
{
    for (TComponentLinkBase* l = First; l; l = l->FNext)
        if (l->FComponent == Gone) {
            l->FComponent = nullptr;
            l->FTarget = nullptr;
        }
}
