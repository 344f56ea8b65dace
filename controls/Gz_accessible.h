// SPDX-License-Identifier: MIT
#pragma once
// The themed controls as a screen reader sees them (framework/Accessibility.h): buttons with a
// press, check boxes and radio buttons with a toggle and their checked state, the track bar and
// scroll bar with their values, the one-line edit as an entry. RegisterThemeKinds calls it.
void RegisterControlAccessibles();
