// SPDX-License-Identifier: MIT
// The headless backend's selections: in memory, with test hooks that play another program
// owning one (answering or silent) and a clipboard manager.
#include "platform/headless_backend.h"

namespace {
// Every selection other than the clipboard shares the second slot.
size_t IndexOf(TSelection which) { return which == TSelection::slClipboard ? 0 : 1; }
}  // namespace

std::optional<std::string> THeadlessBackend::SelectionText(TSelection which) const
{
    const auto& owner = FSelections[IndexOf(which)];
    // A silent owner reads as no text at all, just like no owner.
    if (!owner || owner->Silent) return std::nullopt;
    return owner->Text;
}

void THeadlessBackend::PutForeignSelection(TSelection which, const std::string& utf8)
{
    // A foreign owner is not marked as the program's own, so HandOverClipboard will not hand it
    // over.
    FSelections[IndexOf(which)] = TSelectionOwner{utf8, false};
    ForeignOwnerChanged(which);
}

void THeadlessBackend::PutSilentSelectionOwner(TSelection which)
{
    FSelections[IndexOf(which)] = TSelectionOwner{{}, true};
    ForeignOwnerChanged(which);
}

void THeadlessBackend::ForeignOwnerChanged(TSelection which)
{
    // As the desktop's server tells of another program taking the clipboard.
    if (which == TSelection::slClipboard && FSink) FSink->SystemChanged(TSystemChange::scClipboard);
}

void THeadlessBackend::OwnSelection(TSelection which, const std::string& utf8)
{
    // The program taking a selection sends no change notice to itself.
    FSelections[IndexOf(which)] = TSelectionOwner{utf8, false, true};
}

bool THeadlessBackend::BeginSelectionRead(TSelection which)
{
    // A read starts only when someone owns the selection. Starting another read replaces one still
    // pending.
    if (!FSelections[IndexOf(which)]) return false;
    FReading = which;
    return true;
}

TSelectionRead THeadlessBackend::SelectionReadResult(std::string& utf8)
{
    if (!FReading) return TSelectionRead::srNone;
    const auto& owner = FSelections[IndexOf(*FReading)];
    if (!owner) {
        FReading.reset();
        return TSelectionRead::srNone;
    }
    // A silent owner keeps the read pending until it is cancelled or the owner is replaced.
    if (owner->Silent) return TSelectionRead::srPending;
    utf8 = owner->Text;
    FReading.reset();
    return TSelectionRead::srText;
}

bool THeadlessBackend::HandOverClipboard(uint64_t timeoutMs)
{
    (void)timeoutMs;
    // The time limit is ignored. The handover succeeds only with a clipboard manager running and
    // the clipboard owned by the program.
    FHandedOver = FClipboardManager && FSelections[0] && FSelections[0]->Ours;
    return FHandedOver;
}
