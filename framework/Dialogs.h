// SPDX-License-Identifier: MIT
#pragma once
// The plain modal message box: the text (UTF-8, lines split at CR LF or LF), the caption, an OK
// button. It runs its own nested message loop, so other windows keep painting while it waits,
// and every other top-level window is disabled until it closes. Tests and the demo see the open
// boxes through OpenMessageBoxes and the hook, and close them with CloseMessageBox or an
// injected click on the OK button.
#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

struct TMessageBoxInfo {
    HWND Window;
    HWND OkButton;
    std::string Text;
    std::string Caption;
};

// Shows a box and waits; answers IDOK (also when the box was closed another way).
int ShowMessageBox(const std::string& Text, const std::string& Caption, UINT Flags = 0);
// A box with the application's title.
void ShowMessage(const std::string& Text);

// The boxes open now, the innermost last.
std::vector<TMessageBoxInfo> OpenMessageBoxes();
// Called each time a box has opened and painted, before it waits; answers the previous hook.
using TMessageBoxHook = std::function<void(const TMessageBoxInfo&)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);
// Closes the open box with that window as if OK were pressed; false when there is none.
bool CloseMessageBox(HWND Window);
