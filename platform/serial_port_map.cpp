// SPDX-License-Identifier: MIT
#include "platform/serial_port_map.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace {

// Each family maps names Prefix<n> to COM FirstCom+n for n below Count, so every family owns one
// contiguous block of COM numbers.
struct TTtyFamily {
    const char* Prefix;
    unsigned FirstCom;
    unsigned Count;  // how many COM numbers the family owns
};

// The blocks do not overlap: ttyS0-31 are COM 1-32, ttyUSB0-31 are COM 33-64, and ttyACM0 onward
// are COM 65-65535, which ends at the uint16_t maximum. "ttyUSB" and "ttyACM" do not start with
// "ttyS", so their order here does not matter.
constexpr TTtyFamily TtyFamilies[] = {
    {"ttyUSB", 33, 32},
    {"ttyACM", 65, 65535 - 65 + 1},
    {"ttyS", 1, 32},
};

// Reading up to a NUL takes in the whole of a sysfs text file. A missing file gives an empty
// string, which yields no console names and no UART.
std::string ReadSmallFile(const std::filesystem::path& Path)
{
    std::ifstream in(Path);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

// Names of the ttys the kernel writes its console to (console/active lists them).
std::set<std::string> ActiveConsoles(const std::filesystem::path& ClassDir)
{
    std::set<std::string> names;
    std::istringstream words(ReadSmallFile(ClassDir / "console" / "active"));
    for (std::string word; words >> word;) names.insert(word);
    return names;
}

// A ttyS<n> entry exists for every possible 8250 slot; only a non-zero UART type means hardware.
bool HasUart(const std::filesystem::path& TtyDir)
{
    const std::string text = ReadSmallFile(TtyDir / "type");
    int type = 0;
    const char* begin = text.data();
    // from_chars stops at the trailing newline. An empty or non-numeric file fails this check and
    // counts as no UART.
    const auto [end, ec] = std::from_chars(begin, begin + text.size(), type);
    return ec == std::errc() && end != begin && type != 0;
}

std::mutex MapMutex;
std::unique_ptr<TSerialPortMap> InstalledMap;

}  // namespace

std::optional<uint16_t> ComNumberOfTtyName(const std::string& TtyName)
{
    for (const auto& family : TtyFamilies) {
        const std::string prefix = family.Prefix;
        // A name only as long as the prefix, such as "ttyS" alone, is not a member. A name with
        // the prefix but a non-digit tail, such as "ttyS0a", answers nullopt at once and is not
        // tried against later families.
        if (TtyName.size() <= prefix.size() || TtyName.compare(0, prefix.size(), prefix) != 0) continue;
        const char* begin = TtyName.data() + prefix.size();
        const char* end = TtyName.data() + TtyName.size();
        if (!std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        unsigned index = 0;
        const auto [last, ec] = std::from_chars(begin, end, index);
        // An index past the family's count is refused, so it never reaches the next block:
        // "ttyS32" would be COM 33, which is ttyUSB0. For example, "ttyUSB3" gives 33 + 3 = COM
        // 36.
        if (ec != std::errc() || last != end || index >= family.Count) return std::nullopt;
        return static_cast<uint16_t>(family.FirstCom + index);
    }
    return std::nullopt;
}

TSysfsSerialPortMap::TSysfsSerialPortMap(std::string ClassDir, std::string DevDir)
    : ClassDir(std::move(ClassDir)), DevDir(std::move(DevDir))
{
}

std::optional<std::vector<TSerialPortEntry>> TSysfsSerialPortMap::List() const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(ClassDir, ec);
    // Only a failing directory walk makes the whole list unreadable; a missing console or type
    // file just decides single names.
    if (ec) return std::nullopt;
    const auto consoles = ActiveConsoles(ClassDir);
    std::vector<std::pair<uint16_t, std::string>> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        const std::string name = it->path().filename().string();
        const auto number = ComNumberOfTtyName(name);
        if (!number) continue;
        if (name.compare(0, 4, "ttyS") == 0 && (consoles.count(name) || !HasUart(it->path()))) continue;
        found.emplace_back(*number, name);
    }
    // The pairs sort by COM number first, so ttyS0 (COM 1) comes before ttyUSB0 (COM 33).
    std::sort(found.begin(), found.end());
    std::vector<TSerialPortEntry> entries;
    for (const auto& [number, name] : found) entries.push_back({"COM" + std::to_string(number), DevDir + "/" + name});
    return entries;
}

// The private constructor leaves Entries as nullopt, so List reports an unreadable map rather than
// an empty one.
std::unique_ptr<TFixedSerialPortMap> TFixedSerialPortMap::Unreadable()
{
    return std::unique_ptr<TFixedSerialPortMap>(new TFixedSerialPortMap());
}

std::optional<std::vector<TSerialPortEntry>> TFixedSerialPortMap::List() const { return Entries; }

const TSerialPortMap& CurrentSerialPortMap()
{
    static const TSysfsSerialPortMap machine;
    std::lock_guard lock(MapMutex);
    return InstalledMap ? *InstalledMap : static_cast<const TSerialPortMap&>(machine);
}

std::unique_ptr<TSerialPortMap> ReplaceSerialPortMap(std::unique_ptr<TSerialPortMap> Map)
{
    std::lock_guard lock(MapMutex);
    // After the swap, Map holds the map that was installed before, or null while the machine's map
    // was in force.
    InstalledMap.swap(Map);
    return Map;
}

std::optional<std::string> SerialDevicePath(uint16_t Number)
{
    const auto entries = CurrentSerialPortMap().List();
    if (!entries) return std::nullopt;
    for (const auto& entry : *entries) {
        const std::string& name = entry.ComName;
        // The "COM" prefix is matched without regard to case, so "com7" also matches 7. from_chars
        // must reach the end of the name, so trailing text or an overflowing value skips the
        // entry.
        if (name.size() <= 3 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
            std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
            std::toupper(static_cast<unsigned char>(name[2])) != 'M')
            continue;
        unsigned value = 0;
        const char* end = name.data() + name.size();
        const auto [last, ec] = std::from_chars(name.data() + 3, end, value);
        if (ec == std::errc() && last == end && value == Number) return entry.DevicePath;
    }
    return std::nullopt;
}
