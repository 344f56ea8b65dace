// SPDX-License-Identifier: MIT
#pragma once
// qx5-flash's own process: checks the image before any port is opened, starts one process per
// port (flash_child.h), gathers their events into the report and answers the exit status.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/flash/flash_options.h"

// Exit statuses.
inline constexpr int FlashUpdated = 0;       // every handset updated ("更新完成.")
inline constexpr int FlashFailed = 1;        // a handset failed, was refused or did not answer
inline constexpr int FlashBadArguments = 2;  // bad arguments, or an image that fails its check
inline constexpr int FlashInterrupted = 130;

// The COM number a device gets in its process's serial-port map: its own for a serial family
// name (after following links: /dev/ttyUSB1 is COM34), else the first of 100 and up that Taken
// does not hold. The number is added to Taken.
uint16_t FlashComNumber(const std::string& Device, std::set<uint16_t>& Taken);

// Runs everything; Out takes the report, Err the errors and the serial link's advice.
int RunFlash(const TFlashOptions& Options, std::FILE* Out, std::FILE* Err);
