// SPDX-License-Identifier: MIT
#include "updater/CComport_diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/serial_port_map.h"
#include "platform/serial_port_survey.h"

namespace {

// Formats a port for messages, e.g. COM 3 at /dev/ttyUSB0 gives "COM3 (/dev/ttyUSB0)".
std::string PortName(uint16_t Com, const std::string& DevicePath)
{
    return "COM" + std::to_string(Com) + " (" + DevicePath + ")";
}

}  // namespace

// Clears both the memo and the refused devices, so advice may repeat and Refused describes only
// this search.
void TPortDiagnostics::NewSearch()
{
    Said.clear();
    RefusedDevices.clear();
}

// True only the first time a (kind, port) pair is seen: a second "open" for COM3 answers false,
// while "link" for COM3 is still new.
bool TPortDiagnostics::First(const std::string& What, uint16_t Com) { return Said.insert({What, Com}).second; }

// A set Sink takes the text alone; otherwise it goes to standard error after the short program
// name and is flushed at once.
void TPortDiagnostics::Say(const std::string& Text)
{
    if (Sink) {
        Sink(Text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Text.c_str());
    std::fflush(stderr);
}

// Permission and busy errors record the device's latest errno in RefusedDevices on every call,
// even when the advice was already said; a path that is not a serial device is only reported,
// never recorded.
void TPortDiagnostics::OpenFailed(uint16_t Com, const std::string& DevicePath, int Error)
{
    switch (Error) {
    case EACCES:
    case EPERM:
        RefusedDevices[DevicePath] = Error;
        if (First("open", Com)) Say(PermissionText(Com, DevicePath));
        return;
    case ENOTTY:
        if (First("open", Com))
            Say(PortName(Com, DevicePath) +
                ": not a serial device. The handset's cable shows up as /dev/ttyUSB<n> or /dev/ttyACM<n>.");
        return;
    case EWOULDBLOCK:
    case EBUSY:
        RefusedDevices[DevicePath] = Error;
        if (First("open", Com)) Say(HeldText(Com, DevicePath, true));
        return;
    case ENOENT:
    case ENODEV:
    case ENXIO: return;  // unplugged between the listing and the open: the next pass sees it
    default:
        // Any other errno is reported with its system text.
        if (First("open", Com)) Say(PortName(Com, DevicePath) + ": cannot be opened: " + std::strerror(Error) + ".");
        return;
    }
}

std::string TPortDiagnostics::PermissionText(uint16_t Com, const std::string& DevicePath)
{
    std::string text = PortName(Com, DevicePath) + ": permission denied.";
    // With the device's access unknown, the generic group advice at the end is used.
    const auto access = DeviceAccessOf(DevicePath);
    if (access && !access->GroupMayOpen) {
        // Joining the owner's group would not help: only the owner may open it.
        char mode[8];
        // The mode is printed as four octal digits, e.g. 0600.
        std::snprintf(mode, sizeof mode, "%04o", access->Mode);
        return text + " The device is mode " + mode + ": only its owner (" + access->Owner +
               ") may open it, so joining a group would not help. Have a udev rule give it to a group "
               "(GROUP=\"dialout\", MODE=\"0660\"), join that group and log in again.";
    }
    // The group may open the device and is named, so joining it is the advice.
    if (access && !access->Group.empty())
        return text + " The device belongs to the group '" + access->Group +
               "'; add your account to it (sudo usermod -aG " + access->Group + " $USER) and log in again.";
    return text + " Add your account to the group that owns the device (usually 'dialout') and log in again.";
}

void TPortDiagnostics::LinkFailed(uint16_t Com, const std::string& DevicePath, const std::string& Fault)
{
    if (First("link", Com)) Say(PortName(Com, DevicePath) + ": " + Fault + ".");
}

void TPortDiagnostics::NoAnswer(uint16_t Com, const std::string& DevicePath)
{
    // The memo entry is taken even when nothing is said, so the holder lookup runs once per port
    // and search.
    if (!First("answer", Com)) return;
    if (FindDeviceHolders(DevicePath).empty())
        return;  // nothing to say: a handset not yet in its boot ROM is silent too
    Say(HeldText(Com, DevicePath, false));
}

// Locked distinguishes an open that was refused from a port that opened but stayed silent.
std::string TPortDiagnostics::HeldText(uint16_t Com, const std::string& DevicePath, bool Locked)
{
    const auto holders = FindDeviceHolders(DevicePath);
    std::string text =
        PortName(Com, DevicePath) + (Locked ? " is held by another program" : " is open in another program as well");
    if (holders.empty()) {
        text += " (/proc does not show which: it may run as another user; try 'sudo fuser -v " + DevicePath + "')";
    } else {
        text += ":";
        // The first holder is preceded by a space and later ones by a comma, e.g. ": a (pid 10), b
        // (pid 11)".
        for (size_t i = 0; i < holders.size(); ++i)
            text += (i ? ", " : " ") + holders[i].Program + " (pid " + std::to_string(holders[i].Pid) + ")";
    }
    text += ". Close it and search again.";
    // Each holder's known advice, if any, follows the general request to close it.
    for (const auto& holder : holders) {
        const std::string advice = KnownHolderAdvice(holder.Program);
        if (!advice.empty()) text += " " + advice + ".";
    }
    return text;
}

// Keyed on port 0, so it is said once per search however many passes find nothing.
void TPortDiagnostics::NoDevice()
{
    if (!First("no device", 0)) return;
    std::string text = "no serial device found: no USB serial adapter is attached. Plug in the handset's cable.";
    const std::string dir = CurrentSerialPortMap().TtyClassDir();
    // Without a tty class directory the listing of what it shows is left out.
    if (!dir.empty()) {
        const std::string seen = DescribeTtyClass(dir);
        text += " " + dir + " shows " + (seen.empty() ? std::string("nothing") : seen) +
                " (no ttyUSB or ttyACM device, and no ttyS with a UART behind it).";
    }
    Say(text);
}
