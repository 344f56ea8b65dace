// SPDX-License-Identifier: MIT
#pragma once
// The main window's fixed texts: the instruction lines the memo starts with, the update run's
// log lines and boxes, and the locale-independent time stamp of the log.
#include <ctime>
#include <string>
#include <vector>

namespace Unit1Texts {

inline constexpr const char* FormCaption = "Novu QX5  軟體更新程式";
inline constexpr const char* Label1Caption = "執行";
inline constexpr const char* Label4Caption = "使用說明及訊息";
inline constexpr const char* DownloadCaption = "更新韌體";
inline constexpr const char* ExitCaption = "結束程式";

inline constexpr const char* FileOpened = "開啟檔案完成";
inline constexpr const char* Searching = "自動尋找COM,....請稍後";
inline constexpr const char* PleaseWait = "此程序可能需要30秒時間,請耐心等候!!";
inline constexpr const char* ComNotFound = "找不到COM.";
inline constexpr const char* ComFound = "找到COM";
inline constexpr const char* EraseStart = "清除FLASH開始: ";
inline constexpr const char* EraseFailed = "清除FLASH 失敗.";
inline constexpr const char* EraseEnd = "清除FLASH結束: ";
inline constexpr const char* TransferStart = "開始傳送檔案: ";
inline constexpr const char* TransferEnd = "結束傳送檔案: ";
inline constexpr const char* UpdateDone = "更新完成.                    ";
inline constexpr const char* UpdateFailed = "更新失敗.                    ";

// Said on standard error after a failed erase or write (the window keeps the system's boxes):
// the boot ROM that the updater talks to is never written, so a failed update can be repeated.
inline constexpr const char* RetryAdvice =
    "the update failed, but a failed update never touches the handset's boot ROM: take the battery out, put it "
    "back, and run the update again from the start.";

// The handset's factory default code quoted in the instructions.
inline constexpr const char* FactoryCode = "0000";

// The 42 lines the memo shows before the first update.
const std::vector<std::string>& InitialMemoLines();

// "Mon Mar 05 09:04:07 2007\n": English names and a zero-padded day whatever the locale.
std::string FormatTimeStamp(const std::tm& Local);

// A time-stamped log line: the label, the time stamp with its line feed, then the full stop.
std::string TimeStampedLine(const std::string& Label, const std::tm& Local);

}  // namespace Unit1Texts
