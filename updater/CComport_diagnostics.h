// SPDX-License-Identifier: MIT
#pragma once
// Advice on standard error for the walls users of serial flashers meet on Linux: a device their
// account may not open, a device another program holds, a path that is no serial device, no
// serial adapter at all; and why the handset's port failed once it had answered. Each is said
// once per port and search; the memo and the boxes are not touched.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

class TPortDiagnostics {
public:
    // Where the advice goes: standard error, after the program's name, unless replaced.
    std::function<void(const std::string& Text)> Sink;

    // A new search: everything may be said once more.
    void NewSearch();
    // Opening COM Com (DevicePath) failed with the errno value Error.
    void OpenFailed(uint16_t Com, const std::string& DevicePath, int Error);
    // COM Com opened but did not answer: another program that has it open may take the bytes.
    void NoAnswer(uint16_t Com, const std::string& DevicePath);
    // A pass of the search found no serial device at all.
    void NoDevice();
    // Other advice of the run (the machine kept awake, what to do after a failure), said as is.
    void Say(const std::string& Text);

    // The port that answered the search failed: Fault says how (LinkFaultText).
    void LinkFailed(uint16_t Com, const std::string& DevicePath, const std::string& Fault);

    // The devices this search could not open because of who may (EACCES, EPERM) or who holds
    // them (EBUSY, EWOULDBLOCK), with the errno value of their last refusal: a search that finds
    // no handset names them as the likelier reason.
    const std::map<std::string, int>& Refused() const { return RefusedDevices; }

private:
    bool First(const std::string& What, uint16_t Com);
    std::string HeldText(uint16_t Com, const std::string& DevicePath, bool Locked);
    std::string PermissionText(uint16_t Com, const std::string& DevicePath);

    std::set<std::pair<std::string, uint16_t>> Said;
    std::map<std::string, int> RefusedDevices;
};
