// SPDX-License-Identifier: MIT
// Menus, tool bars, docks and explorer bars of the visual-style theme. Menus are drawn in the
// style's menu colours (a visual style carries no menu images); tool items, docks and explorer
// bars use the style's rebar, toolbar and explorerbar sections.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msux.h"
#include "theme/Gz_theme_look.h"

using GzLook::CentredBox;

// Fills R with MenuColor first and only then outlines it in MenuHilightColor, so the fill cannot
// cover the outline. Popup menus and tool popups both use it, so the two look the same.
void TGzThemeMsStyles::DrawPopupBackground(TCanvas& Canvas, const TRect& R)
{
    FillRect(Canvas, R, MenuColor);
    DrawRect(Canvas, R, MenuHilightColor);
}

// ---- Menus ---------------------------------------------------------------------------------------

namespace {

// Hot and selected items are drawn alike. Every other state is drawn as a normal item.
bool HotItem(TgzMenuItemDrawState S) { return S == kmidsHot || S == kmidsSelected; }

// The strips' frames by draw state. A child window's caption buttons in the menu bar: normal,
// hot, selected, disabled (the unused state draws nothing).
constexpr int32_t kMdiButtonFrames[] = {1, 2, 2, 3};
// Tool items: normal, hot, pressed, disabled, unused, checked, checked hot, checked pressed.
constexpr int32_t kToolItemFrames[] = {1, 2, 3, 4, 5, 5, 6, 3};
// Explorer bar buttons: normal, hot, pressed, disabled.
constexpr int32_t kBarButtonFrames[] = {1, 2, 3, 1};

}  // namespace

// Every menu subclass and name counts as defined once the style has loaded.
bool TGzThemeMsStyles::IsMenuDefined(TgzMenuSubclass, std::string_view) { return FLoaded; }

// MenuDraw fills the whole rectangle in an opaque colour, so a menu is never reported as
// transparent.
bool TGzThemeMsStyles::IsMenuTransparent(TgzMenuSubclass, std::string_view) { return false; }

// Only popup menus get a changed client area, passed through RectOffset with -2 to match the
// framed background that MenuDraw gives them. Other subclasses keep Info.Rect as it is.
TRect TGzThemeMsStyles::MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& Info, std::string_view)
{
    return Subclass == kmscPopupMenu ? RectOffset(Info.Rect, -2) : Info.Rect;
}

// Popups get the outlined background. Menu bars and every other subclass get a plain MenuColor
// fill.
void TGzThemeMsStyles::MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& Info, std::string_view)
{
    if (Subclass == kmscPopupMenu) DrawPopupBackground(Canvas, Info.Rect);
    else FillRect(Canvas, Info.Rect, MenuColor);
}

// Draws only an item's background and chrome. MenuDrawItemText and MenuDrawItemGlyph draw its text
// and glyphs.
void TGzThemeMsStyles::MenuDrawItem(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    switch (Info.ItemClass) {
    case kmicNormal: FillRect(Canvas, r, HotItem(Info.State) ? MenuHilightColor : MenuColor); break;
    case kmicSeparator:
        FillRect(Canvas, r, MenuColor);
        // The rule is r passed through Inset with 5 and half the row height. For example, a
        // 9-pixel row gives 4, by integer division. The separator keeps the menu fill around the
        // rule.
        FillRect(Canvas, GzLook::Inset(r, 5, r.Height() / 2), MenuHilightColor);
        break;
    case kmicHomeButton:
    case kmicEndButton:
        FillRect(Canvas, r, MenuColor);
        // The radius-3 rounded highlight is drawn over the plain fill only while the item is hot
        // or selected. The 14x14 arrow is then centred on top of it, pointing up for the home
        // button and down for the end button.
        if (HotItem(Info.State)) FillRoundRect(Canvas, r, 3, MenuHilightColor);
        DrawFrameControlGlyph(Canvas, CentredBox(r, 14, 14), DFC_SCROLL,
                              Info.ItemClass == kmicHomeButton ? DFCS_SCROLLUP : DFCS_SCROLLDOWN, clGray);
        break;
    case kmicMin:
    case kmicRestore:
    case kmicClose: {
        // The unused state draws nothing and is checked before any slot or frame is chosen.
        if (Info.State == kmidsUnused) break;
        // Maps the item class to its caption-button slot. Any class other than min or restore
        // reaching this point is close.
        const TmsuxSlot slot = Info.ItemClass == kmicMin       ? TmsuxSlot::msoMDIMinButton
                               : Info.ItemClass == kmicRestore ? TmsuxSlot::msoMDIRestoreButton
                                                               : TmsuxSlot::msoMDICloseButton;
        // Frames come from kMdiButtonFrames by state, so hot and selected both show frame 2.
        DrawObject(Canvas, slot, r, uxFrameOf(kMdiButtonFrames, Info.State));
        break;
    }
    default: break;
    }
}

void TGzThemeMsStyles::MenuDrawItemText(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo&,
                                        const TgzTextInfo& Text, std::string_view)
{
    // The item info is ignored, so the text is drawn the same way whatever the item's state.
    DrawThemeText(Canvas, Text);
}

void TGzThemeMsStyles::MenuDrawItemGlyph(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo& Item,
                                         const TgzMenuGlyphInfo& Glyph, std::string_view)
{
    const TRect& r = Glyph.Rect;
    switch (Glyph.Kind) {
    case kmgCheckGlyph: GzLook::DrawMenuCheckMark(Canvas, r); break;
    case kmgRadioGlyph: GzLook::DrawMenuRadioDot(Canvas, r); break;
    case kmgSubMenuGlyph: GzLook::DrawSubMenuArrow(Canvas, r); break;
    case kmgGlyph: {
        // A missing or empty glyph draws nothing.
        if (!Glyph.Glyph || Glyph.Glyph->Empty()) break;
        TRect box = CentredBox(r, Glyph.Glyph->Width(), Glyph.Glyph->Height());
        // On hot items the glyph is lifted one pixel up and to the left. Its shadow is drawn at
        // box+2, so it lands one pixel below and to the right of the resting place. For example, a
        // box at (10,10) puts the glyph at (9,9) and the shadow at (11,11).
        if (HotItem(Item.State)) {
            box = OffsetRect(box, -1, -1);
            // The shadow is cast by an opaque copy: the glyph is the caller's and keeps its alpha.
            TgzBitmap opaque;
            opaque.Assign(*Glyph.Glyph);
            opaque.SetAlpha(255);
            DrawGlyphShadow(Canvas, box.Left + 2, box.Top + 2, opaque, clGray);
        }
        // Drawn after the shadow so the glyph lies on top of it.
        Glyph.Glyph->Draw(Canvas, box);
        break;
    }
    case kmgSysMenu: GzLook::DrawGlyphCentred(Canvas, Glyph.Glyph, r); break;
    default: break;
    }
}

// ---- Docks and tool bars ---------------------------------------------------------------------------

bool TGzThemeMsStyles::IsDockDefined(TgzDockSubclass, std::string_view) { return FLoaded; }

TRect TGzThemeMsStyles::DockGetClientRect(TgzDockSubclass, const TgzDockInfo& Info, std::string_view)
{
    return Info.Rect;
}

// Every dock draws the first frame of the rebar object across its whole rectangle.
void TGzThemeMsStyles::DockDraw(TgzDockSubclass, TCanvas& Canvas, const TgzDockInfo& Info, std::string_view)
{
    DrawObject(Canvas, TmsuxSlot::msoRebar, Info.Rect, 1);
}

// Tools count as defined only when the rebar object exists and holds at least one property.
bool TGzThemeMsStyles::IsToolDefined(TgzToolSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoRebar));
}

// Tool popups are framed like popup menus. Every other tool subclass gets a face edge instead.
void TGzThemeMsStyles::ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& Info, std::string_view)
{
    if (Subclass == ktscToolPopup) DrawPopupBackground(Canvas, Info.Rect);
    else DrawFaceEdge(Canvas, Info.Rect, false, true);
}

// Grippers always draw frame 1 of their rebar slot and return early. The other classes pick a slot
// here and take their frame from the state below.
void TGzThemeMsStyles::ToolDrawItem(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo& Info, std::string_view)
{
    TmsuxSlot slot;
    switch (Info.ItemClass) {
    case kticNormal:
    case kticHomeButton:
    case kticendButton:
    // Home, end and expand buttons share the plain toolbar button image.
    case kticExpandButton: slot = TmsuxSlot::msoToolbarButton; break;
    case kticSeparator: slot = TmsuxSlot::msoToolbarSeparator; break;
    case kticComboButton: slot = TmsuxSlot::msoToolbarSplitButton; break;
    case kticComboDropDown: slot = TmsuxSlot::msoToolbarSplitButtonDropDown; break;
    case kticDropDown: slot = TmsuxSlot::msoToolbarDropDownButton; break;
    case kticGripper: DrawObject(Canvas, TmsuxSlot::msoRebarGripper, Info.Rect, 1); return;
    case kticGripperVert: DrawObject(Canvas, TmsuxSlot::msoRebarGripperVert, Info.Rect, 1); return;
    // Unknown item classes draw nothing.
    default: return;
    }
    // Frames follow kToolItemFrames by state. For example, checked hot gives frame 6, and checked
    // pressed gives 3, the same as pressed.
    DrawObject(Canvas, slot, Info.Rect, uxFrameOf(kToolItemFrames, Info.State));
}

bool TGzThemeMsStyles::IsBarDockDefined(TgzBarDockSubclass, std::string_view) { return FLoaded; }

TRect TGzThemeMsStyles::BarDockGetClientRect(TgzBarDockSubclass, TCanvas&, const TgzBarDockInfo& Info, std::string_view)
{
    // The client area is Info.Rect passed through RectOffset with -2.
    return RectOffset(Info.Rect, -2);
}

void TGzThemeMsStyles::BarDockDraw(TgzBarDockSubclass, TCanvas& Canvas, const TgzBarDockInfo& Info, std::string_view)
{
    DrawFaceEdge(Canvas, Info.Rect, true, false);
}

// ---- Explorer bars ---------------------------------------------------------------------------------

bool TGzThemeMsStyles::IsBarDefined(TgzBarSubclass, std::string_view)
{
    // Explorer bars count as defined only when the explorer bar object holds properties.
    return uxAssigned(Object(TmsuxSlot::msoExplorerBar));
}

bool TGzThemeMsStyles::IsBarTransparent(TgzBarSubclass, std::string_view)
{
    // Transparency follows the normal group head. If there is no head object, the bar is opaque.
    TmsuxThemeObject* head = Object(TmsuxSlot::msoExplorerNormalGroupHead);
    return head && head->IsTransparent();
}

TRect TGzThemeMsStyles::BarGetClientRect(TgzBarSubclass, TCanvas&, const TgzBarInfo& Info, std::string_view)
{
    return Info.Rect;
}

void TGzThemeMsStyles::BarDraw(TgzBarSubclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view)
{
    // The bar background always uses frame 1 of the special group background.
    DrawObject(Canvas, TmsuxSlot::msoExplorerSpecialGroupBackground, Info.Rect, 1);
}

void TGzThemeMsStyles::BarDrawCaption(TgzBarSubclass, TCanvas& Canvas, const TgzBarCaptionInfo& Info, std::string_view)
{
    // The caption draws the normal group head in Info.Rect passed through RectOffset with 1.
    DrawObject(Canvas, TmsuxSlot::msoExplorerNormalGroupHead, RectOffset(Info.Rect, 1), 1);
}

void TGzThemeMsStyles::BarDrawButton(TgzBarSubclass, TCanvas& Canvas, const TgzBarButtonInfo& Info, std::string_view)
{
    TmsuxSlot slot;
    switch (Info.ButtonClass) {
    case kbbcUp: slot = TmsuxSlot::msoExplorerNormalGroupCollapse; break;
    case kbbcDown: slot = TmsuxSlot::msoExplorerNormalGroupExpand; break;
    case kbbcClose:
        // Uses the explorer header's own close image when that object holds properties, otherwise
        // the general close button.
        slot = uxAssigned(Object(TmsuxSlot::msoExplorerHeaderClose)) ? TmsuxSlot::msoExplorerHeaderClose
                                                                     : TmsuxSlot::msoCloseButton;
        break;
    default: return;
    }
    // Frames follow kBarButtonFrames by state. Disabled uses frame 1, the same as normal.
    DrawObject(Canvas, slot, Info.Rect, uxFrameOf(kBarButtonFrames, Info.State));
}
