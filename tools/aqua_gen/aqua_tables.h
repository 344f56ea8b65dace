// SPDX-License-Identifier: MIT
#pragma once
// The Aqua theme's colour, system-colour and font tables.
class TFcSkinSource;

namespace Aqua {
void FillTables(TFcSkinSource& Source);
}
