// SPDX-License-Identifier: MIT
#pragma once
// What the machine tells about serial devices a program could not use: the group that owns a
// device, the programs that hold it open (from /proc), and the tty names the kernel lists.
#include <optional>
#include <string>
#include <vector>

struct TDeviceHolder {
    int Pid = 0;
    std::string Program;  // /proc/<pid>/comm
};

// Processes other than this one with DevicePath open. Processes whose descriptors this user may
// not read (another user's, unless running as root) are not seen.
std::vector<TDeviceHolder> FindDeviceHolders(const std::string& DevicePath, const std::string& ProcDir = "/proc");

// The name of the group owning the device file; its number when the group has no name; empty
// when the file cannot be examined.
std::string DeviceGroupName(const std::string& DevicePath);

// Who may open a device file.
struct TDeviceAccess {
    std::string Owner;          // the owner's name, or number when it has none
    std::string Group;          // the group's name, or number when it has none
    unsigned Mode = 0;          // the permission bits (0660)
    bool GroupMayOpen = false;  // the group may read and write it
};
std::optional<TDeviceAccess> DeviceAccessOf(const std::string& DevicePath);

// Why a known program holds serial devices and what to do about it; empty for other programs.
std::string KnownHolderAdvice(const std::string& Program);

// The entries of a /sys/class/tty directory, sorted, with numbered runs folded ("tty0-tty63");
// empty when the directory cannot be read.
std::string DescribeTtyClass(const std::string& ClassDir);
