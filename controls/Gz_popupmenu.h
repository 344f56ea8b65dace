// SPDX-License-Identifier: MIT
#pragma once
// TGzPopupMenu: a popup menu painted by a theme's popup-menu element (frame, items, glyphs and
// texts in the theme's menu fonts) whenever the theme defines that element; otherwise it keeps
// the framework's plain look. The skinned form's system menu and tray menu are such menus.
#include "framework/ComponentLink.h"
#include "framework/Menus.h"

#include <map>
#include <memory>
#include <string>

class TgzBitmap;
class TgzTheme;
class TgzCustomThemeLink;
class TGzPopupMenuOptions;

class TGzPopupMenu : public TPopupMenu {
    QX5_CLASS(TGzPopupMenu, TPopupMenu)
public:
    explicit TGzPopupMenu(TComponent* AOwner = nullptr);
    ~TGzPopupMenu() override;

    // The theme is the link's, else the application theme (cleared when the link goes).
    TgzCustomThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzCustomThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value) { FThemeObject = Value; }
    // Blending, shadow and show animation of the menu's windows, as the skinned form has them:
    // where a compositing manager runs, translucency is the window's opacity and the shadow its
    // alpha; elsewhere both are drawn over a copy of the screen taken as the window opens
    // (Gz_popupmenu_effects.cpp).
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
    int32_t LevelShadowSize() const override;
    void LevelOpening(HWND Window, const TLevelPainter& PaintLevel) override;
    void PaintLevelWindow(HWND Window, TDeviceContext& DC, const TLevelPainter& PaintLevel) override;
    void LevelClosed(HWND Window) override;

protected:
private:
    TComponentLink<TgzCustomThemeLink> FThemeLink{*this};
    std::string FThemeObject = "default";
    std::unique_ptr<TGzPopupMenuOptions> FOptions;
    // What each open level's window needs of the screen behind it, by window.
    struct TLevelLook {
        TRect Frame;                            // the frame, window coordinates
        bool ShadowByAlpha = false;             // the compositor shows the shadow's alpha
        bool Opacity = false;                   // the compositor shows the window translucent
        std::unique_ptr<TgzBitmap> Background;  // the screen behind the window, when drawn over
    };
    std::map<LPARAM, TLevelLook> FLooks;
    // The level's picture: frame and items, over the shadow and the screen copy as needed.
    void ComposeLevel(HWND Window, TgzBitmap& Picture, const TLevelPainter& PaintLevel);
};
