// SPDX-License-Identifier: MIT
#pragma once
// The main window's checks of the connected handset: its build name and national code, and the
// writes that put a retail name or national code on it. They log through the window's memo, show
// its boxes and end the process through the window's seam.
#include <cstddef>
#include <cstdint>

#include "updater/CComport.h"
#include "updater/Updater_seams.h"

inline constexpr size_t HandsetVersionSize = 64;

// Set while the connected handset is a demonstration build; cleared at the start of each run.
extern bool DemoHandset;
// The last national code read by Check_TW_National.
extern uint8_t NationalCode;

// Reads the build name into HandsetVersion and accepts it, or logs, shows the rejection box and
// ends the process. A failed read rejects.
void Check_Version(CComport& Comport, TUpdaterUi& Ui, char (&HandsetVersion)[HandsetVersionSize]);
// Writes the retail build name to a demonstration handset and logs the outcome.
void BromVersion(CComport& Comport, TUpdaterUi& Ui);
// Reads and judges the national code; a failed read rejects.
void Check_TW_National(CComport& Comport, TUpdaterUi& Ui);
// Clears the memo, writes the national code 0 and logs the outcome.
void BromTW(CComport& Comport, TUpdaterUi& Ui);
