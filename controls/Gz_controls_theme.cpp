// SPDX-License-Identifier: MIT
// Binding a control to the bounds its theme stores for it.
#include "controls/Gz_controls.h"
#include "theme/Gz_theme.h"

void UpdateThemeLink(TControl* Control, TgzCustomThemeLink* Link, std::string_view ObjectName, bool Invalidate)
{
    if (!Control) return;
    TgzTheme* theme = GetThemeLink(Link);
    TRect r = theme ? theme->GetBounds(ObjectName) : TRect{};
    if (r.IsEmpty()) {
        if (Invalidate) Control->Invalidate();
        return;
    }
    // Negative edges keep the control's own.
    if (r.Left < 0) r.Left = Control->Left();
    if (r.Top < 0) r.Top = Control->Top();
    if (r.Right < 0) r.Right = Control->Left() + Control->Width();
    if (r.Bottom < 0) r.Bottom = Control->Top() + Control->Height();
    Control->SetBoundsRect(r);
}
