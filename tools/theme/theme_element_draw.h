// SPDX-License-Identifier: MIT
#pragma once
// What the element drawers share: the helpers every drawer uses and the drawers the element
// table (theme_elements.cpp) lists from the other files. Each drawer calls only the theme's
// operations, so any kind is shown by the same code.
#include <initializer_list>
#include <string_view>

#include "framework/Graphics.h"
#include "platform/display_scale.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"

namespace ElementDraw {

inline constexpr std::string_view kDefault = "default";
// Centred, vertically centred, single line: how controls pass their captions.
inline constexpr UINT kCaptionFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr UINT kLeftFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

// The samples' layout lengths (rows, columns, margins) are 96-dpi lengths taken at the sheet's
// scale with ScaleLength; what the theme itself measures (its client rectangles, thumb sizes)
// is already at the scale.

// R less DX and DY at each side, both 96-dpi lengths.
inline TRect Inset(const TRect& R, int DX, int DY)
{
    DX = ScaleLength(DX);
    DY = ScaleLength(DY);
    return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}

inline void UseFont(TgzTheme& Theme, TCanvas& Canvas, TgzThemeFont Font)
{
    Canvas.SetFont(Theme.Fonts().GetFontForObject(Font, kDefault));
}

// The index of State in Names; 0 (the default state) when absent.
inline int StateIndex(std::string_view State, std::initializer_list<std::string_view> Names)
{
    int i = 0;
    for (std::string_view n : Names) {
        if (n == State) return i;
        ++i;
    }
    return 0;
}

using TDrawer = void (*)(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);

// A vertical scroll bar with its thumb a third of the way down (the scroll bar element, and the
// memo's bar); Look is 0 normal, 1 hot, 2 pressed, 3 disabled.
void DrawVerticalScrollBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, int Look);

// theme_elements_text.cpp: text and frames.
void DrawLabel(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawMemo(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawComboBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);

// theme_elements_items.cpp: item views, every item state at once.
void DrawList(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawTree(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawGrid(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);

// theme_elements_bars.cpp: tool bars in their dock, control bars, side bars, splitters, grips.
void DrawToolBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawControlBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawSideBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawSplitter(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
void DrawGripper(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);

}  // namespace ElementDraw
