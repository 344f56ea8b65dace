// SPDX-License-Identifier: MIT
#pragma once
// Standard controls: the label (windowless), the push button and the multi-line memo.
#include "framework/Controls.h"

class TLabel : public TGraphicControl {
    QX5_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* AOwner = nullptr);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void Paint() override;
    bool CanAutoSize(int32_t& NewWidth, int32_t& NewHeight) override;
    UINT TextFlags() const;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
    bool FWordWrap = false;
};

// A push button with its own window, painted in the classic raised look. It clicks when the left
// button is pressed and released over it, or with Space or Enter while it has the focus; a
// disabled button never clicks. A ModalResult is handed to the form it sits on.
class TButton : public TCustomControl {
    QX5_CLASS(TButton, TCustomControl)
public:
    explicit TButton(TComponent* AOwner = nullptr);
    void Click() override;
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    int32_t ModalResult() const { return FModalResult; }
    void SetModalResult(int32_t Value) { FModalResult = Value; }
    bool Pressed() const { return FPressed; }
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    bool WantsKey(uint16_t Key) const override { return Key == VK_RETURN; }
    void SetPressed(bool Value);

private:
    bool FDefault = false;
    bool FCancel = false;
    int32_t FModalResult = 0;
    bool FPressed = false;
    bool FSpaceDown = false;
};

// A frame with a caption that groups the controls placed on it.
class TGroupBox : public TCustomControl {
    QX5_CLASS(TGroupBox, TCustomControl)
public:
    explicit TGroupBox(TComponent* AOwner = nullptr);

protected:
    void Paint() override;
};

class TCustomMemo;

// The lines of a memo, read from and written to its text.
class TMemoStrings : public TStrings {
    QX5_CLASS(TMemoStrings, TStrings)
public:
    explicit TMemoStrings(TCustomMemo* Memo = nullptr) : FMemo(Memo) {}
    int Count() const override;
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void SetText(std::string_view Value) override;

private:
    std::vector<std::string> Split() const;
    void Join(const std::vector<std::string>& Lines);
    TCustomMemo* FMemo;
};

// A multi-line edit on the framework's edit window (framework/EditWindow.h). Text is UTF-8 with
// CR LF line breaks.
class TCustomMemo : public TWinControl {
    QX5_CLASS(TCustomMemo, TWinControl)
public:
    explicit TCustomMemo(TComponent* AOwner = nullptr);
    ~TCustomMemo() override;
    void Dispatch(TMessage& Message) override;

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(const TStrings* Value) { FLines->Assign(Value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Modified() const;
    void SetModified(bool Value);
    void Clear() { SetText(std::string()); }

    // The selection in UTF-16 units of the text.
    int32_t SelStart();
    void SetSelStart(int32_t Value);
    int32_t SelLength();
    void SetSelLength(int32_t Value);
    void SelectAll();
    // The caret: X is the column, Y the line.
    TPoint CaretPos();
    int32_t FirstVisibleLine();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    virtual void Change();
    void CMTextChanged(TMessage& Message) override;
    bool WantsKey(uint16_t Key) const override { return Key == VK_RETURN && !FReadOnly; }

private:
    std::unique_ptr<TMemoStrings> FLines;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    TBorderStyle FBorderStyle = bsSingle;
};

class TMemo : public TCustomMemo {
    QX5_CLASS(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* AOwner = nullptr) : TCustomMemo(AOwner) {}
};
