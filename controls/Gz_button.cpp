// SPDX-License-Identifier: MIT
// TGzButton: properties, stock kinds, glyph bookkeeping, layout and input.
#include <algorithm>
#include <cwctype>

#include "controls/Gz_button.h"
#include "controls/Gz_property_store.h"
#include "framework/ActnList.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "framework/Graphics_bitmap.h"
#include "framework/ImgList.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"
#include "platform/dc.h"
#include "theme/Gz_theme.h"

TClass TGzButton::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzButton>()
            .Enum("Alignment", &TGzButton::Alignment, &TGzButton::SetAlignment, TAlignmentInfo, taCenter)
            .Enum("Layout", &TGzButton::Layout, &TGzButton::SetLayout, TButtonLayoutInfo, blGlyphLeft)
            .Integer("Spacing", &TGzButton::Spacing, &TGzButton::SetSpacing, 4)
            .Object("Glyph", [](const TGzButton* b) { return b->Glyph(); })
            .Stored([](const TGzButton* b) { return !b->Glyph()->Empty() && b->Kind() == bkCustom; })
            .Integer("NumGlyphs", &TGzButton::NumGlyphs, &TGzButton::SetNumGlyphs, 1)
            .Component("Images", &TGzButton::Images, &TGzButton::SetImages)
            .Integer("ImageIndex", &TGzButton::ImageIndex, &TGzButton::SetImageIndex, -1)
            .Stored([](const TGzButton* b) {
                // The action's own image is written with the action.
                const auto* a = dynamic_cast<const TCustomAction*>(b->Action());
                return !a || a->Images() != b->Images() || a->ImageIndex() != b->ImageIndex();
            })
            .Bool("BlackAndWhiteGlyph", &TGzButton::BlackAndWhiteGlyph, &TGzButton::SetBlackAndWhiteGlyph, false)
            .Enum("Kind", &TGzButton::Kind, &TGzButton::SetKind, TBitBtnKindInfo, bkCustom)
            .Integer("ModalResult", &TGzButton::ModalResult, &TGzButton::SetModalResult, 0)
            .Bool("Default", &TGzButton::Default, &TGzButton::SetDefault, false)
            .Bool("Cancel", &TGzButton::Cancel, &TGzButton::SetCancel, false)
            .Bool("WordWrap", &TGzButton::WordWrap, &TGzButton::SetWordWrap, false)
            .Bool("Transparent", &TGzButton::Transparent, &TGzButton::SetTransparent, false)
            .Object("FontOptions", [](const TGzButton* b) { return b->FontOptions(); })
            .Enum("Performance", &TGzButton::Performance, &TGzButton::SetPerformance, TGzPerformanceInfo,
                  ovpDoubleBuffer)
            .Bool("TabStop", &TGzButton::TabStop, &TGzButton::SetTabStop, true)
            .Build();
    return &Info;
}

TGzButton::TGzButton(TComponent* AOwner)
    : TGzControl(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FWorkGlyph(std::make_unique<TBitmap>()),
      FFontOptions(std::make_unique<TGzFontOptions>())
{
    // The button makes its own clicks from its state machine, not the framework.
    ControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csActionClient};
    SetColor(clBtnFace);
    // Keeps the current position and sets the default 75 by 25 size.
    SetBounds(FLeft, FTop, 75, 25);
    SetPerformance(ovpDoubleBuffer);
    FTabStop = true;
    // Any change to the glyph bitmap recounts its cells through GlyphChanged.
    FGlyph->OnChange = TNotifyEvent([this](TObject*) { GlyphChanged(); });
    // Changes to the font options repaint at design time only.
    FFontOptions->OnChange = [this] {
        if (ComponentState().Contains(csDesigning)) Invalidate();
    };
}

TGzButton::~TGzButton() = default;

// ---- Properties -----------------------------------------------------------------------------

void TGzButton::SetAlignment(TAlignment Value)
{
    // Each setter repaints only when Store reports that the value changed.
    if (Store(FAlignment, Value)) Invalidate();
}
void TGzButton::SetLayout(TButtonLayout Value)
{
    if (Store(FLayout, Value)) Invalidate();
}
void TGzButton::SetSpacing(int32_t Value)
{
    if (Store(FSpacing, Value)) Invalidate();
}
void TGzButton::SetBlackAndWhiteGlyph(bool Value)
{
    if (Store(FBlackAndWhiteGlyph, Value)) Invalidate();
}
void TGzButton::SetWordWrap(bool Value)
{
    if (Store(FWordWrap, Value)) Invalidate();
}
void TGzButton::SetTransparent(bool Value)
{
    if (Store(FTransparent, Value)) Invalidate();
}
void TGzButton::SetImageIndex(int32_t Value)
{
    if (Store(FImageIndex, Value)) Invalidate();
}

void TGzButton::SetNumGlyphs(int32_t Value)
{
    // Clamped before storing, so 0 becomes 1 and 7 becomes 4.
    if (Store(FNumGlyphs, std::clamp(Value, 1, 4))) Invalidate();
}

// The bitmap is copied into the button's own glyph; Value is not kept.
void TGzButton::SetGlyph(const TBitmap* Value) { FGlyph->Assign(Value); }

void TGzButton::GlyphChanged()
{
    // A strip of square cells tells how many cells it holds.
    const int32_t w = FGlyph->Width(), h = FGlyph->Height();
    // A strip 64 by 16 holds 4 cells; 80 by 16 would be 5, so it falls back to 1; 40 by 16 does
    // not divide, and a zero height is skipped, so NumGlyphs stays as it was in both cases.
    if (h != 0 && w % h == 0) SetNumGlyphs(w / h < 5 ? w / h : 1);
    Invalidate();
}

void TGzButton::SetImages(TCustomImageList* Value)
{
    if (FImages == Value) return;
    FImages.Set(Value);
    Invalidate();
}

void TGzButton::SetKind(TBitBtnKind Value)
{
    // Setting the same kind does nothing, and bkCustom leaves caption, modal result and glyph as
    // they were.
    if (Value == FKind) return;
    FKind = Value;
    if (Value == bkCustom) return;
    struct TStock {
        const char* Caption;
        int32_t ModalResult;
    };
    // Indexed by the kind's enum value, so the rows must stay in TBitBtnKind's order.
    static const TStock stock[] = {
        {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
        {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
        {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
    };
    const TStock& s = stock[Value];
    // While loading, a caption already read is kept; at any other time the stock caption replaces
    // it.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(s.Caption);
    FModalResult = s.ModalResult;
    // Only OK and Yes become the default button; every other stock kind clears Default.
    SetDefault(Value == bkOK || Value == bkYes);
    if (const TBitmap* glyph = ButtonKindGlyph(Value)) FGlyph->Assign(glyph);
    else FGlyph->SetSize(0, 0);
    // Stock glyphs are forced to two cells after the assignment, whatever GlyphChanged counted.
    SetNumGlyphs(2);
    Invalidate();
}

void TGzButton::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    // Before the handle exists only the flag changes; a button whose topmost parent is not a form
    // also goes no further.
    if (!HandleAllocated()) return;
    // Every button of the form decides again which one takes Enter.
    TControl* top = this;
    while (top->Parent()) top = top->Parent();
    if (auto* form = dynamic_cast<TCustomForm*>(top))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TGzButton::Loaded()
{
    TGzControl::Loaded();
    // Recounts cells from the loaded glyph, so a square-cell strip overrides a stored NumGlyphs.
    GlyphChanged();
}

// ---- States ---------------------------------------------------------------------------------

bool TGzButton::IsThemed() const { return IsObjectDefined(kbscButton, ThemeObject(), ThemeLink()); }

TgzButtonDrawState TGzButton::FaceState() const
{
    // Earlier states win: a focused button under the mouse reads as hot, and a pressed one reads
    // as pressed whatever else holds.
    if (!FEnabled) return kbdsDisabled;
    if (FPressed) return kbdsPressed;
    if (FMouseInside) return kbdsHot;
    if (FHasFocus) return kbdsFocused;
    if (FActiveDefault) return kbdsDefault;
    return kbdsNormal;
}

TgzButtonDrawState TGzButton::CaptionState() const
{
    const TgzButtonDrawState face = FaceState();
    // The default state has no font of its own, so the caption uses the normal one.
    return face == kbdsDefault ? kbdsNormal : face;
}

TgzThemeFont TGzButton::CaptionFont() const
{
    switch (CaptionState()) {
    case kbdsDisabled: return ktfButtonTextDisabled;
    case kbdsPressed: return ktfButtonTextPressed;
    case kbdsHot: return ktfButtonTextHot;
    case kbdsFocused: return ktfButtonTextFocused;
    default: return ktfButtonTextNormal;
    }
}

void TGzButton::CaptionFontInto(TFont& Font) const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // The theme's font is used only when a theme is linked and it defines this object; otherwise
    // the control's own font is copied.
    if (theme && IsThemed()) theme->SetFontForObject(Font, CaptionFont(), ThemeObject());
    else Font.Assign(this->Font());
    // Applied to this copy, never to the theme's own font.
    FFontOptions->ApplyOptions(&Font);
}

// ---- Glyph ----------------------------------------------------------------------------------

const TBitmap& TGzButton::WorkingGlyph()
{
    // Rebuilt on every call. The button's own glyph comes first, then its image list, then the
    // action's image list, and each index must lie in [0, Count). FGlyphFromGlyph is true only for
    // the first source.
    FWorkGlyph->SetSize(0, 0);
    FGlyphFromGlyph = false;
    if (!FGlyph->Empty()) {
        FWorkGlyph->Assign(FGlyph.get());
        FGlyphFromGlyph = true;
    } else if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
        ImageIntoWorkGlyph(*FImages, FImageIndex);
    } else if (const auto* action = dynamic_cast<const TCustomAction*>(Action())) {
        TCustomImageList* images = action->Images();
        if (images && action->ImageIndex() >= 0 && action->ImageIndex() < images->Count())
            ImageIntoWorkGlyph(*images, action->ImageIndex());
    }
    return *FWorkGlyph;
}

void TGzButton::ImageIntoWorkGlyph(TCustomImageList& Images, int32_t Index)
{
    FWorkGlyph->SetSize(Images.Width(), Images.Height());
    TCanvas& c = *FWorkGlyph->Canvas();
    // Pixels the image leaves uncovered stay clFuchsia.
    c.Brush()->SetColor(clFuchsia);
    c.FillRect(TRect{0, 0, Images.Width(), Images.Height()});
    Images.Draw(c, 0, 0, Index, true);
}

TSize TGzButton::GlyphCellSize()
{
    const TBitmap& glyph = WorkingGlyph();
    if (glyph.Empty()) return {0, 0};
    // Each cell takes an equal share of the width: 64 wide with 4 glyphs gives 16; the max guards
    // against a zero count.
    return {glyph.Width() / std::max(FNumGlyphs, 1), glyph.Height()};
}

// ---- Layout ---------------------------------------------------------------------------------

UINT TGzButton::TextFlags() const { return DrawTextBiDiModeFlags(FWordWrap ? DT_WORDBREAK : DT_SINGLELINE); }

TRect TGzButton::MeasureText(TFont& Font, int32_t Width, UINT Flags) const
{
    TDeviceContext dc;
    dc.SelectFont(Font.Handle());
    TRect r{0, 0, Width, 0};
    const std::u16string caption = Utf8ToUtf16(Caption());
    if (caption.empty()) {
        // With no caption the height is that of a "W", and the width is zero, or the whole given
        // width when wrapping.
        r.Right = FWordWrap ? Width : 0;
        r.Bottom = dc.GetTextExtent(u"W").cy;
        return r;
    }
    // DT_CALCRECT sizes r to the text without drawing it.
    dc.DrawText(caption, r, Flags | DT_CALCRECT);
    return r;
}

TRect TGzButton::GetLayoutRect()
{
    TFont font;
    CaptionFontInto(font);
    const TSize cell = GlyphCellSize();
    const bool glyph = cell.cx > 0 && cell.cy > 0;
    TSize size;
    if (FWordWrap) {
        // Wrapped text is not measured: it takes the control's size less spacing, glyph cell and a
        // 10-unit margin. At 75 by 25 with spacing 4 and a 16 by 16 cell this gives {45, -5}; a
        // left glyph then adds 20 across to 65 and the height rises to 16.
        size = {Width() - FSpacing - cell.cx - 10, Height() - FSpacing - cell.cy - 10};
    } else {
        // Single-line text is measured at width 0, which DT_CALCRECT widens to the text.
        const TRect text = MeasureText(font, 0, TextFlags());
        size = {text.Width(), text.Height()};
    }
    if (glyph) {
        // The glyph and spacing add along the layout's axis, and the block is never smaller than
        // one cell.
        if (FLayout == blGlyphTop || FLayout == blGlyphBottom) size.cy += cell.cy + FSpacing;
        else size.cx += cell.cx + FSpacing;
        size.cx = std::max(size.cx, cell.cx);
        size.cy = std::max(size.cy, cell.cy);
    }
    TRect r;
    switch (DrawAlignment(FAlignment)) {
    // Left and right alignment keep four units from the edge; the block is centred vertically with
    // integer halving, so a height of 25 with 16 of content puts the top at 4.
    case taLeftJustify: r = Bounds(4, (Height() - size.cy) / 2, size.cx, size.cy); break;
    case taRightJustify: r = Bounds(Width() - size.cx - 4, (Height() - size.cy) / 2, size.cx, size.cy); break;
    case taCenter: r = Bounds((Width() - size.cx) / 2, (Height() - size.cy) / 2, size.cx, size.cy); break;
    }
    // A pressed face shifts the whole block one unit down and right.
    if (FPressed) r = OffsetRect(r, 1, 1);
    return r;
}

TRect TGzButton::GetCaptionRect()
{
    TRect r = GetLayoutRect();
    const TSize cell = GlyphCellSize();
    // With no glyph the caption takes the whole layout rect.
    if (cell.cx <= 0 || cell.cy <= 0) return r;
    switch (FLayout) {
    case blGlyphLeft: r.Left += cell.cx + FSpacing; break;
    case blGlyphRight: r.Right -= cell.cx + FSpacing; break;
    case blGlyphTop: r.Top += cell.cy + FSpacing; break;
    case blGlyphBottom: r.Bottom -= cell.cy + FSpacing; break;
    }
    return r;
}

TRect TGzButton::GetGlyphRect()
{
    // The glyph strip is its cell plus the spacing on the layout's glyph side; with no glyph it is
    // just the spacing wide.
    TRect r = GetLayoutRect();
    const TSize cell = GlyphCellSize();
    switch (FLayout) {
    case blGlyphLeft: r.Right = r.Left + cell.cx + FSpacing; break;
    case blGlyphRight: r.Left = r.Right - cell.cx - FSpacing; break;
    case blGlyphTop: r.Bottom = r.Top + cell.cy + FSpacing; break;
    case blGlyphBottom: r.Top = r.Bottom - cell.cy - FSpacing; break;
    }
    return r;
}

// ---- Input ----------------------------------------------------------------------------------

void TGzButton::SetPressed(bool Value)
{
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TGzButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // Only the left button of an enabled button presses it; focus is taken except at design time.
    if (Button == mbLeft && FEnabled) {
        if (!ComponentState().Contains(csDesigning) && CanFocus()) SetFocus();
        FTracking = true;
        // The second press of a double-click does not take the capture by itself.
        if (!MouseCapture()) SetMouseCapture(true);
        SetPressed(true);
    }
    TGzControl::MouseDown(Button, Shift, X, Y);
}

void TGzButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseMove(Shift, X, Y);
    // While tracking, the face follows the pointer: dragging out releases it and coming back
    // presses it again.
    if (FTracking) SetPressed(X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight());
}

void TGzButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FTracking) return;
    FTracking = false;
    if (MouseCapture()) SetMouseCapture(false);
    // The click is made only when the release falls inside the button.
    const bool inside = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    SetPressed(false);
    // Repaints even when the face was already released, as after a release outside.
    Invalidate();
    if (inside) Click();
}

void TGzButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TGzControl::KeyDown(Key, Shift);
    // Alt+Space is left alone, since it opens the system menu.
    if (Key == VK_SPACE && !Shift.Contains(ssAlt) && FEnabled) {
        FSpacePressed = true;
        SetPressed(true);
    }
}

void TGzButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TGzControl::KeyUp(Key, Shift);
    if (Key != VK_SPACE || !FSpacePressed) return;
    FSpacePressed = false;
    SetPressed(false);
    // The key is consumed, and the click comes on release, not on press.
    Key = 0;
    Click();
}

void TGzButton::MouseEnter()
{
    TGzControl::MouseEnter();
    Invalidate();
}

void TGzButton::MouseLeave()
{
    TGzControl::MouseLeave();
    Invalidate();
}

void TGzButton::KillFocus()
{
    // A space held while the focus went elsewhere must not leave the face pressed or click later.
    if (FSpacePressed) {
        FSpacePressed = false;
        // A mouse press still being tracked keeps the face down.
        if (!FTracking) SetPressed(false);
    }
    TGzControl::KillFocus();
}

void TGzButton::CMEnabledChanged(TMessage& Message)
{
    TGzControl::CMEnabledChanged(Message);
    // Disabling drops every kind of press at once, with a single repaint after.
    if (!FEnabled) {
        FTracking = false;
        FSpacePressed = false;
        FPressed = false;
    }
    Invalidate();
}

namespace {

// The character after a single '&' in Caption, lower-cased; 0 when there is none.
char16_t AcceleratorOf(const std::u16string& Caption)
{
    // A doubled "&&" is a literal ampersand and is skipped, and a trailing '&' is ignored: "Save
    // && &Quit" gives 'q'.
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&') continue;
        if (Caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return static_cast<char16_t>(std::towlower(Caption[i + 1]));
    }
    return 0;
}

}  // namespace

void TGzButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_DIALOGKEY: {
        const TShiftState shift = KeyboardShiftState();
        const bool noShift = !shift.Contains(ssShift) && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
        // Enter needs the button to be the active default or to have focus, and Escape needs
        // Cancel; any held Shift, Alt or Ctrl declines both. A result of 1 marks the key handled
        // and skips the base handler.
        const bool enter = Message.WParam == VK_RETURN && (FActiveDefault || FHasFocus);
        const bool escape = Message.WParam == VK_ESCAPE && FCancel;
        if ((enter || escape) && noShift && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    }
    case CM_DIALOGCHAR: {
        const char16_t accel = AcceleratorOf(Utf8ToUtf16(Caption()));
        // The match ignores case; the button takes focus and then clicks.
        if (accel && accel == std::towlower(static_cast<wint_t>(Message.WParam)) && CanFocus()) {
            SetFocus();
            Click();
            Message.Result = 1;
            return;
        }
        break;
    }
    case CM_FOCUSCHANGED: {
        auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
        const bool isButton = dynamic_cast<TGzButton*>(focused) || dynamic_cast<TButton*>(focused);
        // The default button stays active only while focus is on something other than a button; a
        // focused button takes Enter itself through FHasFocus. This message never reaches the base
        // handler.
        const bool active = isButton ? false : FDefault;
        if (active != FActiveDefault) {
            FActiveDefault = active;
            Invalidate();
        }
        return;
    }
    default: break;
    }
    TGzControl::Dispatch(Message);
}

void TGzButton::Click()
{
    TControl* top = this;
    while (top->Parent()) top = top->Parent();
    if (auto* form = dynamic_cast<TCustomForm*>(top)) {
        // A Close button closes its form; any other kind sets the form's modal result from
        // ModalResult before the base Click runs the button's own handlers.
        if (FKind == bkClose) form->Close();
        else form->SetModalResult(FModalResult);
    }
    TGzControl::Click();
}
