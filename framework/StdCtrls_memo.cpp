// SPDX-License-Identifier: MIT
// TCustomMemo and its lines, on the framework's edit window.
#include "framework/EditWindow.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"

TClass TMemoStrings::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TMemoStrings>().Build();
    return &Info;
}

// The memo's whole text is read and split again on every call. A break is a CR, an LF, or a CR LF
// pair taken as one break. A final break adds no empty line, so "a\r\nb\n" gives {"a", "b"} and
// "a\n\nb" gives {"a", "", "b"}. Without a memo the list is empty.
std::vector<std::string> TMemoStrings::Split() const
{
    std::vector<std::string> lines;
    if (!FMemo) return lines;
    const std::string text = FMemo->Text();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Every line, the last included, is followed by CR LF, and Split drops the final break, so the
// lines round-trip. For example, {"a", ""} becomes "a\r\n\r\n", which splits back into {"a", ""}.
void TMemoStrings::Join(const std::vector<std::string>& Lines)
{
    if (!FMemo) return;
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    FMemo->SetText(text);
}

// Count and each accessor below split the full text on every call, so a loop over all lines with
// Count and Get costs time quadratic in the text's length.
int TMemoStrings::Count() const { return static_cast<int>(Split().size()); }

std::string TMemoStrings::Get(int Index) const
{
    const auto lines = Split();
    if (Index < 0 || Index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", Index);
    return lines[static_cast<size_t>(Index)];
}

void TMemoStrings::Put(int Index, const std::string& S)
{
    auto lines = Split();
    if (Index < 0 || Index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", Index);
    lines[static_cast<size_t>(Index)] = S;
    Join(lines);
}

// Insert accepts Index equal to the line count, which appends a line. Put, Insert and Delete each
// rebuild the whole text and hand it to the memo through Join.
void TMemoStrings::Insert(int Index, const std::string& S)
{
    auto lines = Split();
    if (Index < 0 || Index > static_cast<int>(lines.size())) Error("List index out of bounds (%d)", Index);
    lines.insert(lines.begin() + Index, S);
    Join(lines);
}

void TMemoStrings::Delete(int Index)
{
    auto lines = Split();
    if (Index < 0 || Index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", Index);
    lines.erase(lines.begin() + Index);
    Join(lines);
}

void TMemoStrings::Clear()
{
    if (FMemo) FMemo->SetText({});
}

void TMemoStrings::SetText(std::string_view Value)
{
    if (FMemo) FMemo->SetText(std::string(Value));
}

// ---------------------------------------------------------------------------------------------

TClass TCustomMemo::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TCustomMemo>()
            .Enum("BorderStyle", &TCustomMemo::BorderStyle, &TCustomMemo::SetBorderStyle, TBorderStyleInfo, bsSingle)
            .Object("Lines", [](const TCustomMemo* m) { return m->Lines(); })
            .Bool("ReadOnly", &TCustomMemo::ReadOnly, &TCustomMemo::SetReadOnly, false)
            .Enum("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, TScrollStyleInfo, ssNone)
            .Event("OnChange", &TCustomMemo::OnChange, &TCustomMemo::OnChange)
            .Build();
    return &Info;
}

TClass TMemo::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TMemo>().Build();
    return &Info;
}

// The memo owns its line list, which is built with this memo as its target.
TCustomMemo::TCustomMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TMemoStrings>(this))
{
    // The text is stored as Lines, not as a caption.
    ControlStyle = {csClickEvents, csDoubleClicks};
    FWidth = 185;
    FHeight = 89;
    FTabStop = true;
    SetColor(clWindow);
}

TCustomMemo::~TCustomMemo() = default;

// The window is a multi-line "Edit" driven by the framework's edit-window procedure. ReadOnly,
// ScrollBars and BorderStyle are read only here, at creation. That is why SetScrollBars and
// SetBorderStyle recreate the window, while SetReadOnly can message the live one.
void TCustomMemo::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.DefProc = CreateEditWindowProc();
    Params.ClassName = "Edit";
    Params.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The edit window repaints what a new text changed (a line added repaints its own rows), so the
// control asks for no repaint of its own once it has a window.
void TCustomMemo::CMTextChanged(TMessage& Message)
{
    // Before the window exists, the inherited handling runs. After that, only the size is
    // re-adjusted.
    if (!HandleAllocated()) {
        TWinControl::CMTextChanged(Message);
        return;
    }
    AdjustSize();
}

void TCustomMemo::Dispatch(TMessage& Message)
{
    // Of the command notifications, only EN_CHANGE does anything: it raises Change. All others
    // stop here and are not passed on to the inherited Dispatch.
    if (Message.Msg == CN_COMMAND) {
        if (HIWORD(Message.WParam) == EN_CHANGE) Change();
        return;
    }
    // Letters typed here are text (read-only too), never another control's accelerator.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTCHARS;
        return;
    }
    TWinControl::Dispatch(Message);
}

void TCustomMemo::Change() { OnChange(this); }

void TCustomMemo::SetReadOnly(bool Value)
{
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    // Without a window only the field changes, and CreateParams applies it when the window is
    // made.
    if (FHandle) SendMessage(FHandle, EM_SETREADONLY, Value ? 1 : 0, 0);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    RecreateWnd();
}

void TCustomMemo::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

// Modified is false while there is no window. Otherwise it is the edit control's own modify flag.
bool TCustomMemo::Modified() const { return FHandle && SendMessage(FHandle, EM_GETMODIFY, 0, 0) != 0; }

void TCustomMemo::SetModified(bool Value)
{
    if (FHandle) SendMessage(FHandle, EM_SETMODIFY, Value ? 1 : 0, 0);
}

int32_t TCustomMemo::SelStart()
{
    uint32_t start = 0, end = 0;
    // EM_GETSEL writes the selection's start and end through the two pointers.
    SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int32_t>(start);
}

// Sending the same value as start and end puts the caret at Value with nothing selected.
void TCustomMemo::SetSelStart(int32_t Value) { SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(Value), Value); }

int32_t TCustomMemo::SelLength()
{
    uint32_t start = 0, end = 0;
    SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int32_t>(end - start);
}

// The start is kept and the end is moved to start + Value. For example, with start 5 and Value 3,
// characters 5 to 8 are selected.
void TCustomMemo::SetSelLength(int32_t Value)
{
    const int32_t start = SelStart();
    SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + Value);
}

// The range 0 to -1 selects the whole text.
void TCustomMemo::SelectAll() { SendMessage(Handle(), EM_SETSEL, 0, -1); }

TPoint TCustomMemo::CaretPos()
{
    uint32_t start = 0, end = 0;
    SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The caret is the selection's moving end; the edit reports it as the end for a forward one.
    const LRESULT line = SendMessage(FHandle, EM_LINEFROMCHAR, end, 0);
    const LRESULT lineStart = SendMessage(FHandle, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    return {static_cast<int32_t>(static_cast<LRESULT>(end) - lineStart), static_cast<int32_t>(line)};
}

int32_t TCustomMemo::FirstVisibleLine()
{
    return static_cast<int32_t>(SendMessage(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}
