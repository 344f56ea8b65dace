// SPDX-License-Identifier: MIT
#pragma once
// The theme a qx5-theme command works on: a built-in name or a theme file.
#include <memory>
#include <string>

#include "tools/theme/theme_command.h"

class TgzTheme;

// "base", "flat", "officexp" (or a kind's own name such as "OfficeXP"), "aqua" (the stored
// theme), else a file that a
// registered kind reads, recognised by its extension or else by its content. Registers the
// kinds first. An unknown name, a missing file or one no kind reads raises TUsageError with
// one line saying so.
std::unique_ptr<TgzTheme> OpenTheme(const std::string& NameOrFile);
// The built-in names, comma-separated, as the help and the error messages list them.
std::string BuiltInNames();
// The option of the commands that open a theme: a visual-style file's colour scheme and
// optionally its size scheme, each by its name as `info` lists it or by its number from 0.
inline const TOptionSpec SchemeOption{"--scheme", "COLOR[,SIZE]"};
// OpenTheme, then loaded again with the schemes Args' --scheme names when it has one.
// TUsageError for a scheme the file does not have, or a theme without schemes.
std::unique_ptr<TgzTheme> OpenTheme(const std::string& NameOrFile, const TToolArgs& Args);
// A short name for output files: the built-in name, or the file's name without directory and
// extension.
std::string ThemeShortName(const std::string& NameOrFile);
