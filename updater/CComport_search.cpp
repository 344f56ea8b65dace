// SPDX-License-Identifier: MIT
// The port list and the automatic port search.
#include "updater/CComport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/serial_port_map.h"

namespace {

const char* const EnumerateFailText = " Enumerate COM port fail! ";
constexpr uint32_t SearchListSize = 255;

// The number after "COM" in a name that IsComPortName accepted; none when it does not fit a port
// number, so that a huge number cannot wrap around onto another port.
bool ComNameNumber(const std::string& Name, uint16_t& Number)
{
    unsigned long value = 0;
    for (size_t i = 3; i < Name.size(); ++i) {
        value = value * 10 + static_cast<unsigned>(Name[i] - '0');
        if (value > 0xFFFF) return false;
    }
    Number = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

std::string ComDevicePath(uint16_t PortNumber) { return SerialDevicePath(PortNumber).value_or(std::string()); }

bool IsComPortName(const std::string& Text)
{
    if (Text.size() <= 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(Text[i])) != "COM"[i]) return false;
    }
    return std::all_of(Text.begin() + 3, Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsComPortUsable(uint16_t PortNumber, unsigned ProviderSubtype)
{
    const std::string path = ComDevicePath(PortNumber);
    if (path.empty()) return false;
    TSerialPort port;
    int error = 0;
    if (!port.Open(path, &error)) {
        // Held by another program, or not ours to open: the port exists all the same.
        return error == EACCES || error == EPERM || error == EWOULDBLOCK || error == EBUSY || error == EIO;
    }
    return ProviderSubtype == 0 || ProviderSubtype == pstRs232;
}

int ScanSerialComm(std::vector<uint16_t>& Ports)
{
    Ports.clear();
    const auto entries = CurrentSerialPortMap().List();
    if (!entries) return 1;
    for (const auto& entry : *entries) {
        uint16_t number = 0;
        if (!IsComPortName(entry.ComName) || !ComNameNumber(entry.ComName, number)) continue;
        // The first three ports are checked before they are listed; any other is listed as it is.
        if (number >= 1 && number <= 3 && !IsComPortUsable(number, pstRs232)) continue;
        Ports.push_back(number);
    }
    return 0;
}

TEnumComStatus EnumComPorts(uint16_t* Ports, uint32_t* Count)
{
    if (!Ports || !Count || *Count == 0) return TEnumComStatus::ecsBadArguments;
    std::vector<uint16_t> list;
    if (ScanSerialComm(list) != 0) return TEnumComStatus::ecsUnreadable;
    if (list.empty()) return TEnumComStatus::ecsNoPort;
    if (list.size() > *Count) {
        *Count = static_cast<uint32_t>(list.size());
        return TEnumComStatus::ecsTooMany;
    }
    std::fill(Ports, Ports + *Count, 0);
    std::copy(list.begin(), list.end(), Ports);
    *Count = static_cast<uint32_t>(list.size());
    std::sort(Ports, Ports + *Count);
    return TEnumComStatus::ecsOk;
}

bool CComport::FindComPort(uint16_t& PortNumber)
{
    InitProgress(100);
    Diagnostics.NewSearch();
    std::vector<uint16_t> ports(SearchListSize);
    for (;;) {
        Delay(Timings.SearchPauseMs);
        StepProgress(1);
        // Every pass gives the window its turn, also when no port is listed or none opens.
        ProcessMessages();
        uint32_t count = static_cast<uint32_t>(ports.size());
        TEnumComStatus status = EnumComPorts(ports.data(), &count);
        while (status == TEnumComStatus::ecsTooMany) {  // more ports than the list holds: make room, not a failure
            ports.resize(count);
            status = EnumComPorts(ports.data(), &count);
        }
        if (status == TEnumComStatus::ecsNoPort) {
            count = 0;
            Diagnostics.NoDevice();
        } else if (status != TEnumComStatus::ecsOk) {
            if (FUi) FUi->ShowMessage(EnumerateFailText);
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const std::string path = ComDevicePath(ports[i]);
            if (path.empty()) continue;
            if (!OpenPort(path)) {
                if (FOpenError != 0) Diagnostics.OpenFailed(ports[i], path, FOpenError);
                continue;
            }
            if (Connect()) {
                PortNumber = FAnsweredCom = ports[i];
                return true;
            }
            ClosePort();
            Diagnostics.NoAnswer(ports[i], path);
        }
    }
}
