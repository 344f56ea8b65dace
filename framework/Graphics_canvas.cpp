// SPDX-License-Identifier: MIT
// The canvas: the framework's drawing tools over a platform device context.
#include "framework/Graphics.h"
#include "framework/TypInfo.h"

TClass TCanvas::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCanvas>().Build();
    return &Info;
}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>())
{
    // Each tool's change is passed on with the flag that names that tool.
    FFont->OnChange = TNotifyEvent([this](TObject*) { ToolChanged(rqFont); });
    FPen->OnChange = TNotifyEvent([this](TObject*) { ToolChanged(rqPen); });
    FBrush->OnChange = TNotifyEvent([this](TObject*) { ToolChanged(rqBrush); });
}

TCanvas::~TCanvas() = default;

TDeviceContext* TCanvas::Handle()
{
    // CreateHandle is the subclass's and may leave the handle null, as for the canvas of an empty
    // bitmap.
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TCanvas::SetHandle(TDeviceContext* Value)
{
    if (FHandle == Value) return;
    FHandle = Value;
    // A new context holds none of this canvas's tools, so every flag is cleared. The next
    // RequiredState then selects font, pen and brush again.
    FValid = 0;
}

// This forgets what was selected but keeps the context itself.
void TCanvas::DeselectHandles() { FValid = 0; }

void TCanvas::CheckSelected(const TDeviceContext& DC)
{
    // A flag stays set only while the context still holds exactly what this canvas selected last.
    // If other code puts another pen on the DC, rqPen is cleared and selected again.
    if ((FValid & rqFont) && (DC.Font() != FSelectedFont || DC.TextColor() != FSelectedTextColor)) FValid &= ~rqFont;
    if ((FValid & rqPen) && !(DC.Pen() == FSelectedPen)) FValid &= ~rqPen;
    // The background colour is compared only in OPAQUE mode, since TRANSPARENT mode never sets it.
    if ((FValid & rqBrush) && (!(DC.Brush() == FSelectedBrush) || DC.BkMode() != FSelectedBkMode ||
                               (FSelectedBkMode == OPAQUE && DC.BkColor() != FSelectedBkColor)))
        FValid &= ~rqBrush;
}

bool TCanvas::RequiredState(unsigned State)
{
    // Without a context this answers false, and every drawing call below skips its work.
    TDeviceContext* dc = Handle();
    if (!dc) return false;
    CheckSelected(*dc);
    // Only missing tools are selected. With State rqPen|rqBrush and FValid rqPen, missing is
    // rqBrush, so only the brush goes in.
    const unsigned missing = State & ~FValid;
    if (missing & rqFont) {
        // What is selected is recorded so CheckSelected can compare it with the context later.
        FSelectedFont = FFont->Handle();
        FSelectedTextColor = ColorToRGB(FFont->Color());
        dc->SelectFont(FSelectedFont);
        dc->SetTextColor(FSelectedTextColor);
    }
    if (missing & rqPen) {
        FSelectedPen = FPen->Handle();
        dc->SelectPen(FSelectedPen);
    }
    if (missing & rqBrush) {
        FSelectedBrush = FBrush->Handle();
        dc->SelectBrush(FSelectedBrush);
        // A clear brush draws no background, so the mode is TRANSPARENT and the background colour
        // is left as it was.
        if (FBrush->Style() == bsClear) {
            FSelectedBkMode = TRANSPARENT;
        } else {
            FSelectedBkMode = OPAQUE;
            FSelectedBkColor = ColorToRGB(FBrush->Color());
            dc->SetBkColor(FSelectedBkColor);
        }
        dc->SetBkMode(FSelectedBkMode);
    }
    FValid |= missing;
    return true;
}

void TCanvas::FillRect(const TRect& R)
{
    if (RequiredState(rqBrush)) FHandle->FillRect(R, FBrush->Handle());
}

void TCanvas::FrameRect(const TRect& R)
{
    if (RequiredState(rqBrush)) FHandle->FrameRect(R, FBrush->Handle());
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (RequiredState(rqPen | rqBrush)) FHandle->Rectangle(X1, Y1, X2, Y2);
}

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3)
{
    if (RequiredState(rqPen | rqBrush)) FHandle->RoundRect(X1, Y1, X2, Y2, X3, Y3);
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    if (RequiredState(rqPen | rqBrush)) FHandle->Ellipse(X1, Y1, X2, Y2);
}

void TCanvas::Polygon(const TPoint* Points, size_t Count)
{
    if (RequiredState(rqPen | rqBrush)) FHandle->Polygon(Points, Count);
}

void TCanvas::Polyline(const TPoint* Points, size_t Count)
{
    if (RequiredState(rqPen)) FHandle->Polyline(Points, Count);
}

void TCanvas::MoveTo(int32_t X, int32_t Y)
{
    // RequiredState(0) selects no tool; it only makes sure a context exists.
    if (RequiredState(0)) FHandle->MoveTo(X, Y);
}

void TCanvas::LineTo(int32_t X, int32_t Y)
{
    if (RequiredState(rqPen)) FHandle->LineTo(X, Y);
}

// This creates no context; without one, the pen position is a value-initialised point.
TPoint TCanvas::PenPos() const { return FHandle ? FHandle->CurrentPosition() : TPoint{}; }

void TCanvas::DrawFocusRect(const TRect& R)
{
    if (RequiredState(0)) FHandle->DrawFocusRect(R);
}

// CLR_INVALID is returned when there is no context.
COLORREF TCanvas::Pixel(int32_t X, int32_t Y) { return RequiredState(0) ? FHandle->GetPixel(X, Y) : CLR_INVALID; }

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color)
{
    if (RequiredState(0)) FHandle->SetPixel(X, Y, ColorToRGB(Color));
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect)
{
    // Both canvases need a context, and asking for the source's handle may create one. SourceRect
    // is stretched to Dest.
    if (!RequiredState(0) || !Source.Handle()) return;
    FHandle->StretchBlt(Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), *Source.Handle(), SourceRect.Left,
                        SourceRect.Top, SourceRect.Width(), SourceRect.Height(), SRCCOPY);
}

void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) { TextOut(X, Y, Utf8ToUtf16(Text)); }

void TCanvas::TextOut(int32_t X, int32_t Y, std::u16string_view Text)
{
    if (RequiredState(rqFont | rqBrush)) FHandle->TextOut(X, Y, Text);
}

void TCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text)
{
    if (!RequiredState(rqFont | rqBrush)) return;
    // The save brackets the clip to R, so fill and text are cut to R for this call only.
    FHandle->SaveDC();
    FHandle->IntersectClipRect(R);
    // A clear brush leaves the area behind the text unfilled.
    if (FBrush->Style() != bsClear) FHandle->FillRect(R, FBrush->Handle());
    FHandle->TextOut(X, Y, Utf8ToUtf16(Text));
    FHandle->RestoreDC(-1);
    FValid = 0;  // RestoreDC brought back the tools of the save
}

int32_t TCanvas::DrawText(std::u16string_view Text, TRect& R, UINT Format)
{
    return RequiredState(rqFont | rqBrush) ? FHandle->DrawText(Text, R, Format) : 0;
}

TSize TCanvas::TextExtent(std::string_view Text) { return TextExtent(Utf8ToUtf16(Text)); }

TSize TCanvas::TextExtent(std::u16string_view Text)
{
    if (RequiredState(rqFont)) return FHandle->GetTextExtent(Text);
    // Measuring needs no surface: ask the font itself.
    TDeviceContext scratch;
    scratch.SelectFont(FFont->Handle());
    return scratch.GetTextExtent(Text);
}

TRect TCanvas::ClipRect()
{
    TRect r;
    // Without a context, r stays default-constructed.
    if (RequiredState(0)) FHandle->GetClipBox(r);
    return r;
}
