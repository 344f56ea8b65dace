// SPDX-License-Identifier: MIT
#pragma once
// The notification area (the system tray): a window puts an icon there with a tip; mouse input
// on the icon comes back to that window as its callback message, with the icon's identifier in
// WParam and the mouse message (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...) in
// LParam. Where no notification area exists (no tray on the display), adding fails.
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t NIM_ADD = 0;
constexpr uint32_t NIM_MODIFY = 1;
constexpr uint32_t NIM_DELETE = 2;
constexpr uint32_t NIF_MESSAGE = 0x1;
constexpr uint32_t NIF_ICON = 0x2;
constexpr uint32_t NIF_TIP = 0x4;
// The longest tip, in bytes of UTF-8 (the platform's record holds 64 with the terminator).
constexpr size_t kNotifyTipBytes = 63;

struct NOTIFYICONDATA {
    uint32_t cbSize = 88;
    HWND hWnd;            // receives the callback message
    uintptr_t uID = 0;    // tells the window's icons apart
    uint32_t uFlags = 0;  // which of the fields below count (NIF_*)
    uint32_t uCallbackMessage = 0;
    // The icon: straight-alpha BGRA pixels, top-down, IconWidth x IconHeight.
    std::vector<uint32_t> Icon;
    int32_t IconWidth = 0;
    int32_t IconHeight = 0;
    std::string szTip;  // UTF-8; longer tips are cut (NotifyTipText)
};

// Adds, changes or deletes the icon of (hWnd, uID). Answers false when there is no notification
// area, the icon is unknown (modify, delete) or already there (add).
bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data);
// Whether the display has a notification area now.
bool NotificationAreaAvailable();
// Text cut to at most kNotifyTipBytes bytes without splitting a character.
std::string NotifyTipText(std::string_view text);
