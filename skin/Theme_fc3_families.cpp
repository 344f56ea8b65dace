// SPDX-License-Identifier: MIT
// The other element families of the skin-file theme: each draws named parts of its default
// object (or of the object the request names) over the request's rectangle.
#include "framework/Graphics.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3_parts.h"
#include "skin/Theme_fc3objects.h"

using namespace fc3;

namespace {

// Shrinks R by X on the left and right and by Y on the top and bottom. For example, {10,20,110,70}
// with X=4 and Y=3 gives {14,23,106,67}. There is no clamping, so a rect narrower than 2*X comes
// back with Left past Right.
TRect Inset(const TRect& R, int X, int Y) { return {R.Left + X, R.Top + Y, R.Right - X, R.Bottom - Y}; }

// The four combo subclasses choose the combo-box slot. Every other edit subclass falls to the edit
// slot in EditPart, IsEditDefined, EditGetClientRect and EditDraw.
bool IsComboBox(TgzEditSubclass Subclass)
{
    return Subclass == kescComboBox || Subclass == kescComboBoxLeft || Subclass == kescComboBoxRight ||
           Subclass == kescSingleComboBox;
}

// A missing object or part reads as not transparent. This lets the Is...Transparent queries pass
// the result of Pick or Part straight in without testing it for null first.
bool Masked(TFcSkinObject* Object) { return Object && Object->Masked(); }

// ---- what each operation draws, by family -------------------------------------------------

constexpr TFamilyPart kHint{TFcSkinSlot::fsHint, {}, true};
// Each row names a skin slot and the part names to try in that slot. A name list runs from the
// specific name to the general one, as TrackHorz before Track, and DrawFamilyPart hands it to
// FirstPart.
constexpr TFamilyPart kPanel{TFcSkinSlot::fsContainer, {"Panel"}};
// Rows with the third field set, such as this one and kHint, draw the whole slot object and ignore
// the names. A splitter or hint skin therefore needs no named parts.
constexpr TFamilyPart kSplitter{TFcSkinSlot::fsSplitter, {}, true};
constexpr TFamilyPart kTrack{TFcSkinSlot::fsTrackBar, {"Frame"}};
// Horizontal and vertical tracks both end their list with "Track", so a skin can supply one image
// for both orientations.
constexpr TFamilyPart kTrackBarHorz{TFcSkinSlot::fsTrackBar, {"TrackHorz", "Track"}};
constexpr TFamilyPart kTrackBarVert{TFcSkinSlot::fsTrackBar, {"TrackVert", "Track"}};
// Each thumb row goes from the side-specific name to the orientation's name and then to plain
// "Thumb". For example, the second row lists ThumbVertRight, ThumbVert and Thumb in that order.
constexpr TFamilyPart kTrackThumbs[] = {
    // by TgzTrackThumbClass
    {TFcSkinSlot::fsTrackBar, {"ThumbVertBoth", "ThumbVert", "Thumb"}},
    {TFcSkinSlot::fsTrackBar, {"ThumbVertRight", "ThumbVert", "Thumb"}},
    {TFcSkinSlot::fsTrackBar, {"ThumbVertLeft", "ThumbVert", "Thumb"}},
    {TFcSkinSlot::fsTrackBar, {"ThumbHorzBoth", "ThumbHorz", "Thumb"}},
    {TFcSkinSlot::fsTrackBar, {"ThumbHorzBottom", "ThumbHorz", "Thumb"}},
    {TFcSkinSlot::fsTrackBar, {"ThumbHorzTop", "ThumbHorz", "Thumb"}},
};
// This row has the slot only and no part names. TrackDrawThumb passes it to TableRow as the
// fallback row.
constexpr TFamilyPart kTrackNoThumb{TFcSkinSlot::fsTrackBar};
constexpr TFamilyPart kHeader{TFcSkinSlot::fsHeader, {"Frame"}};
constexpr TFamilyPart kHeaderSection{TFcSkinSlot::fsHeader, {"Section"}};
// First and last header sections list their own part before plain "Section". HeaderDrawSection
// chooses among these three rows.
constexpr TFamilyPart kHeaderSectionFirst{TFcSkinSlot::fsHeader, {"SectionFirst", "Section"}};
constexpr TFamilyPart kHeaderSectionLast{TFcSkinSlot::fsHeader, {"SectionLast", "Section"}};
constexpr TFamilyPart kStatus{TFcSkinSlot::fsStatusBar, {"Frame"}};
constexpr TFamilyPart kStatusPanel{TFcSkinSlot::fsStatusBar, {"Panel"}};
constexpr TFamilyPart kStatusGripper{TFcSkinSlot::fsStatusBar, {"Gripper"}};
constexpr TFamilyPart kGroup{TFcSkinSlot::fsGroupBox, {"Frame"}};
constexpr TFamilyPart kDock{TFcSkinSlot::fsControlBar, {"Back"}};
constexpr TFamilyPart kTool{TFcSkinSlot::fsControlBar, {"Frame"}};
constexpr TFamilyPart kBarDock{TFcSkinSlot::fsBarDock, {"Frame"}};
// Bars use the panel slot, not the container slot that kPanel uses. The bar's frame, caption,
// items and buttons all come from this one slot object.
constexpr TFamilyPart kBar{TFcSkinSlot::fsPanel, {"Frame"}};
constexpr TFamilyPart kBarCaption{TFcSkinSlot::fsPanel, {"Caption"}};
constexpr TFamilyPart kTab{TFcSkinSlot::fsTabs, {"Frame"}};
// Top, left and right tab rows end with "Tab" after their own name, while bottom tabs (kTabBottom)
// list "Tab" alone.
constexpr TFamilyPart kTabTop{TFcSkinSlot::fsTabs, {"TabTop", "Tab"}};
constexpr TFamilyPart kTabLeft{TFcSkinSlot::fsTabs, {"TabLeft", "Tab"}};
constexpr TFamilyPart kTabRight{TFcSkinSlot::fsTabs, {"TabRight", "Tab"}};
constexpr TFamilyPart kTabBottom{TFcSkinSlot::fsTabs, {"Tab"}};
// Trees share these list-box rows: TreeDraw and TreeDrawItem reuse kList and kListItem.
constexpr TFamilyPart kList{TFcSkinSlot::fsListBox, {"Frame"}};
constexpr TFamilyPart kListItem{TFcSkinSlot::fsListBox, {"Item"}};
constexpr TFamilyPart kGrid{TFcSkinSlot::fsGrid, {"Frame"}};
constexpr TFamilyPart kGridCell{TFcSkinSlot::fsGrid, {"Cell"}};
constexpr TFamilyPart kGridFixed{TFcSkinSlot::fsGrid, {"Fixed"}};

// Edits and combo boxes share their operations; the subclass picks the family.
TFamilyPart EditPart(TgzEditSubclass Subclass, std::string_view Name)
{
    // The row is built with a single name, so edit and combo parts have no second name to fall
    // back on. Because DrawFamilyPart reports success once the object exists, a skin without
    // "Frame" or "Button" still counts as drawn.
    return {IsComboBox(Subclass) ? TFcSkinSlot::fsComboBox : TFcSkinSlot::fsEdit, {Name}};
}

// The menu's items by TgzMenuItemClass; the others are drawn as "Item".
constexpr std::string_view kMenuItems[] = {"Item", "Separator", "Item", "upbutton", "downbutton",
                                           "Item", "Item",      "Min",  "Restore",  "Close"};

// Tool items by TgzToolItemClass, as a tool bar and as a flat one (in a menu or a popup).
TPartNames ToolItemNames(TgzToolItemClass Class, bool Flat)
{
    // Separators and grippers use the same name whether flat or not. Only the chevron and the face
    // put a Flat... name first; for example, a flat face lists FlatFace then Face.
    switch (Class) {
    case kticSeparator: return {"Separator"};
    case kticGripper: return {"Grabber"};
    case kticGripperVert: return {"GrabberVert"};
    case kticExpandButton: return Flat ? TPartNames{"FlatChevron", "Chevron"} : TPartNames{"Chevron"};
    default: return Flat ? TPartNames{"FlatFace", "Face"} : TPartNames{"Face"};
    }
}

// The bar's buttons by TgzBarButtonClass; a text button has no part.
constexpr TFamilyPart kBarButtons[] = {{TFcSkinSlot::fsPanel},
                                       {TFcSkinSlot::fsPanel, {"ButtonRollup"}},
                                       {TFcSkinSlot::fsPanel, {"ButtonRollDown"}},
                                       {TFcSkinSlot::fsPanel, {"ButtonHide"}}};

// Normal, hot, focused, focused hot, disabled, read-only; a selection is filled, not drawn.
constexpr TFcState kEditStates[] = {ssNormal, ssHot, ssFocused, ssFocused, ssDisabled, ssNormal};

}  // namespace

// Returns false only when Pick finds no object for the name and slot. Once an object exists, the
// part is drawn and true comes back whatever DrawPart reports. Callers therefore fall back to the
// base theme for a missing object, never for a missing part.
bool TGzSkinFile::DrawFamilyPart(const TFamilyPart& Row, std::string_view ObjectName, TCanvas& Canvas, const TRect& R,
                                 TFcState State) const
{
    TFcSkinObject* o = Pick(ObjectName, Row.Slot);
    if (!o) return false;
    // Whole rows draw the object itself; other rows draw the part FirstPart chooses from
    // Row.Names, in the draw state the caller passes.
    DrawPart(Row.Whole ? o : FirstPart(o, Row.Names), Canvas, R, State);
    return true;
}

// ---- hint, panel, splitter ------------------------------------------------------------------

bool TGzSkinFile::IsHintDefined(TgzHintSubclass, std::string_view ObjectName)
{
    // The object pointer converts to bool, so the family counts as defined exactly when Pick finds
    // an object, and the subclass is not consulted. The other Is...Defined queries below follow
    // the same pattern with their own slot.
    return Pick(ObjectName, TFcSkinSlot::fsHint);
}

TRect TGzSkinFile::HintGetClientRect(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& Info,
                                     std::string_view ObjectName)
{
    // A skinned hint's client area is a fixed inset of 4 pixels horizontally and 3 vertically, not
    // the margins of the hint object. For example, {0,0,200,20} becomes {4,3,196,17}.
    return Pick(ObjectName, TFcSkinSlot::fsHint) ? Inset(Info.Rect, 4, 3)
                                                 : TgzTheme::HintGetClientRect(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::HintDraw(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& Info,
                           std::string_view ObjectName)
{
    // A skinned hint is always drawn in ssNormal. The base theme draws only when no hint object is
    // found.
    if (!DrawFamilyPart(kHint, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::HintDraw(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsPanelDefined(TgzPanelSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsContainer);
}

TRect TGzSkinFile::PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, TFcSkinSlot::fsContainer);
    if (!o) return TgzTheme::PanelGetClientRect(Subclass, Info, ObjectName);
    // The client area comes from the margins of the "Panel" part, the same part PanelDraw draws
    // through kPanel.
    return InsetByMargins(Part(o, "Panel"), Info.Rect);
}

void TGzSkinFile::PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& Info,
                            std::string_view ObjectName)
{
    if (!DrawFamilyPart(kPanel, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::PanelDraw(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsSplitterDefined(TgzSplitterSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsSplitter);
}

void TGzSkinFile::SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& Info,
                               std::string_view ObjectName)
{
    if (!DrawFamilyPart(kSplitter, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::SplitterDraw(Subclass, Canvas, Info, ObjectName);
}

// ---- check boxes and radio buttons ----------------------------------------------------------

bool TGzSkinFile::IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    return Pick(ObjectName, CheckSlot(Subclass));
}

bool TGzSkinFile::IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    // Transparency follows the "Checked" part alone; the Unchecked and Mixed parts are not
    // consulted.
    return Masked(Part(Pick(ObjectName, CheckSlot(Subclass)), "Checked"));
}

void TGzSkinFile::CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info,
                            std::string_view ObjectName)
{
    static constexpr std::string_view kGlyphs[] = {"Checked", "Unchecked", "Mixed"};
    // Info.State / 5 selects the glyph: states 0 to 4 draw Checked, 5 to 9 Unchecked, and 10 to 14
    // Mixed. CheckLook turns the same full state into the draw state.
    if (!DrawFamilyPart({CheckSlot(Subclass), {kGlyphs[Info.State / 5]}}, ObjectName, Canvas, Info.Rect,
                        CheckLook(Info.State)))
        TgzTheme::CheckDraw(Subclass, Canvas, Info, ObjectName);
}

TSize TGzSkinFile::CheckGetSize(TgzCheckSubclass Subclass, std::string_view ObjectName)
{
    // Size is read from the "Checked" part for every glyph. Without a Checked part the base
    // theme's size is used, even if other marks exist.
    TFcSkinObject* checked = Part(Pick(ObjectName, CheckSlot(Subclass)), "Checked");
    if (!checked) return TgzTheme::CheckGetSize(Subclass, ObjectName);
    return {checked->Width(), checked->Height()};
}

// ---- track bars -----------------------------------------------------------------------------

bool TGzSkinFile::IsTrackDefined(TgzTrackSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsTrackBar);
}

bool TGzSkinFile::IsTrackTransparent(TgzTrackSubclass, std::string_view ObjectName)
{
    // Only the mask of the "Frame" part counts, which is the part TrackDraw draws through kTrack.
    return Masked(Part(Pick(ObjectName, TFcSkinSlot::fsTrackBar), "Frame"));
}

void TGzSkinFile::TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& Info,
                            std::string_view ObjectName)
{
    if (!DrawFamilyPart(kTrack, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::TrackDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& Info,
                               std::string_view ObjectName)
{
    const TFamilyPart& track = Info.BarClass == ktbcHorizontal ? kTrackBarHorz : kTrackBarVert;
    // Only ktrbdsDisabled gives ssDisabled; every other bar state draws as ssNormal.
    if (!DrawFamilyPart(track, ObjectName, Canvas, Info.Rect, Info.State == ktrbdsDisabled ? ssDisabled : ssNormal))
        TgzTheme::TrackBarDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& Info,
                                 std::string_view ObjectName)
{
    // TableRow takes the row for ThumbClass from kTrackThumbs, with kTrackNoThumb as its fallback
    // row. ItemState turns the thumb state into the draw state.
    if (!DrawFamilyPart(TableRow(kTrackThumbs, Info.ThumbClass, kTrackNoThumb), ObjectName, Canvas, Info.Rect,
                        ItemState(Info.State)))
        TgzTheme::TrackDrawThumb(Subclass, Canvas, Info, ObjectName);
}

// ---- header and status bar ------------------------------------------------------------------

bool TGzSkinFile::IsHeaderDefined(TgzHeaderSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsHeader);
}

void TGzSkinFile::HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& Info,
                             std::string_view ObjectName)
{
    if (!DrawFamilyPart(kHeader, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::HeaderDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& Info,
                                    std::string_view ObjectName)
{
    // A section flagged first or last lists SectionFirst or SectionLast before Section. Any other
    // section state draws plain Section.
    const TFamilyPart& section = Info.SectionState == khssFirst  ? kHeaderSectionFirst
                                 : Info.SectionState == khssLast ? kHeaderSectionLast
                                                                 : kHeaderSection;
    if (!DrawFamilyPart(section, ObjectName, Canvas, Info.Rect, SectionState(Info.State)))
        TgzTheme::HeaderDrawSection(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsStatusDefined(TgzStatusSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsStatusBar);
}

void TGzSkinFile::StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& Info,
                             std::string_view ObjectName)
{
    if (!DrawFamilyPart(kStatus, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::StatusDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& Info,
                                  std::string_view ObjectName)
{
    // The gripper class draws "Gripper", and every other class draws "Panel". kspcDisabled changes
    // only the draw state, not the part.
    const TFamilyPart& panel = Info.PanelClass == kspcGripper ? kStatusGripper : kStatusPanel;
    if (!DrawFamilyPart(panel, ObjectName, Canvas, Info.Rect, Info.PanelClass == kspcDisabled ? ssDisabled : ssNormal))
        TgzTheme::StatusDrawPanel(Subclass, Canvas, Info, ObjectName);
}

// ---- edits and group boxes ------------------------------------------------------------------

bool TGzSkinFile::IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName)
{
    // The slot choice matches EditPart, so this answer agrees with the object EditDraw would draw
    // from.
    return Pick(ObjectName, IsComboBox(Subclass) ? TFcSkinSlot::fsComboBox : TFcSkinSlot::fsEdit);
}

TRect TGzSkinFile::EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& Info,
                                     std::string_view ObjectName)
{
    if (!Pick(ObjectName, IsComboBox(Subclass) ? TFcSkinSlot::fsComboBox : TFcSkinSlot::fsEdit))
        return TgzTheme::EditGetClientRect(Subclass, Canvas, Info, ObjectName);
    // Skinned edits and combo boxes get a fixed 4-pixel inset on every side, not the margins of
    // their Frame part. For example, {0,0,100,22} becomes {4,4,96,18}.
    return Inset(Info.Rect, 4, 4);
}

void TGzSkinFile::EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& Info,
                           std::string_view ObjectName)
{
    // The selection is filled only when a skin object exists. Otherwise the Pick inside
    // DrawFamilyPart fails too, and the base theme draws the selection.
    if (Info.State == kedsSelection &&
        Pick(ObjectName, IsComboBox(Subclass) ? TFcSkinSlot::fsComboBox : TFcSkinSlot::fsEdit)) {
        Canvas.Brush()->SetColor(ThemeColor(ktcEditSelection));
        Canvas.FillRect(Info.Rect);
        return;
    }
    // StateOf maps the edit state through kEditStates, so focused-hot draws as ssFocused and
    // read-only as ssNormal.
    if (!DrawFamilyPart(EditPart(Subclass, "Frame"), ObjectName, Canvas, Info.Rect, StateOf(kEditStates, Info.State)))
        TgzTheme::EditDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& Info,
                                 std::string_view ObjectName)
{
    // The button part lives in the same slot as the frame, so a combo box's button comes from the
    // combo-box object and an edit's button from the edit object.
    if (!DrawFamilyPart(EditPart(Subclass, "Button"), ObjectName, Canvas, Info.Rect, ItemState(Info.State)))
        TgzTheme::EditDrawButton(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsGroupDefined(TgzGroupSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsGroupBox);
}

bool TGzSkinFile::IsGroupTransparent(TgzGroupSubclass, std::string_view ObjectName)
{
    // As with track bars, only the mask of the "Frame" part decides transparency.
    return Masked(Part(Pick(ObjectName, TFcSkinSlot::fsGroupBox), "Frame"));
}

void TGzSkinFile::GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& Info,
                            std::string_view ObjectName)
{
    // Only kgdsDisabled gives ssDisabled; every other group state draws normal.
    if (!DrawFamilyPart(kGroup, ObjectName, Canvas, Info.Rect, Info.State == kgdsDisabled ? ssDisabled : ssNormal))
        TgzTheme::GroupDraw(Subclass, Canvas, Info, ObjectName);
}

// ---- menus ----------------------------------------------------------------------------------

bool TGzSkinFile::IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName)
{
    // MenuSlot chooses the slot from the subclass, so different menu subclasses may be drawn from
    // different skin objects.
    return Pick(ObjectName, MenuSlot(Subclass));
}

TRect TGzSkinFile::MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, MenuSlot(Subclass));  // the object MenuDraw draws
    if (!o) return TgzTheme::MenuGetClientRect(Subclass, Info, ObjectName);
    return InsetByMargins(Part(o, "Frame"), Info.Rect);
}

void TGzSkinFile::MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& Info,
                           std::string_view ObjectName)
{
    // The row is built inline because its slot depends on the subclass.
    if (!DrawFamilyPart(TFamilyPart{MenuSlot(Subclass), {"Frame"}}, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::MenuDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                               std::string_view ObjectName)
{
    // TableRow takes the name for ItemClass, with "Item" as the fallback. For example, class 1
    // draws "Separator", class 3 "upbutton", and classes 7 to 9 draw Min, Restore and Close.
    const std::string_view name = TableRow(kMenuItems, Info.ItemClass, std::string_view("Item"));
    if (!DrawFamilyPart({MenuSlot(Subclass), {name}}, ObjectName, Canvas, Info.Rect, MenuItemState(Info.State)))
        TgzTheme::MenuDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::MenuDrawItemGlyph(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                                    const TgzMenuGlyphInfo& Glyph, std::string_view ObjectName)
{
    // Only the close, minimise and max/restore glyphs have skin parts; any other kind leaves name
    // null.
    const char* name = Glyph.Kind == kmgClose        ? "Close"
                       : Glyph.Kind == kmgMin        ? "Min"
                       : Glyph.Kind == kmgMaxRestore ? "Restore"
                                                     : nullptr;
    // With no name the skin object is not looked up at all, and part stays null.
    TFcSkinObject* part = name ? Part(Pick(ObjectName, MenuSlot(Subclass)), name) : nullptr;
    // Unlike DrawFamilyPart, the fallback here rests on DrawPart's own result. Hot maps to ssHot
    // and disabled to ssDisabled; every other item state draws the glyph as ssNormal.
    if (!DrawPart(part, Canvas, Glyph.Rect,
                  Info.State == kmidsHot        ? ssHot
                  : Info.State == kmidsDisabled ? ssDisabled
                                                : ssNormal))
        TgzTheme::MenuDrawItemGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

// ---- docks, tool bars, bar docks and bars ---------------------------------------------------

bool TGzSkinFile::IsDockDefined(TgzDockSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsControlBar);
}

TRect TGzSkinFile::DockGetClientRect(TgzDockSubclass Subclass, const TgzDockInfo& Info, std::string_view ObjectName)
{
    // A skinned dock keeps its whole rect as client area, with no inset.
    return Pick(ObjectName, TFcSkinSlot::fsControlBar) ? Info.Rect
                                                       : TgzTheme::DockGetClientRect(Subclass, Info, ObjectName);
}

void TGzSkinFile::DockDraw(TgzDockSubclass Subclass, TCanvas& Canvas, const TgzDockInfo& Info,
                           std::string_view ObjectName)
{
    // The dock's "Back" part and the tool bar's "Frame" part come from the same control-bar
    // object, so docks and tool bars are skinned together.
    if (!DrawFamilyPart(kDock, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::DockDraw(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsToolDefined(TgzToolSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsControlBar);
}

void TGzSkinFile::ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& Info,
                           std::string_view ObjectName)
{
    if (!DrawFamilyPart(kTool, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::ToolDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::ToolDrawItem(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& Info,
                               std::string_view ObjectName)
{
    // Tool bars inside a menu or a popup count as flat, so their faces and chevrons list the
    // Flat... name first.
    const bool flat = Subclass == ktscToolMenu || Subclass == ktscToolPopup;
    if (!DrawFamilyPart({TFcSkinSlot::fsControlBar, ToolItemNames(Info.ItemClass, flat)}, ObjectName, Canvas, Info.Rect,
                        ToolItemState(Info.State)))
        TgzTheme::ToolDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::ToolDrawItemGlyph(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& Info,
                                    const TgzToolGlyphInfo& Glyph, std::string_view ObjectName)
{
    // The caption glyphs of a maximised child window in a menu bar made of tool items, as the
    // menu family draws them.
    const char* name = Glyph.Kind == ktigClose        ? "Close"
                       : Glyph.Kind == ktigMin        ? "Min"
                       : Glyph.Kind == ktigMaxRestore ? "Restore"
                                                      : nullptr;
    // These glyphs come from the control-bar object, not from a menu slot. A menu bar built from
    // tool items therefore needs Close, Min and Restore parts in the control-bar object.
    TFcSkinObject* part = name ? Part(Pick(ObjectName, TFcSkinSlot::fsControlBar), name) : nullptr;
    if (!DrawPart(part, Canvas, Glyph.Rect, ToolItemState(Info.State)))
        TgzTheme::ToolDrawItemGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

bool TGzSkinFile::IsBarDockDefined(TgzBarDockSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsBarDock);
}

TRect TGzSkinFile::BarDockGetClientRect(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& Info,
                                        std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsBarDock)
               ? Info.Rect
               : TgzTheme::BarDockGetClientRect(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::BarDockDraw(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& Info,
                              std::string_view ObjectName)
{
    if (!DrawFamilyPart(kBarDock, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::BarDockDraw(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsBarDefined(TgzBarSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsPanel);
}

bool TGzSkinFile::IsBarTransparent(TgzBarSubclass, std::string_view ObjectName)
{
    // Bar transparency uses the mask of the whole panel object, while BarDraw draws its "Frame"
    // part.
    return Masked(Pick(ObjectName, TFcSkinSlot::fsPanel));
}

TRect TGzSkinFile::BarGetClientRect(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& Info,
                                    std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, TFcSkinSlot::fsPanel);
    if (!o) return TgzTheme::BarGetClientRect(Subclass, Canvas, Info, ObjectName);
    // The bar's client area uses the margins of the whole panel object, whereas List and Menu use
    // the margins of their Frame part.
    return InsetByMargins(o, Info.Rect);
}

void TGzSkinFile::BarDraw(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& Info, std::string_view ObjectName)
{
    if (!DrawFamilyPart(kBar, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::BarDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::BarDrawCaption(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarCaptionInfo& Info,
                                 std::string_view ObjectName)
{
    if (!DrawFamilyPart(kBarCaption, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::BarDrawCaption(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::BarDrawItem(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarItemInfo& Info,
                              std::string_view ObjectName)
{
    // Items are drawn from the panel object's "Item" part. The base theme draws whenever DrawPart
    // reports false, not only when the object is missing.
    if (!DrawPart(Part(Pick(ObjectName, TFcSkinSlot::fsPanel), "Item"), Canvas, Info.Rect, BarItemState(Info.State)))
        TgzTheme::BarDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::BarDrawButton(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarButtonInfo& Info,
                                std::string_view ObjectName)
{
    // The text-button row is TableRow's fallback. StateOf maps the button state through
    // kButtonStates.
    if (!DrawFamilyPart(TableRow(kBarButtons, Info.ButtonClass, kBarButtons[kbbcText]), ObjectName, Canvas, Info.Rect,
                        StateOf(kButtonStates, Info.State)))
        TgzTheme::BarDrawButton(Subclass, Canvas, Info, ObjectName);
}

// ---- tabs -----------------------------------------------------------------------------------

bool TGzSkinFile::IsTabDefined(TgzTabSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsTabs);
}

TRect TGzSkinFile::TabGetClientRect(TgzTabSubclass Subclass, const TgzTabInfo& Info, std::string_view ObjectName)
{
    // A skinned tab control's client area is a fixed 2-pixel inset on every side. For example,
    // {0,0,300,200} becomes {2,2,298,198}.
    return Pick(ObjectName, TFcSkinSlot::fsTabs) ? Inset(Info.Rect, 2, 2)
                                                 : TgzTheme::TabGetClientRect(Subclass, Info, ObjectName);
}

void TGzSkinFile::TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& Info, std::string_view ObjectName)
{
    if (!DrawFamilyPart(kTab, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::TabDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& Info,
                              std::string_view ObjectName)
{
    // The comparisons assume the item classes are ordered top, then left, then right, then bottom.
    // A class above ktisTopLast but not above ktisLeftLast draws a left tab, and any class past
    // ktisRightLast draws a bottom tab.
    const TFamilyPart& tab = Info.ItemClass <= ktisTopLast     ? kTabTop
                             : Info.ItemClass <= ktisLeftLast  ? kTabLeft
                             : Info.ItemClass <= ktisRightLast ? kTabRight
                                                               : kTabBottom;
    if (!DrawFamilyPart(tab, ObjectName, Canvas, Info.Rect, TabItemState(Info.State)))
        TgzTheme::TabDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& Info,
                                std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, TFcSkinSlot::fsTabs);
    // Only the left and right scroll buttons have skin parts; any other button class leaves name
    // null and reaches DrawPart with a null part.
    const char* name = Info.ButtonClass == ktbcLeft    ? "LeftButton"
                       : Info.ButtonClass == ktbcRight ? "RightButton"
                                                       : nullptr;
    TFcSkinObject* button = name ? Part(o, name) : nullptr;
    // The table is indexed directly by Info.State, so its four entries must stay in the order
    // normal, hot, pressed, disabled.
    static constexpr TFcState kStates[] = {ssNormal, ssHot, ssPressed, ssDisabled};
    if (!DrawPart(button, Canvas, Info.Rect, kStates[Info.State]))
        TgzTheme::TabDrawButton(Subclass, Canvas, Info, ObjectName);
}

// ---- lists, trees and grids -----------------------------------------------------------------

bool TGzSkinFile::IsListDefined(TgzListSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsListBox);
}

TRect TGzSkinFile::ListGetClientRect(TgzListSubclass Subclass, const TgzListInfo& Info, std::string_view ObjectName)
{
    TFcSkinObject* o = Pick(ObjectName, TFcSkinSlot::fsListBox);  // the object ListDraw draws
    if (!o) return TgzTheme::ListGetClientRect(Subclass, Info, ObjectName);
    // The client area comes from the margins of the "Frame" part that ListDraw draws through
    // kList.
    return InsetByMargins(Part(o, "Frame"), Info.Rect);
}

void TGzSkinFile::ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& Info,
                           std::string_view ObjectName)
{
    if (!DrawFamilyPart(kList, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::ListDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& Info,
                               std::string_view ObjectName)
{
    // ItemState turns the list item state into the draw state for the "Item" part.
    if (!DrawFamilyPart(kListItem, ObjectName, Canvas, Info.Rect, ItemState(Info.State)))
        TgzTheme::ListDrawItem(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& Info,
                                const TgzListGlyphInfo& Glyph, std::string_view ObjectName)
{
    // Check marks in lists look like the skin's check boxes.
    static constexpr const char* kMarks[] = {"Checked", "Unchecked", "Mixed"};
    // Uses the default check-box object through Object, not Pick, so ObjectName has no effect on
    // list marks. Kinds above klgMixed get no mark, and since kMarks is indexed by Kind, the first
    // three kinds must keep this order.
    TFcSkinObject* mark = Glyph.Kind <= klgMixed ? Part(Object(TFcSkinSlot::fsCheckbox), kMarks[Glyph.Kind]) : nullptr;
    if (!DrawPart(mark, Canvas, Glyph.Rect, Info.State == klidsDisabled ? ssDisabled : ssNormal))
        TgzTheme::ListDrawGlyph(Subclass, Canvas, Info, Glyph, ObjectName);
}

bool TGzSkinFile::IsTreeDefined(TgzTreeSubclass, std::string_view ObjectName)
{
    // Trees use the list-box slot, so a skin defines trees exactly when it defines lists.
    return Pick(ObjectName, TFcSkinSlot::fsListBox);
}

TRect TGzSkinFile::TreeGetClientRect(TgzTreeSubclass Subclass, const TgzTreeInfo& Info, std::string_view ObjectName)
{
    // Unlike ListGetClientRect, a skinned tree keeps its whole rect, with no Frame margins.
    return Pick(ObjectName, TFcSkinSlot::fsListBox) ? Info.Rect
                                                    : TgzTheme::TreeGetClientRect(Subclass, Info, ObjectName);
}

void TGzSkinFile::TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& Info,
                           std::string_view ObjectName)
{
    if (!DrawFamilyPart(kList, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::TreeDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& Info,
                               std::string_view ObjectName)
{
    if (!DrawFamilyPart(kListItem, ObjectName, Canvas, Info.Rect, ItemState(Info.State)))
        TgzTheme::TreeDrawItem(Subclass, Canvas, Info, ObjectName);
}

bool TGzSkinFile::IsGridDefined(TgzGridSubclass, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsGrid);
}

TRect TGzSkinFile::GridGetClientRect(TgzGridSubclass Subclass, const TgzGridInfo& Info, std::string_view ObjectName)
{
    return Pick(ObjectName, TFcSkinSlot::fsGrid) ? Info.Rect : TgzTheme::GridGetClientRect(Subclass, Info, ObjectName);
}

void TGzSkinFile::GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& Info,
                           std::string_view ObjectName)
{
    if (!DrawFamilyPart(kGrid, ObjectName, Canvas, Info.Rect, ssNormal))
        TgzTheme::GridDraw(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& Info,
                               std::string_view ObjectName)
{
    // Fixed cells draw the "Fixed" part; every other item class draws "Cell".
    if (!DrawFamilyPart(Info.ItemClass == kgicFixed ? kGridFixed : kGridCell, ObjectName, Canvas, Info.Rect,
                        ItemState(Info.State)))
        TgzTheme::GridDrawItem(Subclass, Canvas, Info, ObjectName);
}

// ---- boxes ----------------------------------------------------------------------------------

bool TGzSkinFile::IsBoxDefined(TgzBoxSubclass, std::string_view) { return false; }
// Both Box queries return false without looking at the skin, so this theme never reports a box as
// defined or transparent.
bool TGzSkinFile::IsBoxTransparent(TgzBoxSubclass, std::string_view) { return false; }
