// The other element families of the skin-file theme: each draws named parts of its default
// object (or of the object the request names) over the request's rectangle.
#include "framework/Graphics.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3_parts.h"
#include "skin/Theme_fc3objects.h"

using namespace fc3;

namespace {

TRect Inset(const TRect& R, int X, int Y) { return {R.Left + X, R.Top + Y, R.Right - X, R.Bottom - Y}; }

bool IsComboBox(TgzEditSubclass Subclass)
{
    return Subclass == kescComboBox || Subclass == kescComboBoxLeft || Subclass == kescComboBoxRight ||
           Subclass == kescSingleComboBox;
}

bool Masked(TFcSkinObject* Object) { return Object && Object->Masked(); }

}  // namespace

// ---- hint, panel, splitter ------------------------------------------------------------------

bool TGzSkinFile::IsHintDefined(TgzHintSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsHint); }

TRect TGzSkinFile::HintGetClientRect(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& Info,
                                     std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsHint)) return TgzTheme::HintGetClientRect(Subclass, Canvas, Info, ObjectName);
    return Inset(Info.Rect, 4, 3);
}

void TGzSkinFile::HintDraw(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& Info, std::string_view ObjectName)
{
    if (!DrawPart(Pick(ObjectName, fsHint), Canvas, Info.Rect, ssNormal))
        TgzTheme::HintDraw(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsPanelDefined(TgzPanelSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsContainer); }

TRect TGzSkinFile::PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsContainer);
    if (!o) return TgzTheme::PanelGetClientRect(Subclass, Info, ObjectName);
    return InsetByMargins(Part(o, "Panel"), Info.Rect);
}

void TGzSkinFile::PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsContainer);
    if (!o) {
        TgzTheme::PanelDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Panel"), Canvas, Info.Rect, ssNormal);
}

bool TGzSkinFile::IsSplitterDefined(TgzSplitterSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsSplitter); }

void TGzSkinFile::SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& Info,
                               std::string_view ObjectName)
{
    if (!DrawPart(Pick(ObjectName, fsSplitter), Canvas, Info.Rect, ssNormal))
        TgzTheme::SplitterDraw(Subclass, Canvas, Info, ObjectName);
}

// ---- check boxes and radio buttons ----------------------------------------------------------

bool TGzSkinFile::IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    return Pick(ObjectName, CheckSlot(Subclass));
}

bool TGzSkinFile::IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    return Masked(Part(Pick(ObjectName, CheckSlot(Subclass)), "Checked"));
}

void TGzSkinFile::CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, CheckSlot(Subclass));
    if (!o) {
        TgzTheme::CheckDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    static constexpr const char* kGlyphs[] = {"Checked", "Unchecked", "Mixed"};
    DrawPart(Part(o, kGlyphs[Info.State / 5]), Canvas, Info.Rect, CheckLook(Info.State));
}

TSize TGzSkinFile::CheckGetSize(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    TFcSkinObject* checked = Part(Pick(ObjectName, CheckSlot(Subclass)), "Checked");
    if (!checked) return TgzTheme::CheckGetSize(Subclass, ObjectName);
    return {checked->Width(), checked->Height()};
}

// ---- track bars -----------------------------------------------------------------------------

bool TGzSkinFile::IsTrackDefined(TgzTrackSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsTrackBar); }

bool TGzSkinFile::IsTrackTransparent(TgzTrackSubclass, std::string_view ObjectName)
{
    return Masked(Part(Pick(ObjectName, fsTrackBar), "Frame"));
}

void TGzSkinFile::TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTrackBar);
    if (!o) {
        TgzTheme::TrackDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& Info,
                               std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTrackBar);
    if (!o) {
        TgzTheme::TrackBarDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* track = Info.BarClass == ktbcHorizontal ? FirstPart(o, {"TrackHorz", "Track"}) : FirstPart(o, {"TrackVert", "Track"});
    DrawPart(track, Canvas, Info.Rect, Info.State == ktrbdsDisabled ? ssDisabled : ssNormal);
}

void TGzSkinFile::TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& Info,
                                 std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTrackBar);
    if (!o) {
        TgzTheme::TrackDrawThumb(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* thumb = nullptr;
    switch (Info.ThumbClass) {
    case ktbmHorzBoth: thumb = FirstPart(o, {"ThumbHorzBoth", "ThumbHorz", "Thumb"}); break;
    case ktbmHorzTop: thumb = FirstPart(o, {"ThumbHorzTop", "ThumbHorz", "Thumb"}); break;
    case ktbmHorzBottom: thumb = FirstPart(o, {"ThumbHorzBottom", "ThumbHorz", "Thumb"}); break;
    case ktbmVertBoth: thumb = FirstPart(o, {"ThumbVertBoth", "ThumbVert", "Thumb"}); break;
    case ktbmVertLeft: thumb = FirstPart(o, {"ThumbVertLeft", "ThumbVert", "Thumb"}); break;
    case ktbmVertRight: thumb = FirstPart(o, {"ThumbVertRight", "ThumbVert", "Thumb"}); break;
    }
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled};
    DrawPart(thumb, Canvas, Info.Rect, kStates[Info.State]);
}

// ---- header and status bar ------------------------------------------------------------------

bool TGzSkinFile::IsHeaderDefined(TgzHeaderSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsHeader); }

void TGzSkinFile::HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsHeader);
    if (!o) {
        TgzTheme::HeaderDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                    std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsHeader);
    if (!o) {
        TgzTheme::HeaderDrawSection(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* section = Info.SectionState == khssFirst  ? FirstPart(o, {"SectionFirst", "Section"})
                             : Info.SectionState == khssLast ? FirstPart(o, {"SectionLast", "Section"})
                                                             : Part(o, "Section");
    DrawPart(section, Canvas, Info.Rect, SectionState(Info.State));
}

bool TGzSkinFile::IsStatusDefined(TgzStatusSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsStatusBar); }

void TGzSkinFile::StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsStatusBar);
    if (!o) {
        TgzTheme::StatusDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info,
                                  std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsStatusBar);
    if (!o) {
        TgzTheme::StatusDrawPanel(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* panel = Info.PanelClass == kspcGripper ? Part(o, "Gripper") : Part(o, "Panel");
    DrawPart(panel, Canvas, Info.Rect, Info.PanelClass == kspcDisabled ? ssDisabled : ssNormal);
}

// ---- edits and group boxes ------------------------------------------------------------------

bool TGzSkinFile::IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName)
{
    return Pick(ObjectName, IsComboBox(Subclass) ? fsComboBox : fsEdit);
}

TRect TGzSkinFile::EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& Info,
                                     std::string_view ObjectName)
{
    if (!Pick(ObjectName, IsComboBox(Subclass) ? fsComboBox : fsEdit))
        return TgzTheme::EditGetClientRect(Subclass, Canvas, Info, ObjectName);
    return Inset(Info.Rect, 4, 4);
}

void TGzSkinFile::EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, IsComboBox(Subclass) ? fsComboBox : fsEdit);
    if (!o) {
        TgzTheme::EditDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    if (Info.State == kedsSelection) {
        Canvas.Brush()->SetColor(ThemeColor(ktcEditSelection));
        Canvas.FillRect(Info.Rect);
        return;
    }
    TFcState state = ssNormal;
    switch (Info.State) {
    case kedsHot: state = ssHot; break;
    case kedsFocused:
    case kedsFocusedHot: state = ssFocused; break;
    case kedsDisabled: state = ssDisabled; break;
    default: break;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, state);
}

void TGzSkinFile::EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& Info,
                                 std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, IsComboBox(Subclass) ? fsComboBox : fsEdit);
    if (!o) {
        TgzTheme::EditDrawButton(Subclass, Canvas, Info, ObjectName);
        return;
    }
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssFocused, ssDisabled};
    DrawPart(Part(o, "Button"), Canvas, Info.Rect, kStates[Info.State]);
}

bool TGzSkinFile::IsGroupDefined(TgzGroupSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsGroupBox); }

bool TGzSkinFile::IsGroupTransparent(TgzGroupSubclass, std::string_view ObjectName)
{
    return Masked(Part(Pick(ObjectName, fsGroupBox), "Frame"));
}

void TGzSkinFile::GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsGroupBox);
    if (!o) {
        TgzTheme::GroupDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, Info.State == kgdsDisabled ? ssDisabled : ssNormal);
}

// ---- menus ----------------------------------------------------------------------------------

bool TGzSkinFile::IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName) { return Pick(ObjectName, MenuSlot(Subclass)); }

TRect TGzSkinFile::MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Object(MenuSlot(Subclass));
    if (!o) return TgzTheme::MenuGetClientRect(Subclass, Info, ObjectName);
    return InsetByMargins(Part(o, "Frame"), Info.Rect);
}

void TGzSkinFile::MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, MenuSlot(Subclass));
    if (!o) {
        TgzTheme::MenuDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                               std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, MenuSlot(Subclass));
    if (!o) {
        TgzTheme::MenuDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    const char* name = "Item";
    switch (Info.ItemClass) {
    case kmicSeparator: name = "Separator"; break;
    case kmicHomeButton: name = "upbutton"; break;
    case kmicEndButton: name = "downbutton"; break;
    case kmicClose: name = "Close"; break;
    case kmicMin: name = "Min"; break;
    case kmicRestore: name = "Restore"; break;
    default: break;
    }
    DrawPart(Part(o, name), Canvas, Info.Rect, MenuItemState(Info.State));
}

void TGzSkinFile::MenuDrawItemGlyph(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                                    const TgzMenuGlyphInfo& Glyph, std::string_view ObjectName)
{
    const char* name = Glyph.Kind == kmgClose ? "Close" : Glyph.Kind == kmgMin ? "Min" : Glyph.Kind == kmgMaxRestore ? "Restore" : nullptr;
    TFcSkinObject* part = name ? Part(Pick(ObjectName, MenuSlot(Subclass)), name) : nullptr;
    if (!DrawPart(part, Canvas, Glyph.Rect, Info.State == kmidsHot ? ssHot : Info.State == kmidsDisabled ? ssDisabled : ssNormal))
        TgzTheme::MenuDrawItemGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

// ---- docks, tool bars, bar docks and bars ---------------------------------------------------

bool TGzSkinFile::IsDockDefined(TgzDockSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsControlBar); }

TRect TGzSkinFile::DockGetClientRect(TgzDockSubclass Subclass, const TgzDockInfo& Info, std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsControlBar)) return TgzTheme::DockGetClientRect(Subclass, Info, ObjectName);
    return Info.Rect;
}

void TGzSkinFile::DockDraw(TgzDockSubclass Subclass, TCanvas& Canvas, const TgzDockInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsControlBar);
    if (!o) {
        TgzTheme::DockDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Back"), Canvas, Info.Rect, ssNormal);
}

bool TGzSkinFile::IsToolDefined(TgzToolSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsControlBar); }

void TGzSkinFile::ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsControlBar);
    if (!o) {
        TgzTheme::ToolDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::ToolDrawItem(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& Info,
                               std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsControlBar);
    if (!o) {
        TgzTheme::ToolDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    const bool flat = Subclass == ktscToolMenu || Subclass == ktscToolPopup;
    TFcSkinObject* part = nullptr;
    switch (Info.ItemClass) {
    case kticSeparator: part = Part(o, "Separator"); break;
    case kticGripper: part = Part(o, "Grabber"); break;
    case kticGripperVert: part = Part(o, "GrabberVert"); break;
    case kticExpandButton: part = flat ? FirstPart(o, {"FlatChevron", "Chevron"}) : Part(o, "Chevron"); break;
    default: part = flat ? FirstPart(o, {"FlatFace", "Face"}) : Part(o, "Face"); break;
    }
    DrawPart(part, Canvas, Info.Rect, ToolItemState(Info.State));
}

void TGzSkinFile::ToolDrawItemGlyph(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& Info,
                                    const TgzToolGlyphInfo& Glyph, std::string_view ObjectName)
{
    // The caption glyphs of a maximised child window in a menu bar made of tool items, as the
    // menu family draws them.
    const char* name = Glyph.Kind == ktigClose ? "Close" : Glyph.Kind == ktigMin ? "Min" : Glyph.Kind == ktigMaxRestore ? "Restore" : nullptr;
    TFcSkinObject* part = name ? Part(Pick(ObjectName, fsControlBar), name) : nullptr;
    if (!DrawPart(part, Canvas, Glyph.Rect, ToolItemState(Info.State)))
        TgzTheme::ToolDrawItemGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

bool TGzSkinFile::IsBarDockDefined(TgzBarDockSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsBarDock); }

TRect TGzSkinFile::BarDockGetClientRect(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& Info,
                                        std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsBarDock)) return TgzTheme::BarDockGetClientRect(Subclass, Canvas, Info, ObjectName);
    return Info.Rect;
}

void TGzSkinFile::BarDockDraw(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& Info,
                              std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsBarDock);
    if (!o) {
        TgzTheme::BarDockDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

bool TGzSkinFile::IsBarDefined(TgzBarSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsPanel); }

bool TGzSkinFile::IsBarTransparent(TgzBarSubclass, std::string_view ObjectName) { return Masked(Pick(ObjectName, fsPanel)); }

TRect TGzSkinFile::BarGetClientRect(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsPanel);
    if (!o) return TgzTheme::BarGetClientRect(Subclass, Canvas, Info, ObjectName);
    return InsetByMargins(o, Info.Rect);
}

void TGzSkinFile::BarDraw(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsPanel);
    if (!o) {
        TgzTheme::BarDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::BarDrawCaption(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarCaptionInfo& Info,
                                 std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsPanel);
    if (!o) {
        TgzTheme::BarDrawCaption(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Caption"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::BarDrawItem(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarItemInfo& Info, std::string_view ObjectName)
{
    if (!DrawPart(Part(Pick(ObjectName, fsPanel), "Item"), Canvas, Info.Rect, BarItemState(Info.State)))
        TgzTheme::BarDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::BarDrawButton(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarButtonInfo& Info,
                                std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsPanel);
    if (!o) {
        TgzTheme::BarDrawButton(Subclass, Canvas, Info, ObjectName);
        return;
    }
    const char* name = Info.ButtonClass == kbbcClose ? "ButtonHide"
                       : Info.ButtonClass == kbbcUp  ? "ButtonRollup"
                       : Info.ButtonClass == kbbcDown ? "ButtonRollDown"
                                                      : nullptr;
    if (!name) return;
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled};
    DrawPart(Part(o, name), Canvas, Info.Rect, kStates[Info.State]);
}

// ---- tabs -----------------------------------------------------------------------------------

bool TGzSkinFile::IsTabDefined(TgzTabSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsTabs); }

TRect TGzSkinFile::TabGetClientRect(TgzTabSubclass Subclass, const TgzTabInfo& Info, std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsTabs)) return TgzTheme::TabGetClientRect(Subclass, Info, ObjectName);
    return Inset(Info.Rect, 2, 2);
}

void TGzSkinFile::TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTabs);
    if (!o) {
        TgzTheme::TabDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTabs);
    if (!o) {
        TgzTheme::TabDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    TFcSkinObject* tab = nullptr;
    if (Info.ItemClass <= ktisTopLast) tab = FirstPart(o, {"TabTop", "Tab"});
    else if (Info.ItemClass <= ktisLeftLast) tab = FirstPart(o, {"TabLeft", "Tab"});
    else if (Info.ItemClass <= ktisRightLast) tab = FirstPart(o, {"TabRight", "Tab"});
    else tab = Part(o, "Tab");
    DrawPart(tab, Canvas, Info.Rect, TabItemState(Info.State));
}

void TGzSkinFile::TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& Info,
                                std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsTabs);
    const char* name = Info.ButtonClass == ktbcLeft ? "LeftButton" : Info.ButtonClass == ktbcRight ? "RightButton" : nullptr;
    TFcSkinObject* button = name ? Part(o, name) : nullptr;
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled};
    if (!DrawPart(button, Canvas, Info.Rect, kStates[Info.State])) TgzTheme::TabDrawButton(Subclass, Canvas, Info, ObjectName);
}

// ---- lists, trees and grids -----------------------------------------------------------------

bool TGzSkinFile::IsListDefined(TgzListSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsListBox); }

TRect TGzSkinFile::ListGetClientRect(TgzListSubclass Subclass, const TgzListInfo& Info, std::string_view ObjectName)
{
    if (!Object(fsListBox)) return TgzTheme::ListGetClientRect(Subclass, Info, ObjectName);
    return InsetByMargins(Part(Object(fsListBox), "Frame"), Info.Rect);
}

void TGzSkinFile::ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsListBox);
    if (!o) {
        TgzTheme::ListDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsListBox);
    if (!o) {
        TgzTheme::ListDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Item"), Canvas, Info.Rect, ItemState(Info.State));
}

void TGzSkinFile::ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& Info,
                                const TgzListGlyphInfo& Glyph, std::string_view ObjectName)
{
    // Check marks in lists look like the skin's check boxes.
    static constexpr const char* kMarks[] = {"Checked", "Unchecked", "Mixed"};
    TFcSkinObject* mark = Glyph.Kind <= klgMixed ? Part(Object(fsCheckbox), kMarks[Glyph.Kind]) : nullptr;
    if (!DrawPart(mark, Canvas, Glyph.Rect, Info.State == klidsDisabled ? ssDisabled : ssNormal))
        TgzTheme::ListDrawGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

bool TGzSkinFile::IsTreeDefined(TgzTreeSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsListBox); }

TRect TGzSkinFile::TreeGetClientRect(TgzTreeSubclass Subclass, const TgzTreeInfo& Info, std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsListBox)) return TgzTheme::TreeGetClientRect(Subclass, Info, ObjectName);
    return Info.Rect;
}

void TGzSkinFile::TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsListBox);
    if (!o) {
        TgzTheme::TreeDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsListBox);
    if (!o) {
        TgzTheme::TreeDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Item"), Canvas, Info.Rect, ItemState(Info.State));
}

bool TGzSkinFile::IsGridDefined(TgzGridSubclass, std::string_view ObjectName) { return Pick(ObjectName, fsGrid); }

TRect TGzSkinFile::GridGetClientRect(TgzGridSubclass Subclass, const TgzGridInfo& Info, std::string_view ObjectName)
{
    if (!Pick(ObjectName, fsGrid)) return TgzTheme::GridGetClientRect(Subclass, Info, ObjectName);
    return Info.Rect;
}

void TGzSkinFile::GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsGrid);
    if (!o) {
        TgzTheme::GridDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, "Frame"), Canvas, Info.Rect, ssNormal);
}

void TGzSkinFile::GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, fsGrid);
    if (!o) {
        TgzTheme::GridDrawItem(Subclass, Canvas, Info, ObjectName);
        return;
    }
    DrawPart(Part(o, Info.ItemClass == kgicFixed ? "Fixed" : "Cell"), Canvas, Info.Rect, ItemState(Info.State));
}

// ---- boxes ----------------------------------------------------------------------------------

bool TGzSkinFile::IsBoxDefined(TgzBoxSubclass, std::string_view) { return false; }
bool TGzSkinFile::IsBoxTransparent(TgzBoxSubclass, std::string_view) { return false; }
