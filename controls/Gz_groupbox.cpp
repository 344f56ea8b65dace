// SPDX-License-Identifier: MIT
// TGzGroupBox: caption placement and painting.
#include "controls/Gz_groupbox.h"

#include "framework/Encodings.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Gap in pixels from the frame's left edge to where the caption band starts.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 3;  // either side of the text, where the frame line stops

}  // namespace

TClass TGzGroupBox::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzGroupBox>().Build();
    return &Info;
}

TGzGroupBox::TGzGroupBox(TComponent* AOwner) : TGzControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csSetCaption};
    SetBounds(FLeft, FTop, 185, 105);
    SetPerformance(ovpDoubleBuffer);
}

void TGzGroupBox::CaptionFontInto(TFont& Font) const
{
    // Measuring and painting both get their font here, so the measured band fits the drawn text
    // exactly.
    if (TgzTheme* theme = Themed())
        theme->SetFontForObject(Font, FEnabled ? ktfGroupBoxTextNormal : ktfGroupBoxTextDisabled, ThemeObject());
    else Font.Assign(this->Font());
}

// The band is the text width plus the padding on both sides, offset by the indent. For example,
// text 50 wide on a border rect starting at 0 spans 8 to 64.
TRect TGzGroupBox::CaptionRect()
{
    TFont font;
    CaptionFontInto(font);
    TCanvas& canvas = *Canvas();
    canvas.SetFont(&font);
    TRect measured{0, 0, 0, 0};
    const std::u16string caption = Utf8ToUtf16(Caption());
    // An empty caption is measured as one space, so the band keeps a line's height.
    DrawText(canvas, caption.empty() ? u" " : caption, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const TRect area = GetBorderRect();
    return TRect{area.Left + kCaptionIndent, area.Top,
                 area.Left + kCaptionIndent + measured.Width() + 2 * kCaptionPadding, area.Top + measured.Height()};
}

void TGzGroupBox::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    const TRect area = GetBorderRect();
    DrawControlBackground(this, canvas);
    const TRect caption = CaptionRect();
    TFont font;
    CaptionFontInto(font);
    canvas.SetFont(&font);
    const std::u16string text = Utf8ToUtf16(Caption());
    TgzTheme* theme = Themed();
    if (!theme) {
        // Without a theme, the frame's top line runs through the middle of the caption band. A
        // band 14 high puts it 7 below the top.
        const TRect frame{area.Left, area.Top + caption.Height() / 2, area.Right, area.Bottom};
        DrawEdge(canvas, frame, clBtnShadow, clBtnHighlight);
        DrawEdge(canvas, RectOffset(frame, -1), clBtnHighlight, clBtnShadow);
        // Filling the band in the control's colour erases the frame line behind the text, leaving
        // the padded gap.
        FillRect(canvas, caption, FColor);
        TRect r = caption;
        DrawText(canvas, text, r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const TgzGroupInfo info = GroupInfo(area, caption, FEnabled ? kgdsNormal : kgdsDisabled);
    // The theme draws the frame and the text from the same caption rect that the classic path
    // uses.
    theme->GroupDraw(kgscGroupBox, canvas, info, ThemeObject());
    theme->GroupDrawText(kgscGroupBox, canvas, info,
                         TextInfo(caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), ThemeObject());
}

TgzTheme* TGzGroupBox::Themed() const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // This returns null unless the link resolves a theme and that theme defines the group element,
    // so the classic drawing applies otherwise.
    return theme && IsObjectDefined(kgscGroupBox, ThemeObject(), ThemeLink()) ? theme : nullptr;
}
