/*
 * Builds the updater's main window out of plain framework controls so a test can show it on a
 * backend. The form's own caption, border, colour, font and client size are set first; then a
 * local template creates each control owned by and parented to the form, names it and places it,
 * in a fixed order. The memo is filled from the updater's text unit, so a test compares against
 * the same lines the program shows.
 */
#include "tests/support/main_window_composition.h"

#include "framework/ComCtrls.h"
#include "framework/StdCtrls.h"
#include "updater/Unit1_texts.h"

const std::vector<std::string>& MainWindowMemoLines() { return Unit1Texts::InitialMemoLines(); }

namespace {
template <class T>
T* Add(TForm& Form, const char* Name, TRect Bounds)
{
    // The form is the owner, so destroying the form frees the control; SetParent makes it a child
    // drawn inside the form.
    T* c = new T(&Form);
    c->SetName(Name);
    c->SetParent(&Form);
    c->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return c;
}
}  // namespace

void BuildMainWindowComposition(TForm& Form)
{
    Form.SetCaption("Novu QX5  軟體更新程式");
    Form.SetBorderIcons({biMinimize, biMaximize});
    Form.SetBorderStyle(bsSingle);
    // Passes the current width and height back, so only the position changes here; SetClientSize
    // below fixes the size.
    Form.SetBounds(419, 155, Form.Width(), Form.Height());
    Form.SetColor(clBtnFace);
    Form.Font()->SetName("MS Sans Serif");
    Form.Font()->SetHeight(-10);
    Form.SetClientSize(370, 370);

    auto* label4 = Add<TLabel>(Form, "Label4", Bounds(1, 0, 97, 13));
    label4->SetAutoSize(false);
    label4->SetCaption("使用說明及訊息");
    label4->Font()->SetName("華康細圓體");
    label4->Font()->SetHeight(-12);
    label4->Font()->SetCharset(CHINESEBIG5_CHARSET);

    auto* memo = Add<TMemo>(Form, "mReceive", Bounds(1, 17, 368, 273));
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetTabOrder(1);
    for (const std::string& line : MainWindowMemoLines()) memo->Lines()->Add(line);

    auto* download = Add<TButton>(Form, "Button_Download", Bounds(1, 297, 178, 41));
    download->SetCaption("更新韌體");
    download->SetTabOrder(4);
    auto* exitButton = Add<TButton>(Form, "Button_Exit_System", Bounds(192, 297, 178, 41));
    exitButton->SetCaption("結束程式");
    exitButton->SetTabOrder(5);

    auto* label1 = Add<TLabel>(Form, "Label1", Bounds(0, 342, 36, 19));
    label1->SetAutoSize(false);
    label1->SetCaption("執行");
    label1->Font()->SetName("華康粗圓體");
    label1->Font()->SetHeight(-12);
    label1->Font()->SetCharset(CHINESEBIG5_CHARSET);

    // Anchored on all four sides, so it follows the form's edges when the client area is resized.
    auto* progress = Add<TProgressBar>(Form, "ProgressBar1", Bounds(1, 361, 354, 9));
    progress->SetMin(0);
    progress->SetMax(100);
    progress->SetAnchors({akLeft, akTop, akRight, akBottom});
    progress->SetTabOrder(0);
}
