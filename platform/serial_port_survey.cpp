// SPDX-License-Identifier: MIT
#include "platform/serial_port_survey.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>

namespace {

// An empty string is refused, so a directory entry with no name can never be taken for a process
// id.
bool AllDigits(const std::string& Text)
{
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> DirectoryNames(const std::string& Dir, bool& Readable)
{
    std::vector<std::string> names;
    // closedir is the deleter, so the stream is closed on every return path. Readable tells an
    // unopenable directory from an empty one; both give an empty list.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(Dir.c_str()), ::closedir);
    Readable = dir != nullptr;
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

// stat follows each /proc fd link to its target, and the character-device number is compared, not
// the path. A device opened under another name or link still counts. An fd directory that cannot
// be read gives false.
bool OpensDevice(const std::string& FdDir, dev_t Device)
{
    bool readable = false;
    for (const std::string& fd : DirectoryNames(FdDir, readable)) {
        struct stat target {};
        if (::stat((FdDir + "/" + fd).c_str(), &target) == 0 && S_ISCHR(target.st_mode) && target.st_rdev == Device)
            return true;
    }
    return false;
}

std::string ProgramName(const std::string& PidDir)
{
    // The comm file holds the process name followed by a newline, and getline drops that newline.
    std::ifstream in(PidDir + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

std::vector<TDeviceHolder> FindDeviceHolders(const std::string& DevicePath, const std::string& ProcDir)
{
    std::vector<TDeviceHolder> holders;
    struct stat device {};
    // A missing path or a file that is not a character device gives an empty list without scanning
    // /proc at all.
    if (::stat(DevicePath.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) return holders;
    const int self = static_cast<int>(::getpid());
    bool readable = false;
    for (const std::string& entry : DirectoryNames(ProcDir, readable)) {
        // Only numeric entries of at most 9 digits are process directories. Nine digits stay below
        // INT_MAX, so stoi cannot overflow.
        if (!AllDigits(entry) || entry.size() > 9) continue;
        const int pid = std::stoi(entry);
        const std::string pidDir = ProcDir + "/" + entry;
        // This process is left out, so the caller's own open descriptor for the port is never
        // reported as a holder.
        if (pid != self && OpensDevice(pidDir + "/fd", device.st_rdev)) holders.push_back({pid, ProgramName(pidDir)});
    }
    std::sort(holders.begin(), holders.end(),
              [](const TDeviceHolder& a, const TDeviceHolder& b) { return a.Pid < b.Pid; });
    return holders;
}

std::string DeviceGroupName(const std::string& DevicePath)
{
    const auto access = DeviceAccessOf(DevicePath);
    return access ? access->Group : std::string();
}

std::optional<TDeviceAccess> DeviceAccessOf(const std::string& DevicePath)
{
    struct stat device {};
    if (::stat(DevicePath.c_str(), &device) != 0) return std::nullopt;
    TDeviceAccess access;
    std::vector<char> buffer(16384);
    group groupEntry{};
    group* groupFound = nullptr;
    // One buffer serves both lookups. The group name is copied into Group before getpwuid_r reuses
    // the buffer. A lookup that fails, finds nothing, or needs more room (ERANGE) falls back to
    // the numeric id.
    if (::getgrgid_r(device.st_gid, &groupEntry, buffer.data(), buffer.size(), &groupFound) == 0 && groupFound &&
        groupFound->gr_name)
        access.Group = groupFound->gr_name;
    else access.Group = std::to_string(device.st_gid);
    passwd userEntry{};
    passwd* userFound = nullptr;
    if (::getpwuid_r(device.st_uid, &userEntry, buffer.data(), buffer.size(), &userFound) == 0 && userFound &&
        userFound->pw_name)
        access.Owner = userFound->pw_name;
    else access.Owner = std::to_string(device.st_uid);
    // The mask keeps the set-id and sticky bits along with rwx. GroupMayOpen needs both read and
    // write bits: 0660 gives true, 0640 gives false.
    access.Mode = device.st_mode & 07777;
    access.GroupMayOpen = (device.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return access;
}

std::string KnownHolderAdvice(const std::string& Program)
{
    std::string lower = Program;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name is lowercased, and rfind at position 0 is a prefix test, so any capitalisation of
    // the name matches.
    if (lower.rfind("modemmanager", 0) == 0)
        return "ModemManager probes new serial devices for modems; stop it while updating "
               "(sudo systemctl stop ModemManager) or tell it to leave the adapter alone with a udev rule "
               "(ENV{ID_MM_DEVICE_IGNORE}=\"1\")";
    if (lower.rfind("brltty", 0) == 0)
        return "brltty drives braille displays and claims some USB serial adapters; if you use no braille "
               "display, remove it (sudo apt remove brltty) and plug the cable in again";
    return {};
}

std::string DescribeTtyClass(const std::string& ClassDir)
{
    bool readable = false;
    const std::vector<std::string> names = DirectoryNames(ClassDir, readable);
    // Each name split into a stem and its trailing number, numbered names grouped by stem.
    std::map<std::string, std::vector<long>> numbered;
    std::vector<std::string> plain;
    for (const std::string& name : names) {
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        // A name goes to the plain list if it has no trailing digits, if it is all digits, or if
        // it has more than 9 trailing digits (which keeps stol in range). Leading zeros are lost
        // when folding: "tty01" is shown as "tty1".
        if (digits == name.size() || digits == 0 || name.size() - digits > 9) plain.push_back(name);
        else numbered[name.substr(0, digits)].push_back(std::stol(name.substr(digits)));
    }
    std::vector<std::string> parts(plain.begin(), plain.end());
    for (auto& [stem, numbers] : numbered) {
        std::sort(numbers.begin(), numbers.end());
        for (size_t i = 0; i < numbers.size();) {
            size_t j = i;
            while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
            std::string part = stem + std::to_string(numbers[i]);
            if (j > i) part += "-" + stem + std::to_string(numbers[j]);
            parts.push_back(part);
            i = j + 1;
        }
    }
    // The final sort is by plain string order, so "ttyS10" comes before "ttyS2".
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}
