// SPDX-License-Identifier: MIT
#pragma once
// TGzThemePreview: a small sample window (caption "Active Window", caption buttons, client
// area) drawn by the theme of its ThemeLink, or the application theme, so that a person choosing
// a theme sees it.
#include "controls/Gz_controls.h"

class TGzThemePreview : public TGzControl {
    QX5_CLASS(TGzThemePreview, TGzControl)
public:
    explicit TGzThemePreview(TComponent* AOwner = nullptr);

protected:
    void PaintBuffer() override;
    // Every theme message repaints: the picture is the theme itself.
    void ThemeChanged(WPARAM Code) override;
};
