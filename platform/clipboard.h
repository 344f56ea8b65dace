// SPDX-License-Identifier: MIT
#pragma once
// The clipboard: text the user copies in one program and pastes in another, and the current
// selection (the text last selected, pasted with the middle button as X programs do). The
// program's text has CR LF line ends; the desktop's has LF: a copy turns CR LF into LF and a
// paste turns LF into CR LF. The text itself lives in the backend (the desktop's selections on
// X11, memory headless).
#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>

// How long a paste waits for the program that owns the text; the window stays alive meanwhile.
constexpr uint64_t kClipboardPasteLimitMs = 2000;
// How long the program may spend at its exit handing its clipboard text to a clipboard manager.
constexpr uint64_t kClipboardHandOverLimitMs = 1000;

// The platform's clipboard sequence: open it for a window, empty it (the window becomes its
// owner), put text, close. Answers false when it is open already or not open.
bool OpenClipboard(HWND owner);
bool CloseClipboard();
bool EmptyClipboard();
bool SetClipboardText(std::u16string_view text);
// The clipboard's text, waiting at most kClipboardPasteLimitMs for its owner; nothing when there
// is none, it is no text or the owner did not answer. Needs no open clipboard.
std::optional<std::u16string> GetClipboardText();
// Whether the clipboard holds text now (asks the owner, as a paste would).
bool IsClipboardTextAvailable();

// The current selection (PRIMARY): set when text is selected, read for a middle-button paste.
void SetPrimarySelectionText(std::u16string_view text);
std::optional<std::u16string> GetPrimarySelectionText();

// Windows told of every change of the clipboard's text by WM_CLIPBOARDUPDATE (posted).
bool AddClipboardFormatListener(HWND window);
bool RemoveClipboardFormatListener(HWND window);
// Posts WM_CLIPBOARDUPDATE to the listeners: the window system calls it when the backend saw
// another program take the clipboard.
void TellClipboardListeners();

// Hands what the program put on the clipboard to the desktop's clipboard manager, if one runs,
// so that it can still be pasted after the program ends; called at exit. Waits at most
// kClipboardHandOverLimitMs; answers whether a manager took it.
bool HandOverClipboard();

// The line-end conversions, for the backends' tests and the edit window.
std::string ClipboardTextToDesktop(std::u16string_view text);    // CR LF -> LF, UTF-8
std::u16string ClipboardTextFromDesktop(std::string_view utf8);  // LF -> CR LF, UTF-16
