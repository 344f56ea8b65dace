// SPDX-License-Identifier: MIT
#pragma once
// Gz_utils: the free functions every drawing part of the theme library shares. Rectangle
// arithmetic, the token syntax of strings such as "1,2,3,4", wide text drawing and measuring,
// lines, shapes, gradient, halftone and translucent fills, frame-control glyphs, glyph shadows,
// icons, window regions from colour-keyed bitmaps, length-prefixed strings on streams, and a few
// facts about the platform.
//
// Drawing functions take the framework canvas they draw on, or a device context (a bitmap's
// DC(), a window's DC). Both forms draw the same pixels: the canvas form selects the canvas's
// font, then draws on its context. Where a function sets the pen or brush it leaves them so (on
// the canvas, the canvas's own Pen and Brush). Colour arguments are platform colours 0x00BBGGRR
// or system colours (0x80000000 + index).
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/PixelFormat.h"
#include "graphics/Gz_color.h"
#include "platform/types.h"

class TCanvas;
class TDeviceContext;
class TgzBitmap;
class TRecentPreparedTexts;
class TRegion;
class TStream;

// The platform colour 0x00BBGGRR a colour argument stands for: system colours are resolved.
TColor gzColorToRGB(TColor C);

// ---- Window text and mouse capture ----------------------------------------------------------

// The window's class name and text (UTF-8), at most 999 bytes; empty when the window is gone.
std::string GetWndClassName(HWND Window);
std::string GetWndText(HWND Window);

// Nested mouse capture: the first CaptureMouse takes the capture, the matching last EndCapture
// releases it when it is still ours. The depth may go below zero; a CaptureMouse then only
// brings it back toward zero.
extern HWND CaptureHandle;
int CaptureDepth();
void CaptureMouse(HWND Window);
void EndCapture();

// ---- Tokens and strings ---------------------------------------------------------------------

using TTokenSeparators = std::bitset<256>;

// Takes the next token from S: characters up to the first separator, which is consumed. The
// token and the rest of S are trimmed of blanks and control characters. The default separators
// are space ( ) , : ; and =.
std::string GetToken(std::string& S);
std::string GetToken(std::string& S, std::string_view Separators);
std::string GetToken(std::string& S, const TTokenSeparators& Separators);

// "(Left,Top,Right,Bottom)".
std::string RectToString(const TRect& R);
// Four tokens Left, Top, Right, Bottom; (0, 0, 0, 0) when any of them is not an integer.
TRect StringToRect(std::string_view S);

// Text shortened with "..." to fit Width pixels in the DC's font; "..." alone when not even the
// first character fits.
std::u16string FormatStr(const TDeviceContext& DC, std::u16string_view Text, int Width);
std::u16string FormatStr(TCanvas& Canvas, std::u16string_view Text, int Width);

// Byte text of a code page (CP_UTF8 or CP_BIG5; 0 is this platform's code page, UTF-8) as UTF-16.
// An unknown code page falls back to UTF-8; nothing is ever refused.
std::u16string StringToWideString(unsigned CodePage, std::string_view S);

// A 32-bit little-endian byte count, then the bytes.
void WriteString(TStream& Stream, std::string_view S);
// Reads what WriteString wrote. A negative count, or one larger than what the stream still
// holds, raises EReadError; memory is taken only for bytes that really arrive.
std::string ReadString(TStream& Stream);

// ---- Rectangles -----------------------------------------------------------------------------

constexpr int RectWidth(const TRect& R) { return R.Right - R.Left; }
constexpr int RectHeight(const TRect& R) { return R.Bottom - R.Top; }
constexpr bool IsRectEmpty(const TRect& R) { return RectWidth(R) <= 0 || RectHeight(R) <= 0; }
constexpr bool CompareRect(const TRect& A, const TRect& B) { return A == B; }
// A lies within B.
constexpr bool RectInRect(const TRect& A, const TRect& B)
{
    return A.Left >= B.Left && A.Top >= B.Top && A.Right <= B.Right && A.Bottom <= B.Bottom;
}
// R grown by D on every side (a negative D shrinks it).
constexpr TRect RectOffset(const TRect& R, int D) { return {R.Left - D, R.Top - D, R.Right + D, R.Bottom + D}; }
// R keeps its size and is centred in Bounds (both ways, horizontally only with its top at
// Bounds.Top, vertically only with its left at Bounds.Left); R is changed and returned.
TRect RectCenter(TRect& R, const TRect& Bounds);
TRect RectHCenter(TRect& R, const TRect& Bounds);
TRect RectVCenter(TRect& R, const TRect& Bounds);
// R inset by the four margins of M; when the width (else the height) cannot hold its two
// margins, those two are scaled down to fit. Only one direction is ever scaled.
TRect MarginRect(const TRect& R, const TRect& M);
// Whether P lies in the polygon through Points by the winding rule.
bool PointInPolygon(TPoint P, const std::vector<TPoint>& Points);

// ---- Text -----------------------------------------------------------------------------------
// The rectangle form of DrawText on a device context is the platform's (platform/dc.h); these
// forms draw with a transparent background.

// The canvas's font and font colour, background transparent, the platform's DrawText flags
// (DT_CALCRECT only measures and updates Rect); answers the text's height.
int DrawText(TCanvas& Canvas, std::u16string_view Text, TRect& Rect, UINT Format);
// The same pixels, for text drawn again and again alike (a caption on every paint): drawn from
// the caller's recent prepared texts, one of which is prepared when none holds the call.
int DrawText(TCanvas& Canvas, TRecentPreparedTexts& Recent, std::u16string_view Text, TRect& Rect, UINT Format);
int DrawText(TCanvas& Canvas, std::u16string_view Text, int X, int Y);
int TextWidth(TCanvas& Canvas, std::u16string_view Text, UINT Format = 0);
int TextHeight(TCanvas& Canvas, std::u16string_view Text);
int DrawVerticalText(TCanvas& Canvas, std::u16string_view Text, const TRect& Rect, UINT Format, bool Clockwise);

// Text with its top-left at (X, Y), background transparent; answers the text's height.
int DrawText(TDeviceContext& DC, std::u16string_view Text, int X, int Y);
// Format 0: the width of the text's extent. Otherwise the right edge of the rectangle that
// DrawText measures from (0, 0, 0, 0) with Format | DT_CALCRECT.
int TextWidth(TDeviceContext& DC, std::u16string_view Text, UINT Format = 0);
int TextHeight(const TDeviceContext& DC, std::u16string_view Text);
// Text turned a quarter turn into Rect: Clockwise reads top to bottom, otherwise bottom to top.
// Font and text colour are the DC's; answers what DrawText answered on the unturned text.
int DrawVerticalText(TDeviceContext& DC, std::u16string_view Text, const TRect& Rect, UINT Format, bool Clockwise);

// ---- Lines and shapes -----------------------------------------------------------------------

void MoveTo(TDeviceContext& DC, int X, int Y);
// Solid pen in Colour; the end point is not drawn.
void LineTo(TDeviceContext& DC, int X, int Y, TColor Colour);
// Left and top edges in C1 (the bottom-left pixel excepted), right and bottom edges in C2.
// Only on a canvas: on a device context the platform's DrawEdge(dc, rect, edge, flags) takes
// the same argument types (colours and edge flags are both 32-bit integers), so a colour form
// there could silently be the wrong one.
void DrawEdge(TCanvas& Canvas, const TRect& Rect, TColor C1, TColor C2);
void DrawEdge(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor C1, TColor C2);
// A one-pixel outline inside Rect.
void DrawRect(TDeviceContext& DC, const TRect& Rect, TColor Colour);
void DrawRect(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour);
// The dotted focus rectangle, with the brush set to Colour.
void DrawFocusRect(TDeviceContext& DC, const TRect& Rect, TColor Colour);
void FillRect(TDeviceContext& DC, const TRect& Rect, TColor Colour);
void FillRect(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour);
// The ellipse inscribed in Rect, without outline.
void FillEllipse(TDeviceContext& DC, const TRect& Rect, TColor Colour);
void FillEllipse(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour);
// Rounded rectangles whose corner ellipse is Corner x Corner.
void DrawRoundRect(TDeviceContext& DC, const TRect& Rect, int Corner, TColor Colour);
void FillRoundRect(TDeviceContext& DC, const TRect& Rect, int Corner, TColor Colour);
void DrawPolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor Colour);
void FillPolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor Colour);

// The canvas forms of the above.
void MoveTo(TCanvas& Canvas, int X, int Y);
void LineTo(TCanvas& Canvas, int X, int Y, TColor Colour);
void DrawRect(TCanvas& Canvas, const TRect& Rect, TColor Colour);
void DrawRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour);
void DrawFocusRect(TCanvas& Canvas, const TRect& Rect, TColor Colour);
void FillRect(TCanvas& Canvas, const TRect& Rect, TColor Colour);
void FillRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour);
void FillEllipse(TCanvas& Canvas, const TRect& Rect, TColor Colour);
void FillEllipse(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour);
void DrawRoundRect(TCanvas& Canvas, const TRect& Rect, int Corner, TColor Colour);
void FillRoundRect(TCanvas& Canvas, const TRect& Rect, int Corner, TColor Colour);
void DrawPolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor Colour);
void FillPolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor Colour);

// ---- Fills ----------------------------------------------------------------------------------

// At most 256 bands from BeginColour (top or left) toward EndColour, which is never reached.
void FillGradientRect(TDeviceContext& DC, const TRect& Rect, TColor BeginColour, TColor EndColour, bool Vertical);
// 51 discs from OuterColour to CentreColour around the point Centre.X per cent across and
// Centre.Y per cent down Rect; drawn clipped to Rect, and the DC has no clip region afterwards.
void FillRadialGradientRect(TDeviceContext& DC, const TRect& Rect, TColor CentreColour, TColor OuterColour,
                            TPoint Centre);
// A checker of C1 and C2 (C2 where x and y are both even or both odd) aligned to the device
// origin; the DC keeps the pattern brush. A negative left or top of Rect counts as 0.
void FillHalftoneRect(TDeviceContext& DC, TRect Rect, TColor C1, TColor C2);
void FillHalftonePolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor C1, TColor C2);
// Rect blended with Colour at opacity Alpha.
void FillAlphaRect(TDeviceContext& DC, const TRect& Rect, TColor Colour, uint8_t Alpha);

void FillGradientRect(TCanvas& Canvas, const TRect& Rect, TColor BeginColour, TColor EndColour, bool Vertical);
void FillRadialGradientRect(TCanvas& Canvas, const TRect& Rect, TColor CentreColour, TColor OuterColour, TPoint Centre);
void FillHalftoneRect(TCanvas& Canvas, TRect Rect, TColor C1, TColor C2);
void FillHalftonePolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor C1, TColor C2);
void FillAlphaRect(TCanvas& Canvas, const TRect& Rect, TColor Colour, uint8_t Alpha);

// ---- Glyphs, icons and regions --------------------------------------------------------------

// Frame-control kinds and the glyph codes the themes use.
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
constexpr UINT DFCS_CAPTIONMIN = 0x0001;
constexpr UINT DFCS_CAPTIONMAX = 0x0002;
constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
constexpr UINT DFCS_CAPTIONHELP = 0x0004;
constexpr UINT DFCS_MENUARROW = 0x0000;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_FLAT = 0x4000;

// The black glyph of a frame control, scaled to Rect and painted in Colour; nothing else of
// the control reaches the DC. A pushed glyph sits one pixel right and down. An inactive control
// shows its glyph embossed in shadow colours, so it has no black glyph and nothing is drawn.
void DrawFrameControlGlyph(TDeviceContext& DC, const TRect& Rect, UINT Kind, UINT State, TColor Colour);
// The glyph of a frame control as a mask of Width x Height (1 = black glyph pixel), row by row.
void DrawFrameControlGlyph(TCanvas& Canvas, const TRect& Rect, UINT Kind, UINT State, TColor Colour);
std::vector<uint8_t> FrameControlGlyphMask(int Width, int Height, UINT Kind, UINT State);
// The bitmap's silhouette (every pixel that is not the key and not fully transparent) in
// Colour at opacity 100 of 255, with its top-left at (X, Y).
void DrawGlyphShadow(TDeviceContext& DC, int X, int Y, const TgzBitmap& Bitmap, TColor Colour);
void DrawGlyphShadow(TCanvas& Canvas, int X, int Y, const TgzBitmap& Bitmap, TColor Colour);
// Icons on this platform are 32-bit bitmaps with alpha. A box of the small-icon size is centred
// in Rect and the icon drawn at its own size from the box's top-left; nothing without an icon.
void DrawIcon(TDeviceContext& DC, const TRect& Rect, const TgzBitmap* Icon);
void DrawIcon(TCanvas& Canvas, const TRect& Rect, const TgzBitmap* Icon);

// The region of the bitmap's pixels whose low 24 bits are not the key 0x7F007F, moved by
// (X, Y); null for a bitmap without pixels, empty when every pixel is the key.
std::unique_ptr<TRegion> CreateRegionFromBitmap(const TgzBitmap& Bitmap, int X, int Y);

// ---- Platform facts -------------------------------------------------------------------------

// Before a held key repeats, and between repeats, in milliseconds (the platform's settings).
int GetKeyBoardDelayInterval();
int GetKeyBoardSpeedInterval();
bool HasMMX();
void EMMS();

// The screen's pixel format; the first call stores it in CPixelFormat.
TPixelFormat GetPixelFormat();
// The pixel format of the given depth in bits per pixel; pfCustom for any other.
TPixelFormat PixelFormatOfDepth(int BitsPerPixel);
extern TPixelFormat CPixelFormat;
