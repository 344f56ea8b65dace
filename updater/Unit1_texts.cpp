// SPDX-License-Identifier: MIT
#include "updater/Unit1_texts.h"

#include <cstdio>

namespace Unit1Texts {

// Built once on first use and shared by all callers. The only line that is not a literal splices
// FactoryCode into the factory-reset step.
const std::vector<std::string>& InitialMemoLines()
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
        std::string("   按鍵)->設定->回復原廠設定值，輸入密碼:") + FactoryCode + "後，(或",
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

std::string FormatTimeStamp(const std::tm& Local)
{
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Out-of-range fields fall back to index 0 instead of reading past the tables: tm_wday 9
    // prints Sun, and tm_mon -1 prints Jan.
    const int wday = Local.tm_wday >= 0 && Local.tm_wday < 7 ? Local.tm_wday : 0;
    const int mon = Local.tm_mon >= 0 && Local.tm_mon < 12 ? Local.tm_mon : 0;
    // snprintf truncates instead of overflowing if unusually wide fields exceed the 64 bytes.
    char text[64];
    // The fixed English names and %02d padding keep the stamp the same in any locale. tm_year
    // counts from 1900, and the line feed ends the stamp.
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d\n", weekdays[wday], months[mon], Local.tm_mday,
                  Local.tm_hour, Local.tm_min, Local.tm_sec, Local.tm_year + 1900);
    return text;
}

std::string TimeStampedLine(const std::string& Label, const std::tm& Local)
{
    // Label and stamp are joined without a separator; the labels carry their own trailing colon
    // and space.
    return Label + FormatTimeStamp(Local) + ".";
}

}  // namespace Unit1Texts
