// SPDX-License-Identifier: MIT
// The themed popup menu: measuring and painting through the theme's popup-menu element.
#include "controls/Gz_popupmenu.h"

#include "controls/Gz_form_options.h"
#include "framework/Encodings.h"
#include "framework/Graphics.h"
#include "framework/ImgList.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/display_scale.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"

#include <algorithm>

namespace {
// The layout's lengths are 96-dpi pixels, taken at the desktop's scale where they are used.
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kArrowColumn = 16;
constexpr int32_t kShortCutGap = 24;
constexpr int32_t kMinItemHeight = 20;

int32_t ArrowColumn() { return ScaleLength(kArrowColumn); }

// The image list's width is already the screen's.
int32_t GlyphColumn(const TMenu& Menu)
{
    const int32_t image = Menu.Images() ? Menu.Images()->Width() : 0;
    return std::max(ScaleLength(16), image) + ScaleLength(6);
}

// Room beside a text measured to fit its own rectangle, for the theme's text margins.
constexpr int32_t kTextSlack = 8;

TgzThemeFont ItemFont(TOwnerDrawState State)
{
    if (State.Contains(odDisabled)) return ktfPopupMenuItemTextDisabled;
    return State.Contains(odSelected) ? ktfPopupMenuItemTextHot : ktfPopupMenuItemTextNormal;
}

// Mirrors a rectangle inside Outer when the menu reads right to left.
TRect Mirror(const TRect& R, const TRect& Outer, bool RightToLeft)
{
    if (!RightToLeft) return R;
    return {Outer.Left + Outer.Right - R.Right, R.Top, Outer.Left + Outer.Right - R.Left, R.Bottom};
}

// Src's rectangle R drawn at (X, Y) of Dst, mirrored left to right.
void CopyMirrored(TDeviceContext& Dst, int32_t X, int32_t Y, const TDeviceContext& Src, const TRect& R)
{
    Dst.StretchBlt(X, Y, R.Width(), R.Height(), Src, R.Right, R.Top, -R.Width(), R.Height(), SRCCOPY);
}

// The width Text takes on one line in the canvas's font ("&" marks not counted).
int32_t TextWidthOf(TCanvas& Canvas, const std::u16string& Text, UINT Flags)
{
    TRect r{0, 0, 0, 0};
    Canvas.DrawText(Text, r, Flags | DT_SINGLELINE | DT_CALCRECT);
    return r.Width();
}

// The theme draws its pieces left to right. A right-to-left menu has them drawn on a layer
// that holds what lies under them the right way round, and shows the layer mirrored.
class TMirrorLayer {
public:
    TMirrorLayer(TCanvas& Canvas, const TRect& Rect, bool RightToLeft) : FCanvas(Canvas), FRect(Rect)
    {
        TDeviceContext* dc = Canvas.Handle();
        if (!RightToLeft || !dc) return;
        FLayer.SetSize(Rect.Width(), Rect.Height());
        if (FLayer.Empty()) return;
        FTarget = dc;
        CopyMirrored(*FLayer.DC(), 0, 0, *dc, Rect);
    }
    ~TMirrorLayer()
    {
        if (FTarget)
            CopyMirrored(*FTarget, FRect.Left, FRect.Top, *FLayer.DC(), TRect{0, 0, FRect.Width(), FRect.Height()});
    }
    TMirrorLayer(const TMirrorLayer&) = delete;
    TMirrorLayer& operator=(const TMirrorLayer&) = delete;

    // Where the pieces are drawn, and the rectangle they fill there.
    TCanvas& Canvas() { return FTarget ? *FLayer.Canvas() : FCanvas; }
    TRect Rect() const { return FTarget ? TRect{0, 0, FRect.Width(), FRect.Height()} : FRect; }

private:
    TCanvas& FCanvas;
    TRect FRect;
    TgzBitmap FLayer;
    TDeviceContext* FTarget = nullptr;
};
}  // namespace

TClass TGzPopupMenu::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzPopupMenu>()
                                       .Component("ThemeLink", &TGzPopupMenu::ThemeLink, &TGzPopupMenu::SetThemeLink)
                                       .Build();
    return &Info;
}

TGzPopupMenu::TGzPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner), FOptions(std::make_unique<TGzPopupMenuOptions>())
{
}

TGzPopupMenu::~TGzPopupMenu() { SetThemeLink(nullptr); }

void TGzPopupMenu::SetThemeLink(TgzCustomThemeLink* Value)
{
    if (FThemeLink == Value) return;
    FThemeLink.Set(Value);
}

TgzTheme* TGzPopupMenu::MenuTheme() const
{
    TgzTheme* theme = GetThemeLink(FThemeLink);
    return theme && theme->IsMenuDefined(kmscPopupMenu, FThemeObject) ? theme : nullptr;
}

int32_t TGzPopupMenu::BorderWidth() const
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::BorderWidth();
    // One width serves all four sides: the widest margin keeps every item inside the frame.
    const TRect outer{0, 0, 200, 200};
    const TRect client = theme->MenuGetClientRect(kmscPopupMenu, MenuInfo(outer), FThemeObject);
    const int32_t widest =
        std::max({client.Left, client.Top, outer.Right - client.Right, outer.Bottom - client.Bottom});
    return std::clamp(widest, 0, ScaleLength(20));
}

TSize TGzPopupMenu::MeasureItem(TMenuItem& Item, TCanvas& Canvas)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::MeasureItem(Item, Canvas);
    if (Item.IsLine()) return {1, ScaleLength(kSeparatorHeight)};
    Canvas.Font()->Assign(theme->Fonts().GetFontForObject(ktfPopupMenuItemTextNormal, FThemeObject));
    if (Item.Default()) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
    const TSize text = Canvas.TextExtent(Item.Caption().empty() ? std::string(" ") : Item.Caption());
    int32_t width = GlyphColumn(*this) + text.cx + ArrowColumn();
    const std::string shortcut = Item.ShortCutText();
    if (!shortcut.empty()) width += ScaleLength(kShortCutGap) + Canvas.TextWidth(shortcut);
    int32_t height = std::max(text.cy + ScaleLength(6), ScaleLength(kMinItemHeight));
    if (Images()) height = std::max(height, Images()->Height() + ScaleLength(4));
    return {width, height};
}

void TGzPopupMenu::DrawBackground(TCanvas& Canvas, const TRect& Rect)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::DrawBackground(Canvas, Rect);
    TMirrorLayer layer(Canvas, Rect, RightToLeft());
    // Whatever the theme's frame leaves transparent shows the menu colour, not old pixels.
    layer.Canvas().Brush()->SetColor(clMenu);
    layer.Canvas().FillRect(layer.Rect());
    theme->MenuDraw(kmscPopupMenu, layer.Canvas(), MenuInfo(layer.Rect()), FThemeObject);
}

void TGzPopupMenu::DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::DrawItem(Item, Canvas, Rect, State);
    const bool rtl = RightToLeft();
    const bool disabled = State.Contains(odDisabled);
    const TgzMenuItemDrawState state = disabled ? kmidsDisabled : State.Contains(odSelected) ? kmidsHot : kmidsNormal;
    // The keyboard's highlight passes over items that cannot apply too: their face shows it,
    // their text and glyphs stay disabled.
    const TgzMenuItemDrawState faceState = State.Contains(odSelected) ? kmidsHot : state;
    {
        // The item's face and the sub-menu arrow, mirrored right to left (the arrow then points
        // the way the sub-menu opens).
        TMirrorLayer layer(Canvas, Rect, rtl);
        const TRect face = layer.Rect();
        if (Item.IsLine()) {
            theme->MenuDrawItem(kmscPopupMenu, layer.Canvas(), MenuItemInfo(face, kmicSeparator, kmidsNormal),
                                FThemeObject);
            return;
        }
        const TgzMenuItemInfo info = MenuItemInfo(face, kmicNormal, faceState);
        theme->MenuDrawItem(kmscPopupMenu, layer.Canvas(), info, FThemeObject);
        if (Item.Count() > 0)
            theme->MenuDrawItemGlyph(
                kmscPopupMenu, layer.Canvas(), info,
                MenuGlyphInfo(TRect{face.Right - ArrowColumn(), face.Top, face.Right, face.Bottom}, kmgSubMenuGlyph),
                FThemeObject);
    }

    // Images and marks keep their own look; only their column moves to the other side.
    const TgzMenuItemInfo info = MenuItemInfo(Rect, kmicNormal, state);
    const TRect glyph = Mirror({Rect.Left, Rect.Top, Rect.Left + GlyphColumn(*this), Rect.Bottom}, Rect, rtl);
    if (Images() && Item.ImageIndex() >= 0 && Item.ImageIndex() < Images()->Count())
        theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas, info,
                                 MenuGlyphInfo(glyph, Images(), Item.ImageIndex(), kgfaCenter, !disabled),
                                 FThemeObject);
    else if (Item.Checked())
        theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas, info,
                                 MenuGlyphInfo(glyph, Item.RadioItem() ? kmgRadioGlyph : kmgCheckGlyph), FThemeObject);

    Canvas.Font()->Assign(theme->Fonts().GetFontForObject(ItemFont(State), FThemeObject));
    if (Item.Default()) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
    Canvas.Brush()->SetStyle(bsClear);
    const TRect text = rtl ? TRect{Rect.Left + ArrowColumn(), Rect.Top, glyph.Left, Rect.Bottom}
                           : TRect{glyph.Right, Rect.Top, Rect.Right - ArrowColumn(), Rect.Bottom};
    // A theme's text part may align its texts its own way: each text gets a rectangle of its own
    // width at the side it belongs to, the caption by the glyphs, the shortcut at the far end.
    const UINT reading = rtl ? DT_RTLREADING : 0;
    const std::u16string caption = Utf8ToUtf16(Item.Caption());
    TRect captionRect = text;
    if (rtl)
        captionRect.Left = std::max(text.Left, text.Right - TextWidthOf(Canvas, caption, 0) - ScaleLength(kTextSlack));
    theme->MenuDrawItemText(kmscPopupMenu, Canvas, info,
                            TextInfo(captionRect, caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | reading),
                            FThemeObject);
    const std::u16string shortcut = Utf8ToUtf16(Item.ShortCutText());
    if (shortcut.empty()) return;
    const int32_t width = TextWidthOf(Canvas, shortcut, DT_NOPREFIX) + ScaleLength(kTextSlack);
    const TRect shortcutRect = rtl ? TRect{text.Left, text.Top, std::min(text.Right, text.Left + width), text.Bottom}
                                   : TRect{std::max(text.Left, text.Right - width), text.Top, text.Right, text.Bottom};
    theme->MenuDrawItemText(
        kmscPopupMenu, Canvas, info,
        TextInfo(shortcutRect, shortcut, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | reading), FThemeObject);
}
