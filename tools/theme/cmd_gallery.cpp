// SPDX-License-Identifier: MIT
// qx5-theme gallery THEME [-o FILE.png]: every element of a theme in every state on one
// labelled sheet, to see a theme at a glance.
#include <algorithm>
#include <cstdio>

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/display_scale.h"
#include "platform/font.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "tools/theme/sheet_font.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_elements.h"
#include "tools/theme/theme_open.h"
#include "tools/theme/theme_png.h"

namespace {
namespace gallery_sheet {

// The sheet's lengths, at 96 dpi: drawn at the scale like the elements.
int S(int Length) { return ScaleLength(Length); }
constexpr int Margin = 12, Gap = 10, LabelW = 96, StateH = 16, TitleH = 30, MaxW = 1180, MinCellW = 84;

std::u16string Wide(const std::string& S) { return std::u16string(S.begin(), S.end()); }  // our labels are ASCII

void Text(TDeviceContext& DC, const std::string& S, TRect R, UINT Format)
{
    DC.DrawText(Wide(S), R, Format | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

struct TCell {
    const TThemeElement* Element;
    const std::string* State;
    TRect Box;  // where the element is drawn; its state's name goes below
};

struct TRow {
    const TThemeElement* Element;
    int Top, Bottom;
};

// Rows of cells, one row per element, wrapping at MaxW.
int Layout(std::vector<TCell>& Cells, std::vector<TRow>& Rows, int& Width)
{
    int y = S(Margin + TitleH);
    Width = 0;
    for (const TThemeElement& e : ThemeElements()) {
        const int w = S(e.Width), h = S(e.Height);
        const int cellW = std::max(w, S(MinCellW));
        int x = S(Margin + LabelW);
        const int top = y;
        for (const std::string& state : e.States) {
            if (x > S(Margin + LabelW) && x + cellW > S(MaxW)) {
                x = S(Margin + LabelW);
                y += h + S(StateH + Gap);
            }
            Cells.push_back({&e, &state, TRect{x, y, x + w, y + h}});
            x += cellW + S(Gap);
            Width = std::max(Width, x - S(Gap) + S(Margin));
        }
        y += h + S(StateH + Gap);
        Rows.push_back({&e, top, y - S(Gap)});
    }
    return y + S(Margin) - S(Gap);
}

int RunGallery(const TToolArgs& Args)
{
    const std::string& themeName = Args.Positional[0];
    Args.ApplyScale(false);
    std::unique_ptr<TgzTheme> theme = OpenTheme(themeName, Args);
    std::vector<TCell> cells;
    std::vector<TRow> rows;
    int width = 0;
    const int height = Layout(cells, rows, width);

    TgzBitmap sheet;
    sheet.SetSize(std::max(width, S(480)), height);
    sheet.Clear(0xFFF4F4F4);
    TDeviceContext& dc = *sheet.DC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(20, 20, 20));
    dc.SelectFont(SheetFont(S(-16), FW_BOLD));
    // The name stored with a theme first (a skin's "Aqua"), then its kind where that says more;
    // a kind that loads nothing keeps the constructor's "Default theme", which says nothing.
    const TgzThemeKind* kind = theme->ThemeClass();
    const std::string kindName = kind ? kind->GetThemeName() : std::string();
    const bool ownName = !theme->Name.empty() && theme->Name != "Default theme";
    const std::string title = ownName || kindName.empty() ? theme->Name : kindName;
    const std::string detail =
        (kindName.empty() || kindName == title ? "" : kindName + ", ") + std::string(theme->ClassName());
    Text(dc, title + " (" + detail + ")" + (theme->FileName.empty() ? "" : " from " + theme->FileName),
         {S(Margin), S(Margin), sheet.Width() - S(Margin), S(Margin + TitleH - 8)}, DT_LEFT);

    for (const TRow& row : rows) {
        dc.SelectFont(SheetFont(S(-13), FW_BOLD));
        dc.SetTextColor(RGB(20, 20, 20));
        Text(dc, row.Element->Name, {S(Margin), row.Top, S(Margin + LabelW - 6), row.Top + S(16)}, DT_LEFT);
        if (!row.Element->Defined(*theme)) {
            // Controls keep their own look for what a theme does not define; the sheet still
            // shows what the theme's operations would draw.
            dc.SelectFont(SheetFont(S(-11), FW_NORMAL));
            dc.SetTextColor(RGB(150, 40, 40));
            Text(dc, "not defined", {S(Margin), row.Top + S(16), S(Margin + LabelW - 6), row.Top + S(30)}, DT_LEFT);
        }
    }
    for (const TCell& cell : cells) {
        sheet.FillRect(cell.Box, 0xFFFFFFFF);
        DrawThemeElement(*theme, *cell.Element, *cell.State, *sheet.GetCanvas(), cell.Box);
        dc.SelectFont(SheetFont(S(-11), FW_NORMAL));
        dc.SetTextColor(RGB(90, 90, 90));
        Text(dc, *cell.State,
             {cell.Box.Left, cell.Box.Bottom + S(1), cell.Box.Left + std::max(cell.Box.Width(), S(MinCellW)),
              cell.Box.Bottom + S(StateH)},
             DT_LEFT);
    }
    sheet.SetAlpha(255);
    const std::string output = Args.Has("-o") ? Args.Required("-o") : ThemeShortName(themeName) + "-gallery.png";
    std::string error;
    if (!WritePicturePng(sheet, output, error)) {
        std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
        return 1;
    }
    if (!Args.Has("-o")) std::printf("wrote %s\n", output.c_str());
    return 0;
}

}  // namespace gallery_sheet
}  // namespace

const TCommand GalleryCommand{
    "gallery",
    "THEME [--scheme COLOR[,SIZE]] [--scale F] [-o FILE.png]",
    "every element of a theme in every state on one labelled sheet",
    {SchemeOption, ScaleOption, {"-o", "FILE.png"}},
    1,
    1,
    gallery_sheet::RunGallery,
    [] { return "every element of a theme (a file, or " + BuiltInNames() + ") in every state on one labelled sheet"; },
};
