// SPDX-License-Identifier: MIT
// qx5-theme effects -o FILE.png: a labelled sheet of every registered effect at 25, 50 and 75
// per cent, in two halves side by side.
#include <cstdio>

#include "graphics/Gz_effect.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "tools/theme/effect_pictures.h"
#include "tools/theme/sheet_font.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_png.h"

namespace {
namespace effects_sheet {

// The columns each effect is shown at, one thumbnail per entry.
constexpr int Percents[] = {25, 50, 75};
constexpr int ThumbW = 96, ThumbH = 72, Gap = 6, LabelW = 150, Margin = 12;
constexpr int TitleH = 30, HeaderH = 20, RowH = ThumbH + Gap;
// One half is the label column plus three thumbnails, each followed by a gap: 150 + 3 * (96 + 6) =
// 456.
constexpr int HalfW = LabelW + 3 * (ThumbW + Gap);

void Text(TDeviceContext& DC, const std::string& S, TRect R, UINT Format)
{
    // Widening each char to char16_t keeps the text only for ASCII names.
    const std::u16string wide(S.begin(), S.end());  // effect names are ASCII
    DC.DrawText(wide, R, Format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

int RunEffects(const TToolArgs& Args)
{
    const std::string& output = Args.Required("-o");
    const TgzProcList& list = ProcList();
    // Rows per half, rounded up so an odd count puts the extra effect on the left. With 7 effects
    // there are 4 rows: items 0 to 3 go on the left and 4 to 6 on the right.
    const int rows = (list.Count() + 1) / 2;
    TgzBitmap sheet;
    // Width is three margins and two halves: 3 * 12 + 2 * 456 = 948. Height is the title, the
    // header and one RowH per row between top and bottom margins.
    sheet.SetSize(2 * Margin + 2 * HalfW + Margin, Margin + TitleH + HeaderH + rows * RowH + Margin);
    sheet.Clear(0xFFF4F4F4);
    TDeviceContext& dc = *sheet.DC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(20, 20, 20));
    dc.SelectFont(SheetFont(-16, FW_BOLD));
    Text(dc, std::to_string(list.Count()) + " effects at 25, 50 and 75 per cent",
         {Margin, Margin, sheet.Width() - Margin, Margin + TitleH - 6}, DT_LEFT);

    dc.SelectFont(SheetFont(-12, FW_BOLD));
    for (int half = 0; half < 2; ++half) {
        const int left = Margin + half * (HalfW + Margin);
        for (int c = 0; c < 3; ++c) {
            const int x = left + LabelW + c * (ThumbW + Gap);
            Text(dc, std::to_string(Percents[c]) + "%", {x, Margin + TitleH, x + ThumbW, Margin + TitleH + HeaderH},
                 DT_CENTER);
        }
    }
    dc.SelectFont(SheetFont(-12, FW_NORMAL));
    for (int i = 0; i < list.Count(); ++i) {
        const TgzProcItem& effect = *list.Items(i);
        // Item i lands in half i / rows and row i % rows. Rounding rows up keeps i / rows at 0 or
        // 1. An empty list never enters the loop, so rows of 0 is never divided by.
        const int left = Margin + (i / rows) * (HalfW + Margin);
        const int top = Margin + TitleH + HeaderH + (i % rows) * RowH;
        // The label box stops a Gap short of the thumbnails. Text cuts a long name with an
        // ellipsis.
        Text(dc, effect.Name, {left, top, left + LabelW - Gap, top + ThumbH}, DT_LEFT);
        for (int c = 0; c < 3; ++c) {
            TgzBitmap frame;
            // The label shows Name but the frame is looked up by DisplayName. A frame that fails
            // to render leaves its cell as the sheet's background.
            if (!RenderEffectFrame(effect.DisplayName, Percents[c], ThumbW, ThumbH, frame)) continue;
            frame.Draw(sheet, left + LabelW + c * (ThumbW + Gap), top);
        }
    }
    std::string error;
    if (!WritePicturePng(sheet, output, error)) {
        std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace effects_sheet
}  // namespace

const TCommand EffectsCommand{
    "effects",
    "-o FILE.png",
    "a labelled sheet of every effect at 25, 50 and 75 per cent",
    {{"-o", "FILE.png"}},
    0,
    0,
    effects_sheet::RunEffects,
};
