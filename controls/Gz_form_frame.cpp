// SPDX-License-Identifier: MIT
// The skinned frame's geometry.
#include "controls/Gz_form_frame.h"

#include "controls/Gz_form_metrics.h"
#include "platform/messages.h"

#include <algorithm>

// Maps a border style to the frame's window subclass; any style not named here, the standard one
// included, gets the standard subclass.
TgzWindowSubclass FormWindowSubclass(TGzBorderStyle Style)
{
    switch (Style) {
    case kbsNone: return kwscNoBorder;
    case kbsBorder: return kwscBorder;
    case kbsDialog: return kwscDialog;
    case kbsToolWindow: return kwscToolWindow;
    default: return kwscStandard;
    }
}

// Builds the caption buttons for a style, icon set and state. Every class from the system menu
// through the custom one starts included. Each border icon missing from Icons removes its classes.
// The state then removes the variants that do not apply: a normal window keeps minimize, maximize
// and roll-up but not their restore forms, while a maximized one shows max-restore in place of
// max. The tray state removes nothing.
TgzWindowButtons FormWindowButtons(TGzBorderStyle Style, TGzBorderIcons Icons, TGzWindowState State)
{
    // Borderless and plain-border styles have no caption, so they get no buttons at all.
    if (Style == kbsNone || Style == kbsBorder) return {};
    TgzWindowButtons b;
    for (int c = kwbSysMenu; c <= kwbCustom; ++c) b.Include(static_cast<TgzWindowButtonClass>(c));
    const auto drop = [&](TGzBorderIcon icon, std::initializer_list<TgzWindowButtonClass> classes) {
        if (!Icons.Contains(icon))
            for (auto c : classes) b.Exclude(c);
    };
    drop(kbiSystemMenu, {kwbSysMenu});
    drop(kbiClose, {kwbClose});
    drop(kbiMaximize, {kwbMax, kwbMaxRestore});
    drop(kbiMinimize, {kwbMin, kwbMinRestore});
    drop(kbiTray, {kwbTray});
    drop(kbiRollup, {kwbRoll, kwbRollRestore});
    drop(kbiHelp, {kwbHelp});
    switch (State) {
    case kwsNormal: b = b - TgzWindowButtons{kwbMinRestore, kwbMaxRestore, kwbRollRestore}; break;
    case kwsMaximized: b = b - TgzWindowButtons{kwbMinRestore, kwbMax, kwbRollRestore}; break;
    case kwsMinimized: b = b - TgzWindowButtons{kwbMin, kwbMaxRestore, kwbRollRestore}; break;
    case kwsRollup: b = b - TgzWindowButtons{kwbMinRestore, kwbRoll}; break;
    case kwsTray: break;
    }
    return b;
}

// Returns false for icons without a button. The state picks the restore variant, so kbiMaximize
// while maximized gives kwbMaxRestore.
bool BorderIconButtonClass(TGzBorderIcon Icon, TGzWindowState State, TgzWindowButtonClass& Class)
{
    switch (Icon) {
    case kbiClose: Class = kwbClose; return true;
    case kbiSystemMenu: Class = kwbSysMenu; return true;
    case kbiMinimize: Class = State == kwsMinimized ? kwbMinRestore : kwbMin; return true;
    case kbiMaximize: Class = State == kwsMaximized ? kwbMaxRestore : kwbMax; return true;
    case kbiHelp: Class = kwbHelp; return true;
    case kbiRollup: Class = State == kwsRollup ? kwbRollRestore : kwbRoll; return true;
    case kbiTray: Class = kwbTray; return true;
    default: return false;
    }
}

TgzWindowHitTest BorderIconHitPart(TGzBorderIcon Icon)
{
    switch (Icon) {
    case kbiClose: return kwhtCloseButton;
    case kbiSystemMenu: return kwhtSysMenu;
    case kbiMinimize: return kwhtMinButton;
    case kbiMaximize: return kwhtMaxButton;
    case kbiHelp: return kwhtHelpButton;
    case kbiRollup: return kwhtRollButton;
    case kbiTray: return kwhtTrayButton;
    // Any other icon maps to the client part, which is the same as no button.
    default: return kwhtClient;
    }
}

// Clamps right and bottom to no less than left and top, so a frame larger than its window yields
// an empty rectangle instead of an inverted one.
TRect EmptyIfInverted(TRect R)
{
    R.Right = std::max(R.Right, R.Left);
    R.Bottom = std::max(R.Bottom, R.Top);
    return R;
}

int ClassicCaptionHeight(TGzBorderStyle Style)
{
    switch (Style) {
    case kbsStandard:
    case kbsDialog: return DefaultCaptionHeight;
    case kbsToolWindow: return DefaultToolCaptionHeight;
    default: return 0;
    }
}

// Insets DefaultBorderWidth on every side and adds the caption height at the top.
TRect ClassicClientBounds(TGzBorderStyle Style, int W, int H)
{
    const int b = DefaultBorderWidth;
    return EmptyIfInverted({b, b + ClassicCaptionHeight(Style), W - b, H - b});
}

TRect ClassicCaptionButtonRect(TGzBorderStyle Style, TGzBorderIcons Icons, TGzBorderIcon Icon, int W, int H)
{
    (void)H;
    const int caption = ClassicCaptionHeight(Style);
    // The button spans the caption less 2 pixels at the top and bottom, so a caption of 4 or less
    // would leave a button of zero or negative height.
    if (caption <= 4 || !Icons.Contains(Icon)) return {};
    const int b = DefaultBorderWidth;
    const int top = b + 2;
    const int bottom = b + caption - 2;
    if (Icon == kbiSystemMenu) {
        if (Style == kbsToolWindow) return {};
        // The system menu button is square, with a side of the caption height minus 4, at the left
        // edge.
        return {b + 2, top, b + 2 + (bottom - top), bottom};
    }
    // From the right: close, a gap, then maximise, minimise, roll-up, tray and help side by side.
    // A tool window's small caption carries the close button only.
    if (Style == kbsToolWindow && Icon != kbiClose) return {};
    // A tool window's close button is square; the other styles use DefaultButtonWidth.
    const int width = Style == kbsToolWindow ? bottom - top : DefaultButtonWidth;
    int right = W - b - 2;
    static constexpr TGzBorderIcon kOrder[] = {kbiClose, kbiMaximize, kbiMinimize, kbiRollup, kbiTray, kbiHelp};
    for (TGzBorderIcon i : kOrder) {
        if (!Icons.Contains(i)) continue;
        if (i == Icon) return {right - width, top, right, bottom};
        // Only icons in Icons take space, and the close button adds a 2-pixel gap. With a border
        // of 4, a width of 20 and W=300, close spans 274–294, then right becomes 272 and maximize
        // spans 252–272.
        right -= width + (i == kbiClose ? 2 : 0);
    }
    return {};
}

// Above the client area is caption; a button containing the point overrides that, and a later
// entry in kHitTestIconOrder wins. Only a normal window gets sizing edges, which override both.
// Each edge has 20-pixel corner zones at its ends.
TgzWindowHitTest ClassicHitTest(const TRect& ClientBounds, int W, int H, int CaptionHeight, TGzWindowState State,
                                const TGzCaptionButtonRects& Buttons, int X, int Y)
{
    constexpr int kCorner = 20;
    const TPoint p{X, Y};
    TgzWindowHitTest answer = kwhtClient;
    if (Y < ClientBounds.Top) answer = kwhtCaption;
    for (size_t i = 0; i < kHitTestIconOrder.size(); ++i)
        if (Buttons[i].Contains(p)) answer = BorderIconHitPart(kHitTestIconOrder[i]);
    if (State != kwsNormal) return answer;
    // Points above the caption band fall in the top border strip.
    if (Y < ClientBounds.Top - CaptionHeight)
        answer = X < kCorner ? kwhtTopLeft : X >= W - kCorner ? kwhtTopRight : kwhtTop;
    else if (Y >= ClientBounds.Bottom)
        answer = X < kCorner ? kwhtBottomLeft : X >= W - kCorner ? kwhtBottomRight : kwhtBottom;
    else if (X < ClientBounds.Left) answer = Y < kCorner ? kwhtTopLeft : Y >= H - kCorner ? kwhtBottomLeft : kwhtLeft;
    else if (X >= ClientBounds.Right)
        answer = Y < kCorner ? kwhtTopRight : Y >= H - kCorner ? kwhtBottomRight : kwhtRight;
    return answer;
}

// Translates a frame part into the platform's hit-test code. Sizing parts report client when the
// form is not sizeable or is maximized, so the system does not resize it. Roll and tray buttons
// report border, which the system neither moves nor sizes by.
int FrameHitTestResult(TgzWindowHitTest Part, bool Moveable, bool Sizeable, bool Maximized)
{
    const bool sizing = Sizeable && !Maximized;
    switch (Part) {
    case kwhtCaption: return Moveable ? HTCAPTION : HTCLIENT;
    case kwhtLeft: return sizing ? HTLEFT : HTCLIENT;
    case kwhtTop: return sizing ? HTTOP : HTCLIENT;
    case kwhtRight: return sizing ? HTRIGHT : HTCLIENT;
    case kwhtBottom: return sizing ? HTBOTTOM : HTCLIENT;
    case kwhtTopLeft: return sizing ? HTTOPLEFT : HTCLIENT;
    case kwhtTopRight: return sizing ? HTTOPRIGHT : HTCLIENT;
    case kwhtBottomLeft: return sizing ? HTBOTTOMLEFT : HTCLIENT;
    case kwhtBottomRight: return sizing ? HTBOTTOMRIGHT : HTCLIENT;
    case kwhtBorder:
    case kwhtRollButton:
    case kwhtTrayButton:
    case kwhtNonClient: return HTBORDER;
    case kwhtCloseButton: return HTCLOSE;
    case kwhtHelpButton: return HTHELP;
    case kwhtMinButton: return HTMINBUTTON;
    case kwhtMaxButton: return HTMAXBUTTON;
    case kwhtSysMenu: return HTSYSMENU;
    default: return HTCLIENT;
    }
}

// Keeps ClientBounds' margins in a W×H window for a window placed at NewWindow. For example,
// {4,24,296,196} in 300×200 with NewWindow {100,100,500,400} gives {104,124,496,396}. With the
// non-client area disabled, the whole window is client.
TRect FrameClientRect(const TRect& NewWindow, const TRect& ClientBounds, int W, int H, bool DisabledNCArea)
{
    if (DisabledNCArea) return NewWindow;
    TRect r{NewWindow.Left + ClientBounds.Left, NewWindow.Top + ClientBounds.Top,
            NewWindow.Right - (W - ClientBounds.Right), NewWindow.Bottom - (H - ClientBounds.Bottom)};
    return EmptyIfInverted(r);
}
