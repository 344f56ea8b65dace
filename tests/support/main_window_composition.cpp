#include "tests/support/main_window_composition.h"

#include "framework/ComCtrls.h"
#include "framework/StdCtrls.h"

const std::vector<std::string>& MainWindowMemoLines()
{
    static const std::vector<std::string> lines = {
        "★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆",
        "◎簡介：",
        "歡迎使用NOVU QX5軟體更新程式，您可利用此更新程式",
        "，將您的NOVU QX5手機內部之軟體更新到最新版本，如",
        "此一來您的NOVU QX5手機將會提高其穩定性，性能也會",
        "更加優化。更新前請詳讀以下說明：",
        " ",
        "◎軟體版本：",
        "QX5-NOVU-TW-Z103-1-V4.12.0",
        " ",
        "◎更新程式支援的作業系統：",
        "Windows 2000 繁體中文版、Windows XP 繁體中文版",
        " ",
        "◎執行步驟：",
        "1. 先將USB線插入電腦。",
        "2. 確認手機在關機狀態，而且USB線尚未插在手機上。",
        "3. 請按下『更新韌體』按鈕，做﹝建立連線〕動作。",
        "4. 然後按住手機上的【１】鍵，同時再將USB線插入手",
        "   機，程式將會自動找到 COM 埠，此時會開始自動執",
        "   行更新軟體的動作。",
        "5. 如果超過30秒程式沒找到COM 埠，請將手機電池拔起",
        "   後再裝回去，重新執行上述步驟。",
        "6. 當跳出〔更新完成〕對話框，即表示更新完成，請按",
        "   下『結束程式』結束程式執行。",
        "7. 軟體更新結束後，請記得回復手機原廠設定值，新的",
        "   WAP/MMS等相關設定才能啟動。",
        " ",
        "◎手動回復原廠設定值：",
        "1. 請用手動方式進入多功能選單(手機快速功能鍵的中間",
        "   按鍵)->設定->回復原廠設定值，輸入密碼:1234後，(或",
        "   使用者自己預設的密碼)手機會自動開機。",
        "2. 需注意回復原廠設定值後，該手機之前的預設值(來電",
        "   鈴聲，鬧鈴等等)會回到原廠設定。而新的WAP/MMS等",
        "   相關設定便可使用。",
        " ",
        "◎注意事項：",
        "1. 請確定更新前手機電池電力充足，以免影響程式執行。",
        "2. 請勿中斷軟體更新過程，更新過程如果發生中斷，將",
        "   手機電池拔起後再裝回去，然後重新執行程式。",
        "3. 更新過程約需三至五分鐘，請耐心等候。",
        " ",
        "★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆★☆",
    };
    return lines;
}

namespace {
template <class T>
T* Add(TForm& Form, const char* Name, TRect Bounds)
{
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

    auto* progress = Add<TProgressBar>(Form, "ProgressBar1", Bounds(1, 361, 354, 9));
    progress->SetMin(0);
    progress->SetMax(100);
    progress->SetAnchors({akLeft, akTop, akRight, akBottom});
    progress->SetTabOrder(0);
}
