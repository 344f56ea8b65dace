// SPDX-License-Identifier: MIT
#pragma once
// Registers every theme kind the program has with the registry, in the order base, flat,
// Office XP, visual style, skin file (a kind not built into the program is absent). The
// program and the tests call it once at start; later calls do nothing. The themed controls'
// accessible objects are registered with them (Gz_accessible.h).
void RegisterThemeKinds();
