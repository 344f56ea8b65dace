// SPDX-License-Identifier: MIT
// The default non-client area: frame and caption geometry from the system metrics, hit testing
// and a plain classic-scheme frame painted into the back buffer.
#include "platform/dc.h"
#include "platform/display_scale.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"

#include <algorithm>

// Works out a window's default frame layout from its styles, its size and the system metrics, then
// uses that layout to hit-test points and to paint a classic frame into the top-level window's
// back buffer. DefaultNonClientLayout returns rectangles in window coordinates, with the origin at
// the window's top-left. DefaultHitTest and DefaultPaintFrame each work the layout out again from
// the current style and size instead of keeping it. Painting goes through TFramePainter, which
// shifts window coordinates into buffer coordinates and clips every fill to the window's visible
// frame. DefaultPaintFrame calls EnsureBuffer before it touches the buffer.
TNonClientLayout DefaultNonClientLayout(UINT style, UINT exStyle, int32_t width, int32_t height)
{
    TNonClientLayout l;
    // The caption counts only when every bit of WS_CAPTION is set, not just one of them.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    // The first match wins: a thick frame, then a dialog frame, then a plain border. With none of
    // these, Border keeps its default value.
    if (style & WS_THICKFRAME) {
        l.Border = GetSystemMetrics(SM_CXFRAME);
        l.Sizable = true;
    } else if (caption || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        l.Border = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        l.Border = GetSystemMetrics(SM_CXBORDER);
    }
    // The client edge lies inside the border and widens the inset on all four sides.
    const int32_t edge = (exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0;
    int32_t captionHeight = 0;
    if (caption) {
        captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
        // std::max stops Right from falling left of Left on a narrow window. For example, width 6
        // and border 4 give Right = max(4, 2) = 4, which makes the caption empty.
        l.Caption = Rect(l.Border, l.Border, std::max(l.Border, width - l.Border), l.Border + captionHeight);
        if (style & WS_SYSMENU) {
            const int32_t bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
            const int32_t bh = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE);
            // This centres the buttons vertically. For example, caption 18 and button 14 put the
            // top 2 pixels below the caption's top.
            const int32_t top = l.Caption.Top + (captionHeight - bh) / 2;
            l.CloseButton = Rect(l.Caption.Right - 2 - bw, top, l.Caption.Right - 2, top + bh);
            if (!tool && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                // Both boxes are placed when either style bit is set. The maximise box sits 2
                // pixels left of the close box, and the minimise box touches the maximise box with
                // no gap.
                l.MaxButton = Rect(l.CloseButton.Left - 2 - bw, top, l.CloseButton.Left - 2, top + bh);
                l.MinButton = Rect(l.MaxButton.Left - bw, top, l.MaxButton.Left, top + bh);
            }
            if (!tool) {
                const int32_t icon = GetSystemMetrics(SM_CXSMICON);
                const int32_t iconTop = l.Caption.Top + (captionHeight - icon) / 2;
                l.SysMenu = Rect(l.Caption.Left + 2, iconTop, l.Caption.Left + 2 + icon, iconTop + icon);
            }
        }
    }
    // For example, border 4, caption 18 and edge 2 give left 6 and top 24. A width of 100 then
    // gives a right of 94. The max calls keep the client from turning inside out.
    const int32_t left = l.Border + edge, top = l.Border + captionHeight + edge;
    l.Client = Rect(left, top, std::max(left, width - l.Border - edge), std::max(top, height - l.Border - edge));
    return l;
}

LRESULT DefaultHitTest(TWindowRecord& w, TPoint screen)
{
    TWindowManager& m = WM();
    const TPoint o = m.WindowOriginOnScreen(w);
    // Converts the screen point into window-relative coordinates.
    const TPoint p{screen.X - o.X, screen.Y - o.Y};
    const int32_t width = w.Window.Width(), height = w.Window.Height();
    // A point outside the window rectangle, or outside its region when it has one, hits nothing.
    if (!Rect(0, 0, width, height).Contains(p) || (w.HasRegion && !w.Region.ContainsPoint(p))) return HTNOWHERE;
    // w.Client and w.Window share coordinates, so this makes the client window-relative. The
    // stored client rectangle is tested before any layout is computed.
    if (OffsetRect(w.Client, -w.Window.Left, -w.Window.Top).Contains(p)) return HTCLIENT;
    const TNonClientLayout l = DefaultNonClientLayout(w.Style, w.ExStyle, width, height);
    // The buttons and the system-menu icon lie inside the caption, so they are tested before it.
    if (l.CloseButton.Contains(p)) return HTCLOSE;
    if (l.MaxButton.Contains(p)) return HTMAXBUTTON;
    if (l.MinButton.Contains(p)) return HTMINBUTTON;
    if (l.SysMenu.Contains(p)) return HTSYSMENU;
    if (l.Caption.Contains(p)) return HTCAPTION;
    // Only a sizable window that is neither maximised nor minimised has resize edges. Every other
    // frame point falls through to HTBORDER.
    if (l.Sizable && !(w.Style & (WS_MAXIMIZE | WS_MINIMIZE))) {
        // A point in the border band within one corner length of a perpendicular edge is a corner.
        // For example, with border 4, corner 18 and point (2,10), left and nearTop are both true,
        // so the result is HTTOPLEFT. At (2,50) only left is true, so the result is HTLEFT.
        const int32_t corner = GetSystemMetrics(SM_CXSIZE);
        const bool left = p.X < l.Border, right = p.X >= width - l.Border;
        const bool top = p.Y < l.Border, bottom = p.Y >= height - l.Border;
        const bool nearTop = p.Y < corner, nearBottom = p.Y >= height - corner;
        const bool nearLeft = p.X < corner, nearRight = p.X >= width - corner;
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    return HTBORDER;
}

namespace {

// Draws in window coordinates. Origin moves each rectangle into buffer coordinates, and Clip, also
// in buffer coordinates, limits every fill.
struct TFramePainter {
    TPixelView View;
    TRegion Clip;
    TPoint Origin;

    void Fill(TRect r, int colorIndex) const
    {
        FillClipped(View, Clip, OffsetRect(r, Origin.X, Origin.Y), GetSysColor(colorIndex));
    }
    // A one-pixel edge: light colour on the left and top, dark on the right and bottom.
    void Edge(TRect r, int light, int dark) const
    {
        // An empty rectangle draws nothing. The dark sides are filled after the light ones, so
        // they win at the top-right and bottom-left pixels.
        if (r.IsEmpty()) return;
        Fill(Rect(r.Left, r.Top, r.Right, r.Top + 1), light);
        Fill(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), light);
        Fill(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), dark);
        Fill(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), dark);
    }
    void Button(TRect r, int kind) const
    {
        if (r.IsEmpty()) return;
        // The face comes first, then an outer and an inner bevel, then a glyph centred on the
        // face.
        Fill(r, COLOR_BTNFACE);
        Edge(r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        Edge(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), COLOR_3DLIGHT, COLOR_BTNSHADOW);
        // The glyphs are 96-dpi drawings, their strokes whole pixels at the scale.
        const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        const int32_t line = ScaleLength(1);
        switch (kind) {
        case HTCLOSE: {
            // The cross is two diagonals over 2*arm+1 rows, each row a run stroke pixels wide,
            // shifted left by half to centre it. At scale 1 that is 7 rows of 2-pixel runs.
            const int32_t arm = ScaleLength(3), stroke = ScaleLength(2), half = stroke / 2;
            for (int32_t d = -arm; d <= arm; ++d) {
                Fill(Rect(cx + d - half, cy + d, cx + d - half + stroke, cy + d + 1), COLOR_BTNTEXT);
                Fill(Rect(cx - d - half, cy + d, cx - d - half + stroke, cy + d + 1), COLOR_BTNTEXT);
            }
            break;
        }
        case HTMAXBUTTON: {
            const int32_t a = ScaleLength(4);
            // The box is 2a+1 wide and 2a high. The loop draws a border line pixels thick, and the
            // fill below thickens the top into a title bar.
            const TRect box = Rect(cx - a, cy - a, cx + a + 1, cy + a);
            for (int32_t i = 0; i < line; ++i)
                Edge(Rect(box.Left + i, box.Top + i, box.Right - i, box.Bottom - i), COLOR_BTNTEXT, COLOR_BTNTEXT);
            Fill(Rect(box.Left, box.Top + line, box.Right, box.Top + 2 * line), COLOR_BTNTEXT);
            break;
        }
        case HTMINBUTTON:
            Fill(Rect(cx - ScaleLength(3), cy + ScaleLength(2), cx + ScaleLength(3), cy + ScaleLength(4)),
                 COLOR_BTNTEXT);
            break;
        default: break;
        }
    }
};

// The caption text: bold, left-aligned after the system-menu icon's place, shortened with an
// ellipsis before the buttons.
void DrawCaptionText(const TFramePainter& p, const TWindowRecord& w, const TNonClientLayout& l)
{
    if (w.Text.empty()) return;
    TRect r = l.Caption;
    // The text starts 2 pixels after the system-menu icon, or after the caption's left edge when
    // there is no icon.
    r.Left = (l.SysMenu.IsEmpty() ? l.Caption.Left : l.SysMenu.Right) + 2;
    for (const TRect& button : {l.MinButton, l.MaxButton, l.CloseButton})
        if (!button.IsEmpty()) r.Right = std::min(r.Right, button.Left - 2);
    if (r.IsEmpty()) return;
    TDeviceContext dc(p.View, p.Origin);
    // The painter's clip is in buffer coordinates, while the DC is built with p.Origin as its
    // device origin, so the clip is shifted back by that origin.
    TRegion clip = p.Clip;
    clip.Offset(-p.Origin.X, -p.Origin.Y);
    dc.SetSystemClip(std::move(clip));
    TLogFont font;
    font.FaceName = "MS Sans Serif";
    font.Height = PointsToHeight(8);
    font.Weight = FW_BOLD;
    // A new font is realised on every call.
    dc.SelectFont(TRealisedFont::Create(font));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(w.Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    dc.DrawText(w.Text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void DefaultPaintFrame(TWindowRecord& w)
{
    TWindowManager& m = WM();
    // A window whose window rectangle equals its client rectangle has no frame to paint.
    if (w.Window == w.Client) return;
    TWindowRecord* top = m.TopLevelOf(w);
    m.EnsureBuffer(*top);
    const TPoint topOrigin = m.WindowOriginOnScreen(*top);
    const TPoint o = m.WindowOriginOnScreen(w);
    // The clip is the visible region of the whole window (client false), and Origin is the
    // window's offset inside its top-level window's buffer.
    TFramePainter p{top->Buffer->View(), m.VisibleRegion(w, false), {o.X - topOrigin.X, o.Y - topOrigin.Y}};
    const TRect client = OffsetRect(w.Client, -w.Window.Left, -w.Window.Top);
    // Removing the client keeps frame painting off client pixels, and an empty result means
    // nothing is shown.
    p.Clip.Subtract(OffsetRect(client, p.Origin.X, p.Origin.Y));
    if (p.Clip.IsEmpty()) return;
    // The first fill below covers the whole frame; the caption's text is drawn over it.
    for (const TRect& r : p.Clip.Rects()) top->Buffer->BeforeOverwrite(r);

    const int32_t width = w.Window.Width(), height = w.Window.Height();
    const TNonClientLayout l = DefaultNonClientLayout(w.Style, w.ExStyle, width, height);
    const TRect all = Rect(0, 0, width, height);
    // The base fill gives the border colour to every frame pixel that the edges below leave alone.
    p.Fill(all, w.Active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // A 1-pixel border gets one flat ring. A thicker border gets two bevelled rings, and the
    // pixels inside them stay the border colour.
    if (l.Border == 1) {
        p.Edge(all, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    } else if (l.Border > 1) {
        p.Edge(all, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        p.Edge(Rect(1, 1, width - 1, height - 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    if (!l.Caption.IsEmpty()) {
        // The caption band; its bottom line stays in the frame colour, as the classic look has it.
        p.Fill(Rect(l.Caption.Left, l.Caption.Top, l.Caption.Right, l.Caption.Bottom - 1),
               w.Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The text goes over the caption band, and the buttons are painted after it.
        DrawCaptionText(p, w, l);
        p.Button(l.CloseButton, HTCLOSE);
        p.Button(l.MaxButton, HTMAXBUTTON);
        p.Button(l.MinButton, HTMINBUTTON);
    }
    if (w.ExStyle & WS_EX_CLIENTEDGE) {
        // Two rings fill the edge's width at any scale, the outer one taking an odd pixel.
        const int32_t e = GetSystemMetrics(SM_CXEDGE), outerWidth = (e + 1) / 2;
        for (int32_t i = 0; i < e; ++i) {
            const TRect ring =
                Rect(client.Left - e + i, client.Top - e + i, client.Right + e - i, client.Bottom + e - i);
            // Dark top-left and light bottom-right make the edge look sunken.
            if (i < outerWidth) p.Edge(ring, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
            else p.Edge(ring, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        }
    }
    // The painted area is marked for the next Present.
    top->Buffer->Dirty.Union(p.Clip);
}
