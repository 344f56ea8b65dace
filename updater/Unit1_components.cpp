// The main window's composition: places, captions, fonts, the instruction lines and the tab
// order, made in code.
#include "updater/Unit1.h"

#include "updater/Unit1_texts.h"

namespace {

// The form sits at 419,155 with a 370 by 370 client area, and the children below reach exactly its
// right and bottom edges.
constexpr int32_t FormLeft = 419, FormTop = 155, FormClientSize = 370;

void SetFontOf(TFont* Font, const char* Name, int32_t Height, TFontCharset Charset)
{
    Font->SetName(Name);
    Font->SetHeight(Height);
    Font->SetCharset(Charset);
}

}  // namespace

void TForm1::CreateComponents()
{
    namespace T = Unit1Texts;
    SetName("Form1");
    SetCaption(T::FormCaption);
    SetBorderIcons({biMinimize, biMaximize});
    SetColor(clBtnFace);
    // The memo and the buttons set no font of their own. Only Label4 and Label1 clear ParentFont
    // and set theirs.
    SetFontOf(Font(), "MS Sans Serif", -10, DEFAULT_CHARSET);
    SetLeft(FormLeft);
    SetTop(FormTop);
    SetClientSize(FormClientSize, FormClientSize);

    Label4 = CreateOwned<TLabel>(*this);
    Label4->SetName("Label4");
    Label4->SetParent(this);
    Label4->SetAutoSize(false);
    Label4->SetBounds(1, 0, 97, 13);
    Label4->SetCaption(T::Label4Caption);
    Label4->SetParentFont(false);
    SetFontOf(Label4->Font(), "華康細圓體", -12, CHINESEBIG5_CHARSET);

    mReceive = CreateOwned<TMemo>(*this);
    mReceive->SetName("mReceive");
    mReceive->SetParent(this);
    // Starts at row 17, below Label4 (rows 0 to 12), and ends at row 289, above the buttons at row
    // 297.
    mReceive->SetBounds(1, 17, 368, 273);
    mReceive->SetReadOnly(true);
    mReceive->SetScrollBars(ssVertical);
    for (const auto& line : T::InitialMemoLines())
        mReceive->Lines()->Add(line);

    Button_Download = CreateOwned<TButton>(*this);
    Button_Download->SetName("Button_Download");
    Button_Download->SetParent(this);
    Button_Download->SetBounds(1, 297, 178, 41);
    Button_Download->SetCaption(T::DownloadCaption);

    Button_Exit_System = CreateOwned<TButton>(*this);
    Button_Exit_System->SetName("Button_Exit_System");
    Button_Exit_System->SetParent(this);
    // Download spans columns 1 to 178 and Exit spans 192 to 369, which leaves a 13-pixel gap.
    // Exit's right edge meets the 370-wide client area.
    Button_Exit_System->SetBounds(192, 297, 178, 41);
    Button_Exit_System->SetCaption(T::ExitCaption);

    Label1 = CreateOwned<TLabel>(*this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 342, 36, 19);
    Label1->SetCaption(T::Label1Caption);
    Label1->SetParentFont(false);
    SetFontOf(Label1->Font(), "華康粗圓體", -12, CHINESEBIG5_CHARSET);

    ProgressBar1 = CreateOwned<TProgressBar>(*this);
    ProgressBar1->SetName("ProgressBar1");
    ProgressBar1->SetParent(this);
    // Rows 361 to 369 close the client area. The buttons end at row 337, and Label1 runs from row
    // 342 to row 360 just above the bar.
    ProgressBar1->SetBounds(1, 361, 354, 9);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetAnchors({akLeft, akTop, akRight, akBottom});
    ProgressBar1->SetShowHint(false);

    // Tab order runs bar, memo, Download, Exit.
    ProgressBar1->SetTabOrder(0);
    mReceive->SetTabOrder(1);
    Button_Download->SetTabOrder(4);
    Button_Exit_System->SetTabOrder(5);

    SetAutoSize(true);
    // Each MethodName is the name StaticClass registers for the same handler, so the name and the
    // lambda point at one method.
    OnCreate.Handler = [this](TObject* Sender) { FormCreate(Sender); };
    OnCreate.MethodName = "FormCreate";
    OnClose.Handler = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnClose.MethodName = "FormClose";
    Button_Download->OnClick.Handler = [this](TObject* Sender) { Button_DownloadClick(Sender); };
    Button_Download->OnClick.MethodName = "Button_DownloadClick";
    Button_Exit_System->OnClick.Handler = [this](TObject* Sender) { Button_Exit_SystemClick(Sender); };
    Button_Exit_System->OnClick.MethodName = "Button_Exit_SystemClick";
}
