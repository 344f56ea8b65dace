// SPDX-License-Identifier: MIT
#pragma once
// Who follows the open popup menus from outside (the accessibility bridge): each level as it
// opens with its items, the item that becomes the hot one (by the keys or the pointer), and each
// level as it closes. Unset, nothing is called.
#include <functional>
#include <vector>

#include "platform/types.h"

class TMenuItem;
class TPopupMenu;

struct TMenuWatch {
    std::function<void(TPopupMenu& Menu, HWND Level, const std::vector<TMenuItem*>& Items)> LevelOpened;
    // Item is null when no item of the level is hot any more.
    std::function<void(HWND Level, TMenuItem* Item)> HotChanged;
    std::function<void(HWND Level)> LevelClosed;
};

TMenuWatch& MenuWatch();
