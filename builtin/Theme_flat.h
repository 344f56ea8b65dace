// SPDX-License-Identifier: MIT
#pragma once
// TGzFlatTheme: a theme kind that draws every element with plain fills, one-pixel frames,
// rounded rectangles and the platform's frame-control glyphs from its own colour and font
// tables. It needs no file: it is made by name ("Flat"). Its colours do not follow the hue and
// brightness shifts; its font colours do. What it does not override is the base look.
#include <cstddef>

#include "theme/Gz_theme.h"
#include "theme/Gz_theme_rows.h"

// Most drawing overrides follow one pattern. FillOf picks a colour slot for the element's draw
// state from a per-family table. FillFramed, or FillRect for a plain face, paints that slot. A
// frame-control glyph is then drawn over it in the Border colour. The protected helpers keep that
// pattern in one place, so a change to the border colour or the fallback fill reaches every family
// at once.
class TGzFlatTheme : public TgzTheme {
    QX5_CLASS(TGzFlatTheme, TgzTheme)
public:
    // Static, so the kind's name can be read without making an instance.
    static std::string GetThemeName() { return "Flat"; }
    static TgzThemeConfig GetThemeConfig();

    // Width of the glyph column at the left of popup menus.
    int MenuGlyphWidth = 0;

    void ResetThemeColors() override;
    void ResetThemeFonts() override;

    // ---- Window frame
    bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName) override;
    TRect WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view ObjectName) override;
    TRect WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                             std::string_view ObjectName) override;
    TRect WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& WindowInfo,
                              TgzWindowButtonClass ButtonClass, std::string_view ObjectName) override;
    void WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo,
                    std::string_view ObjectName) override;
    void WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& WindowInfo, const TRect& R,
                        std::string_view ObjectName) override;
    void WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowButtonInfo& WindowButtonInfo,
                          std::string_view ObjectName) override;

    // ---- Which families this kind draws, and which let their parent show through
    bool IsHintDefined(TgzHintSubclass Subclass, std::string_view ObjectName) override;
    bool IsLabelDefined(TgzLabelSubclass Subclass, std::string_view ObjectName) override;
    bool IsPanelDefined(TgzPanelSubclass Subclass, std::string_view ObjectName) override;
    bool IsPanelTransparent(TgzPanelSubclass Subclass, std::string_view ObjectName) override;
    bool IsButtonDefined(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    bool IsButtonTransparent(TgzButtonSubclass Subclass, std::string_view ObjectName) override;
    bool IsCheckDefined(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    bool IsCheckTransparent(TgzCheckSubclass Subclass, std::string_view ObjectName) override;
    bool IsSplitterDefined(TgzSplitterSubclass Subclass, std::string_view ObjectName) override;
    bool IsSplitterTransparent(TgzSplitterSubclass Subclass, std::string_view ObjectName) override;
    bool IsScrollDefined(TgzScrollSubclass Subclass, std::string_view ObjectName) override;
    bool IsScrollTransparent(TgzScrollSubclass Subclass, std::string_view ObjectName) override;
    bool IsProgressDefined(TgzProgressSubclass Subclass, std::string_view ObjectName) override;
    bool IsProgressTransparent(TgzProgressSubclass Subclass, std::string_view ObjectName) override;
    bool IsTrackDefined(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    bool IsTrackTransparent(TgzTrackSubclass Subclass, std::string_view ObjectName) override;
    bool IsHeaderDefined(TgzHeaderSubclass Subclass, std::string_view ObjectName) override;
    bool IsHeaderTransparent(TgzHeaderSubclass Subclass, std::string_view ObjectName) override;
    bool IsStatusDefined(TgzStatusSubclass Subclass, std::string_view ObjectName) override;
    bool IsStatusTransparent(TgzStatusSubclass Subclass, std::string_view ObjectName) override;
    bool IsEditDefined(TgzEditSubclass Subclass, std::string_view ObjectName) override;
    bool IsEditTransparent(TgzEditSubclass Subclass, std::string_view ObjectName) override;
    bool IsGroupDefined(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    bool IsGroupTransparent(TgzGroupSubclass Subclass, std::string_view ObjectName) override;
    bool IsMemoDefined(TgzMemoSubclass Subclass, std::string_view ObjectName) override;
    bool IsMemoTransparent(TgzMemoSubclass Subclass, std::string_view ObjectName) override;
    bool IsBoxDefined(TgzBoxSubclass Subclass, std::string_view ObjectName) override;
    bool IsMenuDefined(TgzMenuSubclass Subclass, std::string_view ObjectName) override;
    bool IsMenuTransparent(TgzMenuSubclass Subclass, std::string_view ObjectName) override;
    bool IsDockDefined(TgzDockSubclass Subclass, std::string_view ObjectName) override;
    bool IsToolDefined(TgzToolSubclass Subclass, std::string_view ObjectName) override;
    bool IsBarDockDefined(TgzBarDockSubclass Subclass, std::string_view ObjectName) override;
    bool IsBarDefined(TgzBarSubclass Subclass, std::string_view ObjectName) override;
    bool IsBarTransparent(TgzBarSubclass Subclass, std::string_view ObjectName) override;
    bool IsTabDefined(TgzTabSubclass Subclass, std::string_view ObjectName) override;
    bool IsTabTransparent(TgzTabSubclass Subclass, std::string_view ObjectName) override;
    bool IsListDefined(TgzListSubclass Subclass, std::string_view ObjectName) override;
    bool IsListTransparent(TgzListSubclass Subclass, std::string_view ObjectName) override;
    bool IsTreeDefined(TgzTreeSubclass Subclass, std::string_view ObjectName) override;
    bool IsTreeTransparent(TgzTreeSubclass Subclass, std::string_view ObjectName) override;
    bool IsGridDefined(TgzGridSubclass Subclass, std::string_view ObjectName) override;
    bool IsGridTransparent(TgzGridSubclass Subclass, std::string_view ObjectName) override;

    // ---- Client rectangles
    TRect PanelGetClientRect(TgzPanelSubclass Subclass, const TgzPanelInfo& PanelInfo,
                             std::string_view ObjectName) override;
    TRect EditGetClientRect(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                            std::string_view ObjectName) override;
    TRect GroupGetClientRect(TgzGroupSubclass Subclass, const TgzGroupInfo& GroupInfo,
                             std::string_view ObjectName) override;
    TRect BoxGetClientRect(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                           std::string_view ObjectName) override;
    TRect MenuGetClientRect(TgzMenuSubclass Subclass, const TgzMenuInfo& MenuInfo,
                            std::string_view ObjectName) override;
    TRect BarDockGetClientRect(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                               std::string_view ObjectName) override;
    TRect BarGetClientRect(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                           std::string_view ObjectName) override;
    TRect ListGetClientRect(TgzListSubclass Subclass, const TgzListInfo& ListInfo,
                            std::string_view ObjectName) override;
    TRect TreeGetClientRect(TgzTreeSubclass Subclass, const TgzTreeInfo& TreeInfo,
                            std::string_view ObjectName) override;
    TRect GridGetClientRect(TgzGridSubclass Subclass, const TgzGridInfo& GridInfo,
                            std::string_view ObjectName) override;

    // ---- Plain fills and frames
    void PanelDraw(TgzPanelSubclass Subclass, TCanvas& Canvas, const TgzPanelInfo& PanelInfo,
                   std::string_view ObjectName) override;
    void SplitterDraw(TgzSplitterSubclass Subclass, TCanvas& Canvas, const TgzSplitterInfo& SplitterInfo,
                      std::string_view ObjectName) override;
    void ScrollDrawArea(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollAreaInfo& ScrollAreaInfo,
                        std::string_view ObjectName) override;
    void ProgressDraw(TgzProgressSubclass Subclass, TCanvas& Canvas, const TgzProgressInfo& ProgressInfo,
                      std::string_view ObjectName) override;
    void TrackDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackInfo& TrackInfo,
                   std::string_view ObjectName) override;
    void TrackBarDraw(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackBarInfo& TrackBarInfo,
                      std::string_view ObjectName) override;
    void TrackDrawThumb(TgzTrackSubclass Subclass, TCanvas& Canvas, const TgzTrackThumbInfo& TrackThumbInfo,
                        std::string_view ObjectName) override;
    void HeaderDraw(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderInfo& HeaderInfo,
                    std::string_view ObjectName) override;
    void HeaderDrawSection(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                           std::string_view ObjectName) override;
    void StatusDraw(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusInfo& StatusInfo,
                    std::string_view ObjectName) override;
    void EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& EditInfo,
                  std::string_view ObjectName) override;
    void MemoDraw(TgzMemoSubclass Subclass, TCanvas& Canvas, const TgzMemoInfo& MemoInfo,
                  std::string_view ObjectName) override;
    void BoxDraw(TgzBoxSubclass Subclass, TCanvas& Canvas, const TgzBoxInfo& BoxInfo,
                 std::string_view ObjectName) override;
    void DockDraw(TgzDockSubclass Subclass, TCanvas& Canvas, const TgzDockInfo& DockInfo,
                  std::string_view ObjectName) override;
    void BarDockDraw(TgzBarDockSubclass Subclass, TCanvas& Canvas, const TgzBarDockInfo& BarDockInfo,
                     std::string_view ObjectName) override;
    void BarDraw(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarInfo& BarInfo,
                 std::string_view ObjectName) override;
    void BarDrawCaption(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarCaptionInfo& BarCaptionInfo,
                        std::string_view ObjectName) override;
    void TabDraw(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabInfo& TabInfo,
                 std::string_view ObjectName) override;
    void ListDraw(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListInfo& ListInfo,
                  std::string_view ObjectName) override;
    void ListDrawColumn(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListColumnInfo& ListColumnInfo,
                        std::string_view ObjectName) override;
    void ListDrawItem(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                      std::string_view ObjectName) override;
    void TreeDraw(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeInfo& TreeInfo,
                  std::string_view ObjectName) override;
    void TreeDrawItem(TgzTreeSubclass Subclass, TCanvas& Canvas, const TgzTreeItemInfo& TreeItemInfo,
                      std::string_view ObjectName) override;
    void GridDraw(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridInfo& GridInfo,
                  std::string_view ObjectName) override;
    void GridDrawItem(TgzGridSubclass Subclass, TCanvas& Canvas, const TgzGridItemInfo& GridItemInfo,
                      std::string_view ObjectName) override;

    // ---- Text and glyphs that move with the state or the item's side
    void HeaderDrawText(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                        const TgzTextInfo& TextInfo, std::string_view ObjectName) override;
    void HeaderDrawGlyph(TgzHeaderSubclass Subclass, TCanvas& Canvas, const TgzHeaderSectionInfo& HeaderSectionInfo,
                         const TgzGlyphInfo& GlyphInfo, std::string_view ObjectName) override;
    void TabDrawText(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     const TgzTextInfo& TextInfo, std::string_view ObjectName) override;

    // ---- Controls with glyphs and states
    void ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& ButtonInfo,
                    std::string_view ObjectName) override;
    // A radio button is a rounded rectangle with corner ScaleLength(10). It is ringed LineWidth()
    // times, each ring inset one more pixel with its corner shrunk by two. When checked, it gets a
    // Border-coloured dot inset by ScaleLength(3). A check box takes a framed fill from
    // kCheckFills. It then gets a check mark anchored one line width left of and below the box
    // centre, or an inset square for the mixed states. Only the normal, hot, pressed and disabled
    // variants of checked and mixed show a mark.
    void CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& CheckInfo,
                   std::string_view ObjectName) override;
    // With a device handle, the context state is saved for the length of the call and the caption
    // rectangle is clipped out, unless it is empty. The frame is then drawn as LineWidth() nested
    // rounded rectangles, each with corner ScaleLength(5) minus two per ring, floored at 0.
    // Without a handle, nothing is clipped and the frame runs unbroken through the caption.
    void GroupDraw(TgzGroupSubclass Subclass, TCanvas& Canvas, const TgzGroupInfo& GroupInfo,
                   std::string_view ObjectName) override;
    // The draw state indexes kScrollButtonFills, whose second entry uses the focused colour. The
    // arrow follows ButtonClass. Any other class gets only the framed fill.
    void ScrollDrawButton(TgzScrollSubclass Subclass, TCanvas& Canvas, const TgzScrollButtonInfo& ScrollButtonInfo,
                          std::string_view ObjectName) override;
    // Drop-down and down buttons share the down arrow and up buttons get the up arrow. Every other
    // class is only the framed fill from kEditButtonFills.
    void EditDrawButton(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditButtonInfo& EditButtonInfo,
                        std::string_view ObjectName) override;
    // A custom glyph is centred with no box behind it. The other kinds get a box ScaleLength(13)
    // square, coloured by the item's state rather than the glyph's. Checked adds a check mark,
    // mixed adds a square inset by ScaleLength(3), and any other kind leaves the box empty.
    void ListDrawGlyph(TgzListSubclass Subclass, TCanvas& Canvas, const TgzListItemInfo& ListItemInfo,
                       const TgzListGlyphInfo& ListGlyphInfo, std::string_view ObjectName) override;
    // Fills the panel with the normal button face and draws its marks in that face shaded by -40.
    // Normal and disabled panels get a strip one line width wide down the right edge, inside an
    // inset of one line width. The gripper works in the panel inset by ScaleLength(5) and shifted
    // ScaleLength(3) down and right. It draws a thin band along the diagonal from top right to
    // bottom left, then a triangle in the lower right corner kept ScaleLength(2) clear of that
    // band.
    void StatusDrawPanel(TgzStatusSubclass Subclass, TCanvas& Canvas, const TgzStatusPanelInfo& StatusPanelInfo,
                         std::string_view ObjectName) override;
    // Only the hot state gets the hot fill; every other state, active ones included, shows the
    // normal face. For an active tab with a device handle, a strip one line width thick is clipped
    // out before DrawRing, so the ring stays open on that side. Top tabs lose their bottom edge,
    // left tabs their right, right tabs their left, and any other class its top. The clip is not
    // saved or restored here.
    void TabDrawItem(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabItemInfo& TabItemInfo,
                     std::string_view ObjectName) override;
    // The close class uses the caption close glyph and the four arrow classes use scroll glyphs.
    // The fill comes from kButtonFourFills, which bar buttons share.
    void TabDrawButton(TgzTabSubclass Subclass, TCanvas& Canvas, const TgzTabButtonInfo& TabButtonInfo,
                       std::string_view ObjectName) override;
    // Only the up, down and close classes get a glyph. Any other class shows just the state's
    // framed fill.
    void BarDrawButton(TgzBarSubclass Subclass, TCanvas& Canvas, const TgzBarButtonInfo& BarButtonInfo,
                       std::string_view ObjectName) override;

    // ---- Menus and tool bars
    void MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& MenuInfo,
                  std::string_view ObjectName) override;
    // Popup items repaint the white ground and the glyph column under themselves, so the popup's
    // look does not depend on MenuDraw having run first.
    void MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                      std::string_view ObjectName) override;
    void MenuDrawItemGlyph(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& MenuItemInfo,
                           const TgzMenuGlyphInfo& MenuGlyphInfo, std::string_view ObjectName) override;
    void ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& ToolInfo,
                  std::string_view ObjectName) override;
    void ToolDrawItem(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                      std::string_view ObjectName) override;
    // Lifts a glyph over its shadow for the hot and pressed states. MenuDrawItemGlyph lifts for
    // hot and selected instead.
    void ToolDrawItemGlyph(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolItemInfo& ToolItemInfo,
                           const TgzToolGlyphInfo& ToolGlyphInfo, std::string_view ObjectName) override;

protected:
    void ResetCodeDrawnFonts(TColor CaptionText, TColor InactiveCaptionText, bool StaticText);
    // Fill R with the colour of slot Fill, then frame it in the Border colour.
    void FillFramed(TCanvas& Canvas, const TRect& R, TgzThemeColor Fill);
    // Looked up in the colour table on each call rather than stored, so every frame and glyph
    // follows the current ktcBorder slot.
    TColor Border() const { return ThemeColor(ktcBorder); }
    // The fill a draw state shows: Fills is indexed by the family's draw state, and a state past
    // its end shows the normal button face.
    template <size_t N>
    static constexpr TgzThemeColor FillOf(const TgzThemeColor (&Fills)[N], int State)
    {
        // N is deduced from the array, so a table can gain entries without any change here. For
        // example, kButtonFills has seven entries, so draw state 7 and every state above it fall
        // back to ktcButtonNormal.
        return TableRow(Fills, State, ktcButtonNormal);
    }
};
