// SPDX-License-Identifier: MIT
// The skinned form follows the application as a whole: minimizing the application minimizes
// the form's frame state, restoring it restores the form. The form's handlers are chained in
// front of those installed before; a form that goes away gives them back (or, when someone
// chained after it, leaves a link that only forwards).
#include "controls/Gz_form.h"

#include "framework/Forms.h"

struct TGzAppEventLink {
    TGzDefaultForm* Form = nullptr;  // null once the form is gone
    TNotifyEvent PreviousMinimize;
    TNotifyEvent PreviousRestore;
    bool Running = false;  // a handler runs: the change it makes must not call it again
};

namespace {

struct TAppMinimizeHandler {
    std::shared_ptr<TGzAppEventLink> Link;
    void operator()(TObject* Sender) const;
};
struct TAppRestoreHandler {
    std::shared_ptr<TGzAppEventLink> Link;
    void operator()(TObject* Sender) const;
};

// Runs the form's part once (not again from inside itself), then the handler installed before.
template <class Fn>
void RunChained(const std::shared_ptr<TGzAppEventLink>& Link, Fn&& FormPart, const TNotifyEvent& Previous,
                TObject* Sender)
{
    const std::shared_ptr<TGzAppEventLink> keep = Link;  // the form may go while its part runs
    if (keep->Form && !keep->Running) {
        keep->Running = true;
        FormPart(*keep->Form);
        keep->Running = false;
    }
    const TNotifyEvent previous = Previous;
    previous(Sender);
}

void TAppMinimizeHandler::operator()(TObject* Sender) const
{
    RunChained(
        Link, [](TGzDefaultForm& F) { F.ApplicationMinimized(); }, Link->PreviousMinimize, Sender);
}

void TAppRestoreHandler::operator()(TObject* Sender) const
{
    RunChained(
        Link, [](TGzDefaultForm& F) { F.ApplicationRestored(); }, Link->PreviousRestore, Sender);
}

}  // namespace

void TGzDefaultForm::ChainApplicationEvents()
{
    if (FAppEvents || !Application || !HostForm() || !MinimizeApplication) return;
    FAppEvents = std::make_shared<TGzAppEventLink>();
    FAppEvents->Form = this;
    FAppEvents->PreviousMinimize = Application->OnMinimize;
    FAppEvents->PreviousRestore = Application->OnRestore;
    Application->OnMinimize.Handler = TAppMinimizeHandler{FAppEvents};
    Application->OnMinimize.MethodName.clear();
    Application->OnRestore.Handler = TAppRestoreHandler{FAppEvents};
    Application->OnRestore.MethodName.clear();
}

void TGzDefaultForm::UnchainApplicationEvents()
{
    if (!FAppEvents) return;
    FAppEvents->Form = nullptr;
    if (Application) {
        // Still first in the chain: the previous handlers go back in place.
        if (const auto* h = Application->OnMinimize.Handler.target<TAppMinimizeHandler>(); h && h->Link == FAppEvents)
            Application->OnMinimize = FAppEvents->PreviousMinimize;
        if (const auto* h = Application->OnRestore.Handler.target<TAppRestoreHandler>(); h && h->Link == FAppEvents)
            Application->OnRestore = FAppEvents->PreviousRestore;
    }
    FAppEvents.reset();
}

void TGzDefaultForm::ApplicationMinimized()
{
    if (FWindowState == kwsMinimized || FWindowState == kwsTray || !MinimizeApplication) return;
    Minimize();
}

void TGzDefaultForm::ApplicationRestored()
{
    if (FWindowState != kwsMinimized || !MinimizeApplication) return;
    Restore();
    UpdateNonClientArea();
}
