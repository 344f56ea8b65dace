#pragma once
// The seed inputs of the fuzz targets for the bitmap reader, the module reader, the INI reader
// and the visual-style theme stream, written by the project's own writers.
#include <string>

// Writes one directory per target under Dir (fuzz/corpus/<target>); false when a file cannot
// be written.
bool WriteFuzzSeeds(const std::string& Dir);
