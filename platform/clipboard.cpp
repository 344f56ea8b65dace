// SPDX-License-Identifier: MIT
// The clipboard: the platform's open/empty/set sequence and the paste wait over the backend's
// selections, with the line ends converted between the program's CR LF and the desktop's LF.
#include "platform/clipboard.h"

#include "platform/backend.h"
#include "platform/messages.h"
#include "platform/utf16.h"
#include "platform/window.h"

#include <algorithm>
#include <vector>

namespace {

struct TClipboardState {
    bool Open = false;
    HWND Owner;
    std::vector<HWND> Listeners;
};

TClipboardState& State()
{
    static TClipboardState state;
    return state;
}

// Reads a selection through the backend: the answer arrives while events are delivered, so
// the window repaints and answers the desktop meanwhile, and a silent owner costs at most the
// paste limit. Input that arrives meanwhile is queued as messages, handled after the paste.
std::optional<std::u16string> ReadSelection(TSelection which)
{
    if (!WindowSystemRunning()) return std::nullopt;
    TBackend& backend = GetBackend();
    if (!backend.BeginSelectionRead(which)) return std::nullopt;
    const uint64_t deadline = backend.NowMs() + kClipboardPasteLimitMs;
    std::string utf8;
    for (;;) {
        const TSelectionRead state = backend.SelectionReadResult(utf8);
        if (state == TSelectionRead::srText) return ClipboardTextFromDesktop(utf8);
        if (state == TSelectionRead::srNone) return std::nullopt;
        const uint64_t now = backend.NowMs();
        if (now >= deadline) {
            backend.CancelSelectionRead();
            return std::nullopt;
        }
        backend.WaitForEvents(static_cast<int64_t>(deadline - now));
        // An uncovered window shows its face again from its buffer; painting waits for the loop.
        PresentWindows();
    }
}

}  // namespace

std::string ClipboardTextToDesktop(std::u16string_view text)
{
    std::u16string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        lf += text[i];
    }
    return EncodeUtf8(lf);
}

std::u16string ClipboardTextFromDesktop(std::string_view utf8)
{
    const std::u16string text = DecodeUtf8(utf8);
    std::u16string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF the owner already sent stays one line end.
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) crlf += u'\r';
        crlf += text[i];
    }
    return crlf;
}

bool OpenClipboard(HWND owner)
{
    TClipboardState& state = State();
    if (state.Open) return false;
    state.Open = true;
    state.Owner = owner;
    return true;
}

bool CloseClipboard()
{
    TClipboardState& state = State();
    if (!state.Open) return false;
    state.Open = false;
    state.Owner = HWND{};
    return true;
}

bool EmptyClipboard()
{
    if (!State().Open) return false;
    GetBackend().OwnSelection(TSelection::slClipboard, {});
    return true;
}

bool SetClipboardText(std::u16string_view text)
{
    if (!State().Open) return false;
    GetBackend().OwnSelection(TSelection::slClipboard, ClipboardTextToDesktop(text));
    TellClipboardListeners();
    return true;
}

std::optional<std::u16string> GetClipboardText() { return ReadSelection(TSelection::slClipboard); }

bool IsClipboardTextAvailable() { return GetClipboardText().has_value(); }

void SetPrimarySelectionText(std::u16string_view text)
{
    GetBackend().OwnSelection(TSelection::slPrimary, ClipboardTextToDesktop(text));
}

std::optional<std::u16string> GetPrimarySelectionText() { return ReadSelection(TSelection::slPrimary); }

bool AddClipboardFormatListener(HWND window)
{
    std::vector<HWND>& listeners = State().Listeners;
    if (!IsWindow(window) || std::find(listeners.begin(), listeners.end(), window) != listeners.end()) return false;
    listeners.push_back(window);
    return true;
}

void TellClipboardListeners()
{
    std::vector<HWND>& listeners = State().Listeners;
    std::erase_if(listeners, [](HWND h) { return !IsWindow(h); });
    for (HWND h : listeners) PostMessage(h, WM_CLIPBOARDUPDATE, 0, 0);
}

bool RemoveClipboardFormatListener(HWND window) { return std::erase(State().Listeners, window) > 0; }

bool HandOverClipboard() { return WindowSystemRunning() && GetBackend().HandOverClipboard(kClipboardHandOverLimitMs); }
