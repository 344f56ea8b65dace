// SPDX-License-Identifier: MIT
// The window frames: a gel title bar with rounded outer corners and its caption buttons, thin
// aqua borders and a pinstriped client. Stored 300 pixels wide; the caption buttons keep their
// distance from the right edge when the window is wider.
#include "tools/aqua_gen/aqua_layout.h"
#include "tools/aqua_gen/aqua_tree_build.h"
#include "tools/aqua_gen/aqua_trees.h"

namespace Aqua {
namespace {

constexpr int kStoredWidth = 300;
constexpr int kStoredHeight = 200;
constexpr int kCaption = 24;
constexpr int kBorder = 4;

// A caption button: the aqua cells of topbar.bmp while its window is active, a graphite face
// over the inactive bar while it is not (the class that knows both). The cells and the face are
// centred in the button, so the cells land where they lie in the bar.
TFcSystemButton* CaptionButton(TFcSkinObject& Top, const char* Name, TFcAction Action, int Left, const TRect& Normal,
                               const TRect& Hover, const TRect& Down, const TRect& Inactive)
{
    auto* b = Child<TFcSystemButton>(Top, Name, saTopRight, {Left, 0, Left + kCaptionButtonWidth, kCaption});
    b->Action = Action;
    b->TileStyle = tsCenter;
    Link(b->ActiveBitmap, "topbar.bmp", Normal);
    Link(b->BitmapHot, "topbar.bmp", Hover);
    Link(b->BitmapPressed, "topbar.bmp", Down);
    Link(b->Bitmap, "USERTILEBACKGROUND.png", Inactive);
    return b;
}

// A piece laid over the title bar that shows only while the window is inactive: its bitmap is
// the graphite look, its active bitmap an empty piece. It takes the kind of the piece it covers,
// so that the hit test answers the same over it.
TFcActiveBitmap* InactivePiece(TFcSkinObject& Top, const char* Name, TFcAlign Align, const TRect& Bounds, TFcKind Kind,
                               const TRect& Look, TscTileStyle Style)
{
    auto* p = Child<TFcActiveBitmap>(Top, Name, Align, Bounds);
    p->SetKind(Kind);
    Link(p->Bitmap, "USERTILEBACKGROUND.png", Look);
    Link(p->ActiveBitmap, "USERTILEBACKGROUND.png", UserTile::Empty);
    p->TileStyle = Style;
    return p;
}

// The inactive title bar: graphite corners that follow the bar's ends and a stretched middle.
// They lie above the bar's own pieces and below the caption buttons, so that a point on a
// button still finds the button. The right corner is pinned to the bar's right end: anchored by
// its distance to the right edge, it was moved by each change of width from wherever the last
// layout left it, and a window that sized itself after the first layout showed the aqua corner.
void BuildInactiveBar(TFcSkinObject& Top)
{
    using namespace UserTile;
    InactivePiece(Top, "InactiveLeft", saTopLeft, {0, 0, InactiveLeft.Width(), kCaption}, skTopLeft, InactiveLeft,
                  tsTile);
    InactivePiece(Top, "InactiveRight", saTopRightAngle,
                  {kStoredWidth - InactiveRight.Width(), 0, kStoredWidth, kCaption}, skTopRight, InactiveRight, tsTile);
    InactivePiece(Top, "InactiveCenter", saClient, {}, skCaption, InactiveCenter, tsStretch);
}

void BuildTop(TFcSkinObject& Form, bool AllButtons)
{
    auto* top = Child<TFcSkinObject>(Form, "Top", saTop, {0, 0, 0, kCaption});
    top->SetKind(skCaption);
    top->SetColor(clNone);

    auto* left = Child<TFcBitmapSkinObject>(*top, "TopLeft", saLeft, {0, 0, TopBar::TopLeft.Width(), kCaption});
    left->SetKind(skTopLeft);
    Link(left->Bitmap, "topbar.bmp", TopBar::TopLeft);
    auto* right = Child<TFcBitmapSkinObject>(*top, "TopRight", saRight, {0, 0, TopBar::TopRight.Width(), kCaption});
    right->SetKind(skTopRight);
    Link(right->Bitmap, "topbar.bmp", TopBar::TopRight);
    auto* center = Child<TFcBitmapSkinObject>(*top, "TopCenter", saClient);
    center->SetKind(skCaption);
    center->TileStyle = tsStretch;
    Link(center->Bitmap, "topbar.bmp", TopBar::TopCenter);
    BuildInactiveBar(*top);

    // The title sits on the stretched middle; its right margin follows the caption buttons.
    auto* title = Child<TFcTextObject>(*center, "Title", saClient);
    title->SetKind(skTitle);
    title->SetColor(clNone);
    title->TextAlign = TFcTextAlign::taCenter;
    title->TextEffect = teShadow;
    title->TextMarginLeft = 8;
    title->TextMarginRight = 8;
    title->TextMarginRightStretch = true;
    title->TextShiftSysIton = true;
    SetFontLook(*title->Font(), clWhite, true);
    for (TFcFont* f : {title->FontHot.get(), title->FontFocused.get(), title->FontPressed.get()})
        SetFontLook(*f, clWhite, true);
    SetFontLook(*title->FontDisabled, Bgr(0xE4, 0xEA, 0xF2), true);

    using namespace TopBar;
    const int closeLeft = 272;
    CaptionButton(*top, "Close", sbaClose, closeLeft, CloseNormal, CloseHot, CloseDown, UserTile::CloseInactive);
    if (AllButtons) {
        const int maxLeft = closeLeft - kCaptionButtonWidth - 2, minLeft = maxLeft - kCaptionButtonWidth - 2;
        CaptionButton(*top, "Max", sbaMaximize, maxLeft, MaxNormal, MaxHot, MaxHot, UserTile::MaxInactive);
        CaptionButton(*top, "Min", sbaMinimize, minLeft, MinNormal, MinHot, MinHot, UserTile::MinInactive);
        CaptionButton(*top, "SkinObject5", sbaRestore, maxLeft, RestoreNormal, RestoreHot, RestoreHot,
                      UserTile::RestoreInactive);
        // Roll buttons exist for the window's state logic but take no room in this look.
        Child<TFcSystemButton>(*top, "RollUp", saNone)->Action = sbaRollUp;
        Child<TFcSystemButton>(*top, "RollDown", saNone)->Action = sbaRollDown;
        // The window's icon, left of the title.
        Child<TFcSysButtonSkinObject>(*top, "SysMenu", saNone, {7, 4, 23, 20})->Action = sbaSysMenu;
    }
}

// A border piece: aqua while its window is active, graphite like the title bar while it is not
// (the class with a look for the inactive window).
TFcFormBitmapSkinObject* BorderPiece(TFcSkinObject& Parent, const char* Name, TFcAlign Align, const TRect& Bounds,
                                     TFcKind Kind, const TRect& Piece)
{
    auto* p = Child<TFcFormBitmapSkinObject>(Parent, Name, Align, Bounds);
    p->SetKind(Kind);
    Link(p->Bitmap, "border.bmp", Piece);
    Link(p->InactiveBitmap, "border.bmp", Border::Inactive(Piece));
    return p;
}

void BuildBorders(TFcSkinObject& Form)
{
    auto* bottom = Child<TFcSkinObject>(Form, "Bottom", saBottom, {0, 0, 0, kBorder});
    bottom->SetKind(skBottom);
    bottom->SetColor(clNone);
    BorderPiece(*bottom, "BottomLeft", saLeft, {0, 0, kBorder, kBorder}, skBottomLeft, Border::BottomLeft);
    BorderPiece(*bottom, "BottomRight", saRight, {0, 0, kBorder, kBorder}, skBottomRight, Border::BottomRight);
    BorderPiece(*bottom, "BottomCenter", saClient, {}, skBottom, Border::Bottom);
    BorderPiece(Form, "Left", saLeft, {0, 0, kBorder, 0}, skLeft, Border::Left);
    BorderPiece(Form, "Right", saRight, {0, 0, kBorder, 0}, skRight, Border::Right);
}

}  // namespace

std::unique_ptr<TFcSkinObject> BuildFormTree(const char* Name, bool AllButtons)
{
    auto form = Create<TFcSkinObject>();
    form->SetName(Name);
    form->SetKind(skForm);
    form->SetColor(Bgr(0xEE, 0xF2, 0xF7));
    BuildTop(*form, AllButtons);
    BuildBorders(*form);
    auto* client = Child<TFcBitmapSkinObject>(*form, "Client", saClient);
    client->SetKind(skClient);
    Link(client->Bitmap, "Dialog.bmp", {0, 0, 70, 40});
    // Laying out at the stored size places the aligned parts; the caption buttons were placed
    // for this width already.
    form->SetBoundsRect({0, 0, kStoredWidth, kStoredHeight});
    return form;
}

}  // namespace Aqua
