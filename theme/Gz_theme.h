// SPDX-License-Identifier: MIT
#pragma once
// TgzTheme: the one contract between themed controls and the themes that paint them. A control
// fills an info record, picks its theme (GetThemeLink) and calls one drawing operation; every
// theme kind derives from TgzTheme and overrides what it can serve, falling back to the plain
// look drawn here from the theme's colour and font tables. Every operation takes the name of a
// themed object variant last: "default" asks for the family's default object, and a theme that
// knows no object of that name answers as for "default".
//
// The virtual operations are declared family by family; no code depends on their order.
//
// A theme is made through its kind's factory (two-phase: the constructor, then
// AfterConstruction, which resets the theme so that the reset reaches the most derived kind).
#include <memory>
#include <string>
#include <string_view>

#include "framework/Classes.h"
#include "theme/Gz_theme_tables.h"
#include "theme/Gz_theme_types.h"

// These types are used only by reference or pointer here; TRecentPreparedTexts can stay incomplete
// because the constructor and destructor are defined in Gz_theme.cpp, where the unique_ptr's
// deleter sees the full type.
class TCanvas;
class TControl;
class TRecentPreparedTexts;
class TRegion;
class TgzTheme;
class TgzCustomThemeLink;

// What a kind reports about itself.
struct TgzThemeConfig {
    bool IsBuilding = false;  // made by name, needs no file
    // Whether the kind can write a theme; the base kind's config leaves this and the other flags
    // false and both strings empty.
    bool CanSave = false;
    bool CanLoad = false;   // loads from files: open-dialog filter and file-name lookup
    std::string Filter;     // "Description (*.ext)|*.ext|..."
    std::string Extension;  // default extension without the dot
};

// A theme kind as the registry holds it: the class operations a kind answers without an
// instance, and its factory. Made once per kind by TgzThemeKindOf<T>().
struct TgzThemeKind {
    // The kind's class record, taken from T::StaticClass().
    TClass Class;
    // These point at the kind's own static functions; a kind that declares none of its own gets
    // TgzTheme's, because T::GetThemeName then names the inherited one.
    std::string (*GetThemeName)();
    TgzThemeConfig (*GetThemeConfig)();
    // Asked of a stream without any instance of the kind.
    bool (*CheckStream)(TStream& Stream);
    // The virtual constructor: a new instance in its reset state.
    std::unique_ptr<TgzTheme> (*Create)();
};
using TgzThemeClass = const TgzThemeKind*;

// Deriving from TPersistent gives Assign, which CreateCopy relies on to fill a fresh instance.
class TgzTheme : public TPersistent {
    QX5_CLASS(TgzTheme, TPersistent)
public:
    // Makes the six tables and the text cache, each table given this theme; the tables are reset
    // only later, in AfterConstruction.
    TgzTheme();
    // Defined out of line, where the full TRecentPreparedTexts type is known; it frees the tables
    // in a fixed order.
    ~TgzTheme() override;
    // Copies go through CreateCopy instead, which builds a fresh instance of the registered kind
    // and assigns into it.
    TgzTheme(const TgzTheme&) = delete;
    TgzTheme& operator=(const TgzTheme&) = delete;
    // Resets the theme: the reset runs the most derived kind's overrides.
    void AfterConstruction() override;

    // The class operations. Kinds hide them with their own static functions.
    static std::string GetThemeName() { return "Default"; }
    // The base config: not building, neither loads nor saves, with no filter and no extension.
    static TgzThemeConfig GetThemeConfig() { return {}; }
    // The base answers false for every stream; the kind record points at the kind's own version
    // when it has one.
    static bool CheckStream(TStream& Stream);
    // The kind of this object's class, as registered; null when its class is not registered.
    TgzThemeClass ThemeClass() const;

    // Accepts any TgzTheme as a source and copies the name and four of its tables; any other
    // source goes to TPersistent.
    void Assign(const TPersistent* Source) override;
    // Each of the three resets writes the table's reset values and then applies the stored hue and
    // brightness, so calling one twice gives the same result.
    virtual void ResetThemeColors();
    virtual void ResetThemeSysColors();
    virtual void ResetThemeFonts();
    // Fills Font from the font table; the base ignores ObjectName, and an override may choose by
    // it.
    virtual void SetFontForObject(TFont& Font, TgzThemeFont FontIndex, std::string_view ObjectName);
    // The four load and save operations answer false in the base and leave the stream or file
    // untouched.
    virtual bool LoadFromStream(TStream& Stream);
    virtual bool SaveToStream(TStream& Stream);
    virtual bool LoadFromFile(const std::string& FileName);
    virtual bool SaveToFile(const std::string& FileName);
    // Runs the three table resets in order: colours, system colours, fonts. It is called by
    // AfterConstruction and by every hue or brightness change.
    virtual void ResetTheme();
    // The common text renderer every text operation ends in; the canvas's font is the caller's.
    virtual void DrawThemeText(TCanvas& Canvas, const TgzTextInfo& TextInfo);

    // Each Is…Defined asks whether this theme has an object of that name in the family;
    // IsObjectDefined asks CurrentTheme again with "default" when the first answer is false.
    virtual bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName);
    // The window family covers the frame region, hit testing, the client, title and button
    // rectangles, and the frame, client, caption, button and gripper drawing.
    virtual std::unique_ptr<TRegion> WindowGetRegion(TgzWindowSubclass Subclass, const TRect& R,
                                                     std::string_view ObjectName);
    virtual TgzWindowHitTest WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo, int X, int Y,
                                              std::string_view ObjectName);
    virtual TRect WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view ObjectName);
    virtual TRect WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                                     std::string_view ObjectName);
    virtual TRect WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                                      TgzWindowButtonClass ButtonClass, std::string_view ObjectName);
    virtual void WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                            std::string_view ObjectName);
    virtual void WindowDrawClient(TgzWindowSubclass Subclass, TCanvas& Canvas, const TRect& R,
                                  std::string_view ObjectName);
    virtual void WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                                const TRect& R, std::string_view ObjectName);
    virtual void WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas,
                                  const TgzWindowButtonInfo& WindowButtonInfo, std::string_view ObjectName);
    virtual void WindowDrawGripper(TgzWindowSubclass Subclass, TCanvas& Canvas,
                                   const TgzWindowGripperInfo& WindowGripperInfo, std::string_view ObjectName);
    // The hint's client rectangle takes the canvas, and so can depend on the canvas's state.
    virtual bool IsHintDefined(TgzHintSubclass Subclass, std::string_view ObjectName);
    virtual TRect HintGetClientRect(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& HintInfo,
                                    std::string_view ObjectName);
    virtual void HintDraw(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& HintInfo,
                          std::string_view ObjectName);
    virtual bool IsLabelDefined(TgzLabelSubclass Subclass, std::string_view ObjectName);
    virtual bool IsLabelTransparent(TgzLabelSubclass Subclass, std::string_view ObjectName);
    // LabelInfo is the only info record taken by value.
    virtual void LabelDrawText(TgzLabelSubclass Subclass, TCanvas& Canvas, TgzLabelInfo LabelInfo,
                               const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual bool IsPanelDefined(TgzPanelSubclass Subclass, std::string_view ObjectName);
    virtual bool IsPanelTransparent(TgzPanelSubclass Subclass, std::string_view ObjectName);
    virtual TRect PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& PanelInfo,
                                     std::string_view ObjectName);
    virtual void PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                           std::string_view ObjectName);
    virtual void PanelDrawButton(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelButtonInfo& PanelButtonInfo,
                                 std::string_view ObjectName);
    virtual void PanelDrawText(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                               const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual bool IsButtonDefined(TgzButtonSubclass Subclass, std::string_view ObjectName);
    virtual bool IsButtonTransparent(TgzButtonSubclass Subclass, std::string_view ObjectName);
    virtual void ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                            std::string_view ObjectName);
    virtual void ButtonDrawText(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                                const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void ButtonDrawGlyph(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                                 const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName);
    // CheckGetSize is the only check operation that takes neither a canvas nor an info record: the
    // size depends only on the subclass and the object name.
    virtual bool IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName);
    virtual bool IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName);
    virtual void CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
                           std::string_view ObjectName);
    virtual void CheckDrawText(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
                               const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual TSize CheckGetSize(TgzCheckSubclass Subclass, std::string_view ObjectName);
    virtual bool IsSplitterDefined(TgzSplitterSubclass Subclass, std::string_view ObjectName);
    virtual bool IsSplitterTransparent(TgzSplitterSubclass Subclass, std::string_view ObjectName);
    virtual void SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& SplitterInfo,
                              std::string_view ObjectName);
    virtual bool IsScrollDefined(TgzScrollSubclass Subclass, std::string_view ObjectName);
    virtual bool IsScrollTransparent(TgzScrollSubclass Subclass, std::string_view ObjectName);
    virtual void ScrollDraw(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollInfo& ScrollInfo,
                            std::string_view ObjectName);
    virtual void ScrollDrawButton(TgzScrollSubclass Subclass, TCanvas& Canvas,
                                  const TgzScrollButtonInfo& ScrollButtonInfo, std::string_view ObjectName);
    virtual void ScrollDrawArea(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollAreaInfo& ScrollAreaInfo,
                                std::string_view ObjectName);
    virtual bool IsProgressDefined(TgzProgressSubclass Subclass, std::string_view ObjectName);
    virtual bool IsProgressTransparent(TgzProgressSubclass Subclass, std::string_view ObjectName);
    virtual TRect ProgressGetClientRect(TgzProgressSubclass Subclass, const TgzProgressInfo& ProgressInfo,
                                        std::string_view ObjectName);
    virtual void ProgressDraw(TgzProgressSubclass Subclass, TCanvas& Canvas, const TgzProgressInfo& ProgressInfo,
                              std::string_view ObjectName);
    virtual bool IsTrackDefined(TgzTrackSubclass Subclass, std::string_view ObjectName);
    virtual bool IsTrackTransparent(TgzTrackSubclass Subclass, std::string_view ObjectName);
    virtual void TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& TrackInfo,
                           std::string_view ObjectName);
    virtual void TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& TrackBarInfo,
                              std::string_view ObjectName);
    virtual void TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& TrackThumbInfo,
                                std::string_view ObjectName);
    // The thumb size is asked with a canvas and the thumb's info record, so it can depend on both.
    virtual TPoint TrackGetThumbSize(TgzTrackSubclass Subclass, TCanvas& Canvas,
                                     const TgzTrackThumbInfo& TrackThumbInfo, std::string_view ObjectName);
    virtual bool IsHeaderDefined(TgzHeaderSubclass Subclass, std::string_view ObjectName);
    virtual bool IsHeaderTransparent(TgzHeaderSubclass Subclass, std::string_view ObjectName);
    virtual void HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& HeaderInfo,
                            std::string_view ObjectName);
    virtual void HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas,
                                   const TgzHeaderSectionInfo& HeaderSectionInfo, std::string_view ObjectName);
    // Like every other text operation, the text operations of each family end in DrawThemeText.
    virtual void HeaderDrawText(TgzHeaderSubclass Subclass, TCanvas& Canvas,
                                const TgzHeaderSectionInfo& HeaderSectionInfo, const TgzTextInfo& TextInfo,
                                std::string_view ObjectName);
    virtual void HeaderDrawGlyph(TgzHeaderSubclass Subclass, TCanvas& Canvas,
                                 const TgzHeaderSectionInfo& HeaderSectionInfo, const TgzGlyphInfo& GlyphInfo,
                                 std::string_view ObjectName);
    virtual bool IsStatusDefined(TgzStatusSubclass Subclass, std::string_view ObjectName);
    virtual bool IsStatusTransparent(TgzStatusSubclass Subclass, std::string_view ObjectName);
    virtual TRect StatusGetClientRect(TgzStatusSubclass Subclass, const TgzStatusInfo& StatusInfo,
                                      std::string_view ObjectName);
    virtual void StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& StatusInfo,
                            std::string_view ObjectName);
    virtual void StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                                 std::string_view ObjectName);
    virtual void StatusDrawText(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                                const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void StatusDrawGlyph(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                                 const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName);
    virtual bool IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName);
    virtual bool IsEditTransparent(TgzEditSubclass Subclass, std::string_view ObjectName);
    virtual TRect EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                                    std::string_view ObjectName);
    virtual void EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                          std::string_view ObjectName);
    virtual void EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& EditButtonInfo,
                                std::string_view ObjectName);
    virtual bool IsGroupDefined(TgzGroupSubclass Subclass, std::string_view ObjectName);
    virtual bool IsGroupTransparent(TgzGroupSubclass Subclass, std::string_view ObjectName);
    virtual TRect GroupGetClientRect(TgzGroupSubclass Subclass, const TgzGroupInfo& GroupInfo,
                                     std::string_view ObjectName);
    virtual void GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                           std::string_view ObjectName);
    virtual void GroupDrawText(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                               const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual bool IsMemoDefined(TgzMemoSubclass Subclass, std::string_view ObjectName);
    virtual bool IsMemoTransparent(TgzMemoSubclass Subclass, std::string_view ObjectName);
    virtual TRect MemoGetClientRect(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                                    std::string_view ObjectName);
    virtual void MemoDraw(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                          std::string_view ObjectName);
    // The box family is the only one with Is…Defined that has no IsObjectDefined overload below.
    virtual bool IsBoxDefined(TgzBoxSubclass Subclass, std::string_view ObjectName);
    virtual bool IsBoxTransparent(TgzBoxSubclass Subclass, std::string_view ObjectName);
    virtual TRect BoxGetClientRect(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                                   std::string_view ObjectName);
    virtual void BoxDraw(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                         std::string_view ObjectName);
    virtual bool IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName);
    virtual bool IsMenuTransparent(TgzMenuSubclass Subclass, std::string_view ObjectName);
    virtual TRect MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& MenuInfo, std::string_view ObjectName);
    virtual void MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& MenuInfo,
                          std::string_view ObjectName);
    virtual void MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                              std::string_view ObjectName);
    virtual void MenuDrawItemText(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                                  const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void MenuDrawItemGlyph(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                                   const TgzMenuGlyphInfo& MenuGlyphInfo, std::string_view ObjectName);
    // Dock and tool have no Is…Transparent operation, unlike most families.
    virtual bool IsDockDefined(TgzDockSubclass Subclass, std::string_view ObjectName);
    virtual TRect DockGetClientRect(TgzDockSubclass Subclass, const TgzDockInfo& DockInfo, std::string_view ObjectName);
    virtual void DockDraw(TgzDockSubclass Subclass, TCanvas& Canvas, const TgzDockInfo& DockInfo,
                          std::string_view ObjectName);
    virtual bool IsToolDefined(TgzToolSubclass Subclass, std::string_view ObjectName);
    virtual TRect ToolGetClientRect(TgzToolSubclass Subclass, const TgzToolInfo& ToolInfo, std::string_view ObjectName);
    virtual void ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& ToolInfo,
                          std::string_view ObjectName);
    virtual void ToolDrawItem(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                              std::string_view ObjectName);
    virtual void ToolDrawItemText(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                                  const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void ToolDrawItemGlyph(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                                   const TgzToolGlyphInfo& ToolGlyphInfo, std::string_view ObjectName);
    virtual bool IsBarDockDefined(TgzBarDockSubclass Subclass, std::string_view ObjectName);
    virtual TRect BarDockGetClientRect(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                                       std::string_view ObjectName);
    virtual void BarDockDraw(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                             std::string_view ObjectName);
    virtual bool IsBarDefined(TgzBarSubclass Subclass, std::string_view ObjectName);
    virtual bool IsBarTransparent(TgzBarSubclass Subclass, std::string_view ObjectName);
    virtual TRect BarGetClientRect(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                                   std::string_view ObjectName);
    virtual void BarDraw(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                         std::string_view ObjectName);
    virtual void BarDrawCaption(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarCaptionInfo& BarCaptionInfo,
                                std::string_view ObjectName);
    virtual void BarDrawButton(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarButtonInfo& BarButtonInfo,
                               std::string_view ObjectName);
    virtual void BarDrawItem(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarItemInfo& BarItemInfo,
                             std::string_view ObjectName);
    // BarDrawText takes no info record of its own, only the text.
    virtual void BarDrawText(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzTextInfo& TextInfo,
                             std::string_view ObjectName);
    virtual bool IsTabDefined(TgzTabSubclass Subclass, std::string_view ObjectName);
    virtual bool IsTabTransparent(TgzTabSubclass Subclass, std::string_view ObjectName);
    virtual TRect TabGetClientRect(TgzTabSubclass Subclass, const TgzTabInfo& TabInfo, std::string_view ObjectName);
    virtual void TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& TabInfo,
                         std::string_view ObjectName);
    virtual void TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                             std::string_view ObjectName);
    virtual void TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& TabButtonInfo,
                               std::string_view ObjectName);
    virtual void TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                             const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void TabDrawGlyph(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                              const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName);
    virtual bool IsListDefined(TgzListSubclass Subclass, std::string_view ObjectName);
    virtual bool IsListTransparent(TgzListSubclass Subclass, std::string_view ObjectName);
    virtual TRect ListGetClientRect(TgzListSubclass Subclass, const TgzListInfo& ListInfo, std::string_view ObjectName);
    virtual void ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& ListInfo,
                          std::string_view ObjectName);
    virtual void ListDrawColumn(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListColumnInfo& ListColumnInfo,
                                std::string_view ObjectName);
    virtual void ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                              std::string_view ObjectName);
    virtual void ListDrawText(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                              const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                               const TgzListGlyphInfo& ListGlyphInfo, std::string_view ObjectName);
    virtual bool IsTreeDefined(TgzTreeSubclass Subclass, std::string_view ObjectName);
    virtual bool IsTreeTransparent(TgzTreeSubclass Subclass, std::string_view ObjectName);
    virtual TRect TreeGetClientRect(TgzTreeSubclass Subclass, const TgzTreeInfo& TreeInfo, std::string_view ObjectName);
    virtual void TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& TreeInfo,
                          std::string_view ObjectName);
    virtual void TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                              std::string_view ObjectName);
    virtual void TreeDrawText(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                              const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void TreeDrawGlyph(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                               const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName);
    virtual bool IsGridDefined(TgzGridSubclass Subclass, std::string_view ObjectName);
    virtual bool IsGridTransparent(TgzGridSubclass Subclass, std::string_view ObjectName);
    virtual TRect GridGetClientRect(TgzGridSubclass Subclass, const TgzGridInfo& GridInfo, std::string_view ObjectName);
    virtual void GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& GridInfo,
                          std::string_view ObjectName);
    virtual void GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                              std::string_view ObjectName);
    virtual void GridDrawText(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                              const TgzTextInfo& TextInfo, std::string_view ObjectName);
    virtual void GridDrawGlyph(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                               const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName);
    // These two take only the object name, with no subclass.
    virtual TRect GetBounds(std::string_view ObjectName);
    virtual TColor CustomColor(std::string_view ObjectName);

    // The control the theme paints for now, or null. Kinds whose pieces follow the control read
    // it (its reading order, the window's icon); a kind that hands it to its own objects
    // overrides the setter. Set for the length of one paint with TgzParentControlScope.
    TControl* ParentControl() const { return FParentControl; }
    // This stores the pointer only, without owning the control; TgzParentControlScope is the way
    // to set it for one paint and put the previous value back.
    virtual void SetParentControl(TControl* Control) { FParentControl = Control; }

    // Hue and brightness shifts, absolute with respect to the reset values: nothing when the
    // values are already stored, else store them and ResetTheme.
    void ChangeThemeHue(int Value);
    // Example: moving from hue 0 to 30 resets and shifts once by 30; a second call with 30 does
    // nothing; going back to 0 gives the reset values again instead of shifting by -30.
    void ChangeThemeBrightness(int Value);
    // Changing both at once costs one reset instead of the two that separate calls would make.
    void ChangeThemeHueAndBrightness(int HueValue, int BrightnessValue);

    // A new theme of the same registered kind with this one assigned into it; null when the
    // kind is not registered. The caller owns it.
    std::unique_ptr<TgzTheme> CreateCopy() const;

    // Each accessor hands out a mutable reference even on a const theme; the tables live exactly
    // as long as the theme.
    TgzThemeColors& Colors() const { return *FColors; }
    TgzThemeFonts& Fonts() const { return *FFonts; }
    TgzThemeSysColors& SysColors() const { return *FSysColors; }
    TgzThemeDrawing& Drawing() const { return *FDrawing; }
    TgzThemeMetrics& Metrics() const { return *FMetrics; }
    TgzThemeOptions& Options() const { return *FOptions; }
    // The stored shifts, 0 for none; ResetTheme applies them to every table it resets.
    int Hue() const { return FHue; }
    int Brightness() const { return FBrightness; }

    // Copied by Assign, unlike FileName below.
    std::string Name = "Default theme";
    // Empty unless set; Assign leaves it alone.
    std::string FileName;

protected:
    // The platform colour a theme colour stands for (system colours resolved).
    TColor ThemeColor(TgzThemeColor Index) const;

private:
    // FColors is freed last of the tables in the destructor; ThemeColor reads it.
    std::unique_ptr<TgzThemeColors> FColors;
    std::unique_ptr<TgzThemeFonts> FFonts;
    // Only the Change… functions write FHue and FBrightness, and each write is followed by
    // ResetTheme.
    int FHue = 0;
    int FBrightness = 0;
    // FSysColors keeps its unshifted values so that each reset can start from them.
    std::unique_ptr<TgzThemeSysColors> FSysColors;
    std::unique_ptr<TgzThemeDrawing> FDrawing;
    std::unique_ptr<TgzThemeMetrics> FMetrics;
    std::unique_ptr<TgzThemeOptions> FOptions;
    // The texts DrawThemeText drew last, kept ready: captions are drawn alike on every paint.
    std::unique_ptr<TRecentPreparedTexts> FTextRuns;
    // A borrowed pointer, null outside a paint scope.
    TControl* FParentControl = nullptr;
};

// A theme painting for a control until the scope ends, when the control it painted for before
// (usually none) comes back, so no theme keeps a control that may go away. Null theme: nothing.
class TgzParentControlScope {
public:
    // The previous control is read before the new one is set, so nested scopes unwind in order; a
    // null theme records null and sets nothing.
    TgzParentControlScope(TgzTheme* Theme, TControl* Control)
        : FTheme(Theme), FPrevious(Theme ? Theme->ParentControl() : nullptr)
    {
        if (FTheme) FTheme->SetParentControl(Control);
    }
    // The destructor hands back the control saved at construction, through the virtual setter, so
    // a kind's override sees the restore as well.
    ~TgzParentControlScope()
    {
        if (FTheme) FTheme->SetParentControl(FPrevious);
    }
    // Not copyable, so each scope restores exactly once.
    TgzParentControlScope(const TgzParentControlScope&) = delete;
    TgzParentControlScope& operator=(const TgzParentControlScope&) = delete;

private:
    // FTheme may be null, and the constructor and destructor both check it.
    TgzTheme* FTheme;
    // FPrevious is the control the theme painted for before this scope, or null.
    TControl* FPrevious;
};

// The kind record of a theme class T (T::StaticClass, its static GetThemeName, GetThemeConfig
// and CheckStream, and a factory through the framework's Create).
template <class T>
TgzThemeClass TgzThemeKindOf()
{
    // One record for each T, built on the first call; the captureless lambda converts to the plain
    // function pointer that Create needs.
    static const TgzThemeKind Kind{
        T::StaticClass(),
        &T::GetThemeName,
        &T::GetThemeConfig,
        &T::CheckStream,
        []() -> std::unique_ptr<TgzTheme> { return Create<T>(); },
    };
    // The address stays the same for every call with one T, so it can stand for the kind.
    return &Kind;
}

// ---- Reaching a theme -----------------------------------------------------------------------

// A theme link's theme (Gz_engine's links answer it through this hook), so that this unit
// needs no link class. Null: the link holds no theme.
using TgzLinkThemeFunc = TgzTheme* (*)(const TgzCustomThemeLink* Link);
// Replaces the hook; passing null makes GetThemeLink answer CurrentTheme for every link.
void SetLinkThemeFunc(TgzLinkThemeFunc Func);

// The theme a control draws with: its link's theme when there is one, else CurrentTheme (may
// be null; every caller checks).
TgzTheme* GetThemeLink(const TgzCustomThemeLink* Link);

// Whether a theme defines an object of that family: the link's theme alone when there is one;
// else CurrentTheme for ObjectName, then for "default"; false without a theme.
bool IsObjectDefined(TgzWindowSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
// The overload is chosen by the type of the subclass argument, one for each family that the macro
// in Gz_theme.cpp expands.
bool IsObjectDefined(TgzHintSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzLabelSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzPanelSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzButtonSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzCheckSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzSplitterSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzScrollSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzProgressSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzTrackSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzHeaderSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzStatusSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzEditSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzGroupSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzMemoSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzMenuSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzToolSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzBarSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzTabSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzListSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzTreeSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzGridSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
bool IsObjectDefined(TgzDockSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);
// The bar-dock overload asks through IsBarDockDefined.
bool IsObjectDefined(TgzBarDockSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link);

// The application theme, owned by the registry (theme/Gz_theme_manager.h).
extern TgzTheme* CurrentTheme;
