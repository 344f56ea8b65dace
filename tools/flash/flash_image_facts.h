// SPDX-License-Identifier: MIT
#pragma once
// What a shop needs to know of the image a station runs: its name, length and SHA-256, and
// whether qx5-make-image made it (no firmware: it is kept off real handsets).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TFlashImageFacts {
    std::string File;  // as given
    uint64_t Length = 0;
    std::string Sha256;  // lower-case hexadecimal
    bool TestImage = false;
};

// Reads the file; nullopt with a reason in Error when it cannot be read.
std::optional<TFlashImageFacts> ReadImageFacts(const std::string& File, std::string& Error);

// Whether Device (after its links) is the device side of a pseudo-terminal: a simulator, never
// a handset.
bool IsPseudoTerminal(const std::string& Device);

// Why a test image may not go to these ports (empty Ports: every serial port, searched), or
// nullopt when every one is a pseudo-terminal.
std::optional<std::string> TestImageRefusal(const TFlashImageFacts& Image, const std::vector<std::string>& Ports);
