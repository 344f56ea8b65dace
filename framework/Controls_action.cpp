// SPDX-License-Identifier: MIT
// A control's action: the link that keeps the control in step with it and runs it on a click.
#include "framework/ActnList.h"
#include "framework/Controls.h"

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value)
{
    if (!Value) {
        FActionLink.reset();
        return;
    }
    if (!FActionLink) {
        FActionLink = CreateActionLink();
        // The linked properties follow through the link's setters; what the control draws
        // from the action itself (an image) needs a repaint.
        FActionLink->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
    }
    FActionLink->SetAction(Value);
    // A reference read from a form resource takes only what the control left at its default.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
}

void TControl::InitiateAction()
{
    if (FActionLink) FActionLink->Update();
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults)
{
    const auto* a = dynamic_cast<const TCustomAction*>(Sender);
    if (!a) return;
    if (!CheckDefaults || Caption().empty()) SetCaption(a->Caption());
    if (!CheckDefaults || FEnabled) SetEnabled(a->Enabled());
    if (!CheckDefaults || FHint.empty()) SetHint(a->Hint());
    if (!CheckDefaults || FVisible) SetVisible(a->Visible());
}
