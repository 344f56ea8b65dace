// SPDX-License-Identifier: MIT
// Buttons, memo, scroll bars, progress bars and labels of the skin-file theme.
#include "framework/Graphics.h"
#include "graphics/Gz_utils.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3_parts.h"
#include "skin/Theme_fc3objects.h"

using namespace fc3;

namespace {

// By TgzButtonDrawState: normal, hot, pressed, disabled, focused, focused hot, default, default
// hot, checked; the checked button's other states draw as normal.
constexpr TFcState kButtonDrawStates[] = {ssNormal, ssHot,     ssPressed, ssDisabled, ssFocused,
                                          ssHot,    ssFocused, ssHot,     ssPressed};

// True for the four spin subclasses. ButtonDraw uses it to decide whether an arrow glyph goes over
// the drawn face.
bool IsSpin(TgzButtonSubclass Subclass)
{
    return Subclass == kbscSpinUp || Subclass == kbscSpinDown || Subclass == kbscSpinLeft || Subclass == kbscSpinRight;
}

// The scroll bar's buttons by TgzScrollButtonClass; the page buttons, the plus and minus and a
// custom button have no part.
constexpr TFamilyPart kScrollButtons[] = {
    {TFcSkinSlot::fsScrollBar, {"TopButton"}},
    {TFcSkinSlot::fsScrollBar, {"BottomButton"}},
    {TFcSkinSlot::fsScrollBar},
    {TFcSkinSlot::fsScrollBar},
    {TFcSkinSlot::fsScrollBar, {"LeftButton"}},
    {TFcSkinSlot::fsScrollBar, {"RightButton"}},
    {TFcSkinSlot::fsScrollBar},
    {TFcSkinSlot::fsScrollBar},
    {TFcSkinSlot::fsScrollBar, {"HorzSlider"}},
    {TFcSkinSlot::fsScrollBar, {"VertSlider"}},
};
// The row passed to TableRow as the fallback for ScrollDrawButton. It names no part, like the
// table's rows for the page, plus, minus and custom buttons.
constexpr TFamilyPart kScrollNoButton{TFcSkinSlot::fsScrollBar};
// ScrollDrawArea uses this row for ksacHorizontal and the VertFrame row for every other area
// class.
constexpr TFamilyPart kScrollHorzArea{TFcSkinSlot::fsScrollBar, {"HorzFrame"}};
constexpr TFamilyPart kScrollVertArea{TFcSkinSlot::fsScrollBar, {"VertFrame"}};

}  // namespace

// ---- buttons --------------------------------------------------------------------------------

namespace {
// Maps a button subclass to the slot that draws it. Horizontal spin buttons use the scroll bar's
// slot, because its LeftButton and RightButton children draw them. For any other subclass Has is
// false, and the returned fsButton must not be used.
TFcSkinSlot ButtonSlot(TgzButtonSubclass Subclass, bool& Has)
{
    Has = true;
    switch (Subclass) {
    case kbscButton: return TFcSkinSlot::fsButton;
    case kbscSpinUp:
    case kbscSpinDown: return TFcSkinSlot::fsSpinButton;
    case kbscSpinLeft:
    case kbscSpinRight: return TFcSkinSlot::fsScrollBar;
    default: Has = false; return TFcSkinSlot::fsButton;
    }
}
}  // namespace

// A named object defines any subclass. Without one, only the plain button and the vertical spin
// buttons count, and only when their slot is filled. Horizontal spins answer false here even
// though ButtonDraw can draw them from the scroll bar slot.
bool TGzSkinFile::IsButtonDefined(TgzButtonSubclass Subclass, std::string_view ObjectName)
{
    if (Named(ObjectName)) return true;
    bool has = false;
    const TFcSkinSlot slot = ButtonSlot(Subclass, has);
    return has && (Subclass == kbscButton || Subclass == kbscSpinUp || Subclass == kbscSpinDown) && Object(slot);
}

bool TGzSkinFile::IsButtonTransparent(TgzButtonSubclass Subclass, std::string_view ObjectName)
{
    bool has = false;
    const TFcSkinSlot slot = ButtonSlot(Subclass, has);
    TFcSkinObject* o = Named(ObjectName);
    if (!o && has) o = Object(slot);
    // Transparency follows the Face child's mask. An object without a Face child answers false.
    TFcSkinObject* face = Part(o, "Face");
    return face && face->Masked();
}

void TGzSkinFile::ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& Info,
                             std::string_view ObjectName)
{
    bool has = false;
    const TFcSkinSlot slot = ButtonSlot(Subclass, has);
    TFcSkinObject* o = Named(ObjectName);
    if (!o && has) o = Object(slot);
    if (!o) {
        TgzTheme::ButtonDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    // Chooses what draws. Horizontal spins use the scroll bar's arrow child. Other subclasses use
    // the Face child when there is one, and otherwise the object itself.
    TFcSkinObject* drawn = o;
    if (Subclass == kbscSpinLeft) drawn = Part(o, "LeftButton");
    else if (Subclass == kbscSpinRight) drawn = Part(o, "RightButton");
    else if (TFcSkinObject* face = Part(o, "Face")) drawn = face;
    // The draw state goes through kButtonDrawStates. For example, a default hot button draws as
    // ssHot, and a default one as ssFocused.
    DrawPart(drawn, Canvas, Info.Rect, StateOf(kButtonDrawStates, Info.State));
    if (!IsSpin(Subclass)) return;
    // Indexed by the subclass's distance from kbscSpinUp, so the four spin subclasses must follow
    // in the order up, down, left, right.
    static constexpr UINT kArrow[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
    TRect r = Info.Rect;
    // A pressed arrow moves one pixel right and down, for example (10,10,26,26) becomes
    // (11,11,27,27).
    if (Info.State == kbdsPressed) r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    DrawFrameControlGlyph(Canvas, r, DFC_SCROLL, kArrow[Subclass - kbscSpinUp], ThemeColor(ktcBorder));
}

void TGzSkinFile::ButtonDrawText(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& Info,
                                 const TgzTextInfo& Text, std::string_view ObjectName)
{
    // Only a named object changes the text. The slot's object is not consulted, so unnamed buttons
    // always get the base text.
    TFcSkinObject* o = Named(ObjectName);
    if (!o) {
        TgzTheme::ButtonDrawText(Subclass, Canvas, Info, Text, ObjectName);
        return;
    }
    TgzTextInfo text = Text;
    // When the named object is a text object, its alignment replaces the request's. Any other
    // object leaves the request's text as it is.
    if (auto* t = dynamic_cast<TFcTextObject*>(o)) text.Align = TextAlignOf(t->TextAlign);
    DrawThemeText(Canvas, text);
}

// ---- memo -----------------------------------------------------------------------------------

bool TGzSkinFile::IsMemoDefined(TgzMemoSubclass Subclass, std::string_view)
{
    // Memos borrow the edit slot. The object name is ignored, so only kmscMemo with a filled edit
    // slot is defined.
    return Subclass == kmscMemo && Object(TFcSkinSlot::fsEdit);
}

TRect TGzSkinFile::MemoGetClientRect(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& Info,
                                     std::string_view ObjectName)
{
    if (!Object(TFcSkinSlot::fsEdit)) return TgzTheme::MemoGetClientRect(Subclass, Canvas, Info, ObjectName);
    const TRect& r = Info.Rect;
    // A fixed 4-pixel inset on each side: (0,0,100,50) gives (4,4,96,46).
    return {r.Left + 4, r.Top + 4, r.Right - 4, r.Bottom - 4};
}

void TGzSkinFile::MemoDraw(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& Info,
                           std::string_view ObjectName)
{
    if (!Object(TFcSkinSlot::fsEdit)) {
        TgzTheme::MemoDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    // Only the edit object's Frame child draws. Every memo state other than kmdsDisabled draws as
    // ssNormal.
    DrawPart(Part(Object(TFcSkinSlot::fsEdit), "Frame"), Canvas, Info.Rect,
             Info.State == kmdsDisabled ? ssDisabled : ssNormal);
}

// ---- scroll bars ----------------------------------------------------------------------------

bool TGzSkinFile::IsScrollDefined(TgzScrollSubclass Subclass, std::string_view ObjectName)
{
    return Named(ObjectName) || (Subclass == ksscScrollBar && Object(TFcSkinSlot::fsScrollBar));
}

bool TGzSkinFile::IsScrollTransparent(TgzScrollSubclass Subclass, std::string_view)
{
    // Transparency here comes from the scroll bar object's own mask, not from a child, and a named
    // object plays no part.
    return Subclass == ksscScrollBar && Object(TFcSkinSlot::fsScrollBar) && Object(TFcSkinSlot::fsScrollBar)->Masked();
}

void TGzSkinFile::ScrollDraw(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollInfo& Info,
                             std::string_view ObjectName)
{
    // The frame is looked up first in the named object, then in the scroll box slot's object. The
    // plain look is used only when neither has a Frame and the scroll bar slot is empty.
    TFcSkinObject* frame = Part(Named(ObjectName), "Frame");
    if (!frame) frame = Part(Object(TFcSkinSlot::fsScrollBox), "Frame");
    if (!frame && !Object(TFcSkinSlot::fsScrollBar)) {
        TgzTheme::ScrollDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    // The frame always draws in ssNormal, whatever the scroll bar's state.
    DrawPart(frame, Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::ScrollDrawArea(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollAreaInfo& Info,
                                 std::string_view ObjectName)
{
    const TFamilyPart& area = Info.AreaClass == ksacHorizontal ? kScrollHorzArea : kScrollVertArea;
    // DrawFamilyPart returns false when the skin has no such part, and then the base theme draws
    // the area.
    if (!DrawFamilyPart(area, ObjectName, Canvas, Info.Rect, StateOf(kScrollStates, Info.State)))
        TgzTheme::ScrollDrawArea(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::ScrollDrawButton(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollButtonInfo& Info,
                                   std::string_view ObjectName)
{
    // TableRow picks the row for the button class, with kScrollNoButton as the fallback. When
    // nothing is drawn, the base theme draws the button.
    if (!DrawFamilyPart(TableRow(kScrollButtons, Info.ButtonClass, kScrollNoButton), ObjectName, Canvas, Info.Rect,
                        StateOf(kScrollStates, Info.State)))
        TgzTheme::ScrollDrawButton(Subclass, Canvas, Info, ObjectName);
}

// ---- progress bars and labels ---------------------------------------------------------------

bool TGzSkinFile::IsProgressDefined(TgzProgressSubclass Subclass, std::string_view ObjectName)
{
    // A named object defines every subclass. Without one, only kpscProgressBar is defined, and
    // only when the progress bar slot is filled.
    return Named(ObjectName) || (Subclass == kpscProgressBar && Object(TFcSkinSlot::fsProgressBar));
}

bool TGzSkinFile::IsProgressTransparent(TgzProgressSubclass Subclass, std::string_view)
{
    // Only kpscProgressBar can be transparent, judged by the Frame child of the slot's object. A
    // named object is not consulted.
    if (Subclass != kpscProgressBar) return false;
    TFcSkinObject* frame = Part(Object(TFcSkinSlot::fsProgressBar), "Frame");
    return frame && frame->Masked();
}

void TGzSkinFile::ProgressDraw(TgzProgressSubclass Subclass, TCanvas& Canvas, const TgzProgressInfo& Info,
                               std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, TFcSkinSlot::fsProgressBar);
    if (!o) {
        TgzTheme::ProgressDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* part = nullptr;
    switch (Info.Part) {
    // Each part tries the name for its orientation first, then the generic one. Solid parts fall
    // back to the chunk names, so a skin with only "Bar" draws both chunks and solids with it.
    case kppBarVert: part = FirstPart(o, {"FrameVert", "Frame"}); break;
    case kppBarHorz: part = FirstPart(o, {"FrameHorz", "Frame"}); break;
    case kppChunkVert: part = FirstPart(o, {"BarVert", "Bar"}); break;
    case kppChunkHorz: part = FirstPart(o, {"BarHorz", "Bar"}); break;
    case kppSolidVert: part = FirstPart(o, {"SolidVert", "Solid", "BarVert", "Bar"}); break;
    case kppSolidHorz: part = FirstPart(o, {"SolidHorz", "Solid", "BarHorz", "Bar"}); break;
    }
    // If the object has no matching child, nothing is drawn at all. The plain look is used only
    // when no object was picked.
    if (!part) return;
    // The part keeps whatever state it has.
    part->SetBoundsRect(Info.Rect);
    part->Draw(Canvas, TRect{});
}

// Labels always report defined, whether or not the skin has an object for them.
bool TGzSkinFile::IsLabelDefined(TgzLabelSubclass, std::string_view) { return true; }
