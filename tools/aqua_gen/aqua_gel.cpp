// SPDX-License-Identifier: MIT
// Pixels of the gel look, computed per pixel with 4x4 supersampling for soft edges.
#include "tools/aqua_gen/aqua_gel.h"

#include <algorithm>
#include <cmath>

#include "graphics/Gz_bitmap.h"

namespace Aqua {
namespace {

// Every antialiased test samples a 4x4 grid per pixel, so coverage comes in steps of one
// sixteenth.
constexpr int kSub = 4;

int Clamp255(double V) { return std::clamp(static_cast<int>(std::lround(V)), 0, 255); }

// Alpha goes in the top byte, then R, G, B; A is not clamped here, so callers pass 0..255.
TgzColor Pack(TRgb C, int A)
{
    return (static_cast<TgzColor>(A) << 24) | (static_cast<TgzColor>(Clamp255(C.R)) << 16) |
           (static_cast<TgzColor>(Clamp255(C.G)) << 8) | static_cast<TgzColor>(Clamp255(C.B));
}

// Alpha is dropped; callers that need it read the top byte themselves.
TRgb Unpack(TgzColor C)
{
    return {static_cast<int>((C >> 16) & 255), static_cast<int>((C >> 8) & 255), static_cast<int>(C & 255)};
}

// Inside a rectangle with round corners of radius R (coordinates in pixels, continuous).
bool InRoundRect(double X, double Y, double L, double T, double Rt, double Bt, double R, bool SquareBottom = false)
{
    // The rectangle is half-open: points on the right or bottom edge are outside.
    if (X < L || X >= Rt || Y < T || Y >= Bt) return false;
    // Clamping the point into the rectangle shrunk by R gives the nearest corner-circle centre,
    // and only the corners can reject. With L=0, Rt=4, R=4, the point (0.5,0.5) gets centre (2,2)
    // after the clamp, distance² 4.5, inside.
    const double cx = std::clamp(X, L + R, Rt - R);
    // With SquareBottom the centre is only pushed below T+R and never up from the bottom, so the
    // bottom corners stay square.
    const double cy = SquareBottom ? std::max(Y, T + R) : std::clamp(Y, T + R, Bt - R);
    const double dx = X - cx, dy = Y - cy;
    return dx * dx + dy * dy <= R * R;
}

// The fraction of the 16 sample points inside the shape: 12 inside gives 0.75.
double Coverage(int X, int Y, double L, double T, double Rt, double Bt, double R, bool SquareBottom = false)
{
    int n = 0;
    for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
            n += InRoundRect(X + (sx + 0.5) / kSub, Y + (sy + 0.5) / kSub, L, T, Rt, Bt, R, SquareBottom);
    return n / double(kSub * kSub);
}

// Straight-alpha "over" of C with opacity A onto the pixel; key pixels are left alone.
void Over(TgzBitmap& B, int X, int Y, TRgb C, double A)
{
    // Zero opacity and points off the bitmap do nothing, so glyph code may overrun the bitmap's
    // edges.
    if (A <= 0 || X < 0 || Y < 0 || X >= B.Width() || Y >= B.Height()) return;
    const TgzColor d = B.GetPixel(X, Y);
    // Key pixels stay keyed, so glyphs never paint into a keyed bitmap's empty area.
    if (d == gzTransparentVar) return;
    const double ad = (d >> 24) / 255.0;
    // Straight-alpha over: painting at A=0.5 onto an opaque pixel gives ao=1 and each channel half
    // source, half destination.
    const double ao = A + ad * (1 - A);
    if (ao <= 0) return;
    const TRgb dc = Unpack(d);
    const auto ch = [&](int s, int t) { return (s * A + t * ad * (1 - A)) / ao; };
    const int alpha = Clamp255(ao * 255);
    // A result whose alpha rounds to 0 is stored as 0, keeping RGB 0 wherever nothing shows.
    B.SetPixel(
        X, Y,
        alpha == 0 ? 0 : Pack({Clamp255(ch(C.R, dc.R)), Clamp255(ch(C.G, dc.G)), Clamp255(ch(C.B, dc.B))}, alpha));
}

// The gel's colour at relative height T (0 top, 1 bottom) and relative inset from the side.
TRgb GelColour(const TGel& G, double T, double SideInset, double TopInset)
{
    TRgb c;
    // The top half fades from 50% towards white to 22%; the bottom half rises, quadratically, from
    // 10% darker at the middle to 38% lighter at the bottom. With Gloss 0 every row is Base.
    if (T < 0.5) {
        c = Mix(Lighter(G.Base, 0.50 * G.Gloss), Lighter(G.Base, 0.22 * G.Gloss), T / 0.5);
    } else {
        const double u = (T - 0.5) / 0.5;
        c = Mix(Darker(G.Base, 0.10 * G.Gloss), Lighter(G.Base, 0.38 * G.Gloss), u * u);
    }
    // The fading highlight: a white sheen on the upper part, kept off the rim.
    if (T < 0.46 && SideInset >= 1.5 && TopInset >= 1.0) {
        const double fade = 1.0 - T / 0.46;
        const double edge = std::min(1.0, (SideInset - 1.5) / 2.0);
        c = Mix(c, TRgb{255, 255, 255}, 0.62 * G.Gloss * fade * edge);
    }
    return c;
}

}  // namespace

TRgb Mix(TRgb A, TRgb B, double T)
{
    // T is clamped so the mix never overshoots either colour.
    T = std::clamp(T, 0.0, 1.0);
    return {static_cast<int>(std::lround(A.R + (B.R - A.R) * T)), static_cast<int>(std::lround(A.G + (B.G - A.G) * T)),
            static_cast<int>(std::lround(A.B + (B.B - A.B) * T))};
}
TRgb Darker(TRgb C, double F) { return Mix(C, {0, 0, 0}, F); }
TRgb Lighter(TRgb C, double F) { return Mix(C, {255, 255, 255}, F); }
TgzColor Opaque(TRgb C) { return Pack(C, 255); }

void PaintGel(TgzBitmap& B, const TRect& Cell, const TGel& Gel, TFinish Finish)
{
    const double L = Cell.Left, T = Cell.Top, R = Cell.Right, Bt = Cell.Bottom;
    // The radius is capped at half the shorter side; Square uses radius 0, which makes every
    // sample inside the rectangle count.
    const double rad = Finish == TFinish::Square ? 0.0 : std::min<double>(Gel.Radius, std::min(R - L, Bt - T) / 2.0);
    // The inner shape is inset by one pixel with a radius one smaller; coverage between it and the
    // outer shape is the rim.
    const double irad = std::max(0.0, rad - 1);
    // A square-bottomed piece has no rim along its bottom edge.
    const double ib = Gel.SquareBottom ? Bt : Bt - 1;
    const TRgb rim = Darker(Gel.Base, 0.42);
    for (int y = Cell.Top; y < Cell.Bottom; ++y) {
        for (int x = Cell.Left; x < Cell.Right; ++x) {
            double cov = Coverage(x, y, L, T, R, Bt, rad, Gel.SquareBottom);
            double inner = Coverage(x, y, L + 1, T + 1, R - 1, ib, irad, Gel.SquareBottom);
            // Keyed pieces decide at the pixel centre only: outside gets the key, inside is
            // opaque, and the pixel is wholly rim or wholly body.
            if (Finish == TFinish::Keyed) {
                if (!InRoundRect(x + 0.5, y + 0.5, L, T, R, Bt, rad, Gel.SquareBottom)) {
                    B.SetPixel(x, y, gzTransparentVar);
                    continue;
                }
                cov = 1;
                inner = InRoundRect(x + 0.5, y + 0.5, L + 1, T + 1, R - 1, ib, irad, Gel.SquareBottom) ? 1 : 0;
            }
            // Pixels with no coverage become 0 in both Alpha and Square.
            if (cov <= 0) {
                B.SetPixel(x, y, 0);
                continue;
            }
            TRgb c;
            // Sideways swaps the axes: the gradient runs left to right, the sheen's side inset is
            // the distance from top or bottom, and its top inset the distance from the left.
            if (Gel.Sideways) {
                const double side = std::min(y + 0.5 - T, Bt - y - 0.5);
                c = GelColour(Gel, (x + 0.5 - L) / (R - L), side, x + 0.5 - L);
            } else {
                const double side = std::min(x + 0.5 - L, R - x - 0.5);
                c = GelColour(Gel, (y + 0.5 - T) / (Bt - T), side, y + 0.5 - T);
            }
            // The rim share is measured against the covered part only: cov 0.5 with inner 0.25
            // mixes the rim in at 0.5.
            if (Gel.Outline) c = Mix(c, rim, std::clamp((cov - inner) / cov, 0.0, 1.0));
            // Only Alpha keeps coverage as alpha; Keyed and Square pixels are opaque.
            const int a = Finish == TFinish::Alpha ? Clamp255(cov * 255) : 255;
            B.SetPixel(x, y, a == 0 ? 0 : Pack(c, a));
        }
    }
}

void PaintGelOver(TgzBitmap& B, const TRect& Cell, const TGel& Gel)
{
    // Painting into its own bitmap at the origin gives soft alpha that is then composited onto the
    // existing pixels instead of replacing them.
    TgzBitmap piece;
    piece.SetSize(Cell.Width(), Cell.Height());
    PaintGel(piece, {0, 0, Cell.Width(), Cell.Height()}, Gel, TFinish::Alpha);
    for (int y = 0; y < Cell.Height(); ++y)
        for (int x = 0; x < Cell.Width(); ++x) {
            const TgzColor p = piece.GetPixel(x, y);
            // The piece's alpha becomes the opacity of the over step.
            Over(B, Cell.Left + x, Cell.Top + y, Unpack(p), (p >> 24) / 255.0);
        }
}

void PaintPanel(TgzBitmap& B, const TRect& Cell, TRgb Fill, TRgb Rim, int Radius, TFinish Finish)
{
    const double L = Cell.Left, T = Cell.Top, R = Cell.Right, Bt = Cell.Bottom;
    const double rad = std::min<double>(Radius, std::min(R - L, Bt - T) / 2.0);
    for (int y = Cell.Top; y < Cell.Bottom; ++y) {
        for (int x = Cell.Left; x < Cell.Right; ++x) {
            // Square skips the outer test, but the inner shape is still rounded, so the rim shows
            // at the corners.
            double cov = Finish == TFinish::Square ? 1.0 : Coverage(x, y, L, T, R, Bt, rad);
            double inner = Coverage(x, y, L + 1, T + 1, R - 1, Bt - 1, std::max(0.0, rad - 1));
            if (Finish == TFinish::Keyed) {
                if (!InRoundRect(x + 0.5, y + 0.5, L, T, R, Bt, rad)) {
                    B.SetPixel(x, y, gzTransparentVar);
                    continue;
                }
                cov = 1;
                inner = InRoundRect(x + 0.5, y + 0.5, L + 1, T + 1, R - 1, Bt - 1, std::max(0.0, rad - 1)) ? 1 : 0;
            }
            if (cov <= 0) {
                B.SetPixel(x, y, 0);
                continue;
            }
            // A faint light line under the top rim gives the panel a little depth.
            TRgb fill = (y == Cell.Top + 1) ? Lighter(Fill, 0.5) : Fill;
            const TRgb c = Mix(fill, Rim, std::clamp((cov - inner) / cov, 0.0, 1.0));
            const int a = Finish == TFinish::Alpha ? Clamp255(cov * 255) : 255;
            B.SetPixel(x, y, a == 0 ? 0 : Pack(c, a));
        }
    }
}

void PaintPinstripes(TgzBitmap& B, const TRect& Cell, TRgb Light, TRgb Dark)
{
    for (int y = Cell.Top; y < Cell.Bottom; ++y) {
        // Rows go in pairs from Cell.Top: two Light, then two Dark.
        const TRgb c = ((y - Cell.Top) % 4 < 2) ? Light : Dark;
        for (int x = Cell.Left; x < Cell.Right; ++x) B.SetPixel(x, y, Opaque(c));
    }
}

void Stroke(TgzBitmap& B, double X0, double Y0, double X1, double Y1, double Width, TRgb C, double Opacity)
{
    // The box is widened by the full Width on each side, more than the half-width needs; Over
    // drops any pixels off the bitmap.
    const int x0 = static_cast<int>(std::floor(std::min(X0, X1) - Width)),
              x1 = static_cast<int>(std::ceil(std::max(X0, X1) + Width));
    const int y0 = static_cast<int>(std::floor(std::min(Y0, Y1) - Width)),
              y1 = static_cast<int>(std::ceil(std::max(Y0, Y1) + Width));
    const double dx = X1 - X0, dy = Y1 - Y0, len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                    // Projecting onto the segment and clamping to its ends gives round caps; a
                    // zero-length segment collapses to a single point.
                    const double t = len2 > 0 ? std::clamp(((px - X0) * dx + (py - Y0) * dy) / len2, 0.0, 1.0) : 0.0;
                    const double ex = px - (X0 + t * dx), ey = py - (Y0 + t * dy);
                    n += ex * ex + ey * ey <= Width * Width / 4;
                }
            Over(B, x, y, C, Opacity * n / double(kSub * kSub));
        }
    }
}

void Disc(TgzBitmap& B, double CX, double CY, double R, TRgb C, double Opacity)
{
    // A zero-length stroke of width 2R is a disc of radius R.
    Stroke(B, CX, CY, CX, CY, 2 * R, C, Opacity);
}

void Arrow(TgzBitmap& B, const TRect& Cell, int Dir, double Size, TRgb C)
{
    const double cx = (Cell.Left + Cell.Right) / 2.0, cy = (Cell.Top + Cell.Bottom) / 2.0;
    const double h = Size / 2;
    // Tip and base corners for "down", turned for the other directions.
    auto turn = [&](double x, double y, double& ox, double& oy) {
        // Case 0 mirrors the shape vertically; cases 2 and 3 swap the axes, and any Dir other than
        // 0, 1 or 2 points right.
        switch (Dir) {
        case 0:
            ox = cx + x;
            oy = cy - y;
            break;
        case 1:
            ox = cx + x;
            oy = cy + y;
            break;
        case 2:
            ox = cx - y;
            oy = cy + x;
            break;
        default:
            ox = cx + y;
            oy = cy + x;
            break;
        }
    };
    double ax, ay, bx, by, tx, ty;
    // The base is Size wide and sits h/2 before the centre, with the tip h/2+0.5 past it: Size 8
    // gives base at -2 and tip at 2.5.
    turn(-h, -h / 2, ax, ay);
    turn(h, -h / 2, bx, by);
    turn(0, h / 2 + 0.5, tx, ty);
    // The cross product's sign tells which side of an edge a point lies on; accepting either
    // all-nonnegative or all-nonpositive works for both windings the rotations produce.
    auto side = [](double px, double py, double x0, double y0, double x1, double y1) {
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
    };
    for (int y = Cell.Top; y < Cell.Bottom; ++y)
        for (int x = Cell.Left; x < Cell.Right; ++x) {
            int n = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                    const double s1 = side(px, py, ax, ay, bx, by), s2 = side(px, py, bx, by, tx, ty),
                                 s3 = side(px, py, tx, ty, ax, ay);
                    n += (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
                }
            Over(B, x, y, C, n / double(kSub * kSub));
        }
}

void CheckMark(TgzBitmap& B, const TRect& Cell, TRgb C)
{
    const double w = Cell.Width(), h = Cell.Height();
    const double x = Cell.Left, y = Cell.Top;
    // Both strokes are placed by fractions of the cell, meeting at 44% across and 70% down, so the
    // mark scales with the cell.
    Stroke(B, x + w * 0.26, y + h * 0.50, x + w * 0.44, y + h * 0.70, 2.0, C);
    Stroke(B, x + w * 0.44, y + h * 0.70, x + w * 0.76, y + h * 0.26, 2.0, C);
}

void Cross(TgzBitmap& B, const TRect& Cell, double Size, TRgb C)
{
    const double cx = (Cell.Left + Cell.Right) / 2.0, cy = (Cell.Top + Cell.Bottom) / 2.0, h = Size / 2;
    // Two 1.6-pixel diagonals span a Size-by-Size square centred in the cell.
    Stroke(B, cx - h, cy - h, cx + h, cy + h, 1.6, C);
    Stroke(B, cx - h, cy + h, cx + h, cy - h, 1.6, C);
}

void Grip(TgzBitmap& B, const TRect& Cell, bool Across, TRgb C)
{
    const double cx = (Cell.Left + Cell.Right) / 2.0, cy = (Cell.Top + Cell.Bottom) / 2.0;
    // Three 6-pixel lines spaced 2 pixels apart at 70% opacity; Across draws them vertical, side
    // by side.
    for (int i = -1; i <= 1; ++i) {
        if (Across) {
            Stroke(B, cx + 2.0 * i, cy - 3, cx + 2.0 * i, cy + 3, 1.0, C, 0.7);
        } else {
            Stroke(B, cx - 3, cy + 2.0 * i, cx + 3, cy + 2.0 * i, 1.0, C, 0.7);
        }
    }
}

}  // namespace Aqua
