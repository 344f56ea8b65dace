// SPDX-License-Identifier: MIT
// The trees of the controls: each names the children its element family looks up and links
// them to the state cells of the Aqua bitmaps.
#include "tools/aqua_gen/aqua_layout.h"
#include "tools/aqua_gen/aqua_tree_build.h"
#include "tools/aqua_gen/aqua_trees.h"

namespace Aqua {
namespace {

const TColor Black = clBlack;
// These match the grey and the aqua used in FillTables, so text drawn from the trees agrees with
// the tables.
const TColor GrayText = Bgr(0x8C, 0x94, 0xA0);
const TColor Selection = Bgr(52, 140, 232);
const TColor InkText = Bgr(34, 62, 104);

// A root has no colour of its own (clNone), so only its children paint. Its bounds set the size at
// which the tree is stored, 100 x 24 unless a size is given.
std::unique_ptr<TFcSkinObject> Root(const char* Name, const TRect& Bounds = {0, 0, 100, 24})
{
    auto r = Create<TFcSkinObject>();
    r->SetName(Name);
    r->SetColor(clNone);
    r->SetBoundsRect(Bounds);
    return r;
}

// A nine-part box over a whole cell, stretched, with even margins.
TFcBitmapBoxObject* Box(TFcSkinObject& Parent, const char* Name, const char* Bitmap, const TRect& Cell, int Margin,
                        TFcAlign Align = saClient)
{
    // The child takes the parent's whole rectangle. With even margins, the cell is cut into nine
    // parts; for example, border.bmp's 12 x 12 cell with margin 3 has 3 x 3 corners and a 6 x 6
    // middle, and both the edges and the middle stretch.
    auto* b = Child<TFcBitmapBoxObject>(Parent, Name, Align, Parent.GetBoundsRect());
    Link(b->Bitmap, Bitmap, Cell);
    SetMargins(*b, Margin, Margin, Margin, Margin);
    b->TileStyle = tsStretch;
    b->BorderTileStyle = tsStretch;
    return b;
}

// A nine-part box with a cell per state, taken from a strip (normal, hot, pressed, focused,
// disabled; Cells gives the index of each, -1 for none).
TFcButtonBitmapBoxObject* StateBox(TFcSkinObject& Parent, const char* Name, const char* Bitmap, int W, int H,
                                   bool Across, const int (&Cells)[5], int ML, int MT, int MR, int MB,
                                   TFcAlign Align = saClient)
{
    // Cells[0], the normal cell, is always linked. Any other state with -1 keeps an empty link.
    // For example, the scroll bar's BottomButton passes {4, 5, 6, -1, 7} on a vertical 16 x 16
    // strip, so its normal cell is {0, 64, 16, 80}.
    auto* b = Child<TFcButtonBitmapBoxObject>(Parent, Name, Align, Parent.GetBoundsRect());
    SetMargins(*b, ML, MT, MR, MB);
    b->TileStyle = tsStretch;
    b->BorderTileStyle = tsStretch;
    Link(b->Bitmap, Bitmap, Cell(W, H, Cells[0], Across));
    // Slot 0 is null because the normal cell goes to Bitmap above, and the loop starts at 1.
    TgzBitmapLink* links[] = {nullptr, &b->HotBitmap, &b->PressedBitmap, &b->FocusedBitmap, &b->DisabledBitmap};
    for (int s = 1; s < 5; ++s)
        if (Cells[s] >= 0) Link(*links[s], Bitmap, Cell(W, H, Cells[s], Across));
    return b;
}

// A bitmap object drawn unscaled in the middle of its rectangle, one cell per state.
TFcButtonObject* Glyph(TFcSkinObject& Parent, const char* Name, const char* Bitmap, int W, int H, bool Across,
                       const int (&Cells)[5])
{
    // Unlike StateBox, a glyph has no margins and is not stretched: each state cell is drawn at
    // its own size, centred.
    auto* b = Child<TFcButtonObject>(Parent, Name, saClient, Parent.GetBoundsRect());
    b->TileStyle = tsCenter;
    Link(b->Bitmap, Bitmap, Cell(W, H, Cells[0], Across));
    TgzBitmapLink* links[] = {nullptr, &b->BitmapHot, &b->BitmapPressed, &b->BitmapFocused, &b->BitmapDisabled};
    for (int s = 1; s < 5; ++s)
        if (Cells[s] >= 0) Link(*links[s], Bitmap, Cell(W, H, Cells[s], Across));
    return b;
}

// The text child the colour and font tables are read from when a skin stores none.
TFcTextObject* Text(TFcSkinObject& Parent, const char* Name, TColor Normal, TColor Hot)
{
    // The text child is placed by the control (saNone) and paints no background. Focused and
    // pressed text share the normal font; disabled text is grey.
    auto* t = Child<TFcTextObject>(Parent, Name, saNone);
    t->SetColor(clNone);
    SetFontLook(*t->Font(), Normal);
    SetFontLook(*t->FontHot, Hot);
    SetFontLook(*t->FontFocused, Normal);
    SetFontLook(*t->FontPressed, Normal);
    SetFontLook(*t->FontDisabled, GrayText);
    return t;
}

// The text child of items whose look changes with their state: Selected is the colour on a
// selected (or pressed, or chosen) item.
TFcTextObject* ItemText(TFcSkinObject& Parent, TFcTextAlign Align, TColor Normal, TColor Selected,
                        bool BoldSelected = false)
{
    // Always named "ItemText". Hot text keeps the normal colour, while focused and pressed text
    // take Selected, and are bold if asked.
    auto* t = Text(Parent, "ItemText", Normal, Normal);
    t->TextAlign = Align;
    SetFontLook(*t->FontFocused, Selected, BoldSelected);
    SetFontLook(*t->FontPressed, Selected, BoldSelected);
    return t;
}

// Item text that keeps the alignment the control asks for (a text object would impose its
// own): the state fonts of a colour button, whose colours are not drawn for text.
TFcColorButtonObject* FreeItemText(TFcSkinObject& Parent, TColor Normal, TColor Selected)
{
    // Has the same name, "ItemText", as ItemText, so a family finds either one. Here the focused
    // and pressed fonts take the selected colour, and the hot font stays normal.
    auto* t = Child<TFcColorButtonObject>(Parent, "ItemText", saNone);
    t->SetColor(clNone);
    SetFontLook(*t->Font(), Normal);
    SetFontLook(*t->HotFont, Normal);
    SetFontLook(*t->FocusedFont, Selected);
    SetFontLook(*t->PressedFont, Selected);
    SetFontLook(*t->DisabledFont, GrayText);
    return t;
}

std::unique_ptr<TFcSkinObject> CheckTree(const char* Name, const char* Bitmap, int W, int H, bool WithMixed)
{
    auto r = Root(Name, {0, 0, W, H});
    // The strips are vertical: cells 0 to 3 are unchecked normal, hot, pressed and disabled, 4 to
    // 7 are checked, and 8 to 11 are mixed. No state has a focused cell. A radio button without
    // the mixed glyph uses only cells 0 to 7.
    Glyph(*r, "Unchecked", Bitmap, W, H, false, {0, 1, 2, -1, 3});
    Glyph(*r, "Checked", Bitmap, W, H, false, {4, 5, 6, -1, 7});
    if (WithMixed) Glyph(*r, "Mixed", Bitmap, W, H, false, {8, 9, 10, -1, 11});
    Text(*r, "Text", Black, Black);
    return r;
}

std::unique_ptr<TFcSkinObject> ProgressTree()
{
    auto r = Root("ProgressBar", {0, 0, 100, 16});
    Box(*r, "Frame", "border.bmp", Border::Whole, 3);
    // The bar stretches Pbars.bmp's 40 x 16 cell over the client area, keeping a 2-pixel edge on
    // every side.
    auto* bar = Child<TFcBitmapObject>(*r, "Bar", saClient, {0, 0, 100, 16});
    Link(bar->Bitmap, "Pbars.bmp", {0, 0, 40, 16});
    SetMargins(*bar, 2, 2, 2, 2);
    bar->TileStyle = tsStretch;
    bar->BorderTileStyle = tsStretch;
    return r;
}

std::unique_ptr<TFcSkinObject> ScrollTree()
{
    auto r = Root("ScrollBar", {0, 0, 16, 100});
    // SCROLLARROWS.BMP: up, down, left, right, four states each.
    const char* names[] = {"TopButton", "BottomButton", "LeftButton", "RightButton"};
    for (int dir = 0; dir < 4; ++dir) {
        // SCROLLARROWS.BMP holds four cells per direction. For example, dir 2 (LeftButton) gives b
        // = 8: cells 8, 9 and 10, and 11 for disabled.
        const int b = dir * 4;
        StateBox(*r, names[dir], "SCROLLARROWS.BMP", 16, 16, false, {b, b + 1, b + 2, -1, b + 3}, 0, 0, 0, 0);
    }
    // The sliders keep 7-pixel ends only along their length (left and right for horizontal, top
    // and bottom for vertical), so just their middles stretch.
    StateBox(*r, "HorzSlider", "hscroll.bmp", 16, 16, true, {0, 1, 2, -1, 3}, 7, 0, 7, 0);
    StateBox(*r, "VertSlider", "vscroll.bmp", 16, 16, true, {0, 1, 2, -1, 3}, 0, 7, 0, 7);
    // The tracks have normal, hot and pressed cells only, on 48-pixel cells; they have no focused
    // or disabled cell.
    StateBox(*r, "HorzFrame", "hscroll2.bmp", 48, 16, true, {0, 1, 2, -1, -1}, 2, 0, 2, 0);
    StateBox(*r, "VertFrame", "vscroll2.bmp", 16, 48, true, {0, 1, 2, -1, -1}, 0, 2, 0, 2);
    return r;
}

std::unique_ptr<TFcSkinObject> EditTree(const char* Name, bool Combo)
{
    auto r = Root(Name, {0, 0, 100, 21});
    auto* frame = Child<TFcActiveBitmapBoxObject>(*r, "Frame", saClient, r->GetBoundsRect());
    Link(frame->Bitmap, "border.bmp", Border::Whole);
    SetMargins(*frame, 3, 3, 3, 3);
    frame->TileStyle = tsStretch;
    frame->BorderTileStyle = tsStretch;
    // The combo button uses its own vertical 20 x 21 strip. The edit's button uses arrows.bmp
    // cells 4 to 7, the same cells as the menu's downbutton.
    if (Combo) StateBox(*r, "Button", "COMBOBUTTON.BMP", 20, 21, false, {0, 1, 2, -1, 3}, 5, 5, 5, 5);
    else StateBox(*r, "Button", "arrows.bmp", 16, 16, true, {4, 5, 6, -1, 7}, 4, 4, 4, 4);
    Text(*r, "Text", Black, Black);
    return r;
}

std::unique_ptr<TFcSkinObject> ListTree()
{
    auto r = Root("ListBox", {0, 0, 100, 80});
    Box(*r, "Frame", "border.bmp", Border::Whole, 3);
    // The item's colours fill the rows: pale blue under the pointer, aqua with white text when
    // focused or pressed, and white otherwise.
    auto* item = Child<TFcColorButtonObject>(*r, "Item", saNone, {0, 0, 100, 16});
    item->SetColor(clWhite);
    item->HotColor = Bgr(0xE4, 0xF0, 0xFC);
    item->FocusedColor = Selection;
    item->PressedColor = Selection;
    item->DisabledColor = clWhite;
    SetFontLook(*item->Font(), Black);
    SetFontLook(*item->HotFont, Black);
    SetFontLook(*item->FocusedFont, clWhite);
    SetFontLook(*item->PressedFont, clWhite);
    SetFontLook(*item->DisabledFont, GrayText);
    FreeItemText(*r, Black, clWhite);
    return r;
}

std::unique_ptr<TFcSkinObject> SpinTree()
{
    auto r = Root("SpinButton", {0, 0, 16, 16});
    // arrows.bmp cells 16 to 19 lie at x = 256 to 320 of the horizontal strip.
    StateBox(*r, "Face", "arrows.bmp", 16, 16, true, {16, 17, 18, -1, 19}, 4, 4, 4, 4);
    return r;
}

// The bar family (docked panels with a caption and roll buttons).
std::unique_ptr<TFcSkinObject> PanelTree()
{
    auto r = Root("Panel", {0, 0, 120, 80});
    // The 22-pixel top margin equals the caption's height, so the panel's content starts below the
    // caption.
    SetMargins(*r, 4, 22, 4, 4);
    Box(*r, "Frame", "PLACEBARBACKGROUND.BMP", {0, 0, 17, 17}, 4);
    auto* caption = Child<TFcBitmapObject>(*r, "Caption", saTop, {0, 0, 120, 22});
    Link(caption->Bitmap, "TASKBARBACKGROUND.BMP", {0, 0, 26, 22});
    SetMargins(*caption, 5, 5, 5, 5);
    caption->TileStyle = tsStretch;
    caption->BorderTileStyle = tsStretch;
    SetFontLook(*caption->Font(), Black, true);
    Glyph(*r, "ButtonHide", "MDICLOSEBUTTON.png", 13, 13, false, {0, 1, 2, -1, 3});
    // Roll-down and roll-up link the same three cells and have no disabled cell.
    Glyph(*r, "ButtonRollDown", "SPECIALGROUPCOLLAPSE.BMP", 19, 17, false, {0, 1, 2, -1, -1});
    Glyph(*r, "ButtonRollup", "SPECIALGROUPCOLLAPSE.BMP", 19, 17, false, {0, 1, 2, -1, -1});
    // The bar's items: pearl, touched in aqua.
    StateBox(*r, "Item", "TOOLBARBUTTONS.BMP", 26, 26, false, {0, 1, 2, 4, 5}, 6, 6, 6, 6, saNone);
    return r;
}

std::unique_ptr<TFcSkinObject> TabsTree()
{
    auto r = Root("Tabs", {0, 0, 200, 120});
    Box(*r, "Frame", "TABPANEEDGE.BMP", {0, 0, 48, 19}, 4);
    // All four tab variants share TABITEM.BMP, with a cell for every state. The 2-pixel bottom
    // margin, against 6 on the other sides, keeps only a thin bottom edge.
    for (const char* n : {"Tab", "TabTop", "TabLeft", "TabRight"})
        StateBox(*r, n, "TABITEM.BMP", 26, 19, false, {0, 1, 2, 3, 4}, 6, 6, 6, 2, saNone);
    // The tab scroll buttons take arrows.bmp cells 8 to 11 (left) and 12 to 15 (right).
    StateBox(*r, "LeftButton", "arrows.bmp", 16, 16, true, {8, 9, 10, -1, 11}, 4, 4, 4, 4, saNone);
    StateBox(*r, "RightButton", "arrows.bmp", 16, 16, true, {12, 13, 14, -1, 15}, 4, 4, 4, 4, saNone);
    // The chosen tab's text is white and bold on its aqua gel.
    ItemText(*r, TFcTextAlign::taCenter, InkText, clWhite, true);
    return r;
}

std::unique_ptr<TFcSkinObject> TrackTree()
{
    auto r = Root("TrackBar", {0, 0, 120, 24});
    // All three track names link the same 10 x 5 piece with 2-pixel ends.
    for (const char* n : {"Track", "TrackHorz", "TrackVert"}) {
        auto* t = Child<TFcBitmapObject>(*r, n, saNone, {0, 0, 120, 5});
        Link(t->Bitmap, "SLIDERTRACKH.BMP", {0, 0, 10, 5});
        SetMargins(*t, 2, 2, 2, 2);
        t->TileStyle = tsStretch;
        t->BorderTileStyle = tsStretch;
    }
    struct TThumb {
        const char* Name;
        const char* Bitmap;
        int W, H;
    };
    const TThumb thumbs[] = {{"Thumb", "TRACKBAR.png", 11, 11},
                             {"ThumbHorz", "TRACKBAR.png", 11, 11},
                             {"ThumbHorzBoth", "TRACKBAR.png", 11, 11},
                             {"ThumbHorzTop", "TRACKBARU16.png", 13, 13},
                             {"ThumbHorzBottom", "TRACKBARD16.png", 13, 13},
                             {"ThumbVert", "TRACKBARD13.png", 11, 21},
                             {"ThumbVertBoth", "TRACKBARD13.png", 11, 21},
                             {"ThumbVertLeft", "TRACKBARL16.png", 13, 13},
                             {"ThumbVertRight", "TRACKBARR16.png", 13, 13}};
    // Each thumb is a vertical strip with all five states; the cell size comes from its file. For
    // example, ThumbVert at 11 x 21 has its hot cell at {0, 21, 11, 42}.
    for (const TThumb& t : thumbs) Glyph(*r, t.Name, t.Bitmap, t.W, t.H, false, {0, 1, 2, 3, 4});
    return r;
}

std::unique_ptr<TFcSkinObject> MenuTree(const char* Name, bool Popup)
{
    // A popup menu is 80 tall inside a border.bmp frame. A menu bar is 22 tall and stretches the
    // menu2.bmp bar background.
    auto r = Root(Name, {0, 0, 120, Popup ? 80 : 22});
    if (Popup) {
        Box(*r, "Frame", "border.bmp", Border::Whole, 3);
    } else {
        auto* frame = Child<TFcBitmapSkinObject>(*r, "Frame", saClient, r->GetBoundsRect());
        Link(frame->Bitmap, "menu2.bmp", menu2::BarBack);
        frame->TileStyle = tsStretch;
    }
    // Hot, focused and pressed share one highlight cell, and disabled has none. Popup items are 18
    // tall and bar items 22.
    auto* item = Child<TFcButtonBitmapBoxObject>(*r, "Item", saNone, {0, 0, 60, Popup ? 18 : 22});
    Link(item->Bitmap, "menu2.bmp", Popup ? menu2::PopupBack : menu2::BarBack);
    Link(item->HotBitmap, "menu2.bmp", Popup ? menu2::PopupItemHot : menu2::BarItemHot);
    Link(item->FocusedBitmap, "menu2.bmp", Popup ? menu2::PopupItemHot : menu2::BarItemHot);
    Link(item->PressedBitmap, "menu2.bmp", Popup ? menu2::PopupItemHot : menu2::BarItemHot);
    item->TileStyle = tsStretch;
    SetFontLook(*item->Font(), Black);
    auto* sep = Child<TFcBitmapSkinObject>(*r, "Separator", saNone, {0, 0, 60, 4});
    Link(sep->Bitmap, "menu2.bmp", menu2::Separator);
    sep->TileStyle = tsStretch;
    Glyph(*r, "Close", "MDICLOSEBUTTON.png", 13, 13, false, {0, 1, 2, -1, 3});
    Glyph(*r, "Min", "MDIMINBUTTON.png", 13, 13, false, {0, 1, 2, -1, 3});
    Glyph(*r, "Restore", "MDIMAXBUTTON.png", 13, 13, false, {0, 1, 2, -1, 3});
    // upbutton and downbutton take arrows.bmp cells 0 to 3 and 4 to 7.
    StateBox(*r, "upbutton", "arrows.bmp", 16, 16, true, {0, 1, 2, -1, 3}, 4, 4, 4, 4, saNone);
    StateBox(*r, "downbutton", "arrows.bmp", 16, 16, true, {4, 5, 6, -1, 7}, 4, 4, 4, 4, saNone);
    // White on the aqua highlight, hot or opened.
    auto* text = ItemText(*r, Popup ? TFcTextAlign::taLeft : TFcTextAlign::taCenter, Black, clWhite);
    // ItemText gives hot text the normal colour, so it is set to white here to read on the aqua
    // highlight.
    SetFontLook(*text->FontHot, clWhite);
    // A hint is a small popup window: a pale panel (the hint family finds it here).
    Box(*r, "Hint", "USERTILEBACKGROUND.png", UserTile::Hint, 4, saNone);
    return r;
}

std::unique_ptr<TFcSkinObject> ControlBarTree()
{
    auto r = Root("ControlBar", {0, 0, 200, 30});
    // Back stretches the bar background over the whole bar, and Frame is a separate pearl gel box
    // that the bar places itself (saNone).
    auto* back = Child<TFcBitmapSkinObject>(*r, "Back", saClient, r->GetBoundsRect());
    Link(back->Bitmap, "menu2.bmp", menu2::BarBack);
    back->TileStyle = tsStretch;
    auto* frame = Child<TFcBitmapBoxObject>(*r, "Frame", saNone, r->GetBoundsRect());
    Link(frame->Bitmap, "TASKBARBACKGROUND.BMP", {0, 0, 26, 22});
    SetMargins(*frame, 4, 4, 4, 4);
    frame->TileStyle = tsStretch;
    frame->BorderTileStyle = tsStretch;
    // Face and FlatFace link the same cells, so flat buttons look the same as raised ones.
    StateBox(*r, "Face", "TOOLBARBUTTONS.BMP", 26, 26, false, {0, 1, 2, 4, 5}, 6, 6, 6, 6, saNone);
    StateBox(*r, "FlatFace", "TOOLBARBUTTONS.BMP", 26, 26, false, {0, 1, 2, 4, 5}, 6, 6, 6, 6, saNone);
    Glyph(*r, "Chevron", "TASKBARCHEVRONVERT.BMP", 5, 12, false, {0, 1, 2, -1, 3});
    Glyph(*r, "FlatChevron", "TASKBARCHEVRONVERT.BMP", 5, 12, false, {0, 1, 2, -1, 3});
    auto* grab = Child<TFcBitmapObject>(*r, "Grabber", saNone, {0, 0, 6, 22});
    Link(grab->Bitmap, "TASKBARSIZINGBARRIGHT.BMP", {0, 0, 6, 9});
    // The grabber uses the 6 x 9 piece for a vertical grip; GrabberVert uses the 9 x 6 piece with
    // the horizontal tile style.
    grab->TileStyle = tsVertCenterTile;
    auto* grabV = Child<TFcBitmapObject>(*r, "GrabberVert", saNone, {0, 0, 22, 6});
    Link(grabV->Bitmap, "TASKBARSIZINGBARBOTTOM.BMP", {0, 0, 9, 6});
    grabV->TileStyle = tsHorzCenterTile;
    auto* sep = Child<TFcBitmapSkinObject>(*r, "Separator", saNone, {0, 0, 8, 22});
    Link(sep->Bitmap, "menu2.bmp", menu2::Separator);
    sep->TileStyle = tsStretch;
    ItemText(*r, TFcTextAlign::taCenter, InkText, InkText);
    // The dock of side bars (the bar-dock family finds it here): the bars' pearl.
    auto* dock = Child<TFcSkinObject>(*r, "ScrollBox", saNone, r->GetBoundsRect());
    dock->SetColor(clNone);
    auto* dockFrame = Child<TFcBitmapSkinObject>(*dock, "Frame", saClient, r->GetBoundsRect());
    Link(dockFrame->Bitmap, "menu2.bmp", menu2::BarBack);
    dockFrame->TileStyle = tsStretch;
    return r;
}

std::unique_ptr<TFcSkinObject> ToolBarTree()
{
    auto r = Root("ToolBar", {0, 0, 200, 30});
    auto* frame = Child<TFcBitmapSkinObject>(*r, "Frame", saClient, r->GetBoundsRect());
    Link(frame->Bitmap, "menu2.bmp", menu2::BarBack);
    frame->TileStyle = tsStretch;
    StateBox(*r, "Face", "TOOLBARBUTTONS.BMP", 26, 26, false, {0, 1, 2, 4, 5}, 6, 6, 6, 6, saNone);
    // A right margin of 11, against 6 elsewhere, keeps the rightmost 11 columns of each 24 x 23
    // cell unstretched.
    StateBox(*r, "SplitFace", "TOOLBARBUTTONSSPLIT.BMP", 24, 23, false, {0, 1, 2, 4, 5}, 6, 6, 11, 6, saNone);
    return r;
}

std::unique_ptr<TFcSkinObject> GridTree()
{
    auto r = Root("Grid", {0, 0, 120, 80});
    // Unlike the other roots, the grid paints a white background.
    r->SetColor(clWhite);
    Box(*r, "Frame", "border.bmp", Border::Whole, 3);
    // A cell stays white under the pointer; only a focused or pressed cell turns aqua with white
    // text.
    auto* cell = Child<TFcColorButtonObject>(*r, "Cell", saNone, {0, 0, 60, 18});
    cell->SetColor(clWhite);
    cell->HotColor = clWhite;
    cell->DisabledColor = clWhite;
    cell->FocusedColor = Selection;
    cell->PressedColor = Selection;
    SetFontLook(*cell->Font(), Black);
    SetFontLook(*cell->HotFont, Black);
    SetFontLook(*cell->FocusedFont, clWhite);
    SetFontLook(*cell->PressedFont, clWhite);
    SetFontLook(*cell->DisabledFont, GrayText);
    auto* fixed = Child<TFcBitmapObject>(*r, "Fixed", saNone, {0, 0, 60, 18});
    // The one-pixel column of the header background is stretched across the whole width.
    Link(fixed->Bitmap, "LISTVIEWHEADERBACKGROUND.BMP", {0, 0, 1, 18});
    fixed->TileStyle = tsStretch;
    SetFontLook(*fixed->Font(), Black);
    FreeItemText(*r, Black, clWhite);
    return r;
}

std::unique_ptr<TFcSkinObject> ButtonTree()
{
    auto r = Root("Button", {0, 0, 75, 25});
    auto* face = Child<TFcButtonObject>(*r, "Face", saClient, r->GetBoundsRect());
    Link(face->Bitmap, "BOTON.png", Boton::Normal);
    Link(face->BitmapHot, "BOTON.png", Boton::Hot);
    Link(face->BitmapPressed, "BOTON.png", Boton::Pressed);
    Link(face->BitmapFocused, "BOTON.png", Boton::Focused);
    Link(face->BitmapDisabled, "BOTON.png", Boton::Disabled);
    // Margins of 13, 7, 12 and 7 keep the gel's rounded ends and its top and bottom rows, so only
    // the middle of each BOTON.png cell stretches.
    SetMargins(*face, 13, 7, 12, 7);
    face->TileStyle = tsStretch;
    face->BorderTileStyle = tsStretch;
    Text(*r, "Text", Black, Black);
    return r;
}

std::unique_ptr<TFcSkinObject> SpeedButtonTree()
{
    auto r = Root("SpeedButton", {0, 0, 46, 22});
    // Buttons.bmp is a horizontal strip of 46 x 22 cells with all five states, in the csNormal to
    // csDisabled order.
    StateBox(*r, "Face", "Buttons.bmp", 46, 22, true, {0, 1, 2, 3, 4}, 11, 6, 11, 6);
    return r;
}

std::unique_ptr<TFcSkinObject> HeaderTree()
{
    auto r = Root("Header", {0, 0, 120, 18});
    auto* frame = Child<TFcBitmapSkinObject>(*r, "Frame", saClient, r->GetBoundsRect());
    Link(frame->Bitmap, "LISTVIEWHEADERBACKGROUND.BMP", {0, 0, 1, 18});
    frame->TileStyle = tsStretch;
    for (const char* n : {"Section", "SectionFirst", "SectionLast"}) {
        // A section draws the header background and switches to the aqua popup highlight with
        // white text when it is active.
        auto* s = Child<TFcActiveBitmap>(*r, n, saNone, {0, 0, 60, 18});
        Link(s->Bitmap, "LISTVIEWHEADERBACKGROUND.BMP", {0, 0, 1, 18});
        Link(s->ActiveBitmap, "menu2.bmp", menu2::PopupItemHot);
        s->TileStyle = tsStretch;
        SetFontLook(*s->Font(), Black);
        SetFontLook(*s->ActiveFont, clWhite);
    }
    ItemText(*r, TFcTextAlign::taLeft, Black, clWhite);
    return r;
}

std::unique_ptr<TFcSkinObject> StatusTree()
{
    auto r = Root("StatusBar", {0, 0, 200, 20});
    auto* frame = Child<TFcBitmapSkinObject>(*r, "Frame", saClient, r->GetBoundsRect());
    Link(frame->Bitmap, "menu2.bmp", menu2::BarBack);
    frame->TileStyle = tsStretch;
    Box(*r, "Panel", "PLACEBARBACKGROUND.BMP", {0, 0, 17, 17}, 4, saNone);
    auto* grip = Child<TFcBitmapSkinObject>(*r, "Gripper", saNone, {0, 0, 16, 17});
    Link(grip->Bitmap, "RESIZEGRIP2.BMP", {0, 0, 16, 17});
    // The 16 x 17 grip is drawn at its own size, centred.
    grip->TileStyle = tsCenter;
    ItemText(*r, TFcTextAlign::taLeft, InkText, InkText);
    return r;
}

std::unique_ptr<TFcSkinObject> ContainerTree()
{
    auto r = Root("Container", {0, 0, 120, 80});
    auto* panel = Child<TFcBitmapBoxObject>(*r, "Panel", saClient, r->GetBoundsRect());
    Link(panel->Bitmap, "PLACEBARBACKGROUND.BMP", {0, 0, 17, 17});
    SetMargins(*panel, 4, 4, 4, 4);
    panel->TileStyle = tsStretch;
    panel->BorderTileStyle = tsStretch;
    // Container text is centred, in ink.
    Text(*r, "Text", InkText, InkText)->TextAlign = TFcTextAlign::taCenter;
    // Group boxes (the group family finds them here): a bold caption above a light inset frame.
    auto* group = Child<TFcSkinObject>(*r, "GroupBox", saNone, r->GetBoundsRect());
    group->SetColor(clNone);
    auto* frame = Box(*group, "Frame", "USERTILEBACKGROUND.png", UserTile::GroupFrame, 5, saNone);
    // The top margin covers the 16 rows of caption room plus the frame's 5-pixel edge, 21 in all.
    // On the 24 x 31 GroupFrame cell, rows 0 to 20 form the top part, 21 to 25 the middle and 26
    // to 30 the bottom.
    frame->MarginTop = UserTile::GroupCaptionRoom + 5;
    auto* caption = Text(*group, "Caption", InkText, InkText);
    SetFontLook(*caption->Font(), InkText, true);
    SetFontLook(*caption->FontDisabled, GrayText, true);
    // Splitters between the panels: a pearl gel bar.
    Box(*r, "Splitter", "TASKBARBACKGROUND.BMP", {0, 0, 26, 22}, 3, saNone);
    return r;
}

}  // namespace

// The trees are pushed in stored order, 23 in all, starting with Form, which has every caption
// button, and ending with ToolWindow, which does not.
std::vector<std::unique_ptr<TFcSkinObject>> BuildTrees()
{
    std::vector<std::unique_ptr<TFcSkinObject>> t;
    t.push_back(BuildFormTree("Form", true));
    t.push_back(CheckTree("CheckBox", "CHECKM2.png", 14, 15, true));
    t.push_back(CheckTree("RadioButton", "RADIOM.png", 13, 13, false));
    t.push_back(ProgressTree());
    t.push_back(ScrollTree());
    t.push_back(EditTree("Edit", false));
    t.push_back(EditTree("ComboBox", true));
    t.push_back(ListTree());
    t.push_back(SpinTree());
    t.push_back(PanelTree());
    t.push_back(TabsTree());
    t.push_back(TrackTree());
    t.push_back(MenuTree("MenuBar", false));
    t.push_back(MenuTree("PopupMenu", true));
    t.push_back(ControlBarTree());
    t.push_back(ToolBarTree());
    t.push_back(GridTree());
    t.push_back(ButtonTree());
    t.push_back(SpeedButtonTree());
    t.push_back(HeaderTree());
    t.push_back(StatusTree());
    t.push_back(ContainerTree());
    t.push_back(BuildFormTree("ToolWindow", false));
    return t;
}

}  // namespace Aqua
