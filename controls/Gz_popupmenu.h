#pragma once
// TGzPopupMenu: a popup menu painted by a theme's popup-menu element (frame, items, glyphs and
// texts in the theme's menu fonts) whenever the theme defines that element; otherwise it keeps
// the framework's plain look. The skinned form's system menu and tray menu are such menus.
#include "framework/Menus.h"

#include <memory>
#include <string>

class TgzTheme;
class TgzThemeLink;
class TGzPopupMenuOptions;

class TGzPopupMenu : public TPopupMenu {
    QX5_CLASS(TGzPopupMenu, TPopupMenu)
public:
    explicit TGzPopupMenu(TComponent* AOwner = nullptr);
    ~TGzPopupMenu() override;

    // The theme is the link's, else the application theme (cleared when the link goes).
    TgzThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value) { FThemeObject = Value; }
    // Blending, shadow and animation settings (kept; the menu windows do not use them yet).
    TGzPopupMenuOptions* Options() const { return FOptions.get(); }
    // Right to left (BiDiMode bdRightToLeft) the theme's pieces are mirrored: images, texts and
    // shortcuts change sides, the sub-menu arrow points left, and the menu opens leftwards.
    bool RightToLeft() const { return BiDiMode() == bdRightToLeft; }
    // A menu opened from the notification-area icon.
    bool IsTrayMenu = false;

    // The theme that paints the menu now, or null for the plain look.
    TgzTheme* MenuTheme() const;

    TSize MeasureItem(TMenuItem& Item, TCanvas& Canvas) override;
    void DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State) override;
    void DrawBackground(TCanvas& Canvas, const TRect& Rect) override;
    int32_t BorderWidth() const override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TgzThemeLink* FThemeLink = nullptr;
    std::string FThemeObject = "default";
    std::unique_ptr<TGzPopupMenuOptions> FOptions;
};
