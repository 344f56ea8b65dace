// SPDX-License-Identifier: MIT
#include "tools/theme/sheet_font.h"

// Every sheet font shares one face. Only the height and weight that callers pass differ.
TFontRef SheetFont(int32_t Height, int32_t Weight)
{
    TLogFont lf;
    lf.FaceName = "DejaVu Sans";
    lf.Height = Height;
    lf.Weight = Weight;
    return TRealisedFont::Create(lf);
}
