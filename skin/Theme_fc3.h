// SPDX-License-Identifier: MIT
#pragma once
// Theme_fc3: the skin-file theme kind. Its drawing operations are served from the named skin
// objects of a skin source: a request picks an object (by its name, or the family's default
// object of the table below), gives it the request's rectangle and state, and lets it draw
// itself. What a skin does not define falls back to the plain look of TgzTheme.
//
// The loaded source is kept apart from the one that draws: every reset (load, copy, hue or
// brightness change) starts the working source again from the stored pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "theme/Gz_theme.h"

class TFcSkinObject;
class TFcSkinSource;
enum TFcState : uint8_t;
namespace fc3 {
struct TFamilyPart;
}

// The object table's slots.
enum class TFcSkinSlot : uint8_t {
    fsForm,
    fsFormClient,
    fsFormButtons,
    fsFormButtonDraw,
    fsFormClientCopy,
    fsButton,
    fsCheckbox,
    fsRadioButton,
    fsGroupBox,
    fsScrollBar,
    fsProgressBar,
    fsEdit,
    fsComboBox,
    fsTrackBar,
    fsMenuBar,
    fsPopupMenu,
    fsHeader,
    fsStatusBar,
    fsTabs,
    fsContainer,
    fsFrame,
    fsScrollBox,
    fsSplitter,
    fsSpinButton,
    fsControlBar,
    fsGrid,
    fsListBox,
    fsHint,
    fsSpeedButton,
    fsToolBar,
    fsToolWindow,
    fsToolWindowClient,
    fsToolWindowButtons,
    fsToolWindowButtonDraw,
    fsToolWindowClientCopy,
    fsPanel,
    fsBarDock,
    fsSlotCount
};
// A slot's place in the object table.
constexpr std::size_t SlotIndex(TFcSkinSlot Slot) { return static_cast<std::size_t>(Slot); }
// The slot By places after First: a frame tree's slots (the tree, its client, the two button
// copies, the detached client) follow each other.
constexpr TFcSkinSlot SlotAfter(TFcSkinSlot First, int By) { return static_cast<TFcSkinSlot>(SlotIndex(First) + By); }

class TGzSkinFile : public TgzTheme {
    QX5_CLASS(TGzSkinFile, TgzTheme)
public:
    TGzSkinFile();
    ~TGzSkinFile() override;

    static std::string GetThemeName() { return "Facetry 3 theme"; }
    static TgzThemeConfig GetThemeConfig();
    // A known skin-filter sign, or "OVLZ" at the start (the position is not restored).
    static bool CheckStream(TStream& Stream);

    void Assign(const TPersistent* Source) override;
    void ResetThemeColors() override;
    void ResetThemeFonts() override;
    // False, with the theme as it was, when the data holds no skin objects or is damaged.
    bool LoadFromStream(TStream& Stream) override;
    bool SaveToStream(TStream& Stream) override;
    bool LoadFromFile(const std::string& FileName) override;
    bool SaveToFile(const std::string& FileName) override;
    void ResetTheme() override;
    // Recolours the working source and fills the object table from it.
    virtual void ResetObjects();
    // Frees the detached copies and empties every slot.
    void FreeObjects();
    // Every object tree (the source's trees and the detached copies) paints for the control and
    // takes its reading order.
    void SetParentControl(TControl* Control) override;

    // What was loaded (never recoloured) and what draws.
    TFcSkinSource& StoredSource() const { return *FStored; }
    TFcSkinSource& WorkingSource() const { return *FWorking; }
    TFcSkinObject* Object(TFcSkinSlot Slot) const { return FSlots[SlotIndex(Slot)]; }

    // ---- window (Theme_fc3_window.cpp)
    bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName) override;
    std::unique_ptr<TRegion> WindowGetRegion(TgzWindowSubclass Subclass, const TRect& R,
                                             std::string_view ObjectName) override;
    TgzWindowHitTest WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo, int X, int Y,
                                      std::string_view ObjectName) override;
    TRect WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view ObjectName) override;
    TRect WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                             std::string_view ObjectName) override;
    TRect WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                              TgzWindowButtonClass ButtonClass, std::string_view ObjectName) override;
    void WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                    std::string_view ObjectName) override;
    void WindowDrawClient(TgzWindowSubclass Subclass, TCanvas& Canvas, const TRect& R,
                          std::string_view ObjectName) override;
    void WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo, const TRect& R,
                        std::string_view ObjectName) override;
    void WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowButtonInfo& WindowButtonInfo,
                          std::string_view ObjectName) override;
    void WindowDrawGripper(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowGripperInfo& WindowGripperInfo,
                           std::string_view ObjectName) override;

    // ---- buttons, memo, scroll bars, progress, label (Theme_fc3_controls.cpp)
    bool IsButtonDefined(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    bool IsButtonTransparent(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    void ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                    std::string_view ObjectName) override;
    void ButtonDrawText(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                        const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    bool IsMemoDefined(TgzMemoSubclass Subclass, std::string_view ObjectName) override;
    TRect MemoGetClientRect(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                            std::string_view ObjectName) override;
    void MemoDraw(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                  std::string_view ObjectName) override;
    bool IsScrollDefined(TgzScrollSubclass Subclass, std::string_view ObjectName) override;
    bool IsScrollTransparent(TgzScrollSubclass Subclass, std::string_view ObjectName) override;
    void ScrollDraw(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollInfo& ScrollInfo,
                    std::string_view ObjectName) override;
    void ScrollDrawButton(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollButtonInfo& ScrollButtonInfo,
                          std::string_view ObjectName) override;
    void ScrollDrawArea(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollAreaInfo& ScrollAreaInfo,
                        std::string_view ObjectName) override;
    bool IsProgressDefined(TgzProgressSubclass Subclass, std::string_view ObjectName) override;
    bool IsProgressTransparent(TgzProgressSubclass Subclass, std::string_view ObjectName) override;
    void ProgressDraw(TgzProgressSubclass Subclass, TCanvas& Canvas, const TgzProgressInfo& ProgressInfo,
                      std::string_view ObjectName) override;
    bool IsLabelDefined(TgzLabelSubclass Subclass, std::string_view ObjectName) override;

    // ---- the other families (Theme_fc3_families.cpp)
    bool IsHintDefined(TgzHintSubclass Subclass, std::string_view ObjectName) override;
    TRect HintGetClientRect(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& HintInfo,
                            std::string_view ObjectName) override;
    void HintDraw(TgzHintSubclass Subclass, TCanvas& Canvas, const TgzHintInfo& HintInfo,
                  std::string_view ObjectName) override;
    bool IsPanelDefined(TgzPanelSubclass Subclass, std::string_view ObjectName) override;
    TRect PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& PanelInfo,
                             std::string_view ObjectName) override;
    void PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                   std::string_view ObjectName) override;
    bool IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    bool IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    void CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
                   std::string_view ObjectName) override;
    TSize CheckGetSize(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    bool IsSplitterDefined(TgzSplitterSubclass Subclass, std::string_view ObjectName) override;
    void SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& SplitterInfo,
                      std::string_view ObjectName) override;
    bool IsTrackDefined(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    bool IsTrackTransparent(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    void TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& TrackInfo,
                   std::string_view ObjectName) override;
    void TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& TrackBarInfo,
                      std::string_view ObjectName) override;
    void TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& TrackThumbInfo,
                        std::string_view ObjectName) override;
    bool IsHeaderDefined(TgzHeaderSubclass Subclass, std::string_view ObjectName) override;
    void HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& HeaderInfo,
                    std::string_view ObjectName) override;
    void HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                           std::string_view ObjectName) override;
    bool IsStatusDefined(TgzStatusSubclass Subclass, std::string_view ObjectName) override;
    void StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& StatusInfo,
                    std::string_view ObjectName) override;
    void StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                         std::string_view ObjectName) override;
    bool IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName) override;
    TRect EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                            std::string_view ObjectName) override;
    void EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                  std::string_view ObjectName) override;
    void EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& EditButtonInfo,
                        std::string_view ObjectName) override;
    bool IsGroupDefined(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    bool IsGroupTransparent(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    void GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                   std::string_view ObjectName) override;
    bool IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName) override;
    TRect MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& MenuInfo,
                            std::string_view ObjectName) override;
    void MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& MenuInfo,
                  std::string_view ObjectName) override;
    void MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                      std::string_view ObjectName) override;
    void MenuDrawItemGlyph(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                           const TgzMenuGlyphInfo& MenuGlyphInfo, std::string_view ObjectName) override;
    bool IsDockDefined(TgzDockSubclass Subclass, std::string_view ObjectName) override;
    TRect DockGetClientRect(TgzDockSubclass Subclass, const TgzDockInfo& DockInfo,
                            std::string_view ObjectName) override;
    void DockDraw(TgzDockSubclass Subclass, TCanvas& Canvas, const TgzDockInfo& DockInfo,
                  std::string_view ObjectName) override;
    bool IsToolDefined(TgzToolSubclass Subclass, std::string_view ObjectName) override;
    void ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& ToolInfo,
                  std::string_view ObjectName) override;
    void ToolDrawItem(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                      std::string_view ObjectName) override;
    bool IsBarDockDefined(TgzBarDockSubclass Subclass, std::string_view ObjectName) override;
    TRect BarDockGetClientRect(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                               std::string_view ObjectName) override;
    void BarDockDraw(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                     std::string_view ObjectName) override;
    bool IsBarDefined(TgzBarSubclass Subclass, std::string_view ObjectName) override;
    bool IsBarTransparent(TgzBarSubclass Subclass, std::string_view ObjectName) override;
    TRect BarGetClientRect(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                           std::string_view ObjectName) override;
    void BarDraw(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                 std::string_view ObjectName) override;
    void BarDrawCaption(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarCaptionInfo& BarCaptionInfo,
                        std::string_view ObjectName) override;
    void BarDrawButton(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarButtonInfo& BarButtonInfo,
                       std::string_view ObjectName) override;
    bool IsTabDefined(TgzTabSubclass Subclass, std::string_view ObjectName) override;
    TRect TabGetClientRect(TgzTabSubclass Subclass, const TgzTabInfo& TabInfo, std::string_view ObjectName) override;
    void TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& TabInfo,
                 std::string_view ObjectName) override;
    void TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     std::string_view ObjectName) override;
    void TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& TabButtonInfo,
                       std::string_view ObjectName) override;
    bool IsListDefined(TgzListSubclass Subclass, std::string_view ObjectName) override;
    TRect ListGetClientRect(TgzListSubclass Subclass, const TgzListInfo& ListInfo,
                            std::string_view ObjectName) override;
    void ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& ListInfo,
                  std::string_view ObjectName) override;
    void ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                      std::string_view ObjectName) override;
    void ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                       const TgzListGlyphInfo& ListGlyphInfo, std::string_view ObjectName) override;
    bool IsTreeDefined(TgzTreeSubclass Subclass, std::string_view ObjectName) override;
    TRect TreeGetClientRect(TgzTreeSubclass Subclass, const TgzTreeInfo& TreeInfo,
                            std::string_view ObjectName) override;
    void TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& TreeInfo,
                  std::string_view ObjectName) override;
    void TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                      std::string_view ObjectName) override;
    bool IsGridDefined(TgzGridSubclass Subclass, std::string_view ObjectName) override;
    TRect GridGetClientRect(TgzGridSubclass Subclass, const TgzGridInfo& GridInfo,
                            std::string_view ObjectName) override;
    void GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& GridInfo,
                  std::string_view ObjectName) override;
    void GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                      std::string_view ObjectName) override;
    bool IsBoxDefined(TgzBoxSubclass Subclass, std::string_view ObjectName) override;
    bool IsBoxTransparent(TgzBoxSubclass Subclass, std::string_view ObjectName) override;
    void BarDrawItem(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarItemInfo& BarItemInfo,
                     std::string_view ObjectName) override;
    void ToolDrawItemGlyph(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                           const TgzToolGlyphInfo& ToolGlyphInfo, std::string_view ObjectName) override;

    // ---- the families' texts (Theme_fc3_text.cpp): drawn as the family object's text child
    // ("Text" for a control's caption, "ItemText" for an item's, "Caption" for a group box)
    // says, with its font for the state, its alignment and margins; without one, as the base.
    void PanelDrawText(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                       const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void CheckDrawText(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
                       const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void GroupDrawText(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                       const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void HeaderDrawText(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                        const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void StatusDrawText(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                        const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void MenuDrawItemText(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                          const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void ToolDrawItemText(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                          const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void ListDrawText(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                      const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void TreeDrawText(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                      const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void GridDrawText(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                      const TgzTextInfo& TextInfo, std::string_view ObjectName) override;

    TRect GetBounds(std::string_view ObjectName) override;
    TColor CustomColor(std::string_view ObjectName) override;

protected:
    // The top-level object of that name in the working source; null for "default" or none.
    TFcSkinObject* Named(std::string_view ObjectName) const;
    // The named object, else the slot's.
    TFcSkinObject* Pick(std::string_view ObjectName, TFcSkinSlot Slot) const;
    // What Row names of the request's object (Pick), drawn over R in State. False, with nothing
    // drawn, when the skin has no such object: the operation then draws the plain look.
    bool DrawFamilyPart(const fc3::TFamilyPart& Row, std::string_view ObjectName, TCanvas& Canvas, const TRect& R,
                        TFcState State) const;
    // The request's text drawn as Row's text child of the request's object says (Theme_fc3_text.cpp);
    // false, with nothing drawn, when the skin has no such child.
    bool DrawFamilyText(const fc3::TFamilyPart& Row, std::string_view ObjectName, TCanvas& Canvas,
                        const TgzTextInfo& Text, TFcState State);

private:
    // A frame tree into its four slots (tree, client placeholder, two copies, client copy).
    void FillFrameSlots(const char* Name, TFcSkinSlot First);
    // The copy of the frame tree that answers button rectangles and hit tests, prepared for
    // the window's buttons and rectangle.
    TFcSkinObject* PreparedButtonTree(TgzWindowSubclass Subclass, const TgzWindowInfo& Info);
    // Slots whose family has no tree of its own, filled from a child of that name in a related
    // tree (Theme_fc3_slots.cpp).
    void FillRelatedSlots();
    // Copies the theme's tables into the stored source before it is saved.
    void StoreTables();

    std::unique_ptr<TFcSkinSource> FStored;
    std::unique_ptr<TFcSkinSource> FWorking;
    std::array<TFcSkinObject*, SlotIndex(TFcSkinSlot::fsSlotCount)> FSlots{};
    // The detached copies some slots point at: owned here, freed before the working source.
    std::array<std::unique_ptr<TFcSkinObject>, SlotIndex(TFcSkinSlot::fsSlotCount)> FOwned;
    // What the button trees were last prepared for: a frame asks for each of its buttons in
    // turn with the same window, and only the first needs the states set and the layout done.
    struct TPrepared {
        bool Valid = false;
        TgzWindowButtons Buttons;
        TRect Rect;
    };
    std::array<TPrepared, 2> FPrepared;  // the form's tree, the tool window's
    // The first caption button of each action in the four copies (slots 2, 3, 32, 33), found
    // once: the copies keep their shape until the table is emptied.
    std::array<std::array<TFcSkinObject*, 12>, 4> FCaptionButtons{};
    // Tree's first caption button with the action of a button class (of the table for a copy).
    TFcSkinObject* CaptionButton(TFcSkinObject* Tree, TgzWindowButtonClass Class) const;
};
