#pragma once
// The Aqua theme's colour, system-colour and font tables.
class TFcSkinSource;

namespace aqua {
void FillTables(TFcSkinSource& Source);
}
