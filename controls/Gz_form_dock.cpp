// Owned-form docking: skinned forms that touch the dragged form edge to edge travel with it.
#include "controls/Gz_form.h"

#include "controls/Gz_form_drag.h"
#include "framework/Forms.h"
#include "platform/window.h"

#include <vector>

bool FormsDocked(const TRect& B, const TRect& Other, int Size)
{
    const TRect grown{Other.Left - Size, Other.Top - Size, Other.Right + Size, Other.Bottom + Size};
    if (IntersectRect(grown, B).IsEmpty()) return false;
    return B.Left == Other.Right || B.Right == Other.Left || B.Top == Other.Bottom || B.Bottom == Other.Top;
}

void TGzDefaultForm::MoveDockedForms(const TRect& From, TPoint Delta)
{
    if ((Delta.X == 0 && Delta.Y == 0) || !Application) return;
    TCustomForm* self = HostForm();
    const int s = FGravitation->Size();
    // Collected first: moving a form may change the application's list of forms.
    std::vector<TGzDefaultForm*> docked;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* other = dynamic_cast<TCustomForm*>(Application->Components(i));
        if (!other || other == self || !other->Visible()) continue;
        TGzDefaultForm* skinned = GetParentOvForm(other);
        if (!skinned || !skinned->Gravitation()->SnapToForms() || !other->HandleAllocated()) continue;
        if (FormsDocked(From, GetWindowRect(other->WindowHandle()), s)) docked.push_back(skinned);
    }
    for (TGzDefaultForm* other : docked) other->MoveWindow(Delta.X, Delta.Y);
}
