// SPDX-License-Identifier: MIT
// The base look of the window frame: client rectangle, caption, buttons, hit tests, gripper.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/region.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_look.h"

using namespace GzLook;

namespace {

// Lengths at 96 dpi, drawn at the desktop's scale.
constexpr int kCaptionButtonWidth = 22;
int S(int Length) { return ScaleLength(Length); }

// Caption positions count from the window's top edge (3 and 4 pixels down).
int WindowTop(const TgzWindowInfo& Info) { return Info.Rect.Top; }

}  // namespace

// This base look defines no subclass or name, so the answer is false for every argument.
bool TgzTheme::IsWindowDefined(TgzWindowSubclass, std::string_view) { return false; }

// Every subclass gets a null region from this look, so the frame supplies no window shape of its
// own.
std::unique_ptr<TRegion> TgzTheme::WindowGetRegion(TgzWindowSubclass, const TRect&, std::string_view)
{
    return nullptr;
}

// Message, no-border and textured windows are client everywhere. Otherwise the band between the
// window and client rectangles is split into four overlapping strips. Later assignments override
// earlier ones, so corners beat edges, the caption beats both, and a button returns at once. At 96
// dpi with window {0,0,200,100}, (2,10) is left and top, giving kwhtTopLeft. (100,10) is top but
// lies in the title {4,3,196,22}, so it gives kwhtCaption. Without the caption check the whole
// caption would resize the window.
TgzWindowHitTest TgzTheme::WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo, int X, int Y,
                                            std::string_view)
{
    if (Subclass == kwscMessage || Subclass == kwscNoBorder || Subclass == kwscTextured) return kwhtClient;
    const TPoint p{X, Y};
    const TRect& r = WindowInfo.Rect;
    const TRect c = WindowGetClientRect(Subclass, r, "default");
    const bool left = TRect{r.Left, r.Top, c.Left, r.Bottom}.Contains(p);
    const bool top = TRect{r.Left, r.Top, r.Right, c.Top}.Contains(p);
    const bool right = TRect{c.Right, r.Top, r.Right, r.Bottom}.Contains(p);
    const bool bottom = TRect{r.Left, c.Bottom, r.Right, r.Bottom}.Contains(p);
    TgzWindowHitTest answer = kwhtClient;
    if (left) answer = kwhtLeft;
    if (top) answer = kwhtTop;
    if (right) answer = kwhtRight;
    if (bottom) answer = kwhtBottom;
    if (left && top) answer = kwhtTopLeft;
    if (right && top) answer = kwhtTopRight;
    if (left && bottom) answer = kwhtBottomLeft;
    if (right && bottom) answer = kwhtBottomRight;
    if (WindowGetTitleRect(Subclass, WindowInfo, "default").Contains(p)) answer = kwhtCaption;
    // Buttons are tried in enum order from the system menu to custom, and the first rectangle
    // holding the point wins.
    for (int b = kwbSysMenu; b <= kwbCustom; ++b) {
        const auto button = static_cast<TgzWindowButtonClass>(b);
        if (WindowGetButtonRect(Subclass, WindowInfo, button, "default").Contains(p))
            return WindowButtonToHitTest(button);
    }
    return answer;
}

// The subclass is ignored. Each side and the bottom are inset by 4 and the top by 22 for the
// caption, so {0,0,200,100} gives {4,22,196,96} at 96 dpi.
TRect TgzTheme::WindowGetClientRect(TgzWindowSubclass, const TRect& R, std::string_view)
{
    return {R.Left + S(4), R.Top + S(22), R.Right - S(4), R.Bottom - S(4)};
}

TRect TgzTheme::WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo, std::string_view)
{
    const TRect c = WindowGetClientRect(Subclass, WindowInfo.Rect, "default");
    // The title spans the client's width, from 3 below the window's top down to the client's top;
    // the earlier example gives {4,3,196,22}.
    return {c.Left, WindowTop(WindowInfo) + S(3), c.Right, c.Top};
}

TRect TgzTheme::WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                                    TgzWindowButtonClass ButtonClass, std::string_view)
{
    const TgzWindowButtons& b = WindowInfo.Buttons;
    // Buttons absent from Buttons, and the topmost, topmost-restore and custom kinds, get no
    // rectangle here.
    if (!b.Contains(ButtonClass) || ButtonClass == kwbTopmost || ButtonClass == kwbTopmostRestore ||
        ButtonClass == kwbCustom)
        return NullRect;
    const TRect c = WindowGetClientRect(Subclass, WindowInfo.Rect, "default");
    const int top = WindowTop(WindowInfo) + S(4);
    if (ButtonClass == kwbSysMenu) return {c.Left, top, c.Left + S(kCaptionButtonWidth), c.Top - S(1)};

    // Buttons other than the system menu stack leftward from the client's right edge by the slot
    // CaptionButtonPosition gives; a negative slot means the button is not shown.
    const int position = CaptionButtonPosition(b, ButtonClass);
    if (position < 0) return NullRect;
    const TRect slot{c.Right - S(23), top, c.Right - S(1), c.Top - S(1)};
    // The slot is 22 wide and each step moves it 22 left, so neighbours touch. With c.Right 196
    // and position 1, {173,4,195,21} becomes {151,4,173,21}.
    return OffsetRect(slot, -S(kCaptionButtonWidth) * position, 0);
}

void TgzTheme::WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                          std::string_view)
{
    const TRect c = WindowGetClientRect(Subclass, WindowInfo.Rect, "default");
    TRect r = WindowInfo.Rect;
    const int line = LineWidth();
    // The frame is painted from the outside in: a black ring, a raised bevel in the button face
    // shades, then the border bands. Each layer moves one line width inward.
    DrawRing(Canvas, r, clBlack);
    r = Inset(r, line, line);
    const TColor face = ThemeColor(ktcButtonNormal);
    DrawEdgeRing(Canvas, r, Shade(face, 100), Shade(face, -100));
    r = Inset(r, line, line);
    const TColor border = ThemeColor(ktcWindowBorder);
    FillRect(Canvas, TRect{r.Left, r.Top, r.Right, c.Top}, border);
    FillRect(Canvas, TRect{r.Left, r.Top, c.Left, r.Bottom}, border);
    FillRect(Canvas, TRect{r.Left, c.Bottom, r.Right, r.Bottom}, border);
    FillRect(Canvas, TRect{c.Right, r.Top, r.Right, r.Bottom}, border);
    const bool active = WindowInfo.DrawState.Contains(kwdsActive);
    // The caption strip is filled last, over the top border band, in the active or inactive
    // caption colour.
    FillRect(Canvas, TRect{c.Left, WindowTop(WindowInfo) + S(3), c.Right, c.Top},
             ThemeColor(active ? ktcCaptionNormal : ktcCaptionInactive));
}

void TgzTheme::WindowDrawClient(TgzWindowSubclass, TCanvas& Canvas, const TRect& R, std::string_view)
{
    FillRect(Canvas, R, ThemeColor(ktcWindow));
}

void TgzTheme::WindowDrawText(TgzWindowSubclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo, const TRect& R,
                              std::string_view)
{
    const bool active = WindowInfo.DrawState.Contains(kwdsActive);
    Canvas.SetFont(Fonts().GetFont(active ? ktfCaptionTextNormal : ktfCaptionTextInactive));
    DrawThemeText(Canvas, TextInfo(R, WindowInfo.Caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

void TgzTheme::WindowDrawButton(TgzWindowSubclass, TCanvas& Canvas, const TgzWindowButtonInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    // An empty rectangle, such as the one given for a hidden button, draws nothing.
    if (r.IsEmpty()) return;
    const bool pressed = Info.State == kwbdsPressed;
    const TColor k = ThemeColor(Info.State == kwbdsHot ? ktcButtonHot : ktcButtonNormal);
    if (Info.ButtonClass != kwbSysMenu) {
        FillRect(Canvas, r, k);
        // Pressing swaps the light and dark bevel shades so the face looks sunk. The system menu
        // button gets no face or bevel, only its glyph.
        if (pressed) DrawEdgeRing(Canvas, r, Shade(k, -100), Shade(k, 100));
        else DrawEdgeRing(Canvas, r, Shade(k, 100), Shade(k, -100));
    }
    // Filled by CaptionGlyphCode only when it knows a frame-control glyph for the button class.
    // Only the close glyph is drawn pushed.
    UINT code = 0;
    if (Info.ButtonClass == kwbSysMenu) DrawGlyphCentred(Canvas, Info.Glyph, r);
    else if (CaptionGlyphCode(Info.ButtonClass, code))
        DrawFrameControlGlyph(Canvas, r, DFC_CAPTION,
                              code | (pressed && Info.ButtonClass == kwbClose ? DFCS_PUSHED : 0), clBlack);
    else if (Info.ButtonClass == kwbRoll || Info.ButtonClass == kwbRollRestore) {
        TRect t = Inset(r, S(4), S(5));
        // A pressed roll triangle shifts one pixel up and left inside its 4-by-5 inset.
        if (pressed) t = OffsetRect(t, -S(1), -S(1));
        DrawRollTriangle(Canvas, t, Info.ButtonClass == kwbRoll);
    } else if (Info.ButtonClass == kwbTray) DrawTraySquare(Canvas, r, pressed);
}

void TgzTheme::WindowDrawGripper(TgzWindowSubclass, TCanvas& Canvas, const TgzWindowGripperInfo& Info, std::string_view)
{
    FillRect(Canvas, Info.Rect, ThemeColor(ktcWindowBorder));
    if (!Info.Sizeable) return;
    // These offsets are not scaled. A 16-by-16 gripper at the origin gives the mark box
    // {7,7,15,15}, hugging the bottom-right corner.
    const TRect g = OffsetRect(Inset(Info.Rect, 4, 4), 3, 3);
    // Tiny grippers leave an empty box, and the mark is skipped rather than drawn degenerate.
    if (g.IsEmpty()) return;
    // The size grip: a right triangle in the bottom-right corner.
    const std::vector<TPoint> mark{{g.Right - 1, g.Top}, {g.Right - 1, g.Bottom - 1}, {g.Left, g.Bottom - 1}};
    FillPolygon(Canvas, mark, clGray);
    DrawPolygon(Canvas, mark, clBlack);
}
