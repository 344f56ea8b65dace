// SPDX-License-Identifier: MIT
#pragma once
// The serial-port map: which serial devices the machine has, under which COM name, and the
// device path that opens each. The machine's map reads /sys/class/tty; tests and the demo
// install a map of their own in code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TSerialPortEntry {
    std::string ComName;     // "COM<n>"
    std::string DevicePath;  // what opens it, e.g. "/dev/ttyUSB0"
};

class TSerialPortMap {
public:
    virtual ~TSerialPortMap() = default;
    // The listed ports in the map's own order; nullopt when the map cannot be read at all.
    virtual std::optional<std::vector<TSerialPortEntry>> List() const = 0;
    // The directory of kernel tty names the map chooses from, for telling a user what the
    // machine has; empty for a map made in code.
    virtual std::string TtyClassDir() const { return {}; }
};

// Real serial devices under a /sys/class/tty directory: ttyS<n> only with a UART behind it
// (type not 0) and not an active console, ttyUSB<n> and ttyACM<n>. ttyS<n> is COM n+1,
// ttyUSB<n> COM 33+n, ttyACM<n> COM 65+n; numbers that would fall into the next range are
// left out so that every COM number names one device.
class TSysfsSerialPortMap : public TSerialPortMap {
public:
    explicit TSysfsSerialPortMap(std::string ClassDir = "/sys/class/tty", std::string DevDir = "/dev");
    std::optional<std::vector<TSerialPortEntry>> List() const override;
    std::string TtyClassDir() const override { return ClassDir; }

private:
    std::string ClassDir;
    std::string DevDir;
};

// A fixed list, or an unreadable map.
class TFixedSerialPortMap : public TSerialPortMap {
public:
    explicit TFixedSerialPortMap(std::vector<TSerialPortEntry> Entries) : Entries(std::move(Entries)) {}
    static std::unique_ptr<TFixedSerialPortMap> Unreadable();
    std::optional<std::vector<TSerialPortEntry>> List() const override;

private:
    TFixedSerialPortMap() = default;
    std::optional<std::vector<TSerialPortEntry>> Entries;
};

// The COM number a kernel tty name stands for, if it is one of the serial families.
std::optional<uint16_t> ComNumberOfTtyName(const std::string& TtyName);

// The map in force; the machine's /sys/class/tty until another is installed.
const TSerialPortMap& CurrentSerialPortMap();
// Installs Map (null: the machine's again) and hands back the one it replaces.
std::unique_ptr<TSerialPortMap> ReplaceSerialPortMap(std::unique_ptr<TSerialPortMap> Map);

// The device path of COM Number in the current map, or nullopt when the map does not list it.
std::optional<std::string> SerialDevicePath(uint16_t Number);
