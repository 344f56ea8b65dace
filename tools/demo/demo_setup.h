// SPDX-License-Identifier: MIT
#pragma once
// What the demo prepares before the updater starts: a working directory holding an image that
// passes the start-up check, and the handset's port in the serial-port map, played by the
// in-process simulator on a pseudo-terminal or given as a real device.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/demo/demo_options.h"
#include "tools/handset_sim/handset_sim.h"

// The simulator's COM number: where the first USB serial adapter appears (ttyUSB0).
inline constexpr uint16_t DemoComNumber = 33;

// A fresh directory under $TMPDIR (or /tmp) with the image file in it; removed with its
// contents when destroyed.
class TDemoWorkDir {
public:
    TDemoWorkDir();  // throws std::runtime_error when the directory or the file cannot be made
    ~TDemoWorkDir();
    TDemoWorkDir(const TDemoWorkDir&) = delete;
    TDemoWorkDir& operator=(const TDemoWorkDir&) = delete;

    const std::string& Path() const { return Dir; }
    void Remove();

private:
    std::string Dir;
};

// How the simulated handset of each kind plays: an erase and a name that show in the demo.
THandsetSimConfig DemoHandsetConfig(THandsetKind Kind, bool Pace);

// The COM number a device path gets in the demo's map: its own for a serial family name
// (/dev/ttyUSB1 is COM34), else DemoComNumber.
uint16_t DemoComNumberOf(const std::string& DevicePath);

// Lists DevicePath alone in the serial-port map, as COM DemoComNumberOf(DevicePath).
void InstallDemoPortMap(const std::string& DevicePath);
