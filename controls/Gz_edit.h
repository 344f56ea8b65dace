// SPDX-License-Identifier: MIT
#pragma once
// TGzEdit: a one-line edit box. It is the themed memo with the edit element's look (the
// theme's edit border and ground instead of the memo's), no scroll bars, and no line breaks:
// Enter goes to the form (its default button) instead of the text.
#include "controls/Gz_memo.h"
#include "theme/Gz_theme_types.h"

class TgzTheme;

class TGzEdit : public TGzMemo {
    QX5_CLASS(TGzEdit, TGzMemo)
public:
    explicit TGzEdit(TComponent* AOwner = nullptr);
    void WndProc(TMessage& Message) override;
    // The edit element's draw state of now.
    TgzEditDrawState DrawState() const;

protected:
    // One line: the edit window takes a paste's first line only.
    void CreateParams(TCreateParams& Params) override;
    void PaintBuffer(TCanvas& Canvas, const TRect& Rect) override;
    void PaintBorder(TCanvas& Canvas, const TRect& Rect) override;
    bool WantsKey(uint16_t Key) const override
    {
        (void)Key;
        return false;
    }

private:
    // The theme that draws the edit when it defines the element, else null (the memo's look).
    TgzTheme* Themed() const;
};
