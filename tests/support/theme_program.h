// SPDX-License-Identifier: MIT
#pragma once
// Running qx5-theme as a user does, and reading the PNGs it writes.
#include <cstdint>
#include <string>
#include <vector>

class TTempDir;

struct TRunResult {
    int Status = -1;
    std::string Out, Err;
};

// The built qx5-theme beside the test programs.
std::string ThemeProgram();
// Runs qx5-theme with Arguments (shell words), standard output and error kept in Dir.
TRunResult RunTheme(const TTempDir& Dir, const std::string& Arguments);

// A PNG's pixels as 0xRRGGBB, row by row; no pixels when it cannot be read.
struct TPng {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};
TPng ReadPng(const std::string& Path);
