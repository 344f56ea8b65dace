// SPDX-License-Identifier: MIT
#include "updater/Unit1_checks.h"

#include <cstring>
#include <string>

bool DemoHandset = false;
uint8_t NationalCode = 0;

namespace {

const char* const ReadOkText = "GetNationalCode";
const char* const ReadErrorText = "GetNationalCode Error !!!";
const char* const ForeignText = "System Error: GetNationalCode TW Error !!!";
// Differs from ForeignText only in the case of its last word, so the two rejections leave
// different memo lines.
const char* const EmptyCodeText = "System Error: GetNationalCode TW error !!!";
const char* const WriteOkText = "SetNationalCode Ok ";
const char* const WriteErrorText = "SetNationalCode Error !!!";
const char* const ForeignBox = "偵測到錯誤！\n請檢查您的手機是否為QX5台灣中文版。\n請拔開USB線和手機電池重新開機!!";
const char* const EmptyCodeBox = "檢查到手機國碼是空的,請拔開USB線和手機電池重新開機!!";
const char* const RetailName = "QX5-NOVU-TW-Z103-1-V4_12_0";

// Check_TW_National accepts ExpectedCode, marks DemoCode as a demonstration handset, gives
// EmptyCode its own rejection and rejects every other value as foreign.
constexpr uint8_t ExpectedCode = 0x00, DemoCode = 0xFE, EmptyCode = 0xFF;

// The first Width characters of Field equal Reference, ignoring ASCII letter case; the field's
// terminator ends the comparison, so a shorter field does not match.
bool StartsWithName(const char* Field, const char* Reference, size_t Width)
{
    // Only A to Z are folded, so bytes outside ASCII must match exactly. Testing the terminator
    // first keeps the loop inside a shorter field.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < Width; ++i) {
        if (Field[i] == '\0' || lower(Field[i]) != lower(Reference[i])) return false;
    }
    return true;
}

// The handset's bytes as a memo line: printable ASCII kept, anything else shown as '?'.
std::string PrintableName(const char* Field, size_t Size)
{
    std::string text;
    // Bytes of 0x80 and above fall outside the kept range whether char is signed or not, so they
    // show as '?'. The loop stops at Size when no terminator comes.
    for (size_t i = 0; i < Size && Field[i] != '\0'; ++i) text += Field[i] >= 0x20 && Field[i] < 0x7F ? Field[i] : '?';
    return text;
}

[[noreturn]] void Reject(TUpdaterUi& Ui, const char* Line, const char* Box)
{
    // Cleared first, so a rejection never leaves the demonstration flag set, even after
    // Check_Version set it and Check_TW_National then rejects.
    DemoHandset = false;
    Ui.PrintToMemo(Line);
    Ui.ShowMessage(Box);
    Ui.ExitProcess(0);
    throw TUpdaterExit{0};  // a seam that returns from ExitProcess must not let the run go on
}

}  // namespace

void Check_Version(CComport& Comport, TUpdaterUi& Ui, char (&HandsetVersion)[HandsetVersionSize])
{
    const bool read = Comport.ReadVersion(HandsetVersion, sizeof HandsetVersion);
    Ui.PrintToMemo(read ? ReadOkText : ReadErrorText);
    if (!read) Reject(Ui, ForeignText, ForeignBox);
    // These are prefix matches. "QX5-NOVU-TW-Z103-1-V4_12_0", the name BromVersion writes, passes
    // the second test. Accepted retail names add no memo line.
    if (StartsWithName(HandsetVersion, "QX5-OPR-TW-Z103-1", 17) ||
        StartsWithName(HandsetVersion, "QX5-NOVU-TW-Z103-1", 18))
        return;
    if (StartsWithName(HandsetVersion, "QX5-DEMO-EF-Z103-1", 18)) {
        Ui.PrintToMemo(PrintableName(HandsetVersion, sizeof HandsetVersion));
        DemoHandset = true;
        return;
    }
    Reject(Ui, ForeignText, ForeignBox);
}

void BromVersion(CComport& Comport, TUpdaterUi& Ui)
{
    // Zero-filled so the whole 64-byte field that is sent carries NUL after the 26-character name.
    char name[HandsetVersionSize] = {};
    std::strcpy(name, RetailName);
    Ui.PrintToMemo(Comport.WriteVersion(name, sizeof name) ? WriteOkText : WriteErrorText);
}

void Check_TW_National(CComport& Comport, TUpdaterUi& Ui)
{
    uint8_t code = 0;
    if (!Comport.ReadNationalCode(code)) {
        Ui.PrintToMemo(ReadErrorText);
        Reject(Ui, ForeignText, ForeignBox);
    }
    // Stored before the code is judged, so NationalCode holds the read value even when that value
    // is rejected.
    NationalCode = code;
    if (code == ExpectedCode) return;
    if (code == DemoCode) {
        DemoHandset = true;
        return;
    }
    if (code == EmptyCode) Reject(Ui, EmptyCodeText, EmptyCodeBox);
    Reject(Ui, ForeignText, ForeignBox);
}

void BromTW(CComport& Comport, TUpdaterUi& Ui)
{
    Ui.ClearMemo();
    Ui.PrintToMemo(Comport.WriteNationalCode(0) ? WriteOkText : WriteErrorText);
}
