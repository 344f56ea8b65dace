// SPDX-License-Identifier: MIT
// The edit window's menu: the standard commands, enabled by what applies, in the desktop's
// language, carried out through the edit window's own messages.
#include "framework/EditWindow.h"

#include "framework/Menus.h"
#include "framework/SysUtils.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <string>

// rfind at 0 is a starts-with test, so "zh_TW.UTF-8" also counts.
bool EditMenuInChinese()
{
    const std::string locale = MessagesLocale();
    return locale.rfind("zh_TW", 0) == 0 || locale.rfind("zh_HK", 0) == 0;
}

void ShowEditMenu(HWND Edit, TPoint Screen, TPopupMenu& Menu)
{
    const bool chinese = EditMenuInChinese();
    const bool readOnly = (GetWindowStyle(Edit) & ES_READONLY) != 0;
    uint32_t start = 0, end = 0;
    // EM_GETSEL writes the selection's start and end through the two pointers.
    SendMessage(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool hasText = SendMessage(Edit, WM_GETTEXTLENGTH, 0, 0) > 0;
    struct TEntry {
        const char* English;
        const char* Chinese;
        UINT Message;
        bool Enabled;
    };
    const bool canUndo = !readOnly && SendMessage(Edit, EM_CANUNDO, 0, 0) != 0;
    // Entries whose caption is "-" with message 0 are separators.
    const TEntry entries[] = {
        {"&Undo", "復原(&U)", WM_UNDO, canUndo},
        {"-", "-", 0, false},
        {"Cu&t", "剪下(&T)", WM_CUT, !readOnly && selected},
        {"&Copy", "複製(&C)", WM_COPY, selected},
        {"&Paste", "貼上(&P)", WM_PASTE, !readOnly && IsClipboardTextAvailable()},
        {"&Delete", "刪除(&D)", WM_CLEAR, !readOnly && selected},
        {"-", "-", 0, false},
        {"Select &All", "全選(&A)", EM_SETSEL, hasText},
    };
    TMenuItem* root = Menu.Items();
    // Clearing first keeps a reused menu from gaining a second set of items.
    root->Clear();
    for (const TEntry& entry : entries) {
        auto* item = new TMenuItem;
        item->SetCaption(chinese ? entry.Chinese : entry.English);
        // Separators carry no command, so their Enabled flag is ignored.
        item->SetEnabled(entry.Enabled || entry.Message == 0);
        const UINT message = entry.Message;
        // The edit may be destroyed while the menu is open, so each click checks it first. Select
        // All sends EM_SETSEL from 0 to -1, which selects the whole text.
        item->OnClick = TNotifyEvent([Edit, message](TObject*) {
            if (!IsWindow(Edit) || message == 0) return;
            if (message == EM_SETSEL) {
                SendMessage(Edit, EM_SETSEL, 0, static_cast<LPARAM>(-1));
                return;
            }
            SendMessage(Edit, message, 0, 0);
        });
        root->Add(item);
    }
    Menu.Popup(Screen.X, Screen.Y);
}
