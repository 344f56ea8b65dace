// SPDX-License-Identifier: MIT
// The framework's control classes in the class registry, for form resources.
#include "framework/ActnList.h"
#include "framework/ComCtrls.h"
#include "framework/Forms.h"
#include "framework/ImgList.h"
#include "framework/Menus.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"

void RegisterFrameworkControls()
{
    RegisterClasses({TForm::StaticClass(), TLabel::StaticClass(), TButton::StaticClass(), TMemo::StaticClass(),
                     TProgressBar::StaticClass(), TImageList::StaticClass(), TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass(), TGroupBox::StaticClass(), TActionList::StaticClass(),
                     TAction::StaticClass()});
}
