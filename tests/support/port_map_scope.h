// SPDX-License-Identifier: MIT
#pragma once
// Installs a serial-port map for one test and puts the previous one back afterwards.
#include <memory>
#include <vector>

#include "platform/serial_port_map.h"

class TPortMapScope {
public:
    explicit TPortMapScope(std::unique_ptr<TSerialPortMap> Map) : Previous(ReplaceSerialPortMap(std::move(Map))) {}
    explicit TPortMapScope(std::vector<TSerialPortEntry> Entries)
        : TPortMapScope(std::make_unique<TFixedSerialPortMap>(std::move(Entries)))
    {
    }
    ~TPortMapScope() { ReplaceSerialPortMap(std::move(Previous)); }
    TPortMapScope(const TPortMapScope&) = delete;
    TPortMapScope& operator=(const TPortMapScope&) = delete;

private:
    std::unique_ptr<TSerialPortMap> Previous;
};
