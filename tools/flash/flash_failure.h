// SPDX-License-Identifier: MIT
#pragma once
// Why a port's run failed, as a value a script (and a station that re-arms its slots) can act
// on: a cause with a stable name for the JSON "cause", and the text for people ("reason" and the
// result lines).
#include <map>
#include <optional>
#include <string>

#include "updater/Link_status.h"
#include "updater/Unit1_run.h"

enum class TFlashCause {
    fcNone,            // no failure
    fcInterrupted,     // Ctrl-C, SIGTERM or SIGHUP stopped the run
    fcNoAnswer,        // no handset answered within the wait
    fcNeverAppeared,   // the device named did not appear within the wait
    fcPermission,      // this account may not open the device
    fcBusy,            // another program holds the device
    fcCannotOpen,      // the device could not be opened for another reason
    fcNotSerial,       // the path names no serial device
    fcDeviceGone,      // the device went away (the cable pulled)
    fcHungUp,          // the line hung up
    fcNoReply,         // the handset stopped answering
    fcWrongReply,      // the handset answered with a byte the dialogue has no place for
    fcLineFailed,      // the device took no data, or refused the line settings
    fcEraseFailed,     // the erase failed without a cause the link saw
    fcTransferFailed,  // the transfer failed without a cause the link saw
    fcRefused,         // the handset's build name was refused
    fcImageFailed,     // the image failed its check or did not load
    fcNoPortList,      // the serial ports cannot be listed
    fcEndedEarly,      // the run ended before its result
    fcProcessEnded,    // the port's process ended without a result
    fcNotStarted,      // the port's process could not be started
};

struct TFlashFailure {
    TFlashCause Cause = TFlashCause::fcNone;
    std::string Text;

    bool operator==(const TFlashFailure&) const = default;
};

// The cause's stable name: "device-gone", "no-reply", ...; "" for fcNone.
const char* FlashCauseName(TFlashCause Cause);
std::optional<TFlashCause> FlashCauseNamed(const std::string& Name);

// How a run that went past the search failed: the link's fault when it saw one, else what the
// run's outcome and its last step tell.
TFlashFailure RunFailure(std::optional<TRunOutcome> Outcome, std::optional<TRunStep> Step, const TLinkStatus& Link);

// Why the search on Device (empty: every serial port) found no handset within WaitSeconds, from
// the link's status after its last try and the devices the search could not open (device to
// errno value, TPortDiagnostics::Refused): one this account may not open, or one another program
// holds, is the likelier reason than a silent handset.
TFlashFailure SearchFailure(const std::string& Device, double WaitSeconds, const TLinkStatus& Link,
                            const std::map<std::string, int>& Refused = {});

// A device that can never answer, said at once: a path that names no serial device.
std::optional<TFlashFailure> HopelessPort(const std::string& Device, const TLinkStatus& Link);
