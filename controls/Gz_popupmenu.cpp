// The themed popup menu: measuring and painting through the theme's popup-menu element.
#include "controls/Gz_popupmenu.h"

#include "controls/Gz_form_options.h"
#include "framework/Encodings.h"
#include "framework/Graphics.h"
#include "framework/ImgList.h"
#include "framework/TypInfo.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"

#include <algorithm>

namespace {
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kArrowColumn = 16;
constexpr int32_t kShortCutGap = 24;
constexpr int32_t kMinItemHeight = 20;

int32_t GlyphColumn(const TMenu& Menu)
{
    const int32_t image = Menu.Images() ? Menu.Images()->Width() : 0;
    return std::max(16, image) + 6;
}

TgzThemeFont ItemFont(TOwnerDrawState State)
{
    if (State.Contains(odDisabled)) return ktfPopupMenuItemTextDisabled;
    return State.Contains(odSelected) ? ktfPopupMenuItemTextHot : ktfPopupMenuItemTextNormal;
}
}  // namespace

TClass TGzPopupMenu::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzPopupMenu>()
                                       .Component("ThemeLink", &TGzPopupMenu::ThemeLink, &TGzPopupMenu::SetThemeLink)
                                       .Build();
    return &Info;
}

TGzPopupMenu::TGzPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner), FOptions(std::make_unique<TGzPopupMenuOptions>()) {}

TGzPopupMenu::~TGzPopupMenu() { SetThemeLink(nullptr); }

void TGzPopupMenu::SetThemeLink(TgzThemeLink* Value)
{
    if (FThemeLink == Value) return;
    if (FThemeLink) FThemeLink->RemoveFreeNotification(this);
    FThemeLink = Value;
    if (Value) Value->FreeNotification(this);
}

void TGzPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FThemeLink) FThemeLink = nullptr;
    TPopupMenu::Notification(AComponent, Operation);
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
    const int32_t widest = std::max({client.Left, client.Top, outer.Right - client.Right, outer.Bottom - client.Bottom});
    return std::clamp(widest, 0, 20);
}

TSize TGzPopupMenu::MeasureItem(TMenuItem& Item, TCanvas& Canvas)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::MeasureItem(Item, Canvas);
    if (Item.IsLine()) return {1, kSeparatorHeight};
    Canvas.Font()->Assign(theme->Fonts().GetFontForObject(ktfPopupMenuItemTextNormal, FThemeObject));
    if (Item.Default()) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
    const TSize text = Canvas.TextExtent(Item.Caption().empty() ? std::string(" ") : Item.Caption());
    int32_t width = GlyphColumn(*this) + text.cx + kArrowColumn;
    const std::string shortcut = Item.ShortCutText();
    if (!shortcut.empty()) width += kShortCutGap + Canvas.TextWidth(shortcut);
    int32_t height = std::max(text.cy + 6, kMinItemHeight);
    if (Images()) height = std::max(height, Images()->Height() + 4);
    return {width, height};
}

void TGzPopupMenu::DrawBackground(TCanvas& Canvas, const TRect& Rect)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::DrawBackground(Canvas, Rect);
    // Whatever the theme's frame leaves transparent shows the menu colour, not old pixels.
    Canvas.Brush()->SetColor(clMenu);
    Canvas.FillRect(Rect);
    theme->MenuDraw(kmscPopupMenu, Canvas, MenuInfo(Rect), FThemeObject);
}

void TGzPopupMenu::DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State)
{
    TgzTheme* theme = MenuTheme();
    if (!theme) return TPopupMenu::DrawItem(Item, Canvas, Rect, State);
    if (Item.IsLine()) {
        theme->MenuDrawItem(kmscPopupMenu, Canvas, MenuItemInfo(Rect, kmicSeparator, kmidsNormal), FThemeObject);
        return;
    }
    const bool disabled = State.Contains(odDisabled);
    const TgzMenuItemDrawState state = disabled ? kmidsDisabled : State.Contains(odSelected) ? kmidsHot : kmidsNormal;
    const TgzMenuItemInfo info = MenuItemInfo(Rect, kmicNormal, state);
    theme->MenuDrawItem(kmscPopupMenu, Canvas, info, FThemeObject);

    const TRect glyph{Rect.Left, Rect.Top, Rect.Left + GlyphColumn(*this), Rect.Bottom};
    if (Images() && Item.ImageIndex() >= 0 && Item.ImageIndex() < Images()->Count())
        theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas, info, MenuGlyphInfo(glyph, Images(), Item.ImageIndex(), kgfaCenter, !disabled),
                                 FThemeObject);
    else if (Item.Checked())
        theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas, info, MenuGlyphInfo(glyph, Item.RadioItem() ? kmgRadioGlyph : kmgCheckGlyph),
                                 FThemeObject);
    if (Item.Count() > 0)
        theme->MenuDrawItemGlyph(kmscPopupMenu, Canvas, info,
                                 MenuGlyphInfo(TRect{Rect.Right - kArrowColumn, Rect.Top, Rect.Right, Rect.Bottom}, kmgSubMenuGlyph),
                                 FThemeObject);

    Canvas.Font()->Assign(theme->Fonts().GetFontForObject(ItemFont(State), FThemeObject));
    if (Item.Default()) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
    Canvas.Brush()->SetStyle(bsClear);
    const TRect text{glyph.Right, Rect.Top, Rect.Right - kArrowColumn, Rect.Bottom};
    theme->MenuDrawItemText(kmscPopupMenu, Canvas, info, TextInfo(text, Utf8ToUtf16(Item.Caption()), DT_SINGLELINE | DT_VCENTER | DT_LEFT),
                            FThemeObject);
    const std::string shortcut = Item.ShortCutText();
    if (!shortcut.empty())
        theme->MenuDrawItemText(kmscPopupMenu, Canvas, info,
                                TextInfo(text, Utf8ToUtf16(shortcut), DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX), FThemeObject);
}
