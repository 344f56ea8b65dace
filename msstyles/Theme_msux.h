// SPDX-License-Identifier: MIT
#pragma once
// Theme_msux: the theme kind that draws after a visual-style file (".msstyles", a resource-only
// module with colour and size schemes, INI texts and bitmaps), and saves itself, INI text and
// bitmaps together, in its own compressed stream (".theme": "OVMSSTL" then zlib data).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/Classes.h"
#include "graphics/Gz_bitmaplink.h"
#include "msstyles/Theme_msux_image_book.h"
#include "msstyles/Theme_msuxini.h"
#include "msstyles/Theme_msuxobjects.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_rows.h"

class TResourceModule;

// The section objects, in the order the theme creates them (and images enter its list).
enum class TmsuxSlot : uint8_t {
    msoWindow,
    msoCaption,
    msoFrameLeft,
    msoFrameRight,
    msoFrameBottom,
    msoCloseButton,
    msoHelpButton,
    msoMaxButton,
    msoMinButton,
    msoRestoreButton,
    msoSmallCaption,
    msoSmallFrameLeft,
    msoSmallFrameRight,
    msoSmallFrameBottom,
    msoSmallCloseButton,
    msoSysButton,
    msoCaptionActive,
    msoCaptionInactive,
    msoMDIMinButton,
    msoMDICloseButton,
    msoMDIRestoreButton,
    msoPushbutton,
    msoPushbuttonDisabled,
    msoPushbuttonDefaulted,
    msoSpin,
    msoSpinUp,
    msoSpinDown,
    msoSpinUphorz,
    msoSpinDownhorz,
    msoCheckBox,
    msoCheckBoxCheckedDisabled,
    msoCheckBoxUncheckedDisabled,
    msoCheckBoxMixedDisabled,
    msoRadioButton,
    msoRadioCheckedDisabled,
    msoRadioUncheckedDisabled,
    msoArrowBtn,
    msoThumbBtnHorz,
    msoThumbBtnVert,
    msoLowerTrackHorz,
    msoUpperTrackHorz,
    msoLowerTrackVert,
    msoUpperTrackVert,
    msoGripperHorz,
    msoGripperVert,
    msoProgress,
    msoProgressBar,
    msoProgressBarVert,
    msoProgressChunk,
    msoProgressChunkVert,
    msoTrackBar,
    msoTrackThumb,
    msoTrackThumbTop,
    msoTrackThumbBottom,
    msoTrackThumbVert,
    msoTrackThumbLeft,
    msoTrackThumbRight,
    msoTrackTrack,
    msoTrackTrackVert,
    msoTrackTics1,
    msoTrackTics2,
    msoGroupBox,
    msoEdit,
    msoEditDisabled,
    msoEditReadOnly,
    msoComboBox,
    msoComboBoxDisabled,
    msoComboBoxHot,
    msoComboDropDownButton,
    msoHeader,
    msoHeaderItem,
    msoStatus,
    msoStatusPane,
    msoStatusGripperPane,
    msoStatusGripper,
    msoRebar,
    msoRebarBand,
    msoRebarGripper,
    msoRebarGripperVert,
    msoRebarChevron,
    msoRebarChevronVert,
    msoToolbar,
    msoToolbarButton,
    msoToolbarSeparator,
    msoToolbarDropDownButton,
    msoToolbarSplitButton,
    msoToolbarSplitButtonDropDown,
    msoTab,
    msoTabPane,
    msoTabTopTabItem,
    msoTabBody,
    msoTabTopTabItemLeftEdge,
    msoTabTopTabItemRightEdge,
    msoExplorerBar,
    msoExplorerSpecialGroupBackground,
    msoExplorerNormalGroupCollapse,
    msoExplorerNormalGroupExpand,
    msoExplorerNormalGroupHead,
    msoExplorerHeaderClose,
    msoListView,
    msoCount
};
// A slot's place in the section tables.
constexpr std::size_t SlotIndex(TmsuxSlot Slot) { return static_cast<std::size_t>(Slot); }
constexpr std::size_t msuxSlotCount = SlotIndex(TmsuxSlot::msoCount);

// The frame of a section's image strip that a draw state shows: Frames is indexed by the
// family's draw state, and a state past its end shows the first frame.
template <size_t N>
constexpr int32_t uxFrameOf(const int32_t (&Frames)[N], int State)
{
    return TableRow(Frames, State, 1);
}
// The INI section of each slot.
extern const char* const msuxSectionNames[msuxSlotCount];

// The files describe frames of these window kinds only; the others (borderless, border-only,
// message, textured) keep their whole rectangle as client and get nothing drawn.
inline bool FramesSubclass(TgzWindowSubclass S) { return S == kwscStandard || S == kwscDialog || S == kwscToolWindow; }

class TGzThemeMsStyles : public TgzTheme, public TmsuxImageSource {
    QX5_CLASS(TGzThemeMsStyles, TgzTheme)
public:
    TGzThemeMsStyles();
    ~TGzThemeMsStyles() override;

    static std::string GetThemeName() { return "Microsoft msstyles"; }
    static TgzThemeConfig GetThemeConfig();
    // Whether the stream starts with the sign; the caller restores the position.
    static bool CheckStream(TStream& Stream);

    void Assign(const TPersistent* Source) override;
    void ResetThemeColors() override;
    void ResetThemeSysColors() override;
    void ResetThemeFonts() override;
    // A ".theme" stream; false, with the theme unchanged, for another sign or damaged data.
    bool LoadFromStream(TStream& Stream) override;
    // False when the stream cannot be written.
    bool SaveToStream(TStream& Stream) override;
    // A ".theme" file or a visual-style module. False, with the theme's content unchanged, for
    // a file that cannot be read, a damaged one, a missing name list or INI text, or scheme
    // indexes outside the file's schemes.
    bool LoadFromFile(const std::string& FileName) override;
    // Only ".theme" files are written; false for any other extension or a failed write.
    bool SaveToFile(const std::string& FileName) override;
    void ResetTheme() override;
    bool IsThemeEmpty() const;
    // The bitmap of that name in the list; while a visual-style file loads, its pixels are
    // decoded on first use (see TmsuxImageBook).
    TgzBitmap* AddImage(const std::string& Name) override;
    TmsuxImageBook& ImageBook() override { return FImageBook; }
    // Decodes every image not used yet: the list as a save, or a draw of each, finds it.
    void DecodeImages() const { FImageBook.DecodeAll(); }
    // Rebuilds every section object from the INI (with the images as loaded, so colour shifts
    // start from them each time); builds none while nothing has been loaded.
    void LoadObjects();
    // Take effect at the next load of a visual-style file.
    void SetColorSchemeIndex(int32_t I) { FColorSchemeIndex = I; }
    void SetFontSchemeIndex(int32_t I) { FFontSchemeIndex = I; }
    int32_t ColorSchemeIndex() const { return FColorSchemeIndex; }
    int32_t FontSchemeIndex() const { return FFontSchemeIndex; }

    // The section object of a slot; null before a load.
    TmsuxThemeObject* Object(TmsuxSlot Slot) const { return SectionObjects[SlotIndex(Slot)].get(); }

    bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName) override;
    TRect WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view ObjectName) override;
    TRect WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                             std::string_view ObjectName) override;
    TRect WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                              TgzWindowButtonClass ButtonClass, std::string_view ObjectName) override;
    void WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                    std::string_view ObjectName) override;
    void WindowDrawClient(TgzWindowSubclass Subclass, TCanvas& Canvas, const TRect& R,
                          std::string_view ObjectName) override;
    void WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowButtonInfo& WindowButtonInfo,
                          std::string_view ObjectName) override;
    bool IsButtonDefined(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    bool IsButtonTransparent(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    void ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                    std::string_view ObjectName) override;
    bool IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    bool IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    void CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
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
    bool IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName) override;
    TRect EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                            std::string_view ObjectName) override;
    void EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                  std::string_view ObjectName) override;
    bool IsMemoDefined(TgzMemoSubclass Subclass, std::string_view ObjectName) override;
    bool IsMemoTransparent(TgzMemoSubclass Subclass, std::string_view ObjectName) override;
    TRect MemoGetClientRect(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                            std::string_view ObjectName) override;
    void MemoDraw(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                  std::string_view ObjectName) override;
    bool IsBoxDefined(TgzBoxSubclass Subclass, std::string_view ObjectName) override;
    bool IsBoxTransparent(TgzBoxSubclass Subclass, std::string_view ObjectName) override;
    TRect BoxGetClientRect(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                           std::string_view ObjectName) override;
    void BoxDraw(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                 std::string_view ObjectName) override;

    // The window's shape, hit test and caption text (Theme_msux_frame.cpp).
    std::unique_ptr<TRegion> WindowGetRegion(TgzWindowSubclass Subclass, const TRect& R,
                                             std::string_view ObjectName) override;
    TgzWindowHitTest WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo, int X, int Y,
                                      std::string_view ObjectName) override;
    void WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo, const TRect& R,
                        std::string_view ObjectName) override;

    // Track bars, group boxes, headers, status bars, panels, splitters, edit buttons, tabs,
    // lists, trees and grids (Theme_msux_controls.cpp).
    bool IsTrackDefined(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    bool IsTrackTransparent(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    void TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& TrackInfo,
                   std::string_view ObjectName) override;
    void TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& TrackBarInfo,
                      std::string_view ObjectName) override;
    void TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& TrackThumbInfo,
                        std::string_view ObjectName) override;
    TPoint TrackGetThumbSize(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& TrackThumbInfo,
                             std::string_view ObjectName) override;
    bool IsGroupDefined(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    bool IsGroupTransparent(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    void GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                   std::string_view ObjectName) override;
    bool IsHeaderDefined(TgzHeaderSubclass Subclass, std::string_view ObjectName) override;
    void HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& HeaderInfo,
                    std::string_view ObjectName) override;
    void HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                           std::string_view ObjectName) override;
    bool IsStatusDefined(TgzStatusSubclass Subclass, std::string_view ObjectName) override;
    TRect StatusGetClientRect(TgzStatusSubclass Subclass, const TgzStatusInfo& StatusInfo,
                              std::string_view ObjectName) override;
    void StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& StatusInfo,
                    std::string_view ObjectName) override;
    void StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                         std::string_view ObjectName) override;
    bool IsPanelDefined(TgzPanelSubclass Subclass, std::string_view ObjectName) override;
    TRect PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& PanelInfo,
                             std::string_view ObjectName) override;
    void PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                   std::string_view ObjectName) override;
    bool IsSplitterDefined(TgzSplitterSubclass Subclass, std::string_view ObjectName) override;
    void SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& SplitterInfo,
                      std::string_view ObjectName) override;
    void EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& EditButtonInfo,
                        std::string_view ObjectName) override;
    bool IsTabDefined(TgzTabSubclass Subclass, std::string_view ObjectName) override;
    TRect TabGetClientRect(TgzTabSubclass Subclass, const TgzTabInfo& TabInfo, std::string_view ObjectName) override;
    void TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& TabInfo,
                 std::string_view ObjectName) override;
    void TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     std::string_view ObjectName) override;
    void TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& TabButtonInfo,
                       std::string_view ObjectName) override;
    void TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    bool IsListDefined(TgzListSubclass Subclass, std::string_view ObjectName) override;
    void ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& ListInfo,
                  std::string_view ObjectName) override;
    void ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                      std::string_view ObjectName) override;
    void ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                       const TgzListGlyphInfo& ListGlyphInfo, std::string_view ObjectName) override;
    bool IsTreeDefined(TgzTreeSubclass Subclass, std::string_view ObjectName) override;
    void TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& TreeInfo,
                  std::string_view ObjectName) override;
    void TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                      std::string_view ObjectName) override;
    bool IsGridDefined(TgzGridSubclass Subclass, std::string_view ObjectName) override;
    void GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& GridInfo,
                  std::string_view ObjectName) override;
    void GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                      std::string_view ObjectName) override;

    // Menus, tool bars, docks and explorer bars (Theme_msux_menus.cpp).
    bool IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName) override;
    bool IsMenuTransparent(TgzMenuSubclass Subclass, std::string_view ObjectName) override;
    TRect MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& MenuInfo,
                            std::string_view ObjectName) override;
    void MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& MenuInfo,
                  std::string_view ObjectName) override;
    void MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                      std::string_view ObjectName) override;
    void MenuDrawItemText(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                          const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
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

    std::string ModuleFileName;
    std::string StyleName;
    TmsuxIni Ini;
    TStringList ColorNames, SizeNames, FileResNames;
    TgzBitmapList Images;
    int32_t CaptionBarHeight = 25, SMCaptionBarHeight = 17, BorderWidth = 4, SMBorderWidth = 3;
    TFont MsgBoxFont;
    TColor MenuColor = 0, MenuHilightColor = 0;
    TgzBitmap ScratchBitmap;

private:
    void WriteStream(TStream& Stream) const;
    // The stream's body: name, INI text, images. ReadBody replaces the content only when the
    // body reads whole; false otherwise.
    void WriteBody(TStream& Stream) const;
    bool ReadBody(TStream& Body);
    // Frees the section objects, then the images they link to; the theme holds nothing.
    void ClearContent();
    // What a load replaces, moved aside while the load is tried so that a failed one can put
    // it back whole (the same objects on the same bitmaps).
    struct TContent;
    TContent TakeContent();
    void PutContent(TContent&& Content);
    // Makes the loaded INI and images the theme's: objects, colours and fonts from them. False,
    // with the content that was there before back in place, when the INI holds a malformed number.
    bool Install(TContent&& Previous);
    // Puts the images back as loaded when a colour shift has changed them.
    void RestoreLoadedImages();
    // Draws Slot's object at Frame over R when the object exists.
    void DrawObject(TCanvas& Canvas, TmsuxSlot Slot, const TRect& R, int32_t Frame);
    // clBtnFace with a one-pixel edge, lightened top-left and darkened bottom-right when Raised.
    void DrawFaceEdge(TCanvas& Canvas, const TRect& R, bool Fill, bool Raised);
    // A popup's background: the menu colour framed in the menu highlight.
    void DrawPopupBackground(TCanvas& Canvas, const TRect& R);
    bool LoadModule(const std::string& FileName);

    int32_t FFontSchemeIndex = 0;
    int32_t FColorSchemeIndex = 0;
    std::array<std::unique_ptr<TmsuxThemeObject>, msuxSlotCount> SectionObjects;
    // While a visual-style file is being loaded, its images are put off to first use.
    bool FLoadingModule = false;
    // Decodes the images on first use; mutable, as a save of a theme whose images are not all
    // decoded yet decodes them.
    mutable TmsuxImageBook FImageBook;
    // Images by their exact (upper-case) name, kept with the list.
    std::unordered_map<std::string, TgzBitmap*> FImageIndex;
    void AddToImages(std::unique_ptr<TgzBitmap> Bitmap);
    // Whether a file or stream has been loaded: an empty theme holds no section objects.
    bool FLoaded = false;
    // The images as loaded, kept only once a hue or brightness shift alters the list's own
    // (in list order), so every reset starts from them; empty while the images are unaltered.
    std::vector<std::unique_ptr<TgzBitmap>> FLoadedImages;
    bool FImagesShifted = false;
};
