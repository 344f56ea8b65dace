// SPDX-License-Identifier: MIT
// The main window's composition from its form resource: what reading it needs registered, and
// the published fields bound to the components it made.
#include "controls/Gz_controls.h"
#include "controls/Gz_form.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Accessibility.h"
#include "framework/SysUtils.h"
#include "resources/Unit1_form.h"
#include "theme/Gz_engine.h"
#include "updater/Unit1.h"

namespace {

// A field whose component the resource lacks (or holds as another class) would leave the window
// half made: refuse the resource instead.
template <class T>
void Bind(const TForm1& Form, T*& Field, const char* Name)
{
    Field = dynamic_cast<T*>(Form.FindComponent(Name));
    if (!Field)
        throw EReadError(
            Format("The form resource of %s has no %s of class %s",
                   {std::string(TForm1::StaticClassName), std::string(Name), std::string(T::StaticClassName)}));
}

}  // namespace

void RegisterUnit1()
{
    RegisterThemeKinds();
    RegisterGzEngineClasses();
    RegisterGzControlClasses();
    RegisterGzFormClasses();
    if (!FindFormResource(TForm1::StaticClassName))
        RegisterFormResource(TForm1::StaticClassName, std::string(Unit1FormResource()));
}

void TForm1::Loaded()
{
    TForm::Loaded();
    Bind(*this, Label1, "Label1");
    Bind(*this, Label4, "Label4");
    Bind(*this, ProgressBar1, "ProgressBar1");
    Bind(*this, GzGlazier1, "GzGlazier1");
    Bind(*this, GzThemeList1, "GzThemeList1");
    Bind(*this, GzThemeLink1, "GzThemeLink1");
    Bind(*this, GzForm1, "GzForm1");
    Bind(*this, mReceive, "mReceive");
    Bind(*this, Button_Download, "Button_Download");
    Bind(*this, Button_Exit_System, "Button_Exit_System");
    SetAccessibleLocale("zh_TW.UTF-8");  // the window's texts are Traditional Chinese
    // The resource places the labels over what they name but cannot link them; a screen reader
    // needs the link to name the memo and the bar.
    SetAccessibleLabel(*mReceive, *Label4);
    SetAccessibleLabel(*ProgressBar1, *Label1);
}
