// SPDX-License-Identifier: MIT
#include "tools/theme/theme_command.h"

// Parsing, dispatch and error reporting all happen in RunThemeTool, whose result is the exit
// status.
int main(int argc, char** argv) { return RunThemeTool(argc, argv); }
