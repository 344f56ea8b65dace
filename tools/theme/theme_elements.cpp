// SPDX-License-Identifier: MIT
// The sample elements: each laid out as a control of its size would be, and drawn only through
// the theme's operations.
#include "tools/theme/theme_elements.h"

#include <algorithm>
#include <optional>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_color.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/display_scale.h"
#include "platform/region.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "tools/theme/theme_element_draw.h"

namespace ElementDraw {

// ---- Window ---------------------------------------------------------------------------------

void DrawWindow(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Any state other than "inactive", including an unknown one, draws the window active.
    const bool active = State != "inactive";
    // The same three buttons are listed here and in the loop below, so each button the info
    // announces is also placed and drawn.
    const TgzWindowInfo info = WindowInfo(R, active ? TgzWindowDrawStates{kwdsActive} : TgzWindowDrawStates{}, NullRect,
                                          {kwbClose, kwbMax, kwbMin}, u"Sample", false);
    // A shaped frame leaves the pixels outside its region alone.
    if (std::unique_ptr<TRegion> region = Theme.WindowGetRegion(kwscStandard, R, kDefault))
        if (TDeviceContext* dc = Canvas.Handle()) dc->ExtSelectClipRgn(region.get(), RGN_AND);
    // The frame goes down first, then the buttons and the caption text over it, then the client
    // area.
    Theme.WindowDraw(kwscStandard, Canvas, info, kDefault);
    // The caption starts as the theme's whole title rectangle and is narrowed by each button in
    // the loop.
    TRect caption = Theme.WindowGetTitleRect(kwscStandard, info, kDefault);
    for (TgzWindowButtonClass b : {kwbClose, kwbMax, kwbMin}) {
        const TRect button = Theme.WindowGetButtonRect(kwscStandard, info, b, kDefault);
        // An empty rectangle means the theme places no such button; skipping it keeps it from
        // narrowing the caption or being drawn.
        if (button.IsEmpty()) continue;
        // The caption ends at the leftmost button; e.g. a title right edge of 300 with close at
        // 280, max at 256 and min at 232 leaves the caption ending at 232.
        caption.Right = std::min(caption.Right, button.Left);
        // Buttons follow the window's activity: normal when active, inactive otherwise.
        Theme.WindowDrawButton(kwscStandard, Canvas,
                               WindowButtonInfo(button, b, active ? kwbdsNormal : kwbdsInactive, nullptr), kDefault);
    }
    // The text is drawn after the buttons, into the caption as narrowed by all of them.
    Theme.WindowDrawText(kwscStandard, Canvas, info, caption, kDefault);
    // The client area is asked of the theme from the whole sample rectangle, not from the window
    // info.
    Theme.WindowDrawClient(kwscStandard, Canvas, Theme.WindowGetClientRect(kwscStandard, R, kDefault), kDefault);
}

// ---- Button, check box, radio button --------------------------------------------------------

void DrawButton(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Indexed by StateIndex below, so this order must match the state names passed there.
    static constexpr TgzButtonDrawState kStates[] = {kbdsNormal,   kbdsHot,     kbdsPressed,
                                                     kbdsDisabled, kbdsFocused, kbdsDefault};
    // "default" has no text font of its own and takes the normal one.
    static constexpr TgzThemeFont kFonts[] = {ktfButtonTextNormal,   ktfButtonTextHot,     ktfButtonTextPressed,
                                              ktfButtonTextDisabled, ktfButtonTextFocused, ktfButtonTextNormal};
    // An unknown state gives 0, drawing the normal button.
    const int i = StateIndex(State, {"normal", "hot", "pressed", "disabled", "focused", "default"});
    const TgzButtonInfo info = ButtonInfo(R, kStates[i]);
    Theme.ButtonDraw(kbscButton, Canvas, info, kDefault);
    UseFont(Theme, Canvas, kFonts[i]);
    Theme.ButtonDrawText(kbscButton, Canvas, info, TextInfo(R, u"OK", kCaptionFlags), kDefault);
}

// Builds the check elements' state names: each value, then that value with the four look suffixes.
// With Mixed this gives 15 names, without it 10; the values come in the order checked, unchecked,
// mixed, matching CheckState's value numbers.
const std::vector<std::string> CheckStates(bool Mixed)
{
    std::vector<std::string> states;
    for (const char* value : {"checked", "unchecked", "mixed"}) {
        // The radio button passes false, so it has no mixed states.
        if (!Mixed && std::string_view(value) == "mixed") continue;
        states.push_back(value);
        for (const char* look : {"-hot", "-pressed", "-disabled", "-focused"})
            states.push_back(std::string(value) + look);
    }
    return states;
}

// "checked-hot" -> kcdsCheckedHot: five draw states per value, in the order normal, hot,
// pressed, disabled, focused.
TgzCheckDrawState CheckState(std::string_view State, int& Look)
{
    // "unchecked" is tested by its own prefix; a state matching neither prefix, "checked" or an
    // unknown one, gives value 0.
    int value = State.starts_with("unchecked") ? 1 : State.starts_with("mixed") ? 2 : 0;
    // A state with none of these suffixes is the normal look, 0.
    Look = State.ends_with("-hot")        ? 1
           : State.ends_with("-pressed")  ? 2
           : State.ends_with("-disabled") ? 3
           : State.ends_with("-focused")  ? 4
                                          : 0;
    // Relies on the five-per-value order stated above; e.g. "mixed-disabled" is 2 * 5 + 3 = 13.
    return static_cast<TgzCheckDrawState>(value * 5 + Look);
}

// Shared by the check box and radio button drawers; Subclass picks the theme's glyph, its text
// fonts and the caption.
void DrawCheck(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State, TgzCheckSubclass Subclass)
{
    int look = 0;
    const TgzCheckDrawState state = CheckState(State, look);
    // The glyph's size comes from the theme, so the box matches what the theme draws.
    const TSize size = Theme.CheckGetSize(Subclass, kDefault);
    // Each side is kept between 1 and the sample's own size, so a glyph larger than the sample is
    // cut down to fit.
    const int w = std::clamp<int>(size.cx, 1, R.Width()), h = std::clamp<int>(size.cy, 1, R.Height());
    // The box sits 2 pixels in from the left and is centred vertically; e.g. a height of 20 and a
    // glyph height of 13 put its top 3 below R.Top, the division rounding down.
    const TRect box{R.Left + 2, R.Top + (R.Height() - h) / 2, R.Left + 2 + w, R.Top + (R.Height() - h) / 2 + h};
    const TgzCheckInfo info = CheckInfo(box, state);
    Theme.CheckDraw(Subclass, Canvas, info, kDefault);
    // Normal, hot, pressed, disabled, focused -> the text fonts' order normal, pressed, hot,
    // focused, disabled.
    static constexpr int kFontOffset[] = {0, 2, 1, 4, 3};
    // The font is worked out from the first text font of the subclass, so that subclass's text
    // fonts must be consecutive enumerators.
    const int first = Subclass == kcscCheckBox ? ktfCheckBoxTextNormal : ktfRadioButtonTextNormal;
    // E.g. the hot look (1) takes offset 2, the third text font of the subclass.
    UseFont(Theme, Canvas, static_cast<TgzThemeFont>(first + kFontOffset[look]));
    // The caption starts 5 pixels right of the box and takes the sample's full height, so
    // kLeftFlags centres it vertically.
    const TRect text{box.Right + 5, R.Top, R.Right, R.Bottom};
    Theme.CheckDrawText(Subclass, Canvas, info,
                        TextInfo(text, Subclass == kcscCheckBox ? u"Check box" : u"Radio button", kLeftFlags),
                        kDefault);
}

// Fixes the subclass so the drawer fits the element table's TDrawer signature.
void DrawCheckBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    DrawCheck(Theme, Canvas, R, State, kcscCheckBox);
}
// Fixes the subclass so the drawer fits the element table's TDrawer signature.
void DrawRadio(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    DrawCheck(Theme, Canvas, R, State, kcscRadioButton);
}

// ---- Scroll bar, progress bar, track bar ----------------------------------------------------

void DrawVerticalScrollBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, int Look)
{
    // Only the thumb shows the hot and pressed looks; the arrows and the track show only normal or
    // disabled.
    static constexpr TgzScrollButtonDrawState kThumb[] = {ksbdsNormal, ksbdsHot, ksbdsPressed, ksbdsDisabled};
    const TgzScrollButtonDrawState arrows = Look == 3 ? ksbdsDisabled : ksbdsNormal;
    const TgzScrollAreaDrawState area = Look == 3 ? ksadsDisabled : ksadsNormal;
    // The bar's background covers the whole rectangle before its parts are drawn over it.
    Theme.ScrollDraw(ksscScrollBar, Canvas, ScrollInfo(R), kDefault);
    // The arrows are square unless the bar is too short, when each takes a third of the height;
    // e.g. 17 x 150 gives min(17, 50) = 17.
    const int arrow = std::min(R.Width(), R.Height() / 3);
    const TRect up{R.Left, R.Top, R.Right, R.Top + arrow};
    const TRect down{R.Left, R.Bottom - arrow, R.Right, R.Bottom};
    // The track is what remains between the arrows; for 17 x 150 it is 150 - 34 = 116.
    const int track = down.Top - up.Bottom;
    // A quarter of the track, but at least 8; 116 gives 29.
    const int thumbLength = std::max(8, track / 4);
    // The thumb starts a third of the way down the free track; 17 + (116 - 29) / 3 = 46.
    const int thumbTop = up.Bottom + (track - thumbLength) / 3;
    const TRect thumb{R.Left, thumbTop, R.Right, thumbTop + thumbLength};
    Theme.ScrollDrawButton(ksscScrollBar, Canvas, ScrollButtonInfo(up, arrows, ksbcUp), kDefault);
    Theme.ScrollDrawButton(ksscScrollBar, Canvas, ScrollButtonInfo(down, arrows, ksbcDown), kDefault);
    // The track is drawn in two pieces, above and below the thumb, so the thumb drawn last does
    // not overlap it.
    Theme.ScrollDrawArea(ksscScrollBar, Canvas,
                         ScrollAreaInfo(TRect{R.Left, up.Bottom, R.Right, thumb.Top}, area, ksacVertical), kDefault);
    Theme.ScrollDrawArea(ksscScrollBar, Canvas,
                         ScrollAreaInfo(TRect{R.Left, thumb.Bottom, R.Right, down.Top}, area, ksacVertical), kDefault);
    // Look indexes the table directly, so a caller must pass 0 to 3; DrawScrollBar's StateIndex
    // keeps it in that range.
    Theme.ScrollDrawButton(ksscScrollBar, Canvas, ScrollButtonInfo(thumb, kThumb[Look], ksbcVertSlider), kDefault);
}

void DrawScrollBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // The state list gives the Look numbers 0 normal, 1 hot, 2 pressed, 3 disabled that
    // DrawVerticalScrollBar expects; an unknown state is 0.
    DrawVerticalScrollBar(Theme, Canvas, R, StateIndex(State, {"normal", "hot", "pressed", "disabled"}));
}

void DrawProgress(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Any state but "disabled" is normal.
    const TgzProgressDrawState state = State == "disabled" ? kpdsDisabled : kpdsNormal;
    Theme.ProgressDraw(kpscProgressBar, Canvas, ProgressInfo(R, kppBarHorz, state), kDefault);
    // The filled part is measured inside the bar's client rectangle as the theme reports it, so it
    // stays within the bar's frame.
    TRect done = Theme.ProgressGetClientRect(kpscProgressBar, ProgressInfo(R, kppBarHorz, state), kDefault);
    // Half done; e.g. a client spanning 4 to 196 ends the fill at 4 + 96 = 100.
    done.Right = done.Left + done.Width() / 2;
    // A client narrower than 2 pixels leaves an empty fill, which is not drawn.
    if (!done.IsEmpty()) Theme.ProgressDraw(kpscProgressBar, Canvas, ProgressInfo(done, kppSolidHorz, state), kDefault);
}

void DrawTrackBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // The same order as kThumb, so i picks the thumb state; 4 is disabled.
    const int i = StateIndex(State, {"normal", "hot", "pressed", "focused", "disabled"});
    static constexpr TgzTrackThumbDrawState kThumb[] = {kttdsNormal, kttdsHot, kttdsPressed, kttdsFocused,
                                                        kttdsDisabled};
    // Background first, then the channel, then the thumb over it.
    Theme.TrackDraw(ktscTrackBar, Canvas, TrackInfo(R), kDefault);
    const int middle = (R.Top + R.Bottom) / 2;
    // A channel 6 lengths tall, centred on the middle line and inset 8 at each end, all 96-dpi
    // lengths at the scale.
    const TRect channel{R.Left + ScaleLength(8), middle - ScaleLength(3), R.Right - ScaleLength(8),
                        middle + ScaleLength(3)};
    Theme.TrackBarDraw(ktscTrackBar, Canvas,
                       TrackBarInfo(channel, ktbcHorizontal, i == 4 ? ktrbdsDisabled : ktrbdsNormal), kDefault);
    // The thumb's rectangle is left null at first: only its state and orientation are needed to
    // ask its size.
    TgzTrackThumbInfo thumb = TrackThumbInfo(NullRect, ktbmHorzBoth, kThumb[i]);
    TPoint size = Theme.TrackGetThumbSize(ktscTrackBar, Canvas, thumb, kDefault);
    // When the theme gives no positive size, a thumb 11 wide and up to 20 tall is used, 4 short of
    // the sample's height at most; e.g. a height of 30 at 96 dpi gives min(26, 20) = 20.
    if (size.X <= 0 || size.Y <= 0)
        size = TPoint{ScaleLength(11), std::min(R.Height() - ScaleLength(4), ScaleLength(20))};
    // The thumb sits a third of the way along the channel's free width.
    const int left = channel.Left + (channel.Width() - size.X) / 3;
    // Centred vertically on the channel's middle line; the bottom adds size.Y to the top so the
    // height stays exact.
    thumb.Rect = TRect{left, middle - size.Y / 2, left + size.X, middle - size.Y / 2 + size.Y};
    Theme.TrackDrawThumb(ktscTrackBar, Canvas, thumb, kDefault);
}

// ---- Edit, group box, panel -----------------------------------------------------------------

void DrawEdit(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // The same order as kStates and kFonts, so i indexes both.
    const int i = StateIndex(State, {"normal", "hot", "focused", "disabled", "readonly"});
    static constexpr TgzEditDrawState kStates[] = {kedsNormal, kedsHot, kedsFocused, kedsDisabled, kedsReadOnly};
    // Read-only has no text font of its own and uses the normal one.
    static constexpr TgzThemeFont kFonts[] = {ktfEditBoxTextNormal, ktfEditBoxTextHot, ktfEditBoxTextFocused,
                                              ktfEditBoxTextDisabled, ktfEditBoxTextNormal};
    const TgzEditInfo info = EditInfo(R, kStates[i]);
    Theme.EditDraw(kescEdit, Canvas, info, kDefault);
    // The text goes inside the theme's client area, inset 1 length at each side.
    const TRect client = Theme.EditGetClientRect(kescEdit, Canvas, info, kDefault);
    UseFont(Theme, Canvas, kFonts[i]);
    // The sample text is drawn with the theme's plain text operation rather than an edit text
    // operation.
    Theme.DrawThemeText(Canvas, TextInfo(Inset(client, 1, 0), u"abc", kLeftFlags));
}

void DrawGroupBox(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    const bool disabled = State == "disabled";
    UseFont(Theme, Canvas, disabled ? ktfGroupBoxTextDisabled : ktfGroupBoxTextNormal);
    const std::u16string caption = u"Group";
    TRect measured{0, 0, 0, 0};
    // DT_CALCRECT only measures into measured, with the font just selected, so the font must be
    // chosen before this call.
    Canvas.DrawText(caption, measured, DT_CALCRECT | DT_SINGLELINE);
    const int left = R.Left + ScaleLength(8);
    // The caption's box starts 8 lengths in, is 6 lengths wider than the text, and is as tall as
    // the measured text.
    const TRect captionRect{left, R.Top, left + measured.Width() + ScaleLength(6), R.Top + measured.Height()};
    // The group is given the caption's box so the theme can lay its frame around the caption.
    const TgzGroupInfo info = GroupInfo(R, captionRect, disabled ? kgdsDisabled : kgdsNormal);
    Theme.GroupDraw(kgscGroupBox, Canvas, info, kDefault);
    Theme.GroupDrawText(kgscGroupBox, Canvas, info, TextInfo(captionRect, caption, kCaptionFlags), kDefault);
}

void DrawPanel(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // "header" selects the header subclass; any other state draws a plain panel.
    const TgzPanelSubclass subclass = State == "header" ? kpscHeader : kpscPanel;
    const TgzPanelInfo info = PanelInfo(R);
    Theme.PanelDraw(subclass, Canvas, info, kDefault);
    UseFont(Theme, Canvas, ktfPanelTextNormal);
    // The caption is centred within the theme's client rectangle for that subclass.
    Theme.PanelDrawText(subclass, Canvas, info,
                        TextInfo(Theme.PanelGetClientRect(subclass, info, kDefault), u"Panel", kCaptionFlags),
                        kDefault);
}

// ---- Tab, header, status bar ----------------------------------------------------------------

void DrawTabs(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Three tabs on a page, the first active: the others normal, the second hot, or all disabled.
    const int i = StateIndex(State, {"normal", "hot", "disabled"});
    // Per tab: "normal" gives active, normal, normal; "hot" gives active, hot, normal; "disabled"
    // gives active-disabled, disabled, disabled.
    const TgzTabItemDrawState states[3] = {i == 2 ? ktidsActiveDisabled : ktidsActive,
                                           i == 1   ? ktidsHot
                                           : i == 2 ? ktidsDisabled
                                                    : ktidsNormal,
                                           i == 2 ? ktidsDisabled : ktidsNormal};
    static constexpr TgzTabItemClass kItems[] = {ktisTopFirst, ktisTopMiddle, ktisTopLast};
    static constexpr const char16_t* kTexts[] = {u"General", u"View", u"About"};
    // Tabs are 22 lengths tall, but no more than half the sample, leaving at least half for the
    // page.
    const int tabHeight = std::min(ScaleLength(22), R.Height() / 2);
    const int lift = ScaleLength(2);  // how far the active tab stands out of the row
    // Three tabs share the width less a lift at each side, at least 1; e.g. 220 at 96 dpi gives
    // (220 - 4) / 3 = 72.
    const int tabWidth = std::max(1, (R.Width() - 2 * lift) / 3);
    const TRect page{R.Left, R.Top + tabHeight, R.Right, R.Bottom};
    // Inactive tabs first, the active one over them; the page last, so that a kind can keep the
    // active tab's page side open.
    for (int t : {1, 2, 0}) {
        const bool active = t == 0;
        // Inactive tabs start a lift below the top; the active one is widened by a lift at each
        // side and reaches 1 length into the page. E.g. at 96 dpi tab 1 spans 74 to 146 from
        // R.Left, the active tab 0 spans 0 to 76.
        const TRect tab{R.Left + lift + t * tabWidth - (active ? lift : 0), R.Top + (active ? 0 : lift),
                        R.Left + lift + (t + 1) * tabWidth + (active ? lift : 0),
                        page.Top + (active ? ScaleLength(1) : 0)};
        const TgzTabItemInfo info = TabItemInfo(tab, kItems[t], states[t]);
        Theme.TabDrawItem(ktscTab, Canvas, info, kDefault);
        // Inactive fonts at 0 to 2, active ones at 3 to 5.
        static constexpr TgzThemeFont kFonts[] = {ktfTabTextInactiveNormal,   ktfTabTextInactiveHot,
                                                  ktfTabTextInactiveDisabled, ktfTabTextActiveNormal,
                                                  ktfTabTextActiveHot,        ktfTabTextActiveDisabled};
        // Maps each tab's draw state to its font in kFonts; normal and anything else falls to the
        // inactive normal font.
        const int font = states[t] == ktidsActive           ? 3
                         : states[t] == ktidsActiveDisabled ? 5
                         : states[t] == ktidsHot            ? 1
                         : states[t] == ktidsDisabled       ? 2
                                                            : 0;
        UseFont(Theme, Canvas, kFonts[font]);
        Theme.TabDrawText(ktscTab, Canvas, info, TextInfo(tab, kTexts[t], kCaptionFlags), kDefault);
    }
    Theme.TabDraw(ktscTab, Canvas, TabInfo(page), kDefault);
}

void DrawHeader(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // Three sections; the middle one takes the state.
    const int i = StateIndex(State, {"normal", "pressed", "dragged-out", "dragging", "hot", "under-drag", "disabled"});
    // The header's background goes first, the sections over it.
    Theme.HeaderDraw(khscHeader, Canvas, HeaderInfo(R), kDefault);
    static constexpr TgzSectionState kSections[] = {khssFirst, khssMiddle, khssLast};
    static constexpr const char16_t* kTexts[] = {u"Name", u"Size", u"Date"};
    // Each section takes a third; the last runs to R.Right and takes the remainder, e.g. 211 gives
    // 70, 70, 71.
    const int width = R.Width() / 3;
    for (int s = 0; s < 3; ++s) {
        const TRect section{R.Left + s * width, R.Top, s == 2 ? R.Right : R.Left + (s + 1) * width, R.Bottom};
        // The state index is cast straight to a draw state, so the state list must follow the
        // enumeration's order; the side sections stay normal.
        const TgzSectionDrawState state = s == 1 ? static_cast<TgzSectionDrawState>(i) : khdsNormal;
        const TgzHeaderSectionInfo info = HeaderSectionInfo(section, kSections[s], state);
        Theme.HeaderDrawSection(khscHeader, Canvas, info, kDefault);
        // The text font is the normal one plus the state, which relies on the header text fonts
        // being consecutive in the same order.
        UseFont(Theme, Canvas, static_cast<TgzThemeFont>(int(ktfHeaderSectionTextNormal) + int(state)));
        // The text is inset 4 lengths at each side of its section.
        Theme.HeaderDrawText(khscHeader, Canvas, info, TextInfo(Inset(section, 4, 0), kTexts[s], kLeftFlags), kDefault);
    }
}

void DrawStatusBar(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    const bool disabled = State == "disabled";
    const TgzStatusInfo info = StatusInfo(R);
    Theme.StatusDraw(ksscStatusBar, Canvas, info, kDefault);
    // The panels are laid within the theme's client rectangle.
    const TRect client = Theme.StatusGetClientRect(ksscStatusBar, info, kDefault);
    // A square grip, 18 lengths or the bar's height if that is smaller.
    const int grip = std::min(R.Height(), ScaleLength(18));
    // Two panels share the client width less the grip, at least 1 each; e.g. 296 less 18 gives
    // 139.
    const int width = std::max(1, (client.Width() - grip) / 2);
    static constexpr const char16_t* kTexts[] = {u"Ready", u"Line 1"};
    UseFont(Theme, Canvas, disabled ? ktfStatusPanelTextDisabled : ktfStatusPanelTextNormal);
    for (int p = 0; p < 2; ++p) {
        const TRect panel{client.Left + p * width, client.Top, client.Left + (p + 1) * width, client.Bottom};
        const TgzStatusPanelInfo panelInfo = StatusPanelInfo(panel, disabled ? kspcDisabled : kspcNormal);
        Theme.StatusDrawPanel(ksscStatusBar, Canvas, panelInfo, kDefault);
        Theme.StatusDrawText(ksscStatusBar, Canvas, panelInfo, TextInfo(Inset(panel, 3, 0), kTexts[p], kLeftFlags),
                             kDefault);
    }
    // The gripper is drawn last, in the bottom right corner of the whole sample rather than of the
    // client.
    Theme.StatusDrawPanel(ksscStatusBar, Canvas,
                          StatusPanelInfo(TRect{R.Right - grip, R.Bottom - grip, R.Right, R.Bottom}, kspcGripper),
                          kDefault);
}

// ---- Menu, hint -----------------------------------------------------------------------------

void DrawMenu(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view State)
{
    // The items' sizes and columns are 96-dpi lengths, as a menu lays them out at the scale.
    if (State == "bar") {
        // A menu bar of three items, the second hot, along the top.
        const TRect bar{R.Left, R.Top, R.Right, R.Top + std::min(R.Height(), ScaleLength(26))};
        // The bar is only as tall as a menu bar, up to 26 lengths, at the sample's top.
        Theme.MenuDraw(kmscMenuBar, Canvas, MenuInfo(bar), kDefault);
        static constexpr const char16_t* kTexts[] = {u"File", u"Edit", u"Help"};
        // The items run from the left of the theme's client area.
        const TRect client = Theme.MenuGetClientRect(kmscMenuBar, MenuInfo(bar), kDefault);
        int x = client.Left;
        for (int i = 0; i < 3; ++i) {
            // Each item is 44 lengths wide and the next begins where it ends.
            const TRect item{x, client.Top, x + ScaleLength(44), client.Bottom};
            x += ScaleLength(44);
            const TgzMenuItemInfo info = MenuItemInfo(item, kmicNormal, i == 1 ? kmidsHot : kmidsNormal);
            Theme.MenuDrawItem(kmscMenuBar, Canvas, info, kDefault);
            UseFont(Theme, Canvas, i == 1 ? ktfMenuItemTextHot : ktfMenuItemTextNormal);
            Theme.MenuDrawItemText(kmscMenuBar, Canvas, info, TextInfo(item, kTexts[i], kCaptionFlags), kDefault);
        }
        // The bar sample stops here; the popup below is drawn for every other state.
        return;
    }
    // A popup of four items, the second hot: a checked item, a hot one, one with a sub-menu,
    // a disabled one.
    Theme.MenuDraw(kmscPopupMenu, Canvas, MenuInfo(R), kDefault);
    // The four rows are laid within the theme's client area of the popup.
    const TRect client = Theme.MenuGetClientRect(kmscPopupMenu, MenuInfo(R), kDefault);
    // One row of the popup: its caption, draw state, glyph and text font.
    struct TItem {
        const char16_t* Text;
        TgzMenuItemDrawState State;
        TgzMenuGlyph Glyph;
        TgzThemeFont Font;
    };
    static constexpr TItem kItems[] = {
        {u"Open", kmidsNormal, kmgCheckGlyph, ktfPopupMenuItemTextNormal},
        {u"Save", kmidsHot, kmgNone, ktfPopupMenuItemTextHot},
        {u"Export", kmidsNormal, kmgSubMenuGlyph, ktfPopupMenuItemTextNormal},
        {u"Close", kmidsDisabled, kmgNone, ktfPopupMenuItemTextDisabled},
    };
    // Rows are 22 lengths tall, less if four would not fit the client, and at least 1; e.g. a
    // client 90 tall at 96 dpi gives min(22, 22) = 22.
    const int height = std::max(1, std::min(ScaleLength(22), client.Height() / 4));
    for (int i = 0; i < 4; ++i) {
        const TItem& it = kItems[i];
        const TRect item{client.Left, client.Top + i * height, client.Right, client.Top + (i + 1) * height};
        const TgzMenuItemInfo info = MenuItemInfo(item, kmicNormal, it.State);
        Theme.MenuDrawItem(kmscPopupMenu, Canvas, info, kDefault);
        UseFont(Theme, Canvas, it.Font);
        // Only the check and sub-menu glyphs are drawn: the check in a 20-length column at the
        // left, the sub-menu arrow in an 18-length column at the right.
        if (it.Glyph == kmgCheckGlyph)
            Theme.MenuDrawItemGlyph(
                kmscPopupMenu, Canvas, info,
                MenuGlyphInfo(TRect{item.Left, item.Top, item.Left + ScaleLength(20), item.Bottom}, it.Glyph),
                kDefault);
        else if (it.Glyph == kmgSubMenuGlyph)
            Theme.MenuDrawItemGlyph(
                kmscPopupMenu, Canvas, info,
                MenuGlyphInfo(TRect{item.Right - ScaleLength(18), item.Top, item.Right, item.Bottom}, it.Glyph),
                kDefault);
        // The text runs between the two glyph columns, 26 lengths from the left and 18 from the
        // right.
        Theme.MenuDrawItemText(
            kmscPopupMenu, Canvas, info,
            TextInfo(TRect{item.Left + ScaleLength(26), item.Top, item.Right - ScaleLength(18), item.Bottom}, it.Text,
                     kLeftFlags),
            kDefault);
    }
}

// The hint has one look, so the state is not used.
void DrawHint(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    const TgzHintInfo info = HintInfo(R);
    Theme.HintDraw(khscHintWindow, Canvas, info, kDefault);
    UseFont(Theme, Canvas, ktfStaticTextNormal);
    // The text fills the theme's client rectangle of the hint.
    Theme.DrawThemeText(
        Canvas, TextInfo(Theme.HintGetClientRect(khscHintWindow, Canvas, info, kDefault), u"A hint", kLeftFlags));
}

// Turns a subclass and one of the theme's Is...Defined members into a plain function the element
// table can store; the member must take the subclass and a string view and return bool.
template <class TSubclass, TSubclass Value, bool (TgzTheme::*IsDefined)(TSubclass, std::string_view)>
bool Defines(TgzTheme& Theme)
{
    return (Theme.*IsDefined)(Value, kDefault);
}

}  // namespace ElementDraw

// The table is built once, on the first call. Each entry gives a name, two sizes, its state names,
// a test that the theme defines it and its drawer. Some entries test another element's subclass:
// the gripper tests the window, the combo box the edit, the menu only its popup and the side bars
// only the outlook bar.
const std::vector<TThemeElement>& ThemeElements()
{
    using namespace ElementDraw;
    static const std::vector<TThemeElement> elements{
        {"window",
         320,
         200,
         {"active", "inactive"},
         Defines<TgzWindowSubclass, kwscStandard, &TgzTheme::IsWindowDefined>,
         DrawWindow},
        {"gripper",
         18,
         18,
         {"sizeable", "fixed"},
         Defines<TgzWindowSubclass, kwscStandard, &TgzTheme::IsWindowDefined>,
         DrawGripper},
        {"button",
         100,
         30,
         {"normal", "hot", "pressed", "disabled", "focused", "default"},
         Defines<TgzButtonSubclass, kbscButton, &TgzTheme::IsButtonDefined>,
         DrawButton},
        {"checkbox", 120, 20, CheckStates(true), Defines<TgzCheckSubclass, kcscCheckBox, &TgzTheme::IsCheckDefined>,
         DrawCheckBox},
        {"radio", 120, 20, CheckStates(false), Defines<TgzCheckSubclass, kcscRadioButton, &TgzTheme::IsCheckDefined>,
         DrawRadio},
        {"label",
         100,
         20,
         {"normal", "hot", "disabled", "hyperlink", "highlight"},
         Defines<TgzLabelSubclass, klscLabel, &TgzTheme::IsLabelDefined>,
         DrawLabel},
        {"edit",
         150,
         24,
         {"normal", "hot", "focused", "disabled", "readonly"},
         Defines<TgzEditSubclass, kescEdit, &TgzTheme::IsEditDefined>,
         DrawEdit},
        {"combobox",
         150,
         24,
         {"normal", "hot", "pressed", "focused", "disabled"},
         Defines<TgzEditSubclass, kescComboBox, &TgzTheme::IsEditDefined>,
         DrawComboBox},
        {"memo",
         180,
         70,
         {"normal", "hot", "focused", "disabled", "readonly"},
         Defines<TgzMemoSubclass, kmscMemo, &TgzTheme::IsMemoDefined>,
         DrawMemo},
        {"scrollbar",
         17,
         150,
         {"normal", "hot", "pressed", "disabled"},
         Defines<TgzScrollSubclass, ksscScrollBar, &TgzTheme::IsScrollDefined>,
         DrawScrollBar},
        {"progress",
         200,
         18,
         {"normal", "disabled"},
         Defines<TgzProgressSubclass, kpscProgressBar, &TgzTheme::IsProgressDefined>,
         DrawProgress},
        {"trackbar",
         200,
         30,
         {"normal", "hot", "pressed", "focused", "disabled"},
         Defines<TgzTrackSubclass, ktscTrackBar, &TgzTheme::IsTrackDefined>,
         DrawTrackBar},
        {"groupbox",
         160,
         80,
         {"normal", "disabled"},
         Defines<TgzGroupSubclass, kgscGroupBox, &TgzTheme::IsGroupDefined>,
         DrawGroupBox},
        {"panel",
         160,
         60,
         {"normal", "header"},
         Defines<TgzPanelSubclass, kpscPanel, &TgzTheme::IsPanelDefined>,
         DrawPanel},
        {"box", 160, 60, {"normal", "disabled"}, Defines<TgzBoxSubclass, kbscBox, &TgzTheme::IsBoxDefined>, DrawBox},
        {"splitter",
         160,
         7,
         {"normal"},
         Defines<TgzSplitterSubclass, ksscSplitter, &TgzTheme::IsSplitterDefined>,
         DrawSplitter},
        {"tab",
         220,
         90,
         {"normal", "hot", "disabled"},
         Defines<TgzTabSubclass, ktscTab, &TgzTheme::IsTabDefined>,
         DrawTabs},
        {"header",
         210,
         22,
         {"normal", "pressed", "dragged-out", "dragging", "hot", "under-drag", "disabled"},
         Defines<TgzHeaderSubclass, khscHeader, &TgzTheme::IsHeaderDefined>,
         DrawHeader},
        {"list", 160, 122, {"normal"}, Defines<TgzListSubclass, klscListBox, &TgzTheme::IsListDefined>, DrawList},
        {"tree", 160, 100, {"normal"}, Defines<TgzTreeSubclass, ktscTreeList, &TgzTheme::IsTreeDefined>, DrawTree},
        {"grid", 200, 84, {"normal"}, Defines<TgzGridSubclass, kgscGrid, &TgzTheme::IsGridDefined>, DrawGrid},
        {"menu",
         160,
         96,
         {"popup", "bar"},
         Defines<TgzMenuSubclass, kmscPopupMenu, &TgzTheme::IsMenuDefined>,
         DrawMenu},
        {"toolbar",
         420,
         30,
         {"toolbar", "menubar"},
         Defines<TgzToolSubclass, ktscToolBar, &TgzTheme::IsToolDefined>,
         DrawToolBar},
        {"controlbar",
         300,
         62,
         {"normal"},
         Defines<TgzBarDockSubclass, kbdscBarDock, &TgzTheme::IsBarDockDefined>,
         DrawControlBar},
        {"bar",
         170,
         150,
         {"outlook", "explorer", "group"},
         Defines<TgzBarSubclass, kbscOutlookBar, &TgzTheme::IsBarDefined>,
         DrawSideBar},
        {"statusbar",
         300,
         22,
         {"normal", "disabled"},
         Defines<TgzStatusSubclass, ksscStatusBar, &TgzTheme::IsStatusDefined>,
         DrawStatusBar},
        {"hint", 140, 40, {"normal"}, Defines<TgzHintSubclass, khscHintWindow, &TgzTheme::IsHintDefined>, DrawHint},
    };
    // A reference to the static table, so element pointers handed out stay valid as long as the
    // program runs.
    return elements;
}

// The names in table order, separated by ", ": "window, gripper, button, …".
std::string ThemeElementNames()
{
    std::string names;
    for (const TThemeElement& e : ThemeElements()) names += std::string(names.empty() ? "" : ", ") + e.Name;
    return names;
}

// A linear search by exact name; an unknown name gives nullptr.
const TThemeElement* FindThemeElement(std::string_view Name)
{
    for (const TThemeElement& e : ThemeElements())
        if (Name == e.Name) return &e;
    return nullptr;
}

bool HasState(const TThemeElement& Element, std::string_view State)
{
    // An exact, case-sensitive match against the element's state list.
    return std::find(Element.States.begin(), Element.States.end(), State) != Element.States.end();
}

void DrawThemeElement(TgzTheme& Theme, const TThemeElement& Element, std::string_view State, TCanvas& Canvas,
                      const TRect& R)
{
    // Without a device context the drawer runs unclipped.
    TDeviceContext* dc = Canvas.Handle();
    std::optional<TSavedDCScope> saved;
    if (dc) {
        // The saved state is restored when saved goes out of scope at the end of the function,
        // after the drawer has run.
        saved.emplace(*dc);
        // Clipping to R keeps the drawer from painting outside its rectangle.
        dc->IntersectClipRect(R);
    }
    // The drawer receives the state as given, without a HasState check; each drawer falls back to
    // its default look for a state it does not know.
    Element.Draw(Theme, Canvas, R, State);
}

std::unique_ptr<TgzBitmap> RenderThemeElement(TgzTheme& Theme, const TThemeElement& Element, std::string_view State,
                                              int Width, int Height)
{
    // The caller owns the returned picture.
    auto picture = std::make_unique<TgzBitmap>();
    picture->SetSize(Width, Height);
    // An opaque white background shows wherever the element leaves pixels alone, such as outside a
    // shaped window's region.
    picture->Clear(gzColor(clWhite, 255));
    // The element fills the whole picture from its origin.
    DrawThemeElement(Theme, Element, State, *picture->GetCanvas(), TRect{0, 0, Width, Height});
    // The themes draw with the platform's opaque colours: the picture is opaque throughout.
    picture->SetAlpha(255);
    return picture;
}
