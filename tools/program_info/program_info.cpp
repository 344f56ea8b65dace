// SPDX-License-Identifier: MIT
#include "tools/program_info/program_info.h"

// The build's QX5_VERSION string, shared by every program.
const char* ProgramVersion() { return QX5_VERSION; }

int PrintProgramVersion(const char* Program, std::FILE* Out)
{
    std::fprintf(Out, "%s %s\n", Program, ProgramVersion());
    return 0;
}
