// SPDX-License-Identifier: MIT
// The flat window frame: three one-pixel rings, a framed caption band and flat caption buttons
// 22 pixels wide with 2-pixel gaps.
#include "builtin/Theme_flat.h"

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme_look.h"

using namespace GzLook;

namespace {

// Lengths at 96 dpi, drawn at the desktop's scale.
constexpr int kButtonWidth = 22;
// Distance from one caption button's left edge to the next, so two units between neighbours stay
// uncovered.
constexpr int kButtonStep = 24;
// Every 96-dpi length in this file goes through S; results of LineWidth() are used as they are and
// never passed through it.
int S(int Length) { return ScaleLength(Length); }

}  // namespace

// The three rings each take LineWidth(), so every framed subclass loses three lines on each side,
// and the caption band height then comes off the top: 20 for standard and dialog windows, 16 for
// tool windows, none for a bare border. For example, R = {0,0,200,100} with one-pixel lines at
// scale 1 gives a standard client of {3,23,197,97}; any other subclass keeps all of R.
TRect TGzFlatTheme::WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view)
{
    switch (Subclass) {
    case kwscStandard:
    case kwscDialog: {
        TRect c = Inset(R, 3 * LineWidth(), 3 * LineWidth());
        c.Top += S(20);
        return c;
    }
    case kwscToolWindow: {
        TRect c = Inset(R, 3 * LineWidth(), 3 * LineWidth());
        c.Top += S(16);
        return c;
    }
    case kwscBorder: return Inset(R, 3 * LineWidth(), 3 * LineWidth());
    default: return R;
    }
}

// The band spans the client's width, from just inside the rings down to the client's top; for
// kwscBorder both edges meet, so the band has no height.
TRect TGzFlatTheme::WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                                       std::string_view ObjectName)
{
    const TRect c = WindowGetClientRect(Subclass, WindowInfo.Rect, ObjectName);
    return {c.Left, WindowInfo.Rect.Top + 3 * LineWidth(), c.Right, c.Top};
}

TRect TGzFlatTheme::WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                                        TgzWindowButtonClass ButtonClass, std::string_view)
{
    const TgzWindowButtons& b = WindowInfo.Buttons;
    // A restore variant shares its button's presence, so asking for maximize or restore finds
    // either one in the set; minimize and roll work the same way, and every other class must be in
    // the set itself.
    const bool present =
        ButtonClass == kwbMax || ButtonClass == kwbMaxRestore     ? b.Contains(kwbMax) || b.Contains(kwbMaxRestore)
        : ButtonClass == kwbMin || ButtonClass == kwbMinRestore   ? b.Contains(kwbMin) || b.Contains(kwbMinRestore)
        : ButtonClass == kwbRoll || ButtonClass == kwbRollRestore ? b.Contains(kwbRoll) || b.Contains(kwbRollRestore)
                                                                  : b.Contains(ButtonClass);
    if (!present) return NullRect;
    // The client rect ignores the object name, so any string gives the same result here.
    const TRect c = WindowGetClientRect(Subclass, WindowInfo.Rect, "default");
    const int top = WindowInfo.Rect.Top;
    // The system-menu button sits at the caption's left, from four units below the window top to
    // one unit above the client, one button width wide.
    if (ButtonClass == kwbSysMenu) return {c.Left, top + S(4), c.Left + S(kButtonWidth), c.Top - S(1)};
    const int position = CaptionButtonPosition(b, ButtonClass);
    // A negative position means the class has no slot in the right-hand row.
    if (position < 0) return NullRect;
    const TRect slot{c.Right - S(kButtonWidth), top + 3 * LineWidth(), c.Right, c.Top};
    // The rightmost slot moves left one step per position: with c.Right = 197 at scale 1, position
    // 2 gives {127, top+3, 149, c.Top}.
    return OffsetRect(slot, -S(kButtonStep) * position, 0);
}

void TGzFlatTheme::WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                              std::string_view ObjectName)
{
    TRect r = WindowInfo.Rect;
    const int line = LineWidth();
    // The outer ring uses the border colour and the two inner rings the button face, each one line
    // inside the last, which fills exactly the three lines WindowGetClientRect removes.
    DrawRing(Canvas, r, Border());
    const TColor face = ThemeColor(ktcButtonNormal);
    r = Inset(r, line, line);
    // With the same colour for both edges the ring comes out flat.
    DrawEdgeRing(Canvas, r, face, face);
    r = Inset(r, line, line);
    DrawEdgeRing(Canvas, r, face, face);
    const TRect title = WindowGetTitleRect(Subclass, WindowInfo, ObjectName);
    const bool active = WindowInfo.DrawState.Contains(kwdsActive);
    FillFramed(Canvas, title, active ? ktcCaptionNormal : ktcCaptionInactive);
}

void TGzFlatTheme::WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                                  const TRect& R, std::string_view)
{
    const bool active = WindowInfo.DrawState.Contains(kwdsActive);
    Canvas.SetFont(Fonts().GetFont(active ? ktfCaptionTextNormal : ktfCaptionTextInactive));
    // Room at the left for the system-menu glyph.
    TRect r = R;
    // Other subclasses keep R's left edge.
    if (Subclass == kwscStandard || Subclass == kwscDialog) r.Left += S(20);
    else if (Subclass == kwscToolWindow) r.Left += S(5);
    // DT_NOPREFIX draws an '&' in the caption as itself, not as an accelerator underline.
    DrawThemeText(Canvas, TextInfo(r, WindowInfo.Caption, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
}

void TGzFlatTheme::WindowDrawButton(TgzWindowSubclass, TCanvas& Canvas, const TgzWindowButtonInfo& Info,
                                    std::string_view)
{
    const TRect& r = Info.Rect;
    // A button with an empty rect draws nothing.
    if (r.IsEmpty()) return;
    const bool pressed = Info.State == kwbdsPressed;
    const TColor k = ThemeColor(Info.State == kwbdsHot ? ktcButtonHot : ktcButtonNormal);
    // The system-menu button gets no face or frame, only its glyph.
    if (Info.ButtonClass != kwbSysMenu) {
        FillFrame(Canvas, r, k, Border());
        const int line = LineWidth();
        // Pressed and hot draw the same inner ring with the two shades swapped; a normal button
        // gets only the frame, and a pressed one keeps the normal face colour, since only the hot
        // state picks ktcButtonHot.
        if (pressed) DrawEdgeRing(Canvas, Inset(r, line, line), Shade(k, -100), Shade(k, 100));
        else if (Info.State == kwbdsHot) DrawEdgeRing(Canvas, Inset(r, line, line), Shade(k, 100), Shade(k, -100));
    }
    // Filled in by CaptionGlyphCode when it returns true; DFCS_PUSHED is added while pressed.
    UINT code = 0;
    if (Info.ButtonClass == kwbSysMenu) DrawGlyphCentred(Canvas, Info.Glyph, r);
    else if (CaptionGlyphCode(Info.ButtonClass, code))
        DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, code | (pressed ? DFCS_PUSHED : 0), clBlack);
    else if (Info.ButtonClass == kwbRoll || Info.ButtonClass == kwbRollRestore) {
        // The roll triangle is inset five units across and seven down; pressing moves it one unit
        // up and left, and kwbRoll against kwbRollRestore picks which way it is drawn.
        TRect t = Inset(r, S(5), S(7));
        if (pressed) t = OffsetRect(t, -S(1), -S(1));
        DrawRollTriangle(Canvas, t, Info.ButtonClass == kwbRoll);
    } else if (Info.ButtonClass == kwbTray) DrawTraySquare(Canvas, r, pressed);
}
