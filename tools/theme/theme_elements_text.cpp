// SPDX-License-Identifier: MIT
// Sample labels, memos, boxes and combo boxes, drawn only through the theme's operations.
#include <algorithm>

#include "tools/theme/theme_element_draw.h"

namespace ElementDraw {

// Five samples in one: the state's index selects the subclass, the draw state, the font and the
// text from four parallel tables.
void DrawLabel(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // A plain label in its three states, then the two other label kinds.
    const int i = StateIndex(State, {"normal", "hot", "disabled", "hyperlink", "highlight"});
    // The last two states are not label states but the other label subclasses, each drawn in its
    // normal state.
    static constexpr TgzLabelSubclass kSubclasses[] = {klscLabel, klscLabel, klscLabel, klscHyperlink, klscHighlight};
    static constexpr TgzLabelDrawState kStates[] = {kldsNormal, kldsHot, kldsDisabled, kldsNormal, kldsNormal};
    static constexpr TgzThemeFont kFonts[] = {ktfStaticTextNormal, ktfStaticTextHot, ktfStaticTextDisabled,
                                              ktfStaticTextNormal, ktfStaticTextNormal};
    static constexpr const char16_t* kTexts[] = {u"Label", u"Label", u"Label", u"Hyperlink", u"Highlight"};
    // The font is chosen before drawing, as LabelDrawText draws with the canvas's current font.
    UseFont(Theme, Canvas, kFonts[i]);
    // The text is drawn without a frame, inset by Inset with 2 and 0.
    Theme.LabelDrawText(kSubclasses[i], Canvas, LabelInfo(kStates[i]), TextInfo(Inset(R, 2, 0), kTexts[i], kLeftFlags),
                        kDefault);
}

void DrawMemo(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // A memo with three lines of text and its vertical scroll bar along the right.
    const int i = StateIndex(State, {"normal", "hot", "focused", "disabled", "readonly"});
    // Read only has a memo state of its own but uses the normal font.
    static constexpr TgzMemoDrawState kStates[] = {kmdsNormal, kmdsHot, kmdsFocused, kmdsDisabled, kmdsReadOnly};
    static constexpr TgzThemeFont kFonts[] = {ktfEditBoxTextNormal, ktfEditBoxTextHot, ktfEditBoxTextFocused,
                                              ktfEditBoxTextDisabled, ktfEditBoxTextNormal};
    // The frame is drawn for the state first; the client rect is asked with the same info, so a
    // state that changes the border changes where the text goes.
    const TgzMemoInfo info = MemoInfo(R, kStates[i]);
    Theme.MemoDraw(kmscMemo, Canvas, info, kDefault);
    const TRect client = Theme.MemoGetClientRect(kmscMemo, Canvas, info, kDefault);
    // The scroll bar is 17 scaled pixels wide but never more than a third of the client: a client
    // 30 wide gets a bar 10 wide.
    const int barWidth = std::min(ScaleLength(17), client.Width() / 3);
    // DrawVerticalScrollBar gets 3 only for state 3, "disabled", and 0 for every other state.
    DrawVerticalScrollBar(Theme, Canvas, TRect{client.Right - barWidth, client.Top, client.Right, client.Bottom},
                          i == 3 ? 3 : 0);
    UseFont(Theme, Canvas, kFonts[i]);
    static constexpr const char16_t* kLines[] = {u"Port COM3 found", u"Erasing flash...", u"Writing 62%"};
    const int lineHeight = ScaleLength(15);
    // Up to three lines of 15 scaled pixels from 2 below the top; a line that would cross the
    // client's bottom ends the loop.
    for (int l = 0; l < 3; ++l) {
        const int top = client.Top + ScaleLength(2) + l * lineHeight;
        // Each line runs from 3 pixels in to 2 pixels short of the scroll bar.
        const TRect line{client.Left + ScaleLength(3), top, client.Right - barWidth - ScaleLength(2), top + lineHeight};
        if (line.Bottom > client.Bottom) break;
        Theme.DrawThemeText(Canvas, TextInfo(line, kLines[l], kLeftFlags));
    }
}

void DrawBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Only "disabled" differs; any other state draws the normal box and font.
    const bool disabled = State == "disabled";
    const TgzBoxInfo info = BoxInfo(R, disabled ? kbxdsDisabled : kbxdsNormal);
    Theme.BoxDraw(kbscBox, Canvas, info, kDefault);
    UseFont(Theme, Canvas, disabled ? ktfPanelTextDisabled : ktfPanelTextNormal);
    // The caption is centred by kCaptionFlags in the box's client rect, asked with the same info
    // as the frame.
    Theme.DrawThemeText(Canvas,
                        TextInfo(Theme.BoxGetClientRect(kbscBox, Canvas, info, kDefault), u"Box", kCaptionFlags));
}

void DrawComboBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // The edit part and its drop-down button share the state; "pressed" is the open list's.
    const int i = StateIndex(State, {"normal", "hot", "pressed", "focused", "disabled"});
    // The edit part has no pressed state: "pressed" draws a focused edit with a pressed button,
    // while the button follows each state.
    static constexpr TgzEditDrawState kEdit[] = {kedsNormal, kedsHot, kedsFocused, kedsFocused, kedsDisabled};
    static constexpr TgzEditButtonDrawState kButton[] = {kebdsNormal, kebdsHot, kebdsPressed, kebdsFocused,
                                                         kebdsDisabled};
    static constexpr TgzThemeFont kFonts[] = {ktfEditBoxTextNormal, ktfEditBoxTextHot, ktfEditBoxTextFocused,
                                              ktfEditBoxTextFocused, ktfEditBoxTextDisabled};
    const TgzEditInfo info = EditInfo(R, kEdit[i]);
    Theme.EditDraw(kescComboBox, Canvas, info, kDefault);
    const TRect client = Theme.EditGetClientRect(kescComboBox, Canvas, info, kDefault);
    // The button is 17 scaled pixels wide but at most half of the client.
    const int buttonWidth = std::min(ScaleLength(17), client.Width() / 2);
    const TRect button{client.Right - buttonWidth, client.Top, client.Right, client.Bottom};
    Theme.EditDrawButton(kescComboBox, Canvas, EditButtonInfo(button, kButton[i], kebcDropDown), kDefault);
    UseFont(Theme, Canvas, kFonts[i]);
    // The text runs from 1 pixel in to 2 pixels short of the button.
    Theme.DrawThemeText(
        Canvas, TextInfo(TRect{client.Left + ScaleLength(1), client.Top, button.Left - ScaleLength(2), client.Bottom},
                         u"115200", kLeftFlags));
}

}  // namespace ElementDraw
