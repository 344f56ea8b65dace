// SPDX-License-Identifier: MIT
#pragma once
// The system menu's pieces that tests and the form share: its images and its item texts.
class TCustomImageList;

// The system menu's images, 16 x 16 with magenta transparent: 0 close, 1 minimize, 2 maximize,
// 3 restore, 4 roll-up, 5 tray. Made on first use and kept for the program's life.
TCustomImageList* SysMenuImages();

// The built-in items' captions, as the menu shows them and as its click handler tells them apart.
inline constexpr const char* kSysMenuRestore = "&Restore";
inline constexpr const char* kSysMenuMinimize = "Mi&nimize";
inline constexpr const char* kSysMenuMaximize = "Ma&ximize";
inline constexpr const char* kSysMenuRollup = "Ro&llup";
inline constexpr const char* kSysMenuTray = "Minimize to &Tray";
inline constexpr const char* kSysMenuClose = "&Close";
