// SPDX-License-Identifier: MIT
#pragma once
// TGzMemo: the framework's multi-line edit with a themed look. Its border and background come
// from the theme's memo element (else the classic sunken edge and its Color), the native edit
// still draws the text on top, and themed in-place bars cover its native scroll bars.
#include "framework/ComponentLink.h"
#include "framework/StdCtrls.h"

#include <cstdint>
#include <string>

class TCanvas;
class TgzCustomThemeLink;
class TGzScrollBar;
class TGzSubScrollBar;

class TGzMemo : public TMemo {
    QX5_CLASS(TGzMemo, TMemo)
public:
    explicit TGzMemo(TComponent* AOwner = nullptr);
    ~TGzMemo() override;

    void WndProc(TMessage& Message) override;
    void SetParent(TWinControl* AParent) override;

    TgzCustomThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzCustomThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value);
    TGzSubScrollBar* SubScrollBar() const { return FSubScrollBar; }
    bool MouseInside() const { return FMouseInside; }
    // Whether the theme draws the memo (else the classic look).
    bool Themed() const;

protected:
    // The bar the in-place bars show (a plain TGzScrollBar owned by Owner).
    virtual TGzScrollBar* CreateScrollBar(TComponent& Owner);
    // The background in Rect (client coordinates) and the border in Rect (window coordinates).
    virtual void PaintBuffer(TCanvas& Canvas, const TRect& Rect);
    virtual void PaintBorder(TCanvas& Canvas, const TRect& Rect);
    void Change() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Paints what is invalid now and presents it.
    void PaintNow();
    void PaintNonClient();
    void ThemeMessage(WPARAM Code);

    TComponentLink<TgzCustomThemeLink> FThemeLink{*this};
    std::string FThemeObject = "default";
    TGzSubScrollBar* FSubScrollBar = nullptr;  // owned as a component
    bool FMouseInside = false;
    bool FPaintPass = false;  // a WM_PAINT of the message loop's kind is being handled
};
