// SPDX-License-Identifier: MIT
#pragma once
// Pictures to look at while authoring the theme: every bitmap as a PNG, a contact sheet of all
// of them, and a window drawn from the trees as the updater's main window would look.
#include <string>

class TFcSkinSource;

namespace Aqua {

// Writes into Dir (which must exist); answers false with the reason in Error.
bool WritePreview(TFcSkinSource& Source, const std::string& Dir, std::string& Error);

}  // namespace Aqua
