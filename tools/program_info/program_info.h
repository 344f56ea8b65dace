// SPDX-License-Identifier: MIT
#pragma once
// The command-line conventions every installed program keeps: --help prints the usage on
// standard output and ends with 0, --version prints the program's name and version and ends
// with 0, an argument not understood is refused on standard error with status 2.
#include <cstdio>

inline constexpr int ProgramBadArguments = 2;

// The version of the programs, the package's.
const char* ProgramVersion();

// "NAME VERSION" and a line feed on Out; answers 0, the status to end with.
int PrintProgramVersion(const char* Program, std::FILE* Out = stdout);
