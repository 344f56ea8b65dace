// SPDX-License-Identifier: MIT
// The notification area on the window system's side: which window and callback message each
// backend icon belongs to, and the icon's mouse input posted back to that window.
#include "platform/tray.h"

#include "platform/window_manager.h"

namespace {

// Answers a view only when the pixel count matches width times height (a 16x16 icon needs 256
// entries); otherwise it answers an empty view. Rows are IconWidth pixels apart.
TPixelView PictureOf(const NOTIFYICONDATA& Data)
{
    const bool whole = Data.IconWidth > 0 && Data.IconHeight > 0 &&
                       Data.Icon.size() == static_cast<size_t>(Data.IconWidth) * static_cast<size_t>(Data.IconHeight);
    if (!whole) return {};
    return {const_cast<uint32_t*>(Data.Icon.data()), Data.IconWidth, Data.IconHeight, Data.IconWidth};
}

}  // namespace

// Example: for a 70-byte text where byte 63 continues a character that starts at 62, end backs up
// to 62 and the tip keeps 62 bytes.
std::string NotifyTipText(std::string_view Text)
{
    if (Text.size() <= kNotifyTipBytes) return std::string(Text);
    size_t end = kNotifyTipBytes;
    // Back over continuation bytes to the start of the character that does not fit whole.
    while (end > 0 && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80) --end;
    return std::string(Text.substr(0, end));
}

bool NotificationAreaAvailable() { return TWindowManager::Running() && WM().Backend->TrayAvailable(); }

bool Shell_NotifyIcon(uint32_t Message, const NOTIFYICONDATA& Data)
{
    if (!TWindowManager::Running()) return false;
    TWindowManager& m = WM();
    auto found = m.TrayIcons.end();
    // Icons are matched by window and uID through a linear scan; if several match, the last one
    // wins.
    for (auto i = m.TrayIcons.begin(); i != m.TrayIcons.end(); ++i)
        if (i->second.Window == Data.hWnd && i->second.Id == Data.uID) found = i;
    // Tip and picture are read only when their flags are set; otherwise an empty string and an
    // empty view go to the backend.
    const std::string tip = Data.uFlags & NIF_TIP ? NotifyTipText(Data.szTip) : std::string();
    const TPixelView picture = Data.uFlags & NIF_ICON ? PictureOf(Data) : TPixelView{};
    switch (Message) {
    case NIM_ADD: {
        if (found != m.TrayIcons.end() || !m.FindLive(Data.hWnd) || !m.Backend->TrayAvailable()) return false;
        // The number is taken before the backend is asked, so a failed add still uses it up.
        const uint64_t icon = m.NextTrayIcon++;
        if (!m.Backend->AddTrayIcon(icon, picture, tip)) return false;
        // Without NIF_MESSAGE the callback is 0, and TrayIconInput then posts nothing.
        m.TrayIcons[icon] = {Data.hWnd, Data.uID, Data.uFlags & NIF_MESSAGE ? Data.uCallbackMessage : 0};
        return true;
    }
    case NIM_MODIFY:
        if (found == m.TrayIcons.end()) return false;
        if (Data.uFlags & NIF_MESSAGE) found->second.Callback = Data.uCallbackMessage;
        return m.Backend->ModifyTrayIcon(found->first, picture, tip);
    case NIM_DELETE:
        if (found == m.TrayIcons.end()) return false;
        // The backend icon is removed before its entry, so found->first is still valid here.
        m.Backend->RemoveTrayIcon(found->first);
        m.TrayIcons.erase(found);
        return true;
    default: return false;
    }
}

// Drops input for an unknown icon, an icon without a callback, or a window that is no longer live.
// Otherwise it posts uID as WParam and the mouse message as LParam.
void TWindowManager::TrayIconInput(uint64_t Icon, uint32_t MouseMessage)
{
    const auto found = TrayIcons.find(Icon);
    if (found == TrayIcons.end() || !found->second.Callback || !FindLive(found->second.Window)) return;
    PostMessage(found->second.Window, found->second.Callback, static_cast<WPARAM>(found->second.Id),
                static_cast<LPARAM>(MouseMessage));
}
