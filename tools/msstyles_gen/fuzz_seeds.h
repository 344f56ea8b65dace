// SPDX-License-Identifier: MIT
#pragma once
// The seed inputs of the fuzz targets for the bitmap reader, the module reader, the INI reader,
// the visual-style module and theme stream, and the registry's stream loading, written by the
// project's own writers.
#include <string>

// Writes one directory per target under Dir (fuzz/corpus/<target>); false when a file cannot
// be written.
bool WriteFuzzSeeds(const std::string& Dir);
