// SPDX-License-Identifier: MIT
// TGzEdit: the one-line edit's look and its refusal of line breaks.
#include "controls/Gz_edit.h"

#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/messages.h"
#include "theme/Gz_theme.h"

// The class table adds no properties to the memo's.
TClass TGzEdit::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzEdit>().Build();
    return &Info;
}

TGzEdit::TGzEdit(TComponent* AOwner) : TGzMemo(AOwner)
{
    // The current position is kept, and the edit takes a one-line default size of 150 by 24.
    SetBounds(FLeft, FTop, 150, 24);
    SetScrollBars(ssNone);
}

void TGzEdit::WndProc(TMessage& Message)
{
    // Typed or pasted one character at a time, a line break never enters the text.
    if (Message.Msg == WM_CHAR && (Message.WParam == u'\r' || Message.WParam == u'\n')) {
        // Setting Result to 0 without calling the memo swallows the character. Enter as a key is
        // left to the form, because WantsKey returns false.
        Message.Result = 0;
        return;
    }
    TGzMemo::WndProc(Message);
}

void TGzEdit::CreateParams(TCreateParams& Params)
{
    TGzMemo::CreateParams(Params);
    // Only these two styles are cleared, on top of whatever the memo sets.
    Params.Style &= ~(ES_MULTILINE | ES_WANTRETURN);
}

TgzEditDrawState TGzEdit::DrawState() const
{
    // Disabled takes precedence over read-only, which takes precedence over focus. Focus combined
    // with the pointer inside gives kedsFocusedHot.
    if (!Enabled()) return kedsDisabled;
    if (ReadOnly()) return kedsReadOnly;
    if (Focused()) return MouseInside() ? kedsFocusedHot : kedsFocused;
    return MouseInside() ? kedsHot : kedsNormal;
}

void TGzEdit::PaintBuffer(TCanvas& Canvas, const TRect& Rect)
{
    if (TgzTheme* theme = Themed()) {
        // The theme's single edit draw covers the whole element. PaintBorder makes the same call,
        // so a themed edit draws everything from either paint.
        theme->EditDraw(kescEdit, Canvas, EditInfo(Rect, DrawState()), ThemeObject());
        return;
    }
    TGzMemo::PaintBuffer(Canvas, Rect);
}

void TGzEdit::PaintBorder(TCanvas& Canvas, const TRect& Rect)
{
    if (TgzTheme* theme = Themed()) {
        theme->EditDraw(kescEdit, Canvas, EditInfo(Rect, DrawState()), ThemeObject());
        return;
    }
    TGzMemo::PaintBorder(Canvas, Rect);
}

TgzTheme* TGzEdit::Themed() const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // Themed needs both a linked theme and a definition of the edit element for ThemeObject.
    // Without either, the memo paints.
    return theme && IsObjectDefined(kescEdit, ThemeObject(), ThemeLink()) ? theme : nullptr;
}
