// SPDX-License-Identifier: MIT
#include "tools/flash/flash_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Pairs each cause with its stable name; FlashCauseName and FlashCauseNamed both scan this one
// table, so a name added here works in both directions.
struct TCauseName {
    TFlashCause Cause;
    const char* Name;
};

// Each scan returns its first match, so every cause and every name must appear once for the two
// lookups to stay inverse.
const TCauseName CauseNames[] = {
    {TFlashCause::fcNone, ""},
    {TFlashCause::fcInterrupted, "interrupted"},
    {TFlashCause::fcNoAnswer, "no-answer"},
    {TFlashCause::fcNeverAppeared, "never-appeared"},
    {TFlashCause::fcPermission, "permission"},
    {TFlashCause::fcBusy, "busy"},
    {TFlashCause::fcCannotOpen, "cannot-open"},
    {TFlashCause::fcNotSerial, "not-serial"},
    {TFlashCause::fcDeviceGone, "device-gone"},
    {TFlashCause::fcHungUp, "hung-up"},
    {TFlashCause::fcNoReply, "no-reply"},
    {TFlashCause::fcWrongReply, "wrong-reply"},
    {TFlashCause::fcLineFailed, "line-failed"},
    {TFlashCause::fcEraseFailed, "erase-failed"},
    {TFlashCause::fcTransferFailed, "transfer-failed"},
    {TFlashCause::fcRefused, "refused"},
    {TFlashCause::fcImageFailed, "image-failed"},
    {TFlashCause::fcNoPortList, "no-port-list"},
    {TFlashCause::fcEndedEarly, "ended-early"},
    {TFlashCause::fcProcessEnded, "process-ended"},
    {TFlashCause::fcNotStarted, "not-started"},
};

// Turns the link's fault into a failure cause; both lfSetupFailed and lfLineFailed become
// fcLineFailed, whose meaning covers refused line settings as well as data the device would not
// take.
TFlashCause CauseOfFault(TLinkFault Fault)
{
    switch (Fault) {
    case TLinkFault::lfNone: return TFlashCause::fcNone;
    case TLinkFault::lfCannotOpen: return TFlashCause::fcCannotOpen;
    case TLinkFault::lfSetupFailed: return TFlashCause::fcLineFailed;
    case TLinkFault::lfTimedOut: return TFlashCause::fcNoReply;
    case TLinkFault::lfWrongReply: return TFlashCause::fcWrongReply;
    case TLinkFault::lfHungUp: return TFlashCause::fcHungUp;
    case TLinkFault::lfDeviceGone: return TFlashCause::fcDeviceGone;
    case TLinkFault::lfLineFailed: return TFlashCause::fcLineFailed;
    }
    // Reached only for a value outside the listed faults, which then counts as no failure.
    return TFlashCause::fcNone;
}

// Formats with %g so whole numbers lose their decimals: 60 gives "60" and 2.5 gives "2.5".
std::string Seconds(double WaitSeconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", WaitSeconds);
    return text;
}

}  // namespace

// Linear scan; a cause missing from the table gets the same name as fcNone.
const char* FlashCauseName(TFlashCause Cause)
{
    for (const auto& entry : CauseNames)
        if (entry.Cause == Cause) return entry.Name;
    return "";
}

// Reads a name back into its cause; the match is exact and case-sensitive, and unknown text gives
// nullopt.
std::optional<TFlashCause> FlashCauseNamed(const std::string& Name)
{
    for (const auto& entry : CauseNames)
        if (Name == entry.Name) return entry.Cause;
    return std::nullopt;
}

// The order of the tests matters: success, a bad image and an unlistable port are told first, and
// then the link's fault outweighs the run's own failed outcome, so a roFailed run whose link timed
// out reports fcNoReply with the link's text. A missing Outcome matches none of the comparisons
// and falls through to the step check.
TFlashFailure RunFailure(std::optional<TRunOutcome> Outcome, std::optional<TRunStep> Step, const TLinkStatus& Link)
{
    if (Outcome == TRunOutcome::roDone) return {};
    if (Outcome == TRunOutcome::roNoImage) return {TFlashCause::fcImageFailed, "the image did not load"};
    if (Outcome == TRunOutcome::roNoPort) return {TFlashCause::fcNoPortList, "the serial ports cannot be listed"};
    if (Link.Fault != TLinkFault::lfNone) return {CauseOfFault(Link.Fault), LinkFaultText(Link)};
    if (Outcome == TRunOutcome::roFailed) return {TFlashCause::fcTransferFailed, "the transfer failed"};
    if (Outcome == TRunOutcome::roEraseFailed) return {TFlashCause::fcEraseFailed, "the erase failed"};
    // A run that stopped at the build-name step with no link fault and no failed outcome is taken
    // as refused by the handset.
    if (Step == TRunStep::rsBuildName) return {TFlashCause::fcRefused, "the handset's build name was refused"};
    return {TFlashCause::fcEndedEarly, "the run ended early"};
}

TFlashFailure SearchFailure(const std::string& Device, double WaitSeconds, const TLinkStatus& Link,
                            const std::map<std::string, int>& Refused)
{
    // Example: a 60-second wait on "/dev/ttyUSB0" gives "no handset answered on /dev/ttyUSB0
    // within 60 s".
    const std::string within = " within " + Seconds(WaitSeconds) + " s";
    const std::string noAnswer =
        "no handset answered on " + (Device.empty() ? std::string("any serial port") : Device) + within;
    // After a refusal that names the device, the device is not named twice.
    const std::string andNoAnswer = Device.empty() ? noAnswer : "no handset answered" + within;
    // Maps an open error to a cause: the missing-device errors mean the device never appeared and
    // get no extra tail, while the others append the no-answer text in brackets.
    auto refusal = [&](const std::string& Path, int Error) -> TFlashFailure {
        switch (Error) {
        case ENOENT:
        case ENODEV:
        case ENXIO: return {TFlashCause::fcNeverAppeared, Path + " did not appear" + within};
        case EACCES:
        case EPERM:
            return {TFlashCause::fcPermission,
                    "permission denied: this account may not open " + Path + " (" + andNoAnswer + ")"};
        case EWOULDBLOCK:
        case EBUSY: return {TFlashCause::fcBusy, Path + " is held by another program (" + andNoAnswer + ")"};
        default:
            return {TFlashCause::fcCannotOpen,
                    "cannot open " + Path + ": " + std::strerror(Error) + " (" + andNoAnswer + ")"};
        }
    };
    // A named device that the last try could not open is explained by its own errno; for a search
    // of every port, the loop below tries the errors in priority order and, within one error,
    // names the first path in the map's sorted order.
    if (!Device.empty() && Link.Fault == TLinkFault::lfCannotOpen) return refusal(Device, Link.OpenError);
    // Every serial port searched: a device refused for permission outweighs one that is held.
    for (const int wanted : {EACCES, EPERM, EBUSY, EWOULDBLOCK})
        for (const auto& [path, error] : Refused)
            if (error == wanted && Device.empty()) return refusal(path, error);
    // Reached for a named device that did open, or a full search where no refused device had a
    // permission or busy error; other errors in Refused, such as ENOENT, leave the plain no-answer
    // text.
    return {TFlashCause::fcNoAnswer, noAnswer};
}

// Only an open that failed with ENOTTY makes a port hopeless; every other status gives nullopt.
std::optional<TFlashFailure> HopelessPort(const std::string& Device, const TLinkStatus& Link)
{
    if (Link.Fault == TLinkFault::lfCannotOpen && Link.OpenError == ENOTTY)
        return TFlashFailure{TFlashCause::fcNotSerial, Device + " is not a serial device"};
    return std::nullopt;
}
