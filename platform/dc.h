// SPDX-License-Identifier: MIT
#pragma once
// Device contexts: drawing on any 32-bit pixel view with the platform's model of an origin, a
// clip region, a pen, a brush, a font, text and background colours and modes.
//
// Coordinates. Drawing calls take logical coordinates. device = logical − window origin +
// viewport origin; the device point (0, 0) lies at DeviceOrigin() inside the pixel view (a
// window's DC starts at the window's corner in its top-level back buffer). Clip regions and the
// brush origin are in device coordinates, as the platform keeps them.
//
// Clipping. Every drawing call is limited to the pixel view, to the system clip that the owner
// of the DC sets (SetSystemClip: a window's visible and invalid area) and to the selected clip
// region, if any. SaveDC/RestoreDC save and restore everything but the target and the system clip.
//
// The alpha byte. The bitmap library tells drawn pixels from untouched ones by alpha (0 for
// untouched, with the colour key 0x007F007F), so every operation says what it writes there:
//  - fills, frames, lines, shapes, edges, pattern brushes and opaque text backgrounds write their
//    colour with alpha 255;
//  - BitBlt with SRCCOPY and StretchBlt copy all four bytes, alpha included; NOTSRCCOPY inverts
//    the colour and keeps the source alpha; PATCOPY, BLACKNESS and WHITENESS are fills (255);
//  - raster operations that combine with the destination (SRCAND, SRCPAINT, SRCINVERT,
//    PATINVERT, DSTINVERT) and the dotted focus rectangle work on the colour bytes only and keep
//    the destination's alpha, so drawing a focus rectangle twice restores every byte;
//  - monochrome text writes the text colour with alpha 255 where a glyph covers a pixel;
//  - anti-aliased text is composited over the destination (non-premultiplied "over"): with
//    coverage c the alpha becomes a + (255 − a)·c/255 and the colour is weighted by c and by the
//    destination's alpha, so text on an opaque pixel blends as usual and text on an untouched
//    pixel takes the pure text colour with alpha c, never a mix with the key colour.
#include "platform/font.h"
#include "platform/pixels.h"
#include "platform/region.h"
#include "platform/text_flags.h"
#include "platform/types.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_PATTERN = 3;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Mixes of the pen and the brush with the pixels under them (SetROP2), for lines and shapes.
// R2_XORPEN and R2_NOT work on the colour bytes and keep the destination's alpha, so drawing
// the same figure twice restores every pixel (the drag outlines on the screen).
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Raster operations.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATINVERT = 0x005A0049;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// DrawEdge: border kinds, edges and flags.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT BDR_OUTER = 0x0003;
constexpr UINT BDR_INNER = 0x000C;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// Clip-region answers (the region kinds of region.h) and ExtSelectClipRgn modes are shared.
constexpr int CLIP_ERROR = RGN_ERROR;

struct TLogPen {
    int Style = PS_SOLID;
    int32_t Width = 1;
    COLORREF Color = 0;
    friend bool operator==(const TLogPen&, const TLogPen&) = default;
};

// An 8 × 8 colour pattern, pixels in the view layout (0xAARRGGBB); drawn with alpha 255.
using TBrushPattern = std::array<uint32_t, 64>;

struct TLogBrush {
    int Style = BS_SOLID;
    COLORREF Color = 0xFFFFFF;
    std::shared_ptr<const TBrushPattern> Pattern;  // BS_PATTERN
    friend bool operator==(const TLogBrush&, const TLogBrush&) = default;
};

TLogPen CreatePen(int style, int32_t width, COLORREF color);
TLogBrush CreateSolidBrush(COLORREF color);
TLogBrush CreateHollowBrush();
// A pattern brush from the top-left 8 × 8 pixels of a view (smaller views repeat).
TLogBrush CreatePatternBrush(const TPixelView& pattern);

// Converts a platform colour to an opaque pixel of the view layout.
constexpr uint32_t ColorToPixel(COLORREF c)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}
constexpr COLORREF PixelToColor(uint32_t p)
{
    return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

class TPreparedText;

// A target whose pixels may be older than the picture in places (a window's back buffer while
// the display keeps the other of its two buffers): a drawing call says first which pixels it
// reads or blends over, which are then brought up to date, and which it writes whole, which need
// not be. Rectangles are in target pixels.
class TTargetCatchUp {
public:
    virtual void BeforeRead(const TRect& target) = 0;
    virtual void BeforeOverwrite(const TRect& target) = 0;

protected:
    ~TTargetCatchUp() = default;
};

class TDeviceContext {
public:
    TDeviceContext() = default;
    explicit TDeviceContext(const TPixelView& target, TPoint deviceOrigin = {});

    // Target and mapping. Who draws on Target() directly says first where (PrepareRead,
    // PrepareOverwrite), as the drawing calls do.
    const TPixelView& Target() const { return FTarget; }
    void SetTarget(const TPixelView& target, TPoint deviceOrigin = {}, TTargetCatchUp* catchUp = nullptr);
    void PrepareRead(const TRect& target) const
    {
        if (FCatchUp) FCatchUp->BeforeRead(target);
    }
    void PrepareOverwrite(const TRect& target) const
    {
        if (FCatchUp) FCatchUp->BeforeOverwrite(target);
    }
    TPoint DeviceOrigin() const { return FDeviceOrigin; }
    TPoint WindowOrg() const { return FState.WindowOrg; }
    TPoint ViewportOrg() const { return FState.ViewportOrg; }
    void SetWindowOrg(TPoint p) { FState.WindowOrg = p; }
    void SetViewportOrg(TPoint p) { FState.ViewportOrg = p; }
    TPoint LogicalToDevice(TPoint p) const;
    TPoint DeviceToLogical(TPoint p) const;
    // Logical point to pixel-view position.
    TPoint LogicalToView(TPoint p) const;

    // Clipping. The system clip is in device coordinates; nullopt means the whole view.
    void SetSystemClip(std::optional<TRegion> rgn);
    const std::optional<TRegion>& SystemClip() const { return FSystemClip; }
    // The selected clip region (device coordinates), or nullopt when none is selected.
    const std::optional<TRegion>& ClipRegion() const { return FState.Clip; }
    int SelectClipRgn(const TRegion* rgn);
    int ExtSelectClipRgn(const TRegion* rgn, int mode);
    int ExcludeClipRect(const TRect& logical);
    int IntersectClipRect(const TRect& logical);
    int OffsetClipRgn(int32_t dx, int32_t dy);
    // Bounds of the drawable area in logical coordinates; answers the region kind.
    int GetClipBox(TRect& logical) const;
    bool PtVisible(TPoint logical) const;
    bool RectVisible(const TRect& logical) const;
    // Where drawing may land, as rectangles of the pixel view (for code that writes pixels itself).
    const std::vector<TRect>& ViewClipRects() const;

    int SaveDC();
    bool RestoreDC(int saved);  // a positive level, or negative: that many levels back

    // Drawing tools and modes.
    const TLogPen& Pen() const { return FState.Pen; }
    TLogPen SelectPen(const TLogPen& pen);
    const TLogBrush& Brush() const { return FState.Brush; }
    TLogBrush SelectBrush(const TLogBrush& brush);
    const TFontRef& Font() const;
    TFontRef SelectFont(TFontRef font);
    COLORREF SetTextColor(COLORREF c);
    COLORREF TextColor() const { return FState.TextColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF BkColor() const { return FState.BkColor; }
    int SetBkMode(int mode);
    int BkMode() const { return FState.BkMode; }
    // Answers the previous mix; modes other than those above are refused (answering 0).
    int SetROP2(int mode);
    int ROP2() const { return FState.Rop2; }
    int SetPolyFillMode(int mode);
    int PolyFillMode() const { return FState.PolyFillMode; }
    TPoint SetBrushOrg(TPoint deviceOrg);
    TPoint BrushOrg() const { return FState.BrushOrg; }
    // Hard-edged glyphs for colour-keyed scratch images (see the alpha rule above).
    bool SetTextMonochrome(bool mono);
    bool TextMonochrome() const { return FState.MonoText; }

    // Fills and frames.
    void FillRect(const TRect& r, const TLogBrush& brush);
    void FrameRect(const TRect& r, const TLogBrush& brush);
    void InvertRect(const TRect& r);
    void PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop);
    void FillRgn(const TRegion& logical, const TLogBrush& brush);
    void DrawFocusRect(const TRect& r);
    void SetPixel(int32_t x, int32_t y, COLORREF c);
    COLORREF GetPixel(int32_t x, int32_t y) const;  // CLR_INVALID outside the drawable area

    // Lines: the end point is not drawn.
    TPoint MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    TPoint CurrentPosition() const { return FState.Pos; }
    void Polyline(const TPoint* points, size_t count);

    // Shapes: outlined with the pen, filled with the brush.
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew, int32_t eh);
    void Polygon(const TPoint* points, size_t count);
    void DrawEdge(TRect& r, UINT edge, UINT flags);

    // Copies between contexts (source coordinates are the source context's logical ones).
    bool BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx, int32_t sy,
                uint32_t rop);
    // Nearest neighbour; negative sizes mirror.
    bool StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx, int32_t sy,
                    int32_t sw, int32_t sh, uint32_t rop);

    // Text (UTF-16).
    TSize GetTextExtent(std::u16string_view text) const;
    // The extent of text, how many of its UTF-16 units fit in maxExtent pixels (when fit is
    // given) and the extent after each unit (the two units of a surrogate pair share one).
    TSize GetTextExtentEx(std::u16string_view text, int32_t maxExtent, int32_t* fit,
                          std::vector<int32_t>* extents) const;
    bool TextOut(int32_t x, int32_t y, std::u16string_view text);
    // TextOut with ETO_OPAQUE (the rectangle filled with the background colour first) and
    // ETO_CLIPPED (the text kept inside the rectangle).
    bool ExtTextOut(int32_t x, int32_t y, UINT options, const TRect* rect, std::u16string_view text);
    // Answers the height of the text (from the rectangle's top for DT_VCENTER and DT_BOTTOM).
    int32_t DrawText(std::u16string_view text, TRect& r, UINT format);
    // Draws a prepared DrawText call (platform/prepared_text.h) as that call would, in the DC's
    // colours, background mode, clip and origin; one prepared for another font or text mode is
    // drawn afresh.
    int32_t DrawText(const TPreparedText& prepared);
    TTextMetric GetTextMetrics() const { return Font()->Metrics(); }

private:
    struct TState {
        TPoint WindowOrg;
        TPoint ViewportOrg;
        std::optional<TRegion> Clip;  // device coordinates
        TLogPen Pen;
        TLogBrush Brush;
        TFontRef Font;
        COLORREF TextColor = 0;
        COLORREF BkColor = 0xFFFFFF;
        int BkMode = OPAQUE;
        int PolyFillMode = ALTERNATE;
        TPoint BrushOrg;
        TPoint Pos;
        bool MonoText = false;
        int Rop2 = R2_COPYPEN;
    };

    friend class TDcPainter;

    void ClipChanged() { FClipValid = false; }
    // A new target or system clip: clip rectangles kept with saved states no longer hold.
    void ViewChanged()
    {
        ++FViewEpoch;
        ClipChanged();
    }
    TRect ViewBoundsInDevice() const;
    void SetClip(std::optional<TRegion> rgn);

    TPixelView FTarget;
    TTargetCatchUp* FCatchUp = nullptr;
    TPoint FDeviceOrigin;
    std::optional<TRegion> FSystemClip;
    TState FState;
    // A saved state keeps its clip rectangles, so restoring it need not work them out again.
    struct TSaved {
        TState State;
        std::vector<TRect> ViewClip;
        bool ClipValid = false;
        uint64_t ViewEpoch = 0;
    };
    std::vector<TSaved> FSaved;
    mutable std::vector<TRect> FViewClip;
    mutable bool FClipValid = false;
    uint64_t FViewEpoch = 0;
    int32_t FPenPhase = 0;  // position in a styled pen's dash pattern along the current path
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// The platform's calls, for code written in their terms.
bool FillRect(TDeviceContext& dc, const TRect& r, const TLogBrush& brush);
bool FrameRect(TDeviceContext& dc, const TRect& r, const TLogBrush& brush);
bool Rectangle(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b);
bool Ellipse(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b);
bool RoundRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew, int32_t eh);
bool MoveToEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous);
bool LineTo(TDeviceContext& dc, int32_t x, int32_t y);
bool Polyline(TDeviceContext& dc, const TPoint* points, size_t count);
bool Polygon(TDeviceContext& dc, const TPoint* points, size_t count);
bool DrawEdge(TDeviceContext& dc, TRect& r, UINT edge, UINT flags);
bool DrawFocusRect(TDeviceContext& dc, const TRect& r);
bool BitBlt(TDeviceContext& dst, int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
            int32_t sy, uint32_t rop);
bool StretchBlt(TDeviceContext& dst, int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
                int32_t sy, int32_t sw, int32_t sh, uint32_t rop);
int SetBkMode(TDeviceContext& dc, int mode);
int SetROP2(TDeviceContext& dc, int mode);
COLORREF SetTextColor(TDeviceContext& dc, COLORREF c);
COLORREF SetBkColor(TDeviceContext& dc, COLORREF c);
int SelectClipRgn(TDeviceContext& dc, const TRegion* rgn);
int ExcludeClipRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b);
int IntersectClipRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b);
int SaveDC(TDeviceContext& dc);
bool RestoreDC(TDeviceContext& dc, int saved);
bool SetWindowOrgEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous);
bool SetViewportOrgEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous);
bool GetTextExtentPoint32(const TDeviceContext& dc, std::u16string_view text, TSize* size);
int DrawText(TDeviceContext& dc, std::u16string_view text, TRect& r, UINT format);
bool TextOut(TDeviceContext& dc, int32_t x, int32_t y, std::u16string_view text);
bool ExtTextOut(TDeviceContext& dc, int32_t x, int32_t y, UINT options, const TRect* rect, std::u16string_view text);
bool GetTextExtentExPoint(const TDeviceContext& dc, std::u16string_view text, int32_t maxExtent, int32_t* fit,
                          std::vector<int32_t>* extents, TSize* size);
