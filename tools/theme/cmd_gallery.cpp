// qx5-theme gallery THEME [-o FILE.png]: every element of a theme in every state on one
// labelled sheet, to see a theme at a glance.
#include <algorithm>
#include <cstdio>

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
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

constexpr int Margin = 12, Gap = 10, LabelW = 96, StateH = 16, TitleH = 30, MaxW = 1180;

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
    int y = Margin + TitleH;
    Width = 0;
    for (const TThemeElement& e : ThemeElements()) {
        const int cellW = std::max(e.Width, 84);
        int x = Margin + LabelW;
        const int top = y;
        for (const std::string& state : e.States) {
            if (x > Margin + LabelW && x + cellW > MaxW) {
                x = Margin + LabelW;
                y += e.Height + StateH + Gap;
            }
            Cells.push_back({&e, &state, TRect{x, y, x + e.Width, y + e.Height}});
            x += cellW + Gap;
            Width = std::max(Width, x - Gap + Margin);
        }
        y += e.Height + StateH + Gap;
        Rows.push_back({&e, top, y - Gap});
    }
    return y + Margin - Gap;
}

int RunGallery(const TToolArgs& Args)
{
    const std::string& themeName = Args.Positional[0];
    std::unique_ptr<TgzTheme> theme = OpenTheme(themeName, Args);
    std::vector<TCell> cells;
    std::vector<TRow> rows;
    int width = 0;
    const int height = Layout(cells, rows, width);

    TgzBitmap sheet;
    sheet.SetSize(std::max(width, 480), height);
    sheet.Clear(0xFFF4F4F4);
    TDeviceContext& dc = *sheet.DC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(20, 20, 20));
    dc.SelectFont(SheetFont(-16, FW_BOLD));
    // The name stored with a theme first (a skin's "Aqua"), then its kind where that says more;
    // a kind that loads nothing keeps the constructor's "Default theme", which says nothing.
    const TgzThemeKind* kind = theme->ThemeClass();
    const std::string kindName = kind ? kind->GetThemeName() : std::string();
    const bool ownName = !theme->Name.empty() && theme->Name != "Default theme";
    const std::string title = ownName || kindName.empty() ? theme->Name : kindName;
    const std::string detail =
        (kindName.empty() || kindName == title ? "" : kindName + ", ") + std::string(theme->ClassName());
    Text(dc, title + " (" + detail + ")" + (theme->FileName.empty() ? "" : " from " + theme->FileName),
         {Margin, Margin, sheet.Width() - Margin, Margin + TitleH - 8}, DT_LEFT);

    for (const TRow& row : rows) {
        dc.SelectFont(SheetFont(-13, FW_BOLD));
        dc.SetTextColor(RGB(20, 20, 20));
        Text(dc, row.Element->Name, {Margin, row.Top, Margin + LabelW - 6, row.Top + 16}, DT_LEFT);
        if (!row.Element->Defined(*theme)) {
            // Controls keep their own look for what a theme does not define; the sheet still
            // shows what the theme's operations would draw.
            dc.SelectFont(SheetFont(-11, FW_NORMAL));
            dc.SetTextColor(RGB(150, 40, 40));
            Text(dc, "not defined", {Margin, row.Top + 16, Margin + LabelW - 6, row.Top + 30}, DT_LEFT);
        }
    }
    for (const TCell& cell : cells) {
        sheet.FillRect(cell.Box, 0xFFFFFFFF);
        DrawThemeElement(*theme, *cell.Element, *cell.State, *sheet.GetCanvas(), cell.Box);
        dc.SelectFont(SheetFont(-11, FW_NORMAL));
        dc.SetTextColor(RGB(90, 90, 90));
        Text(dc, *cell.State,
             {cell.Box.Left, cell.Box.Bottom + 1, cell.Box.Left + std::max(cell.Box.Width(), 84),
              cell.Box.Bottom + StateH},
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
    "THEME [--scheme COLOR[,SIZE]] [-o FILE.png]",
    "every element of a theme in every state on one labelled sheet",
    {SchemeOption, {"-o", "FILE.png"}},
    1,
    1,
    gallery_sheet::RunGallery,
    [] { return "every element of a theme (a file, or " + BuiltInNames() + ") in every state on one labelled sheet"; },
};
