// SPDX-License-Identifier: MIT
#pragma once
// The vocabulary shared by themed controls and theme kinds: element families with their
// subclasses, draw states, parts and classes, and the info records a control fills just before
// it asks its theme to draw. The value names are stored in themes and used by callers as they
// stand, misspellings included (kpbdsDiabled, kticendButton, ktgNone, the mtids prefix).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Sets.h"
#include "platform/types.h"

// Forward declarations are enough here, because this header names these types only through
// pointers and shared_ptr.
class TCustomImageList;
class TgzBitmap;
class TPersistent;

// The four corners come first, then the centre. Builders without a bitmap choose kgfaCenter, and
// the empty menu and tool glyph records choose kgfaTopLeft.
enum TgzGlyphAlign : uint8_t { kgfaTopLeft, kgfaTopRight, kgfaBottomLeft, kgfaBottomRight, kgfaCenter };
// The values run down each column, so value = column * 3 + row, with columns left, centre, right
// and rows top, middle, bottom. DrawThemeText decodes with / 3 and % 3, and TextInfo from flags
// encodes the same way, so reordering breaks both. Example: ktxaBottomCenter is 5, which is column
// 1, row 2.
enum TgzTextAlign : uint8_t {
    ktxaTopLeft,
    ktxaMiddleLeft,
    ktxaBottomLeft,
    ktxaTopCenter,
    ktxaMiddleCenter,
    ktxaBottomCenter,
    ktxaTopRight,
    ktxaMiddleRight,
    ktxaBottomRight
};
// Members of a TgzTextStyles set. DrawThemeText and TextInfo from flags convert the last four to
// and from DT_ flags, while ktxsDropShadow has no flag in either.
enum TgzTextStyle : uint8_t { ktxsDropShadow, ktxsRTLReading, ktxsNoPrefix, ktxsWordBreak, ktxsSingleLine };
// DrawThemeText draws every value other than ktxoHorizontal vertically, and only
// ktxoVerticalBottom turns the text clockwise.
enum TgzTextOrientation : uint8_t { ktxoHorizontal, ktxoVerticalTop, ktxoVerticalBottom };
enum TgzWindowSubclass : uint8_t {
    kwscStandard,
    kwscDialog,
    kwscBorder,
    kwscMessage,
    kwscNoBorder,
    kwscTextured,
    kwscToolWindow
};
// These values combine as members of a TgzWindowDrawStates set, so a window can be active,
// maximized and topmost at once.
enum TgzWindowDrawState : uint8_t { kwdsActive, kwdsMaximized, kwdsMinimized, kwdsRolled, kwdsTopmost };
// kwhtClient is also the answer WindowButtonToHitTest gives for any button class it does not map.
enum TgzWindowHitTest : uint8_t {
    kwhtClient,
    kwhtCaption,
    kwhtLeft,
    kwhtTop,
    kwhtRight,
    kwhtBottom,
    kwhtBorder,
    kwhtTopLeft,
    kwhtTopRight,
    kwhtBottomLeft,
    kwhtBottomRight,
    kwhtCloseButton,
    kwhtHelpButton,
    kwhtMinButton,
    kwhtMaxButton,
    kwhtRollButton,
    kwhtTrayButton,
    kwhtSysMenu,
    kwhtNonClient,
    kwhtMenu
};
// Used both singly in TgzWindowButtonInfo and as members of a TgzWindowButtons set. Each restore
// variant shares the hit test of its plain button.
enum TgzWindowButtonClass : uint8_t {
    kwbSysMenu,
    kwbClose,
    kwbHelp,
    kwbMin,
    kwbMinRestore,
    kwbMax,
    kwbMaxRestore,
    kwbRoll,
    kwbRollRestore,
    kwbTray,
    // The topmost buttons have no hit test of their own, and WindowButtonToHitTest reports
    // kwhtClient for them and for kwbCustom.
    kwbTopmost,
    kwbTopmostRestore,
    kwbCustom
};
// Hot precedes Pressed here, whereas the scroll button and scroll area states put Pressed first,
// so numeric values do not match across families.
enum TgzWindowButtonDrawState : uint8_t { kwbdsNormal, kwbdsHot, kwbdsPressed, kwbdsInactive };
enum TgzHintSubclass : uint8_t { khscHintWindow };
enum TgzLabelSubclass : uint8_t { klscLabel, klscHyperlink, klscHighlight };
enum TgzLabelDrawState : uint8_t { kldsNormal, kldsHot, kldsDisabled };
enum TgzPanelSubclass : uint8_t { kpscPanel, kpscHeader };
enum TgzPanelButtonClass : uint8_t { kpbcRollUp, kpbcRollDown, kpbcRollLeft, kpbcRollRight, kpbcClose, kpbcCustom };
enum TgzPanelButtonDrawState : uint8_t { kpbdsNormal, kpbdsHot, kpbdsPressed, kpbdsDiabled };
enum TgzButtonSubclass : uint8_t {
    kbscButton,
    kbscComboButton,
    kbscComboDropDown,
    kbscDropDown,
    kbscSpinUp,
    kbscSpinDown,
    kbscSpinLeft,
    kbscSpinRight,
    kbscSpinPlus,
    kbscSpinMinus
};
// Each combination of states is a single value rather than a set, for example focused-and-hot is
// kbdsFocusedHot.
enum TgzButtonDrawState : uint8_t {
    kbdsNormal,
    kbdsHot,
    kbdsPressed,
    kbdsDisabled,
    kbdsFocused,
    kbdsFocusedHot,
    kbdsDefault,
    kbdsDefaultHot,
    kbdsChecked,
    kbdsCheckedDisabled,
    kbdsCheckedHot,
    kbdsCheckedFocused
};
enum TgzCheckSubclass : uint8_t { kcscCheckBox, kcscRadioButton };
// Three runs (checked, unchecked, mixed) repeat the same five states in the same order.
enum TgzCheckDrawState : uint8_t {
    kcdsCheckedNormal,
    kcdsCheckedHot,
    kcdsCheckedPressed,
    kcdsCheckedDisabled,
    kcdsCheckedFocused,
    kcdsUncheckedNormal,
    kcdsUncheckedHot,
    kcdsUncheckedPressed,
    kcdsUncheckedDisabled,
    kcdsUncheckedFocused,
    kcdsMixedNormal,
    kcdsMixedHot,
    kcdsMixedPressed,
    kcdsMixedDisabled,
    kcdsMixedFocused
};
enum TgzSplitterSubclass : uint8_t { ksscSplitter };
enum TgzSplitterButtonClass : uint8_t { kspbcLeft, kspbcUp, kspbcDown, kspbcRight };
enum TgzScrollSubclass : uint8_t { ksscScrollBar };
enum TgzScrollButtonClass : uint8_t {
    ksbcUp,
    ksbcDown,
    ksbcPageUp,
    ksbcPageDown,
    ksbcLeft,
    ksbcRight,
    ksbcPageLeft,
    ksbcPageRight,
    ksbcHorzSlider,
    ksbcVertSlider,
    ksbcPlus,
    ksbcMinus,
    ksbcCustom
};
// Pressed precedes Hot here, unlike the window, panel, tab and bar button states.
enum TgzScrollButtonDrawState : uint8_t { ksbdsNormal, ksbdsPressed, ksbdsHot, ksbdsDisabled };
enum TgzScrollAreaClass : uint8_t { ksacVertical, ksacHorizontal };
enum TgzScrollAreaDrawState : uint8_t { ksadsNormal, ksadsPressed, ksadsHot, ksadsDisabled };
enum TgzProgressSubclass : uint8_t { kpscProgressBar, kpscSingleProgressBar };
// The parts alternate vertical and horizontal forms of bar, chunk and solid.
enum TgzProgressPart : uint8_t { kppBarVert, kppBarHorz, kppChunkVert, kppChunkHorz, kppSolidVert, kppSolidHorz };
enum TgzProgressDrawState : uint8_t { kpdsNormal, kpdsDisabled };
enum TgzTrackSubclass : uint8_t { ktscTrackBar, ktscRangeBar };
enum TgzTrackBarClass : uint8_t { ktbcVertical, ktbcHorizontal };
enum TgzTrackBarDrawState : uint8_t { ktrbdsNormal, ktrbdsDisabled };
// The vertical thumbs come first, then the horizontal ones, each as both-sides followed by the two
// single sides.
enum TgzTrackThumbClass : uint8_t {
    ktbmVertBoth,
    ktbmVertRight,
    ktbmVertLeft,
    ktbmHorzBoth,
    ktbmHorzBottom,
    ktbmHorzTop
};
enum TgzTrackThumbDrawState : uint8_t { kttdsNormal, kttdsHot, kttdsPressed, kttdsFocused, kttdsDisabled };
enum TgzHeaderSubclass : uint8_t { khscHeader };
// The section's position in the header (first, middle or last), kept apart from its draw state.
enum TgzSectionState : uint8_t { khssFirst, khssMiddle, khssLast };
enum TgzSectionDrawState : uint8_t {
    khdsNormal,
    khdsPressed,
    khdsDraggedOut,
    khdsDragging,
    khdsHot,
    khdsUnderDrag,
    khdsDisabled
};
enum TgzStatusSubclass : uint8_t { ksscStatusBar };
enum TgzStatusPanelClass : uint8_t { kspcNormal, kspcDisabled, kspcGripperPanel, kspcGripper };
enum TgzEditSubclass : uint8_t {
    kescEdit,
    kescEditLeft,
    kescEditRight,
    kescEditBoth,
    kescComboBox,
    kescComboBoxLeft,
    kescComboBoxRight,
    kescSingleEdit,
    kescSingleComboBox
};
// Unlike TgzMemoDrawState, this list has a combined focused-and-hot value.
enum TgzEditDrawState : uint8_t {
    kedsNormal,
    kedsHot,
    kedsFocused,
    kedsFocusedHot,
    kedsDisabled,
    kedsReadOnly,
    kedsSelection
};
enum TgzEditButtonClass : uint8_t {
    kebcDropDown,
    kebcUpDown,
    kebcUp,
    kebcDown,
    kebcLeft,
    kebcRight,
    kebcPlus,
    kebcMinus,
    kebcDialog,
    kebcCustom
};
enum TgzEditButtonDrawState : uint8_t { kebdsNormal, kebdsHot, kebdsPressed, kebdsFocused, kebdsDisabled };
enum TgzGroupSubclass : uint8_t { kgscGroupBox, kgscRadioGroup };
enum TgzGroupDrawState : uint8_t { kgdsNormal, kgdsDisabled };
enum TgzMemoSubclass : uint8_t { kmscMemo };
enum TgzMemoDrawState : uint8_t { kmdsNormal, kmdsHot, kmdsFocused, kmdsDisabled, kmdsReadOnly, kmdsSelection };
enum TgzBoxSubclass : uint8_t { kbscBox };
enum TgzBoxDrawState : uint8_t { kbxdsNormal, kbxdsDisabled };
enum TgzMenuSubclass : uint8_t { kmscMenuBar, kmscPopupMenu };
enum TgzMenuItemClass : uint8_t {
    kmicNormal,
    kmicSeparator,
    kmicSpace,
    kmicHomeButton,
    kmicEndButton,
    kmicExpandButton,
    kmicSysMenu,
    kmicMin,
    kmicRestore,
    kmicClose
};
enum TgzMenuItemDrawState : uint8_t { kmidsNormal, kmidsHot, kmidsSelected, kmidsDisabled, kmidsUnused };
// kmgNone is last, so a value-initialised Kind reads as kmgCheckGlyph. The empty MenuGlyphInfo()
// therefore sets kmgNone explicitly.
enum TgzMenuGlyph : uint8_t {
    kmgCheckGlyph,
    kmgRadioGlyph,
    kmgSubMenuGlyph,
    kmgGlyph,
    kmgSysMenu,
    kmgClose,
    kmgMin,
    kmgMax,
    kmgRoll,
    kmgMinRestore,
    kmgMaxRestore,
    kmgRollRestore,
    kmgTray,
    kmgNone
};
enum TgzDockSubclass : uint8_t { kdscDock };
enum TgzToolSubclass : uint8_t { ktscToolMenu, ktscToolBar, ktscToolPopup, ktscToolWindow, ktscRebar };
enum TgzToolButtonClass : uint8_t { ktlbcCaption, ktlbcGripper, ktlbcClose, ktlbcPick };
enum TgzToolItemClass : uint8_t {
    kticNormal,
    kticSeparator,
    kticSpace,
    kticComboButton,
    kticComboDropDown,
    kticDropDown,
    kticHomeButton,
    kticendButton,
    kticExpandButton,
    kticSysMenu,
    kticMin,
    kticRestore,
    kticClose,
    kticGripper,
    kticGripperVert
};
// The checked states repeat the normal, hot and pressed order after the unchecked ones.
enum TgzToolItemDrawState : uint8_t {
    mtidsNormal,
    mtidsHot,
    mtidsPressed,
    mtidsDisabled,
    mtidsUnused,
    mtidsChecked,
    mtidsCheckedHot,
    mtidsCheckedPressed
};
// The members use the ktig prefix except the last, ktgNone, which ToolGlyphInfo() sets explicitly
// because zero is ktigCheckGlyph.
enum TgzToolGlyph : uint8_t {
    ktigCheckGlyph,
    ktigRadioGlyph,
    ktigSubMenuGlyph,
    ktigGlyph,
    ktigSysMenu,
    ktigClose,
    ktigMin,
    ktigMax,
    ktigRoll,
    ktigMinRestore,
    ktigMaxRestore,
    ktigRollRestore,
    ktigTray,
    ktgNone
};
enum TgzBarDockSubclass : uint8_t { kbdscBarDock };
enum TgzBarSubclass : uint8_t { kbscOutlookBar, kbscExplorerBar, kbscGroupBar };
enum TgzBarCaptionDrawState : uint8_t { kbcdsNormal, kbcdsHot, kbcdsPressed, kbcdsDisabled, kbcdsRolled };
enum TgzBarButtonClass : uint8_t { kbbcText, kbbcUp, kbbcDown, kbbcClose };
enum TgzBarButtonDrawState : uint8_t { kbbdsNormal, kbbdsHot, kbbdsPressed, kbbdsDisabled };
enum TgzBarItemClass : uint8_t { kbicNormal };
enum TgzBarItemDrawState : uint8_t { kbidsNormal, kbidsHot, kbidsPressed, kbidsDisabled };
enum TgzTabSubclass : uint8_t { ktscTab, ktscPage };
// Four sides (top, left, right, bottom), each with middle, first and last in that order, so value
// = side * 3 + position.
enum TgzTabItemClass : uint8_t {
    ktisTopMiddle,
    ktisTopFirst,
    ktisTopLast,
    ktisLeftMiddle,
    ktisLeftFirst,
    ktisLeftLast,
    ktisRightMiddle,
    ktisRightFirst,
    ktisRightLast,
    ktisBottomMiddle,
    ktisBottomFirst,
    ktisBottomLast
};
// The inactive triple (normal, hot, disabled) is followed by the same triple for the active tab.
enum TgzTabItemDrawState : uint8_t {
    ktidsNormal,
    ktidsHot,
    ktidsDisabled,
    ktidsActive,
    ktidsActiveHot,
    ktidsActiveDisabled
};
enum TgzTabButtonClass : uint8_t { ktbcClose, ktbcLeft, ktbcDown, ktbcUp, ktbcRight, ktbcCustom };
enum TgzTabButtonDrawState : uint8_t { ktbdsNormal, ktbdsHot, ktbdsPressed, ktbdsDisabled };
enum TgzListSubclass : uint8_t { klscListBox };
enum TgzListItemDrawState : uint8_t { klidsNormal, klidsHot, klidsSelected, klidsFocused, klidsDisabled };
// The graphic and image-list forms of ListGlyphInfo always produce klgCustom.
enum TgzListGlyph : uint8_t { klgChecked, klgUnchecked, klgMixed, klgCustom };
enum TgzTreeSubclass : uint8_t { ktscTreeList };
enum TgzTreeItemDrawState : uint8_t { kridsNormal, kridsHot, kridsSelected, kridsFocused, kridsDisabled };
enum TgzGridSubclass : uint8_t { kgscGrid };
enum TgzGridItemClass : uint8_t { kgicNormal, kgicFixed };
enum TgzGridItemDrawState : uint8_t { kgidsNormal, kgidsHot, kgidsSelected, kgidsFocused, kgidsDisabled };
// There are 22 values, matching kThemeColorCount.
enum TgzThemeColor : uint8_t {
    ktcCaptionNormal,
    ktcCaptionInactive,
    ktcWindowBorder,
    ktcWindow,
    ktcBorder,
    ktcPanelNormal,
    ktcPanelDisabled,
    ktcButtonNormal,
    ktcButtonHot,
    ktcButtonPressed,
    ktcButtonFocused,
    ktcButtonDisabled,
    ktcEditNormal,
    ktcEditHot,
    ktcEditFocused,
    ktcEditDisabled,
    ktcEditSelection,
    ktcHint,
    ktcList,
    ktcTree,
    ktcGrid,
    ktcBarDock
};
enum TktlMarginId : uint8_t {
    ktmiWindowStandard,
    ktmiWindowDialog,
    ktmiWindowBorder,
    ktmiWindowMessage,
    ktmiWindowTextured,
    ktmiWindowToolWindow,
    ktmiWindowToolbarVert,
    ktmiWindowToolbarHorz
};
// There are two values, matching kThemeOptionCount.
enum TgzThemeOption : uint8_t { ktoptOneEdit, ktoptOneComboBox };

// There are 66 values, matching kThemeFontCount, and each family lists its states in its own
// order.
enum TgzThemeFont : uint8_t {
    ktfCaptionTextNormal,
    ktfCaptionTextInactive,
    ktfSmCaptionTextNormal,
    ktfSmCaptionTextInactive,
    ktfStaticTextNormal,
    ktfStaticTextHot,
    ktfStaticTextFocused,
    ktfStaticTextDisabled,
    ktfPanelTextNormal,
    ktfPanelTextDisabled,
    ktfButtonTextNormal,
    ktfButtonTextPressed,
    ktfButtonTextHot,
    ktfButtonTextFocused,
    ktfButtonTextDisabled,
    ktfCheckBoxTextNormal,
    ktfCheckBoxTextPressed,
    ktfCheckBoxTextHot,
    ktfCheckBoxTextFocused,
    ktfCheckBoxTextDisabled,
    ktfRadioButtonTextNormal,
    ktfRadioButtonTextPressed,
    ktfRadioButtonTextHot,
    ktfRadioButtonTextFocused,
    ktfRadioButtonTextDisabled,
    ktfGroupBoxTextNormal,
    ktfGroupBoxTextDisabled,
    ktfWindowTextNormal,
    ktfWindowTextDisabled,
    ktfEditBoxTextNormal,
    ktfEditBoxTextFocused,
    ktfEditBoxTextHot,
    ktfEditBoxTextDisabled,
    ktfEditBoxTextSelected,
    ktfMenuItemTextNormal,
    ktfMenuItemTextSelected,
    ktfMenuItemTextHot,
    ktfMenuItemTextDisabled,
    ktfToolItemTextNormal,
    ktfToolItemTextSelected,
    ktfToolItemTextHot,
    ktfToolItemTextDisabled,
    ktfHeaderSectionTextNormal,
    ktfHeaderSectionTextPressed,
    ktfHeaderSectionTextDraggedOut,
    ktfHeaderSectionTextDragging,
    ktfHeaderSectionTextHot,
    ktfHeaderSectionTextUnderDrag,
    ktfHeaderSectionTextDisabled,
    ktfStatusPanelTextNormal,
    ktfStatusPanelTextDisabled,
    ktfTabTextInactiveNormal,
    ktfTabTextInactiveHot,
    ktfTabTextInactiveDisabled,
    ktfTabTextActiveNormal,
    ktfTabTextActiveHot,
    ktfTabTextActiveDisabled,
    ktfListItemTextNormal,
    ktfListItemTextHot,
    ktfListItemTextSelected,
    ktfListItemTextFocused,
    ktfListItemTextDisabled,
    ktfPopupMenuItemTextNormal,
    ktfPopupMenuItemTextSelected,
    ktfPopupMenuItemTextHot,
    ktfPopupMenuItemTextDisabled,
};

using TgzTextStyles = TSet<TgzTextStyle>;
using TgzWindowDrawStates = TSet<TgzWindowDrawState>;
using TgzWindowButtons = TSet<TgzWindowButtonClass>;

// Equals the number of TgzThemeColor values, so adding a colour needs this count raised as well.
constexpr int kThemeColorCount = 22;
constexpr int kThemeSysColorCount = 26;
// Equals the number of TgzThemeFont values and must change with that enum.
constexpr int kThemeFontCount = 66;
// Equals the number of TgzThemeOption values.
constexpr int kThemeOptionCount = 2;

// Serves as the ClipRect that means no clipping and as the rectangle of the empty menu and tool
// glyph records.
constexpr TRect NullRect{0, 0, 0, 0};

// Frame widths around a window's client area.
struct TktlMargin {
    // Each side starts at zero, so a default margin adds no frame.
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    // Two margins compare equal only when all four sides match.
    friend bool operator==(const TktlMargin&, const TktlMargin&) = default;
};
// Builds a margin from its four sides, in left, top, right, bottom order.
TktlMargin Margin(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);

// ---- Info records ---------------------------------------------------------------------------
// Glyph pointers are borrowed for the one drawing call the record is built for.

// Flags: the platform's DrawText flags (DT_VCENTER, DT_CENTER, DT_RTLREADING, ...).
struct TgzTextInfo {
    // The box DrawThemeText aligns the text within. For vertical text, its width is the space
    // across the turned lines and its height the space along them.
    TRect Rect{};
    // An owned copy, filled by the builders from a string view.
    std::u16string Text;
    // The zero default, ktxaTopLeft, makes DrawThemeText draw straight into Rect without
    // measuring.
    TgzTextAlign Align{};
    // Empty by default, so no DT_ style flags are added.
    TgzTextStyles Style{};
    // Defaults to ktxoHorizontal, the zero value.
    TgzTextOrientation Orientation{};
};
// The record holds exactly the values given, with the text copied.
TgzTextInfo TextInfo(const TRect& R, std::u16string_view Text, TgzTextAlign Align, TgzTextStyles Style,
                     TgzTextOrientation Orientation);
// Derives Align and Style from DrawText flags as TextInfo's definition shows, and always gives
// horizontal text.
TgzTextInfo TextInfo(const TRect& R, std::u16string_view Text, UINT Flags);

struct TgzGlyphInfo {
    TRect Rect{};
    // Null means there is nothing to draw. The pointer is either borrowed from the caller or
    // points into GlyphOwner.
    TgzBitmap* Glyph{nullptr};
    // Where the glyph sits inside Rect.
    TgzGlyphAlign Align{};
    // Keeps a glyph converted from a graphic alive as long as the record (and its copies).
    std::shared_ptr<TgzBitmap> GlyphOwner;
};
// An all-default record: a zero rectangle, no glyph and kgfaTopLeft.
TgzGlyphInfo GlyphInfo();
// Borrows Bitmap and leaves GlyphOwner empty.
TgzGlyphInfo GlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align);
// Converts Graphic into a bitmap the record owns, so Glyph is null when Graphic is null.
TgzGlyphInfo GlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align);
// Draws image Index of Images, enabled, into a bitmap the record owns, so Glyph is null without a
// list or with an unsized one.
TgzGlyphInfo GlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align);

// Rect is the whole window; ClipRect NullRect means no clipping.
struct TgzWindowInfo {
    TRect Rect{};
    // A set, so several window states can hold at once.
    TgzWindowDrawStates DrawState{};
    // The set of caption buttons the window shows.
    TgzWindowButtons Buttons{};
    TRect ClipRect{};
    std::u16string Caption;
    // Carried as given by the caller.
    bool DisabledNCArea{};
};
// The builder takes ClipRect before Buttons, unlike the record's field order.
TgzWindowInfo WindowInfo(const TRect& R, TgzWindowDrawStates DrawState, const TRect& ClipRect, TgzWindowButtons Buttons,
                         std::u16string_view Caption, bool DisabledNCArea);

struct TgzWindowButtonInfo {
    TRect Rect{};
    TgzWindowButtonClass ButtonClass{};
    TgzWindowButtonDrawState State{};
    // Borrowed from the caller, because WindowButtonInfo leaves GlyphOwner empty.
    TgzBitmap* Glyph{nullptr};
    // Keeps a glyph converted from a graphic alive as long as the record (and its copies).
    std::shared_ptr<TgzBitmap> GlyphOwner;
};
TgzWindowButtonInfo WindowButtonInfo(const TRect& R, TgzWindowButtonClass ButtonClass, TgzWindowButtonDrawState State,
                                     TgzBitmap* Glyph);

struct TgzWindowGripperInfo {
    TRect Rect{};
    // Carried as given by the caller.
    bool Sizeable{};
};
TgzWindowGripperInfo WindowGripperInfo(const TRect& R, bool Sizeable);

// A rectangle is all this record and the other Rect-only records that follow carry.
struct TgzHintInfo {
    TRect Rect{};
};
TgzHintInfo HintInfo(const TRect& R);

struct TgzPanelInfo {
    TRect Rect{};
};
TgzPanelInfo PanelInfo(const TRect& R);

struct TgzSplitterInfo {
    TRect Rect{};
};
TgzSplitterInfo SplitterInfo(const TRect& R);

struct TgzScrollInfo {
    TRect Rect{};
};
TgzScrollInfo ScrollInfo(const TRect& R);

struct TgzTrackInfo {
    TRect Rect{};
};
TgzTrackInfo TrackInfo(const TRect& R);

struct TgzHeaderInfo {
    TRect Rect{};
};
TgzHeaderInfo HeaderInfo(const TRect& R);

struct TgzStatusInfo {
    TRect Rect{};
};
TgzStatusInfo StatusInfo(const TRect& R);

struct TgzMenuInfo {
    TRect Rect{};
};
TgzMenuInfo MenuInfo(const TRect& R);

struct TgzDockInfo {
    TRect Rect{};
};
TgzDockInfo DockInfo(const TRect& R);

struct TgzToolInfo {
    TRect Rect{};
};
TgzToolInfo ToolInfo(const TRect& R);

struct TgzBarDockInfo {
    TRect Rect{};
};
TgzBarDockInfo BarDockInfo(const TRect& R);

struct TgzBarInfo {
    TRect Rect{};
};
TgzBarInfo BarInfo(const TRect& R);

struct TgzTabInfo {
    TRect Rect{};
};
TgzTabInfo TabInfo(const TRect& R);

struct TgzListInfo {
    TRect Rect{};
};
TgzListInfo ListInfo(const TRect& R);

struct TgzListColumnInfo {
    TRect Rect{};
};
TgzListColumnInfo ListColumnInfo(const TRect& R);

struct TgzTreeInfo {
    TRect Rect{};
};
TgzTreeInfo TreeInfo(const TRect& R);

struct TgzGridInfo {
    TRect Rect{};
};
TgzGridInfo GridInfo(const TRect& R);

struct TgzMemoGutterInfo {
    TRect Rect{};
};
TgzMemoGutterInfo MemoGutterInfo(const TRect& R);

// The caption is accepted and not stored.
struct TgzBarCaptionInfo {
    TRect Rect{};
};
TgzBarCaptionInfo BarCaptionInfo(const TRect& R, std::u16string_view Caption);

struct TgzLabelInfo {
    // The only label record field, with no rectangle.
    TgzLabelDrawState State{};
};
TgzLabelInfo LabelInfo(TgzLabelDrawState State);

struct TgzButtonInfo {
    TRect Rect{};
    TgzButtonDrawState State{};
};
TgzButtonInfo ButtonInfo(const TRect& R, TgzButtonDrawState State);

struct TgzCheckInfo {
    TRect Rect{};
    TgzCheckDrawState State{};
};
TgzCheckInfo CheckInfo(const TRect& R, TgzCheckDrawState State);

struct TgzEditInfo {
    TRect Rect{};
    TgzEditDrawState State{};
};
TgzEditInfo EditInfo(const TRect& R, TgzEditDrawState State);

struct TgzMemoInfo {
    TRect Rect{};
    TgzMemoDrawState State{};
};
TgzMemoInfo MemoInfo(const TRect& R, TgzMemoDrawState State);

struct TgzBoxInfo {
    TRect Rect{};
    TgzBoxDrawState State{};
};
TgzBoxInfo BoxInfo(const TRect& R, TgzBoxDrawState State);

struct TgzListItemInfo {
    TRect Rect{};
    TgzListItemDrawState State{};
};
TgzListItemInfo ListItemInfo(const TRect& R, TgzListItemDrawState State);

struct TgzTreeItemInfo {
    TRect Rect{};
    TgzTreeItemDrawState State{};
};
TgzTreeItemInfo TreeItemInfo(const TRect& R, TgzTreeItemDrawState State);

struct TgzStatusPanelInfo {
    TRect Rect{};
    // Chooses between normal, disabled and the two gripper forms of a status panel.
    TgzStatusPanelClass PanelClass{};
};
TgzStatusPanelInfo StatusPanelInfo(const TRect& R, TgzStatusPanelClass PanelClass);

struct TgzSplitterButtonInfo {
    TRect Rect{};
    TgzSplitterButtonClass ButtonClass{};
};
TgzSplitterButtonInfo SplitterButtonInfo(const TRect& R, TgzSplitterButtonClass ButtonClass);

struct TgzPanelButtonInfo {
    TRect Rect{};
    TgzPanelButtonClass ButtonClass{};
    TgzPanelButtonDrawState State{};
};
TgzPanelButtonInfo PanelButtonInfo(const TRect& R, TgzPanelButtonClass ButtonClass, TgzPanelButtonDrawState State);

struct TgzTrackBarInfo {
    TRect Rect{};
    TgzTrackBarClass BarClass{};
    TgzTrackBarDrawState State{};
};
TgzTrackBarInfo TrackBarInfo(const TRect& R, TgzTrackBarClass BarClass, TgzTrackBarDrawState State);

struct TgzTrackThumbInfo {
    TRect Rect{};
    TgzTrackThumbClass ThumbClass{};
    TgzTrackThumbDrawState State{};
};
TgzTrackThumbInfo TrackThumbInfo(const TRect& R, TgzTrackThumbClass ThumbClass, TgzTrackThumbDrawState State);

struct TgzTabItemInfo {
    TRect Rect{};
    TgzTabItemClass ItemClass{};
    TgzTabItemDrawState State{};
};
TgzTabItemInfo TabItemInfo(const TRect& R, TgzTabItemClass ItemClass, TgzTabItemDrawState State);

struct TgzTabButtonInfo {
    TRect Rect{};
    TgzTabButtonClass ButtonClass{};
    TgzTabButtonDrawState State{};
};
TgzTabButtonInfo TabButtonInfo(const TRect& R, TgzTabButtonClass ButtonClass, TgzTabButtonDrawState State);

struct TgzBarButtonInfo {
    TRect Rect{};
    TgzBarButtonClass ButtonClass{};
    TgzBarButtonDrawState State{};
};
TgzBarButtonInfo BarButtonInfo(const TRect& R, TgzBarButtonClass ButtonClass, TgzBarButtonDrawState State);

struct TgzBarItemInfo {
    TRect Rect{};
    TgzBarItemClass ItemClass{};
    TgzBarItemDrawState State{};
};
TgzBarItemInfo BarItemInfo(const TRect& R, TgzBarItemClass ItemClass, TgzBarItemDrawState State);

struct TgzMenuItemInfo {
    TRect Rect{};
    TgzMenuItemClass ItemClass{};
    TgzMenuItemDrawState State{};
};
TgzMenuItemInfo MenuItemInfo(const TRect& R, TgzMenuItemClass ItemClass, TgzMenuItemDrawState State);

struct TgzToolItemInfo {
    TRect Rect{};
    TgzToolItemClass ItemClass{};
    TgzToolItemDrawState State{};
};
TgzToolItemInfo ToolItemInfo(const TRect& R, TgzToolItemClass ItemClass, TgzToolItemDrawState State);

struct TgzProgressInfo {
    TRect Rect{};
    TgzProgressPart Part{};
    TgzProgressDrawState State{};
};
TgzProgressInfo ProgressInfo(const TRect& R, TgzProgressPart Part, TgzProgressDrawState State);

struct TgzHeaderSectionInfo {
    TRect Rect{};
    // The section's position among its siblings, while State carries its visual state.
    TgzSectionState SectionState{};
    TgzSectionDrawState State{};
};
TgzHeaderSectionInfo HeaderSectionInfo(const TRect& R, TgzSectionState SectionState, TgzSectionDrawState State);

// The builder takes the state before the class; the record holds the class first.
struct TgzScrollButtonInfo {
    TRect Rect{};
    TgzScrollButtonClass ButtonClass{};
    TgzScrollButtonDrawState State{};
};
TgzScrollButtonInfo ScrollButtonInfo(const TRect& R, TgzScrollButtonDrawState State, TgzScrollButtonClass ButtonClass);

// As ScrollButtonInfo: state before class in the arguments.
struct TgzScrollAreaInfo {
    TRect Rect{};
    TgzScrollAreaClass AreaClass{};
    TgzScrollAreaDrawState State{};
};
TgzScrollAreaInfo ScrollAreaInfo(const TRect& R, TgzScrollAreaDrawState State, TgzScrollAreaClass AreaClass);

struct TgzEditButtonInfo {
    TRect Rect{};
    // Unlike the scroll records, state comes before class here in both the record and its builder.
    TgzEditButtonDrawState State{};
    TgzEditButtonClass ButtonClass{};
};
TgzEditButtonInfo EditButtonInfo(const TRect& R, TgzEditButtonDrawState State, TgzEditButtonClass ButtonClass);

struct TgzGridItemInfo {
    TRect Rect{};
    // As in TgzEditButtonInfo, state comes before class in both the record and its builder.
    TgzGridItemDrawState State{};
    TgzGridItemClass ItemClass{};
};
TgzGridItemInfo GridItemInfo(const TRect& R, TgzGridItemDrawState State, TgzGridItemClass ItemClass);

// Rect is the frame box, CaptionRect where the caption goes.
struct TgzGroupInfo {
    TRect Rect{};
    TRect CaptionRect{};
    // Only normal or disabled.
    TgzGroupDrawState State{};
};
TgzGroupInfo GroupInfo(const TRect& R, const TRect& CaptionRect, TgzGroupDrawState State);

struct TgzMenuGlyphInfo {
    TRect Rect{};
    // Null for built-in kinds such as kmgClose, which the theme draws itself.
    TgzBitmap* Glyph{nullptr};
    TgzGlyphAlign Align{};
    // kmgGlyph for the graphic and image-list builders, or kmgNone for the empty record.
    TgzMenuGlyph Kind{};
    // Keeps a glyph converted from a graphic alive as long as the record (and its copies).
    std::shared_ptr<TgzBitmap> GlyphOwner;
};
TgzMenuGlyphInfo MenuGlyphInfo();
TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzMenuGlyph Kind);
// For built-in kinds: no bitmap, always centred.
TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, TgzMenuGlyph Kind);
TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align);
// Enabled chooses the enabled or disabled image, and the bitmap is owned by the record.
TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align,
                               bool Enabled);

struct TgzToolGlyphInfo {
    TRect Rect{};
    TgzBitmap* Glyph{nullptr};
    TgzGlyphAlign Align{};
    // ktigGlyph for the graphic and image-list builders, or ktgNone for the empty record.
    TgzToolGlyph Kind{};
    // Keeps a glyph converted from a graphic alive as long as the record (and its copies).
    std::shared_ptr<TgzBitmap> GlyphOwner;
};
TgzToolGlyphInfo ToolGlyphInfo();
TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzToolGlyph Kind);
// For built-in kinds: no bitmap, always centred.
TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, TgzToolGlyph Kind);
TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align);
// Enabled chooses the enabled or disabled image, and the bitmap is owned by the record.
TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align,
                               bool Enabled);

// The Graphic form is always klgCustom, centred, whatever alignment is passed.
struct TgzListGlyphInfo {
    TRect Rect{};
    // Stored before Glyph, unlike the menu and tool glyph records, so brace initialisers must take
    // Align second.
    TgzGlyphAlign Align{};
    TgzBitmap* Glyph{nullptr};
    TgzListGlyph Kind{};
    // Keeps a glyph converted from a graphic alive as long as the record (and its copies).
    std::shared_ptr<TgzBitmap> GlyphOwner;
};
TgzListGlyphInfo ListGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzListGlyph Kind);
// For the check-style kinds: no bitmap, always centred.
TgzListGlyphInfo ListGlyphInfo(const TRect& R, TgzListGlyph Kind);
TgzListGlyphInfo ListGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align);
// Like the graphic form, this always gives a centred klgCustom and draws the image enabled.
TgzListGlyphInfo ListGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align);

// ---- Glyph helpers ----------------------------------------------------------------------------
// A graphic (a TgzBitmap, or anything a TgzBitmap can be assigned from) as a new bitmap; null
// without a graphic. The unit keeps the last one it made, so the answer stays valid until the
// next call; the info builders also keep theirs in the record (GlyphOwner), so several records
// built before one drawing call each keep their own glyph.
TgzBitmap* GraphicToBitmap(const TPersistent* Graphic);
// Returns the same bitmap the unit keeps, so a caller holding this pointer keeps the bitmap past
// the next conversion.
std::shared_ptr<TgzBitmap> SharedGraphicToBitmap(const TPersistent* Graphic);
// Image Index of an image list, drawn enabled or disabled into a new bitmap of the list's image
// size (colour-keyed when the list is masked or draws transparently); null without a list.
// Kept by the unit like GraphicToBitmap's answer.
TgzBitmap* ImagesToBitmap(const TCustomImageList* Images, int Index, bool Enabled);
// Shares the bitmap with the unit, as SharedGraphicToBitmap does.
std::shared_ptr<TgzBitmap> SharedImagesToBitmap(const TCustomImageList* Images, int Index, bool Enabled);
// Frees the bitmap the last GraphicToBitmap or ImagesToBitmap made (shutdown, tests).
void ReleaseGlyphBitmap();

// Each restore variant maps to its plain button's hit test, and unmapped classes give kwhtClient.
TgzWindowHitTest WindowButtonToHitTest(TgzWindowButtonClass ButtonClass);
