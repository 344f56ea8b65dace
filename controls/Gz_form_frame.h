// SPDX-License-Identifier: MIT
#pragma once
// The geometry of the skinned frame, apart from painting so that drawing, hit testing and the
// window region agree: the theme requests' subclass and button set, the classic (theme-less)
// layout, and the platform's answers to WM_NCHITTEST and WM_NCCALCSIZE.
#include "controls/Gz_form_options.h"
#include "theme/Gz_theme_types.h"

#include <array>

TgzWindowSubclass FormWindowSubclass(TGzBorderStyle Style);
// The caption buttons a theme is asked to lay out for these icons in this state.
TgzWindowButtons FormWindowButtons(TGzBorderStyle Style, TGzBorderIcons Icons, TGzWindowState State);

// The theme's button class for a border icon in a state; false for icons without a button.
bool BorderIconButtonClass(TGzBorderIcon Icon, TGzWindowState State, TgzWindowButtonClass& Class);
// The hit part a border icon's button answers (kwhtClient for icons without one).
TgzWindowHitTest BorderIconHitPart(TGzBorderIcon Icon);

inline bool IsCaptionButtonPart(TgzWindowHitTest Part) { return Part >= kwhtCloseButton && Part <= kwhtSysMenu; }
// The parts a press moves or sizes the window by.
inline bool IsFrameDragPart(TgzWindowHitTest Part) { return Part >= kwhtCaption && Part <= kwhtBottomRight; }

// A rectangle whose right or bottom fell before its left or top made empty at its left/top.
TRect EmptyIfInverted(TRect R);

// ---- The classic frame (no theme object) ----

// The caption band's height for a border style (0 without a caption).
int ClassicCaptionHeight(TGzBorderStyle Style);
// Window coordinates of the client area of a W x H frame.
TRect ClassicClientBounds(TGzBorderStyle Style, int W, int H);
// Window coordinates of a caption button (empty when the icon has none).
TRect ClassicCaptionButtonRect(TGzBorderStyle Style, TGzBorderIcons Icons, TGzBorderIcon Icon, int W, int H);

// The caption buttons' rectangles as hit testing visits them: sysmenu, close, min, max, help,
// roll, tray (later matches win).
inline constexpr std::array<TGzBorderIcon, 7> kHitTestIconOrder{kbiSystemMenu, kbiClose,  kbiMinimize, kbiMaximize,
                                                                kbiHelp,       kbiRollup, kbiTray};
using TGzCaptionButtonRects = std::array<TRect, 7>;  // in kHitTestIconOrder

// The classic hit test at (X, Y), window coordinates; kwhtClient where nothing else is.
TgzWindowHitTest ClassicHitTest(const TRect& ClientBounds, int W, int H, int CaptionHeight, TGzWindowState State,
                                const TGzCaptionButtonRects& Buttons, int X, int Y);

// ---- Platform answers ----

// What WM_NCHITTEST answers for a frame part.
int FrameHitTestResult(TgzWindowHitTest Part, bool Moveable, bool Sizeable, bool Maximized);
// The client rectangle WM_NCCALCSIZE gives a new window rectangle, with the frame margins that
// ClientBounds leaves in a W x H window; never inverted, however small the window.
TRect FrameClientRect(const TRect& NewWindow, const TRect& ClientBounds, int W, int H, bool DisabledNCArea);
