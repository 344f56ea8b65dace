// SPDX-License-Identifier: MIT
// Info-record builders and the glyph helpers.
#include "theme/Gz_theme_types.h"

#include "framework/Graphics.h"
#include "framework/ImgList.h"
#include "graphics/Gz_bitmap.h"
#include "platform/text_flags.h"

// Copies the view into the record's own string, so the record stays usable after the caller's
// buffer is gone. The braces follow TgzTextInfo's field order.
TgzTextInfo TextInfo(const TRect& R, std::u16string_view Text, TgzTextAlign Align, TgzTextStyles Style,
                     TgzTextOrientation Orientation)
{
    return {R, std::u16string(Text), Align, Style, Orientation};
}

// Every field is value-initialised: a zero rectangle, no glyph, kgfaTopLeft and an empty
// GlyphOwner.
TgzGlyphInfo GlyphInfo() { return {}; }

// The bitmap is only borrowed. GlyphOwner stays empty, so the caller must keep Bitmap alive until
// the drawing call that reads this record.
TgzGlyphInfo GlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align) { return {R, Bitmap, Align}; }

TgzWindowInfo WindowInfo(const TRect& R, TgzWindowDrawStates DrawState, const TRect& ClipRect, TgzWindowButtons Buttons,
                         std::u16string_view Caption, bool DisabledNCArea)
{
    // The parameters give ClipRect before Buttons, but the record stores Buttons first, so the
    // braces swap them. Keep both orders in step if either one changes.
    return {R, DrawState, Buttons, ClipRect, std::u16string(Caption), DisabledNCArea};
}

TgzWindowButtonInfo WindowButtonInfo(const TRect& R, TgzWindowButtonClass ButtonClass, TgzWindowButtonDrawState State,
                                     TgzBitmap* Glyph)
{
    // As with GlyphInfo's bitmap form, GlyphOwner stays empty, so Glyph remains the caller's to
    // keep alive.
    return {R, ButtonClass, State, Glyph};
}

TgzWindowGripperInfo WindowGripperInfo(const TRect& R, bool Sizeable) { return {R, Sizeable}; }

TgzHintInfo HintInfo(const TRect& R) { return {R}; }

TgzPanelInfo PanelInfo(const TRect& R) { return {R}; }

TgzSplitterInfo SplitterInfo(const TRect& R) { return {R}; }

TgzScrollInfo ScrollInfo(const TRect& R) { return {R}; }

TgzTrackInfo TrackInfo(const TRect& R) { return {R}; }

TgzHeaderInfo HeaderInfo(const TRect& R) { return {R}; }

TgzStatusInfo StatusInfo(const TRect& R) { return {R}; }

TgzMenuInfo MenuInfo(const TRect& R) { return {R}; }

TgzDockInfo DockInfo(const TRect& R) { return {R}; }

TgzToolInfo ToolInfo(const TRect& R) { return {R}; }

TgzBarDockInfo BarDockInfo(const TRect& R) { return {R}; }

TgzBarInfo BarInfo(const TRect& R) { return {R}; }

TgzTabInfo TabInfo(const TRect& R) { return {R}; }

TgzListInfo ListInfo(const TRect& R) { return {R}; }

TgzListColumnInfo ListColumnInfo(const TRect& R) { return {R}; }

TgzTreeInfo TreeInfo(const TRect& R) { return {R}; }

TgzGridInfo GridInfo(const TRect& R) { return {R}; }

TgzMemoGutterInfo MemoGutterInfo(const TRect& R) { return {R}; }

TgzBarCaptionInfo BarCaptionInfo(const TRect& R, std::u16string_view Caption)
{
    (void)Caption;
    return {R};
}

// The label record carries no rectangle, only its draw state.
TgzLabelInfo LabelInfo(TgzLabelDrawState State) { return {State}; }

TgzButtonInfo ButtonInfo(const TRect& R, TgzButtonDrawState State) { return {R, State}; }

TgzCheckInfo CheckInfo(const TRect& R, TgzCheckDrawState State) { return {R, State}; }

TgzEditInfo EditInfo(const TRect& R, TgzEditDrawState State) { return {R, State}; }

TgzMemoInfo MemoInfo(const TRect& R, TgzMemoDrawState State) { return {R, State}; }

TgzBoxInfo BoxInfo(const TRect& R, TgzBoxDrawState State) { return {R, State}; }

TgzListItemInfo ListItemInfo(const TRect& R, TgzListItemDrawState State) { return {R, State}; }

TgzTreeItemInfo TreeItemInfo(const TRect& R, TgzTreeItemDrawState State) { return {R, State}; }

TgzStatusPanelInfo StatusPanelInfo(const TRect& R, TgzStatusPanelClass PanelClass) { return {R, PanelClass}; }

TgzSplitterButtonInfo SplitterButtonInfo(const TRect& R, TgzSplitterButtonClass ButtonClass)
{
    return {R, ButtonClass};
}

TgzPanelButtonInfo PanelButtonInfo(const TRect& R, TgzPanelButtonClass ButtonClass, TgzPanelButtonDrawState State)
{
    return {R, ButtonClass, State};
}

TgzTrackBarInfo TrackBarInfo(const TRect& R, TgzTrackBarClass BarClass, TgzTrackBarDrawState State)
{
    return {R, BarClass, State};
}

TgzTrackThumbInfo TrackThumbInfo(const TRect& R, TgzTrackThumbClass ThumbClass, TgzTrackThumbDrawState State)
{
    return {R, ThumbClass, State};
}

TgzTabItemInfo TabItemInfo(const TRect& R, TgzTabItemClass ItemClass, TgzTabItemDrawState State)
{
    return {R, ItemClass, State};
}

TgzTabButtonInfo TabButtonInfo(const TRect& R, TgzTabButtonClass ButtonClass, TgzTabButtonDrawState State)
{
    return {R, ButtonClass, State};
}

TgzBarButtonInfo BarButtonInfo(const TRect& R, TgzBarButtonClass ButtonClass, TgzBarButtonDrawState State)
{
    return {R, ButtonClass, State};
}

TgzBarItemInfo BarItemInfo(const TRect& R, TgzBarItemClass ItemClass, TgzBarItemDrawState State)
{
    return {R, ItemClass, State};
}

TgzMenuItemInfo MenuItemInfo(const TRect& R, TgzMenuItemClass ItemClass, TgzMenuItemDrawState State)
{
    return {R, ItemClass, State};
}

TgzToolItemInfo ToolItemInfo(const TRect& R, TgzToolItemClass ItemClass, TgzToolItemDrawState State)
{
    return {R, ItemClass, State};
}

TgzProgressInfo ProgressInfo(const TRect& R, TgzProgressPart Part, TgzProgressDrawState State)
{
    return {R, Part, State};
}

TgzHeaderSectionInfo HeaderSectionInfo(const TRect& R, TgzSectionState SectionState, TgzSectionDrawState State)
{
    return {R, SectionState, State};
}

TgzScrollButtonInfo ScrollButtonInfo(const TRect& R, TgzScrollButtonDrawState State, TgzScrollButtonClass ButtonClass)
{
    // The braces follow the record, which holds class then state, so the two arguments change
    // places here.
    return {R, ButtonClass, State};
}

TgzScrollAreaInfo ScrollAreaInfo(const TRect& R, TgzScrollAreaDrawState State, TgzScrollAreaClass AreaClass)
{
    // The arguments are swapped in the same way as ScrollButtonInfo, from state-then-class into
    // the record's class-then-state.
    return {R, AreaClass, State};
}

TgzEditButtonInfo EditButtonInfo(const TRect& R, TgzEditButtonDrawState State, TgzEditButtonClass ButtonClass)
{
    // This record also holds state before class, so the arguments go in as given. The scroll
    // builders above swap theirs.
    return {R, State, ButtonClass};
}

TgzGridItemInfo GridItemInfo(const TRect& R, TgzGridItemDrawState State, TgzGridItemClass ItemClass)
{
    return {R, State, ItemClass};
}

TgzGroupInfo GroupInfo(const TRect& R, const TRect& CaptionRect, TgzGroupDrawState State)
{
    return {R, CaptionRect, State};
}

// Kind is set to kmgNone explicitly, because a value-initialised record would read as
// kmgCheckGlyph, the enum's zero value.
TgzMenuGlyphInfo MenuGlyphInfo() { return {NullRect, nullptr, kgfaTopLeft, kmgNone}; }

TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzMenuGlyph Kind)
{
    return {R, Bitmap, Align, Kind};
}

// Built-in glyph kinds carry no bitmap and are always centred in R.
TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, TgzMenuGlyph Kind) { return {R, nullptr, kgfaCenter, Kind}; }

// As with MenuGlyphInfo(), ktgNone is set explicitly, because the zero value of TgzToolGlyph is
// ktigCheckGlyph.
TgzToolGlyphInfo ToolGlyphInfo() { return {NullRect, nullptr, kgfaTopLeft, ktgNone}; }

TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzToolGlyph Kind)
{
    return {R, Bitmap, Align, Kind};
}

TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, TgzToolGlyph Kind) { return {R, nullptr, kgfaCenter, Kind}; }

TgzListGlyphInfo ListGlyphInfo(const TRect& R, TgzBitmap* Bitmap, TgzGlyphAlign Align, TgzListGlyph Kind)
{
    // TgzListGlyphInfo stores Align before Glyph, unlike the other glyph records, so Align comes
    // second in the braces.
    return {R, Align, Bitmap, Kind};
}

TgzListGlyphInfo ListGlyphInfo(const TRect& R, TgzListGlyph Kind) { return {R, kgfaCenter, nullptr, Kind}; }

// Only the alignment bits and four style flags are read. Any other DrawText flag, DT_CALCRECT
// included, is dropped, and the result is always horizontal.
TgzTextInfo TextInfo(const TRect& R, std::u16string_view Text, UINT Flags)
{
    // DT_TOP and DT_LEFT are zero, so the absence of a bit means top or left. DT_VCENTER is tested
    // before DT_BOTTOM, so flags carrying both give the middle row.
    const int row = (Flags & DT_VCENTER) ? 1 : (Flags & DT_BOTTOM) ? 2 : 0;
    // DT_CENTER wins over DT_RIGHT in the same way. For example, DT_RIGHT | DT_VCENTER gives
    // column 2 and row 1, so the alignment is 2 * 3 + 1 = 7, ktxaMiddleRight.
    const int column = (Flags & DT_CENTER) ? 1 : (Flags & DT_RIGHT) ? 2 : 0;
    // The set starts empty, and ktxsDropShadow is never added here because no DrawText flag maps
    // to it.
    TgzTextStyles style;
    if (Flags & DT_RTLREADING) style.Include(ktxsRTLReading);
    if (Flags & DT_NOPREFIX) style.Include(ktxsNoPrefix);
    if (Flags & DT_SINGLELINE) style.Include(ktxsSingleLine);
    if (Flags & DT_WORDBREAK) style.Include(ktxsWordBreak);
    // The alignments run down each column: top, middle, bottom of the left column first.
    return {R, std::u16string(Text), static_cast<TgzTextAlign>(column * 3 + row), style, ktxoHorizontal};
}

TktlMargin Margin(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) { return {Left, Top, Right, Bottom}; }

// Each restore variant reports the same hit test as its plain button. A class without a case of
// its own, namely kwbTopmost, kwbTopmostRestore or kwbCustom, reports kwhtClient.
TgzWindowHitTest WindowButtonToHitTest(TgzWindowButtonClass ButtonClass)
{
    switch (ButtonClass) {
    case kwbSysMenu: return kwhtSysMenu;
    case kwbClose: return kwhtCloseButton;
    case kwbHelp: return kwhtHelpButton;
    case kwbMin:
    case kwbMinRestore: return kwhtMinButton;
    case kwbMax:
    case kwbMaxRestore: return kwhtMaxButton;
    case kwbRoll:
    case kwbRollRestore: return kwhtRollButton;
    case kwbTray: return kwhtTrayButton;
    default: return kwhtClient;
    }
}

// ---- Glyphs converted from graphics ---------------------------------------------------------

namespace {

// A single function-local shared pointer holds the unit's most recently converted bitmap. It is
// created on first use and shared by both conversion functions and ReleaseGlyphBitmap.
std::shared_ptr<TgzBitmap>& LastGlyph()
{
    static std::shared_ptr<TgzBitmap> Glyph;
    return Glyph;
}

}  // namespace

std::shared_ptr<TgzBitmap> SharedGraphicToBitmap(const TPersistent* Graphic)
{
    // The slot is reset before the null check, so every call, including a failing one, drops the
    // previous bitmap. A raw pointer from an earlier call stays valid only while another shared
    // pointer, such as a record's GlyphOwner, still holds that bitmap.
    LastGlyph().reset();
    if (!Graphic) return nullptr;
    auto bitmap = std::make_shared<TgzBitmap>();
    // The new bitmap takes its content from Graphic through Assign.
    bitmap->Assign(Graphic);
    // The unit's slot and the returned pointer now share ownership, so the bitmap lives until both
    // let go.
    LastGlyph() = bitmap;
    return bitmap;
}

// The raw pointer outlives the temporary shared pointer only because LastGlyph still holds the
// bitmap, until the next conversion or ReleaseGlyphBitmap.
TgzBitmap* GraphicToBitmap(const TPersistent* Graphic) { return SharedGraphicToBitmap(Graphic).get(); }

std::shared_ptr<TgzBitmap> SharedImagesToBitmap(const TCustomImageList* Images, int Index, bool Enabled)
{
    LastGlyph().reset();
    // A missing list, or one with a zero or negative image size, gives null, and the previous
    // bitmap has already been released.
    if (!Images || Images->Width() <= 0 || Images->Height() <= 0) return nullptr;
    auto bitmap = std::make_shared<TgzBitmap>();
    bitmap->SetSize(Images->Width(), Images->Height());
    // The bitmap is cleared to the transparent colour before drawing, so pixels the image leaves
    // unpainted stay see-through. Clearing after Draw would wipe the image.
    if (Images->Masked() || Images->DrawingStyle() == dsTransparent) {
        bitmap->Clear(gzTransparentVar);
        bitmap->Transparent = true;
    }
    // Index is passed to the list's Draw as it stands, and Enabled chooses the enabled or disabled
    // look.
    Images->Draw(*bitmap->GetCanvas(), 0, 0, Index, Enabled);
    LastGlyph() = bitmap;
    return bitmap;
}

TgzBitmap* ImagesToBitmap(const TCustomImageList* Images, int Index, bool Enabled)
{
    return SharedImagesToBitmap(Images, Index, Enabled).get();
}

// After this, raw pointers from earlier conversions are valid only where a record's GlyphOwner
// still holds the bitmap.
void ReleaseGlyphBitmap() { LastGlyph().reset(); }

TgzGlyphInfo GlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align)
{
    TgzGlyphInfo info{R, nullptr, Align};
    // The conversion also replaces the unit's last glyph, so the record and the unit share the
    // bitmap. GlyphOwner keeps it alive after a later conversion replaces the unit's copy.
    info.GlyphOwner = SharedGraphicToBitmap(Graphic);
    // Glyph is read only after GlyphOwner is set, so it points at the record's own bitmap, or is
    // null when Graphic was null.
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align)
{
    // Kind is kmgGlyph even when Graphic is null and Glyph therefore ends up null.
    TgzMenuGlyphInfo info{R, nullptr, Align, kmgGlyph};
    info.GlyphOwner = SharedGraphicToBitmap(Graphic);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align)
{
    // Kind is ktigGlyph even when no graphic was given and Glyph is null.
    TgzToolGlyphInfo info{R, nullptr, Align, ktigGlyph};
    info.GlyphOwner = SharedGraphicToBitmap(Graphic);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzListGlyphInfo ListGlyphInfo(const TRect& R, const TPersistent* Graphic, TgzGlyphAlign Align)
{
    (void)Align;  // always centred
    // The record is always klgCustom and centred, whichever alignment is passed.
    TgzListGlyphInfo info{R, kgfaCenter, nullptr, klgCustom};
    info.GlyphOwner = SharedGraphicToBitmap(Graphic);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzGlyphInfo GlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align)
{
    TgzGlyphInfo info{R, nullptr, Align};
    // This plain glyph form always draws the list image enabled, unlike the menu and tool forms,
    // which take Enabled.
    info.GlyphOwner = SharedImagesToBitmap(Images, Index, true);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzMenuGlyphInfo MenuGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align,
                               bool Enabled)
{
    TgzMenuGlyphInfo info{R, nullptr, Align, kmgGlyph};
    info.GlyphOwner = SharedImagesToBitmap(Images, Index, Enabled);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzToolGlyphInfo ToolGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align,
                               bool Enabled)
{
    TgzToolGlyphInfo info{R, nullptr, Align, ktigGlyph};
    info.GlyphOwner = SharedImagesToBitmap(Images, Index, Enabled);
    info.Glyph = info.GlyphOwner.get();
    return info;
}

TgzListGlyphInfo ListGlyphInfo(const TRect& R, const TCustomImageList* Images, int Index, TgzGlyphAlign Align)
{
    (void)Align;  // always centred
    TgzListGlyphInfo info{R, kgfaCenter, nullptr, klgCustom};
    // The list glyph form also always draws the image enabled.
    info.GlyphOwner = SharedImagesToBitmap(Images, Index, true);
    info.Glyph = info.GlyphOwner.get();
    return info;
}
