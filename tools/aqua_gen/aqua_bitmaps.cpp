// SPDX-License-Identifier: MIT
// The painters of the 43 Aqua bitmaps. Strips of state cells share one order (normal, hot,
// pressed, focused, disabled) so the trees can link to them by index.
#include "tools/aqua_gen/aqua_bitmaps.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "graphics/Gz_bitmap.h"
#include "tools/aqua_gen/aqua_gel.h"
#include "tools/aqua_gen/aqua_layout.h"

namespace Aqua {
namespace {

using TPainter = std::function<void(TgzBitmap&)>;

const TRgb White{255, 255, 255};
const TRgb Rim = Darker(Aqua, 0.42);

// The gel colour of an aqua piece in a state.
TRgb AquaTone(int State)
{
    switch (State) {
    case csHot: return AquaHot;
    case csPressed: return AquaPressed;
    case csDisabled: return Graphite;
    default: return Aqua;
    }
}

// The same for the neutral pieces that turn blue when touched.
TRgb PearlTone(int State)
{
    switch (State) {
    case csHot: return Mix(Pearl, AquaHot, 0.30);
    case csPressed: return Mix(Pearl, Aqua, 0.45);
    case csFocused: return Mix(Pearl, Aqua, 0.15);
    case csDisabled: return Lighter(Graphite, 0.45);
    default: return Pearl;
    }
}

TRgb GlyphTone(int State) { return State == csDisabled ? Lighter(Graphite, 0.3) : White; }
TRgb InkTone(int State) { return State == csDisabled ? Graphite : Ink; }

// A focused piece gets a soft aqua ring just inside its rim.
void FocusRing(TgzBitmap& B, const TRect& C, int Radius)
{
    const double l = C.Left + 1.5, t = C.Top + 1.5, r = C.Right - 1.5, b = C.Bottom - 1.5;
    const double k = std::max(0, Radius - 1);
    Stroke(B, l + k, t, r - k, t, 1.0, AquaHot, 0.8);
    Stroke(B, l + k, b, r - k, b, 1.0, AquaHot, 0.8);
    Stroke(B, l, t + k, l, b - k, 1.0, AquaHot, 0.8);
    Stroke(B, r, t + k, r, b - k, 1.0, AquaHot, 0.8);
}

// The title bar's outer corners: key pixels (or, in an alpha bitmap, empty ones) with the rim
// just inside, the same cut at both ends of the bar painted in Bar.
void CutBarCorners(TgzBitmap& B, const TRect& Bar, TgzColor Empty, const TRgb& BarRim)
{
    const int cut[] = {4, 2, 1, 1};
    const int l = Bar.Left, r = Bar.Right - 1;
    for (int y = 0; y < 4; ++y) {
        for (int i = 0; i < cut[y]; ++i) {
            B.SetPixel(l + i, Bar.Top + y, Empty);
            B.SetPixel(r - i, Bar.Top + y, Empty);
        }
        B.SetPixel(l + cut[y], Bar.Top + y, Opaque(BarRim));
        B.SetPixel(r - cut[y], Bar.Top + y, Opaque(BarRim));
    }
    B.SetPixel(l + 1, Bar.Top + 1, Opaque(BarRim));
    B.SetPixel(r - 1, Bar.Top + 1, Opaque(BarRim));
}

// A caption button's glyph (x close, + maximise, - minimise, r restore) centred on its face,
// offset by (Dx, Dy): once as a soft shade below, once in the glyph's own colour.
void CaptionGlyph(TgzBitmap& B, const TRect& Face, char Glyph, double Dx, double Dy, const TRgb& C, double Opacity)
{
    const double cx = (Face.Left + Face.Right) / 2.0 + Dx, cy = (Face.Top + Face.Bottom) / 2.0 + Dy;
    switch (Glyph) {
    case 'x':
        Stroke(B, cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5, 1.8, C, Opacity);
        Stroke(B, cx - 3.5, cy + 3.5, cx + 3.5, cy - 3.5, 1.8, C, Opacity);
        break;
    case '+':
        Stroke(B, cx - 4, cy, cx + 4, cy, 1.8, C, Opacity);
        Stroke(B, cx, cy - 4, cx, cy + 4, 1.8, C, Opacity);
        break;
    case '-': Stroke(B, cx - 4, cy, cx + 4, cy, 1.8, C, Opacity); break;
    default:
        Stroke(B, cx - 4, cy + 1, cx + 2, cy + 1, 1.6, C, Opacity);
        Stroke(B, cx - 2, cy - 3, cx + 4, cy - 3, 1.4, C, Opacity);
        Stroke(B, cx + 4, cy - 3, cx + 4, cy + 2, 1.4, C, Opacity);
        break;
    }
}

// USERTILEBACKGROUND.png: the inactive title bar, a group box frame and a hint panel.
void PaintUserTile(TgzBitmap& B)
{
    using namespace UserTile;
    // The bar: the top bar's gel in graphite, cut at the same pixels so the window keeps its
    // shape whether it is active or not.
    const TRgb tone = Darker(Graphite, 0.2);
    const TRect bar{InactiveLeft.Left, 0, InactiveRight.Right, 24};
    PaintGel(B, bar, {tone, 0, true, 0.8}, TFinish::Square);
    const TRgb rim = Darker(tone, 0.42);
    for (int x = bar.Left + 1; x < bar.Right - 1; ++x)
        B.SetPixel(x, bar.Bottom - 1, Opaque(Mix(Lighter(tone, 0.38), rim, 0.5)));
    CutBarCorners(B, bar, 0, rim);
    B.SetPixel(bar.Left + 2, 0, Opaque(Mix(rim, tone, 0.5)));  // as the top bar has it, in graphite
    // The caption buttons of an inactive window: graphite faces on the graphite bar, their
    // glyphs as the active ones draw them, so that the window still says which is which.
    const struct {
        TRect Piece;
        char Glyph;
    } faces[] = {{CloseInactive, 'x'}, {MaxInactive, '+'}, {MinInactive, '-'}, {RestoreInactive, 'r'}};
    for (const auto& f : faces) {
        const TRect face{f.Piece.Left, f.Piece.Top + 1, f.Piece.Right, f.Piece.Bottom};
        PaintGel(B, face, {Mix(tone, White, 0.08), 4, true, 1.0}, TFinish::Alpha);
        CaptionGlyph(B, face, f.Glyph, 0, 1, Darker(tone, 0.5), 0.45);
        CaptionGlyph(B, face, f.Glyph, 0, 0, White, 0.92);
    }
    // Empty stays empty. The group frame: a light inset panel under the caption's room.
    const TRect frame{GroupFrame.Left, GroupFrame.Top + GroupCaptionRoom, GroupFrame.Right, GroupFrame.Bottom};
    PaintPanel(B, frame, {240, 243, 248}, Darker(Pearl, 0.3), 4, TFinish::Alpha);
    PaintPanel(B, Hint, {255, 251, 224}, {196, 184, 132}, 3, TFinish::Alpha);
}

// The title bar: one gel across the whole bitmap, the outer corners cut with key pixels, and
// the caption buttons laid over it.
void PaintTopbar(TgzBitmap& B)
{
    PaintGel(B, {0, 0, B.Width(), B.Height()}, {Aqua, 0, true, 1.0}, TFinish::Square);
    // The rim belongs on the top and the outer sides only: the bar goes on into the frame.
    const TRgb barBottom = Lighter(Aqua, 0.38);
    for (int x = 1; x < B.Width() - 1; ++x) B.SetPixel(x, B.Height() - 1, Opaque(Mix(barBottom, Rim, 0.5)));
    CutBarCorners(B, {0, 0, B.Width(), B.Height()}, gzTransparentVar, Rim);
    B.SetPixel(2, 0, Opaque(Mix(Rim, Aqua, 0.5)));

    struct TButton {
        TRect Cell;
        int State;
        char Glyph;  // x close, + max, - min, r restore
    };
    using namespace TopBar;
    const TButton buttons[] = {{RestoreNormal, csNormal, 'r'}, {RestoreHot, csHot, 'r'},     {CloseHot, csHot, 'x'},
                               {CloseDown, csPressed, 'x'},    {CloseNormal, csNormal, 'x'}, {MaxNormal, csNormal, '+'},
                               {MaxHot, csHot, '+'},           {MinNormal, csNormal, '-'},   {MinHot, csHot, '-'}};
    for (const TButton& b : buttons) {
        const TRect face{b.Cell.Left + 1, 5, b.Cell.Right - 1, 20};
        TRgb base = b.State == csHot       ? Lighter(AquaHot, 0.15)
                    : b.State == csPressed ? AquaPressed
                                           : Mix(Aqua, White, 0.08);
        PaintGelOver(B, face, {base, 4, true, 1.0});
        const TRgb g = b.State == csPressed ? Lighter(Aqua, 0.8) : White;
        CaptionGlyph(B, face, b.Glyph, 0, 1, Darker(Aqua, 0.5), 0.45);
        CaptionGlyph(B, face, b.Glyph, 0, 0, g, 1.0);
    }
}

// One frame tile of border.bmp at Left: a rim, a light bevel of Tone and a white middle; the
// outer corners are keyed.
void PaintBorderTile(TgzBitmap& B, int Left, TRgb RimTone, TRgb Tone)
{
    PaintPanel(B, {Left, 0, Left + 12, 12}, White, RimTone, 1, TFinish::Keyed);
    for (int i = 1; i < 11; ++i) {
        for (int k = 1; k <= 2; ++k) {
            const TgzColor c = Opaque(k == 1 ? Lighter(Tone, 0.45) : Lighter(Tone, 0.75));
            B.SetPixel(Left + i, k, c);
            B.SetPixel(Left + i, 11 - k, c);
            B.SetPixel(Left + k, i, c);
            B.SetPixel(Left + 11 - k, i, c);
        }
    }
}

// border.bmp: the aqua frame tile, and beside it the same tile in the graphite of the inactive
// title bar, for the borders of an inactive window.
void PaintBorder(TgzBitmap& B)
{
    PaintBorderTile(B, Border::Whole.Left, Rim, Aqua);
    const TRgb graphite = Darker(Graphite, 0.2);
    PaintBorderTile(B, Border::InactiveWhole.Left, Darker(graphite, 0.42), graphite);
}

void PaintDialog(TgzBitmap& B) { PaintPinstripes(B, {0, 0, B.Width(), B.Height()}, {238, 242, 247}, {228, 233, 240}); }

// Push buttons: pills in a row of five states.
void PaintButtons(TgzBitmap& B)
{
    for (int s = 0; s < 5; ++s) {
        const TRect c = Cell(46, 22, s, true);
        PaintGel(B, {c.Left, c.Top, c.Right, c.Bottom - 1}, {AquaTone(s), 10, true, 1.0}, TFinish::Keyed);
        for (int x = c.Left; x < c.Right; ++x) B.SetPixel(x, c.Bottom - 1, gzTransparentVar);
        if (s == csFocused) FocusRing(B, {c.Left, c.Top, c.Right, c.Bottom - 1}, 10);
    }
}

// arrows.bmp: aqua squares with white arrows, four states for each direction (up, down, left,
// right), then plain faces for spin buttons and three spare faces.
void PaintArrows(TgzBitmap& B)
{
    for (int dir = 0; dir < 4; ++dir)
        for (int s = 0; s < 4; ++s) {
            const TRect c = Cell(16, 16, dir * 4 + s, true);
            const int st = s == 3 ? csDisabled : s;
            PaintGel(B, c, {AquaTone(st), 3, true, 1.0}, TFinish::Keyed);
            Arrow(B, c, dir, 7, GlyphTone(st));
        }
    for (int i = 16; i < 23; ++i) {
        const int s = (i - 16) % 4;
        PaintGel(B, Cell(16, 16, i, true), {AquaTone(s == 3 ? csDisabled : s), 3, true, 1.0}, TFinish::Keyed);
    }
}

// check.bmp and radio.bmp: unchecked and checked boxes, each normal and hot.
void PaintCheckStrip(TgzBitmap& B, bool Radio)
{
    for (int i = 0; i < 4; ++i) {
        const TRect c = Cell(17, 18, i, true);
        const bool checked = i >= 2, hot = i % 2 == 1;
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x) B.SetPixel(x, y, gzTransparentVar);
        const TRect box{c.Left + 1, c.Top + 2, c.Left + 15, c.Top + 16};
        const TRgb base = checked ? (hot ? AquaHot : Aqua) : PearlTone(hot ? csHot : csNormal);
        PaintGel(B, box, {base, Radio ? 7 : 3, true, 1.0}, TFinish::Keyed);
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x)
                if (!box.Contains({x, y})) B.SetPixel(x, y, gzTransparentVar);
        if (checked) {
            if (Radio) Disc(B, box.Left + 7, box.Top + 7, 2.5, Ink);
            else CheckMark(B, box, Ink);
        }
    }
}

// Scroll thumbs (four states); the vertical one is shaded across its width.
void PaintThumbs(TgzBitmap& B, bool Vertical)
{
    for (int s = 0; s < 4; ++s) {
        const TRect c = Cell(16, 16, s, true);
        const int st = s == 3 ? csDisabled : s;
        TGel g{AquaTone(st), 7, true, 1.0};
        g.Sideways = Vertical;
        const TRect inset = Vertical ? TRect{c.Left + 1, c.Top, c.Right - 1, c.Bottom}
                                     : TRect{c.Left, c.Top + 1, c.Right, c.Bottom - 1};
        PaintGel(B, c, g, TFinish::Keyed);
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x)
                if (!inset.Contains({x, y})) B.SetPixel(x, y, gzTransparentVar);
        PaintGel(B, inset, g, TFinish::Keyed);
    }
}

// Scroll tracks: a recessed pinstriped channel, three states.
void PaintTracks(TgzBitmap& B, bool Vertical)
{
    for (int s = 0; s < 3; ++s) {
        const TRect c = Vertical ? Cell(16, 48, s, true) : Cell(48, 16, s, true);
        const TRgb base = s == 0 ? TRgb{222, 228, 236} : s == 1 ? TRgb{214, 224, 238} : TRgb{200, 212, 230};
        TGel g{base, 0, false, 0.35};
        g.Sideways = Vertical;
        PaintGel(B, c, g, TFinish::Square);
        // A soft shadow along the leading edge reads as a channel.
        for (int i = 0; i < (Vertical ? c.Height() : c.Width()); ++i) {
            const TRgb sh = Darker(base, 0.18);
            if (Vertical) {
                B.SetPixel(c.Left, c.Top + i, Opaque(sh));
                B.SetPixel(c.Right - 1, c.Top + i, Opaque(Darker(base, 0.06)));
            } else {
                B.SetPixel(c.Left + i, c.Top, Opaque(sh));
                B.SetPixel(c.Left + i, c.Bottom - 1, Opaque(Darker(base, 0.06)));
            }
        }
    }
}

void PaintMenu2(TgzBitmap& B)
{
    using namespace menu2;
    PaintGel(B, BarBack, {Pearl, 0, false, 0.6}, TFinish::Square);
    for (int x = BarBack.Left; x < BarBack.Right; ++x) B.SetPixel(x, BarBack.Bottom - 1, Opaque(Darker(Pearl, 0.25)));
    PaintGel(B, BarItemHot, {Aqua, 0, false, 1.0}, TFinish::Square);
    PaintPanel(B, PopupBack, {250, 251, 253}, {250, 251, 253}, 0, TFinish::Square);
    PaintPanel(B, ProgressPiece, Aqua, Aqua, 0, TFinish::Square);
    PaintPanel(B, Separator, {250, 251, 253}, {250, 251, 253}, 0, TFinish::Square);
    for (int x = Separator.Left + 1; x < Separator.Right - 1; ++x) {
        B.SetPixel(x, Separator.Top + 1, Opaque({200, 206, 214}));
        B.SetPixel(x, Separator.Top + 2, Opaque(White));
    }
    PaintGel(B, PopupItemHot, {Aqua, 0, false, 0.8}, TFinish::Square);
}

// Pbars.bmp: the progress chunk (aqua gel with light diagonal stripes) and its track.
void PaintPbars(TgzBitmap& B)
{
    const TRect chunk{0, 0, 40, 16}, track{40, 0, 80, 16};
    PaintGel(B, chunk, {Aqua, 0, true, 1.0}, TFinish::Square);
    for (int k = -16; k < 48; k += 8) Stroke(B, k, 16, k + 12, 0, 3.0, White, 0.22);
    PaintGel(B, track, {Pearl, 0, true, 0.5}, TFinish::Square);
}

// Small gels with a glyph, one cell per state (normal, hot, pressed, disabled).
void PaintGlyphCells(TgzBitmap& B, int W, int H, int Count, bool Across, int Radius, bool Pearly,
                     const std::function<void(TgzBitmap&, const TRect&, int)>& Glyph)
{
    for (int i = 0; i < Count; ++i) {
        const TRect c = Cell(W, H, i, Across);
        const int st = i % 4 == 3 ? csDisabled : i % 4;
        PaintGel(B, c, {Pearly ? PearlTone(st) : AquaTone(st), Radius, true, 1.0}, TFinish::Alpha);
        if (Glyph) Glyph(B, c, st);
    }
}

// Thumbs of track bars: five states, a gel with a small pointer mark.
void PaintTrackThumbs(TgzBitmap& B, int W, int H, int Dir)
{
    for (int s = 0; s < 5; ++s) {
        const TRect c = Cell(W, H, s, false);
        PaintGel(B, c, {AquaTone(s), std::min(W, H) / 2, true, 1.0}, TFinish::Alpha);
        if (s == csFocused) FocusRing(B, c, std::min(W, H) / 2);
        if (Dir >= 0) Arrow(B, c, Dir, 4, GlyphTone(s));
    }
}

// Check boxes and radio buttons with soft edges: unchecked, checked (and mixed) in four states.
void PaintSoftChecks(TgzBitmap& B, int W, int H, int Groups, bool Radio)
{
    for (int g = 0; g < Groups; ++g)
        for (int s = 0; s < 4; ++s) {
            const TRect c = Cell(W, H, g * 4 + s, false);
            const int st = s == 3 ? csDisabled : s;
            const TRect box{c.Left, c.Top, c.Left + std::min(W, H), c.Top + std::min(W, H)};
            const TRgb base = g == 0 ? PearlTone(st) : AquaTone(st);
            PaintGel(B, box, {base, Radio ? 7 : 3, true, 1.0}, TFinish::Alpha);
            const TRgb mark = g == 0 ? InkTone(st) : GlyphTone(st);
            if (g == 1) {
                if (Radio) Disc(B, (box.Left + box.Right) / 2.0, (box.Top + box.Bottom) / 2.0, 2.3, mark);
                else CheckMark(B, box, mark);
            } else if (g == 2) {
                const double cy = (box.Top + box.Bottom) / 2.0;
                Stroke(B, box.Left + 3.5, cy, box.Right - 3.5, cy, 2.0, mark);
            }
        }
}

const std::map<std::string_view, TPainter>& Painters()
{
    static const std::map<std::string_view, TPainter> table = {
        {"topbar.bmp", PaintTopbar},
        {"border.bmp", PaintBorder},
        {"Dialog.bmp", PaintDialog},
        {"Buttons.bmp", PaintButtons},
        {"arrows.bmp", PaintArrows},
        {"check.bmp", [](TgzBitmap& B) { PaintCheckStrip(B, false); }},
        {"hscroll.bmp", [](TgzBitmap& B) { PaintThumbs(B, false); }},
        {"hscroll2.bmp", [](TgzBitmap& B) { PaintTracks(B, false); }},
        {"menu2.bmp", PaintMenu2},
        {"Pbars.bmp", PaintPbars},
        {"radio.bmp", [](TgzBitmap& B) { PaintCheckStrip(B, true); }},
        {"vscroll.bmp", [](TgzBitmap& B) { PaintThumbs(B, true); }},
        {"vscroll2.bmp", [](TgzBitmap& B) { PaintTracks(B, true); }},
        {"COMBOBUTTON.BMP",
         [](TgzBitmap& B) {
             PaintGlyphCells(B, 20, 21, 4, false, 4, false,
                             [](TgzBitmap& T, const TRect& C, int S) { Arrow(T, C, 1, 8, GlyphTone(S)); });
         }},
        {"COMBOBUTTONGLYPH2.png",
         [](TgzBitmap& B) {
             for (int s = 0; s < 4; ++s)
                 Arrow(B, Cell(7, 12, s, false), 1, 6, s == 3 ? Graphite : s == 2 ? White : Ink);
         }},
        {"TRACKBARD13.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 11, 21, -1); }},
        {"TRACKBARD16.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 13, 13, 1); }},
        {"TRACKBARL16.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 13, 13, 2); }},
        {"TRACKBARR16.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 13, 13, 3); }},
        {"TABITEM.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 5; ++s) {
                 const TRect c = Cell(26, 19, s, false);
                 TGel g{s == csPressed || s == csFocused ? Aqua : PearlTone(s), 5, true, 1.0};
                 g.SquareBottom = true;
                 PaintGel(B, c, g, TFinish::Alpha);
             }
         }},
        {"TABPANEEDGE.BMP",
         [](TgzBitmap& B) {
             PaintPanel(B, {0, 0, 48, 19}, {246, 248, 251}, Darker(Pearl, 0.35), 3, TFinish::Alpha);
         }},
        {"SLIDERTRACKH.BMP",
         [](TgzBitmap& B) {
             PaintGel(B, {0, 0, 10, 5}, {{190, 200, 214}, 2, true, 0.4}, TFinish::Alpha);
         }},
        {"TASKBARSIZINGBARBOTTOM.BMP",
         [](TgzBitmap& B) {
             for (int i = 0; i < 3; ++i) Disc(B, 1.5 + 3 * i, 3, 1.0, Darker(Pearl, 0.45));
         }},
        {"TASKBARSIZINGBARRIGHT.BMP",
         [](TgzBitmap& B) {
             for (int i = 0; i < 3; ++i) Disc(B, 3, 1.5 + 3 * i, 1.0, Darker(Pearl, 0.45));
         }},
        {"TRACKBAR.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 11, 11, -1); }},
        {"TRACKBARU16.png", [](TgzBitmap& B) { PaintTrackThumbs(B, 13, 13, 0); }},
        {"sldr_h2.png",
         [](TgzBitmap& B) {
             PaintGel(B, {0, 0, 12, 18}, {Aqua, 6, true, 1.0}, TFinish::Alpha);
         }},
        {"TASKBARCHEVRONVERT.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 4; ++s) {
                 const TRect c = Cell(5, 12, s, false);
                 const TRgb ink = s == 3 ? Graphite : s == 0 ? Ink : Aqua;
                 Stroke(B, c.Left + 1, c.Top + 2, c.Left + 3.5, c.Top + 4.5, 1.1, ink);
                 Stroke(B, c.Left + 3.5, c.Top + 4.5, c.Left + 1, c.Top + 7, 1.1, ink);
                 Stroke(B, c.Left + 1, c.Top + 6, c.Left + 3.5, c.Top + 8.5, 1.1, ink, 0.6);
                 Stroke(B, c.Left + 3.5, c.Top + 8.5, c.Left + 1, c.Top + 11, 1.1, ink, 0.6);
             }
         }},
        {"BOTON.png",
         [](TgzBitmap& B) {
             const TRgb face = Lighter(Aqua, 0.12);
             PaintGel(B, Boton::Normal, {face, 7, true, 1.0}, TFinish::Alpha);
             PaintGel(B, Boton::Focused, {face, 7, true, 1.0}, TFinish::Alpha);
             FocusRing(B, Boton::Focused, 7);
             PaintGel(B, Boton::Pressed, {AquaPressed, 7, true, 1.0}, TFinish::Alpha);
             PaintGel(B, Boton::Hot, {AquaHot, 7, true, 1.0}, TFinish::Alpha);
             PaintGel(B, Boton::Disabled, {Graphite, 7, true, 0.8}, TFinish::Alpha);
         }},
        {"TOOLBARBUTTONS.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 6; ++s) {
                 const TRect c = Cell(26, 26, s, false);
                 // normal, hot, pressed, checked, focused, disabled
                 const int st[] = {csNormal, csHot, csPressed, csPressed, csFocused, csDisabled};
                 PaintGel(B, c, {PearlTone(st[s]), 5, true, s == 0 ? 0.5 : 1.0}, TFinish::Alpha);
             }
         }},
        {"TOOLBARBUTTONSSPLIT.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 6; ++s) {
                 const TRect c = Cell(24, 23, s, false);
                 const int st[] = {csNormal, csHot, csPressed, csPressed, csFocused, csDisabled};
                 PaintGel(B, c, {PearlTone(st[s]), 5, true, 1.0}, TFinish::Alpha);
                 Arrow(B, {c.Right - 9, c.Top, c.Right - 1, c.Bottom}, 1, 5, InkTone(st[s]));
                 Stroke(B, c.Right - 9.5, c.Top + 4, c.Right - 9.5, c.Bottom - 4, 1.0, Darker(Pearl, 0.3), 0.8);
             }
         }},
        {"TASKBARBACKGROUND.BMP",
         [](TgzBitmap& B) {
             PaintGel(B, {0, 0, 26, 22}, {Pearl, 3, true, 0.7}, TFinish::Alpha);
         }},
        {"RESIZEGRIP2.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 2; ++s)
                 for (int k = 0; k < 3; ++k) {
                     const double o = 16.0 * s + 4 + 4 * k;
                     Stroke(B, o, 16, 16.0 * s + 15, 5 + 4 * k, 1.2, s == 0 ? Darker(Pearl, 0.45) : Aqua, 0.9);
                 }
         }},
        {"LISTVIEWHEADERBACKGROUND.BMP",
         [](TgzBitmap& B) {
             PaintGel(B, {0, 0, 1, 18}, {Pearl, 0, false, 0.7}, TFinish::Square);
             // The soft line under the header lets the list show through a little.
             B.SetPixel(0, 17, (TgzColor{160} << 24) | (Opaque(Darker(Pearl, 0.35)) & 0xFFFFFF));
         }},
        {"CHECKM2.png", [](TgzBitmap& B) { PaintSoftChecks(B, 14, 15, 3, false); }},
        {"RADIOM.png", [](TgzBitmap& B) { PaintSoftChecks(B, 13, 13, 2, true); }},
        {"SCROLLARROWS.BMP",
         [](TgzBitmap& B) {
             PaintGlyphCells(B, 16, 16, 16, false, 3, true, [](TgzBitmap& T, const TRect& C, int S) {
                 Arrow(T, C, C.Top / 64, 7, S == csPressed ? White : InkTone(S));
             });
         }},
        {"USERTILEBACKGROUND.png", PaintUserTile},
        {"PLACEBARBACKGROUND.BMP",
         [](TgzBitmap& B) {
             PaintPanel(B, {0, 0, 17, 17}, {242, 245, 249}, Darker(Pearl, 0.3), 3, TFinish::Alpha);
         }},
        {"SPECIALGROUPCOLLAPSE.BMP",
         [](TgzBitmap& B) {
             for (int s = 0; s < 3; ++s) {
                 const TRect c = Cell(19, 17, s, false);
                 const TRect ball{c.Left + 1, c.Top, c.Left + 18, c.Top + 17};
                 PaintGel(B, ball, {AquaTone(s), 8, true, 1.0}, TFinish::Alpha);
                 Arrow(B, ball, 0, 7, White);
             }
         }},
        {"MDIMAXBUTTON.png",
         [](TgzBitmap& B) {
             PaintGlyphCells(B, 13, 13, 4, false, 4, false, [](TgzBitmap& T, const TRect& C, int S) {
                 const double cx = C.Left + 6.5, cy = C.Top + 6.5;
                 Stroke(T, cx - 3, cy, cx + 3, cy, 1.4, GlyphTone(S));
                 Stroke(T, cx, cy - 3, cx, cy + 3, 1.4, GlyphTone(S));
             });
         }},
        {"MDIMINBUTTON.png",
         [](TgzBitmap& B) {
             PaintGlyphCells(B, 13, 13, 4, false, 4, false, [](TgzBitmap& T, const TRect& C, int S) {
                 Stroke(T, C.Left + 3.5, C.Top + 6.5, C.Left + 9.5, C.Top + 6.5, 1.4, GlyphTone(S));
             });
         }},
        {"MDICLOSEBUTTON.png",
         [](TgzBitmap& B) {
             PaintGlyphCells(B, 13, 13, 4, false, 4, false,
                             [](TgzBitmap& T, const TRect& C, int S) { Cross(T, C, 5, GlyphTone(S)); });
         }},
    };
    return table;
}

}  // namespace

const std::vector<TBitmapEntry>& BitmapEntries()
{
    static const std::vector<TBitmapEntry> entries = {
        {"topbar.bmp", 357, 24, true, false},
        {"border.bmp", 24, 12, true, false},
        {"Dialog.bmp", 70, 40, true, false},
        {"Buttons.bmp", 230, 22, true, false},
        {"arrows.bmp", 368, 16, true, false},
        {"check.bmp", 68, 18, true, false},
        {"hscroll.bmp", 64, 16, true, false},
        {"hscroll2.bmp", 144, 16, true, false},
        {"menu2.bmp", 70, 34, true, false},
        {"Pbars.bmp", 80, 16, true, false},
        {"radio.bmp", 68, 18, true, false},
        {"vscroll.bmp", 64, 16, true, false},
        {"vscroll2.bmp", 48, 48, true, false},
        {"COMBOBUTTON.BMP", 20, 84, false, true},
        {"COMBOBUTTONGLYPH2.png", 7, 48, false, true},
        {"TRACKBARD13.png", 11, 105, false, true},
        {"TRACKBARD16.png", 13, 65, false, true},
        {"TRACKBARL16.png", 13, 65, false, true},
        {"TRACKBARR16.png", 13, 65, false, true},
        {"TABITEM.BMP", 26, 95, false, true},
        {"TABPANEEDGE.BMP", 48, 19, false, true},
        {"SLIDERTRACKH.BMP", 10, 5, false, true},
        {"TASKBARSIZINGBARBOTTOM.BMP", 9, 6, false, true},
        {"TASKBARSIZINGBARRIGHT.BMP", 6, 9, false, true},
        {"TRACKBAR.png", 11, 55, false, true},
        {"TRACKBARU16.png", 13, 65, false, true},
        {"sldr_h2.png", 12, 18, false, true},
        {"TASKBARCHEVRONVERT.BMP", 5, 48, false, true},
        {"BOTON.png", 34, 115, false, true},
        {"TOOLBARBUTTONS.BMP", 26, 156, false, true},
        {"TOOLBARBUTTONSSPLIT.BMP", 24, 138, false, true},
        {"TASKBARBACKGROUND.BMP", 26, 22, false, true},
        {"RESIZEGRIP2.BMP", 32, 17, false, true},
        {"LISTVIEWHEADERBACKGROUND.BMP", 1, 18, false, true},
        {"CHECKM2.png", 14, 180, true, true},
        {"RADIOM.png", 13, 104, false, true},
        {"SCROLLARROWS.BMP", 16, 256, false, true},
        {"USERTILEBACKGROUND.png", 55, 55, false, true},
        {"PLACEBARBACKGROUND.BMP", 17, 17, false, true},
        {"SPECIALGROUPCOLLAPSE.BMP", 19, 51, false, true},
        {"MDIMAXBUTTON.png", 13, 52, false, true},
        {"MDIMINBUTTON.png", 13, 52, false, true},
        {"MDICLOSEBUTTON.png", 13, 52, false, true},
    };
    return entries;
}

std::unique_ptr<TgzBitmap> PaintBitmap(const TBitmapEntry& Entry)
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(Entry.Width, Entry.Height);
    // Keyed bitmaps start empty in the key colour, alpha bitmaps fully transparent (0).
    b->Clear(Entry.AlphaBlend ? TgzColor{0} : gzTransparentVar);
    const auto it = Painters().find(Entry.Name);
    if (it != Painters().end()) it->second(*b);
    b->Name = std::string(Entry.Name);
    b->Transparent = Entry.Transparent;
    b->AlphaBlend = Entry.AlphaBlend;
    return b;
}

}  // namespace Aqua
