// SPDX-License-Identifier: MIT
#pragma once
// The elements qx5-theme draws, each through one theme's drawing operations only, so that any
// theme kind (code-drawn, skin file, visual style) is shown by the same code: a sample window,
// button, check box, ... in one of its states, laid out as a control of that size would.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCanvas;
class TgzBitmap;
class TgzTheme;
struct TRect;

struct TThemeElement {
    const char* Name;                 // "window", "button", ...
    int Width, Height;                // the default picture size
    std::vector<std::string> States;  // the first is the default
    // Whether the theme defines the element's family (false: controls keep their own look).
    bool (*Defined)(TgzTheme& Theme);
    void (*Draw)(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State);
};

// Every element, in the order the gallery shows them.
const std::vector<TThemeElement>& ThemeElements();
// Every element's name in that order, comma-separated (the help and the error messages).
std::string ThemeElementNames();
// Null when there is no element of that name.
const TThemeElement* FindThemeElement(std::string_view Name);
// Whether State is one of the element's states.
bool HasState(const TThemeElement& Element, std::string_view State);

// Draws the element into R of the canvas; the canvas's clip and tools are as before afterwards
// (some kinds leave clip changes behind on purpose for the control's next drawing step).
void DrawThemeElement(TgzTheme& Theme, const TThemeElement& Element, std::string_view State, TCanvas& Canvas,
                      const TRect& R);
// A W x H picture on opaque white with the element drawn over it.
std::unique_ptr<TgzBitmap> RenderThemeElement(TgzTheme& Theme, const TThemeElement& Element, std::string_view State,
                                              int Width, int Height);
