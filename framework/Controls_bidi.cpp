// SPDX-License-Identifier: MIT
// Right-to-left reading and alignment of controls, inherited from the parent like the font.
#include "framework/Controls.h"
#include "framework/TypInfo.h"

// Keeps each control's right-to-left mode either as its own or as its parent's, and turns that
// mode into text-drawing flags and mirrored alignment. An explicit SetBiDiMode clears the
// follow-parent flag and pushes the new mode into every child that still follows.
// BiDiModeFromParent reuses that setter and then sets the flag again.
const TEnumInfo TBiDiModeInfo{"TBiDiMode",
                              {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};

void TControl::SetBiDiMode(TBiDiMode Value)
{
    FParentBiDiMode = false;
    if (FBiDiMode == Value) return;
    FBiDiMode = Value;
    Perform(CM_BIDIMODECHANGED, 0, 0);
    Invalidate();
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < container->ControlCount(); ++i)
            if (container->Controls(i)->FParentBiDiMode) container->Controls(i)->BiDiModeFromParent();
}

void TControl::SetParentBiDiMode(bool Value)
{
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (Value) BiDiModeFromParent();
}

void TControl::BiDiModeFromParent()
{
    if (!FParent) return;
    SetBiDiMode(FParent->BiDiMode());
    FParentBiDiMode = true;
}

UINT TControl::DrawTextBiDiModeFlags(UINT Flags) const
{
    if (UseRightToLeftAlignment()) {
        // With right-to-left alignment, a right flag becomes left, and left text (neither right
        // nor centred) becomes right; centred text stays as it is.
        if ((Flags & DT_RIGHT) == DT_RIGHT) Flags &= ~DT_RIGHT;
        else if (!(Flags & DT_CENTER)) Flags |= DT_RIGHT;
    }
    if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
    return Flags;
}

TAlignment TControl::DrawAlignment(TAlignment Value) const
{
    if (!UseRightToLeftAlignment()) return Value;
    return Value == taLeftJustify ? taRightJustify : Value == taRightJustify ? taLeftJustify : Value;
}
