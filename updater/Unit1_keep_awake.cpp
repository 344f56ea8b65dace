// SPDX-License-Identifier: MIT
#include "updater/Unit1_keep_awake.h"

#include <cerrno>

#include "platform/sleep_inhibitor.h"

TKeepAwake::TKeepAwake(const std::function<void(const std::string&)>& Say)
{
    std::string error;
    // Take gets error by reference; when it gives no inhibitor, that text is quoted in the warning
    // below.
    FInhibitor = TSleepInhibitor::Take(program_invocation_short_name, Why, error);
    // Shared by every TKeepAwake in the process. It is set even when Say is empty, so an earlier
    // object without Say also silences later ones.
    static bool said = false;
    if (FInhibitor || said) return;
    said = true;
    if (Say)
        Say("no login manager keeps this machine awake during the update (" + error +
            "); do not let it sleep until the update is done.");
}

TKeepAwake::~TKeepAwake() = default;
