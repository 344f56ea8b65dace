// SPDX-License-Identifier: MIT
// The common text renderer of every theme.
#include "framework/Graphics.h"
#include "graphics/Gz_utils.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"

namespace {

int Column(TgzTextAlign A) { return static_cast<int>(A) / 3; }  // 0 left, 1 centre, 2 right
int Row(TgzTextAlign A) { return static_cast<int>(A) % 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

void TgzTheme::DrawThemeText(TCanvas& Canvas, const TgzTextInfo& TextInfo)
{
    UINT flags = 0;
    TgzTextAlign align = TextInfo.Align;
    if (TextInfo.Style.Contains(ktxsRTLReading)) {
        flags |= DT_RTLREADING;
        // Right-to-left reading sees the rectangle mirrored: left and right alignments change
        // places, a centred one stays.
        align = static_cast<TgzTextAlign>((2 - Column(align)) * 3 + Row(align));
    }
    if (TextInfo.Style.Contains(ktxsNoPrefix)) flags |= DT_NOPREFIX;
    if (TextInfo.Style.Contains(ktxsWordBreak)) flags |= DT_WORDBREAK;
    if (TextInfo.Style.Contains(ktxsSingleLine)) flags |= DT_SINGLELINE;
    const TRect& r = TextInfo.Rect;
    const std::u16string& text = TextInfo.Text;

    if (TextInfo.Orientation == ktxoHorizontal) {
        TRect m = r;
        if (align == ktxaTopLeft) {
            DrawText(Canvas, *FTextRuns, text, m, flags);
            return;
        }
        if (flags & DT_SINGLELINE) {
            // One line: the platform's own placement is the measure-and-move below to the pixel,
            // in one layout pass instead of two.
            static constexpr UINT kColumn[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
            static constexpr UINT kRow[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
            DrawText(Canvas, *FTextRuns, text, m, flags | kColumn[Column(align)] | kRow[Row(align)]);
            return;
        }
        DrawText(Canvas, text, m, flags | DT_CALCRECT);
        const int dx = Column(align) == 0   ? 0
                       : Column(align) == 1 ? (r.Width() - m.Width()) / 2
                                            : r.Width() - m.Width();
        const int dy = Row(align) == 0 ? 0 : Row(align) == 1 ? (r.Height() - m.Height()) / 2 : r.Height() - m.Height();
        m = OffsetRect(m, dx, dy);
        DrawText(Canvas, *FTextRuns, text, m, flags);
        return;
    }

    // Vertical text reads upward for ktxoVerticalTop, downward for ktxoVerticalBottom.
    const bool clockwise = TextInfo.Orientation == ktxoVerticalBottom;
    if (align == ktxaTopLeft) {
        DrawVerticalText(Canvas, text, r, flags, clockwise);
        return;
    }
    // Measured upright in a box with width and height exchanged; turned, the text is H(M) wide
    // and W(M) tall, and is placed by the alignment's column and row like horizontal text.
    TRect m{r.Left, r.Top, r.Left + r.Height(), r.Top + r.Width()};
    DrawText(Canvas, text, m, flags | DT_CALCRECT);
    TRect v{r.Left, r.Top, r.Left + m.Height(), r.Top + m.Width()};
    const int dx = Column(align) == 0 ? 0 : Column(align) == 1 ? (r.Width() - m.Height()) / 2 : r.Width() - m.Height();
    const int dy = Row(align) == 0 ? 0 : Row(align) == 1 ? (r.Height() - m.Width()) / 2 : r.Height() - m.Width();
    v = OffsetRect(v, dx, dy);
    if (align == ktxaMiddleCenter) {
        v.Top -= 2;
        v.Bottom += 2;
    }
    DrawVerticalText(Canvas, text, v, flags, clockwise);
}
