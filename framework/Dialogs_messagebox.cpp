// SPDX-License-Identifier: MIT
// The plain message box: a dialog form with the text and an OK button, shown modally.
#include "framework/Dialogs.h"
#include "framework/Forms.h"
#include "framework/Graphics_bitmap.h"
#include "framework/StdCtrls.h"
#include "platform/display_scale.h"
#include "platform/system_metrics.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

std::vector<TMessageBoxInfo>& OpenBoxes()
{
    static std::vector<TMessageBoxInfo> boxes;
    return boxes;
}

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

// CR LF and lone LF both end a line; the label draws CR LF breaks.
std::string NormaliseBreaks(const std::string& Text)
{
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else if (Text[i] == '\n') {
            out += "\r\n";
        } else {
            out += Text[i];
        }
    }
    return out;
}

// The client width a dialog needs to show Caption whole in its title bar: the text in the frame's
// bold caption face, the icon's place before it and the close button after it.
int32_t CaptionClientWidth(const std::string& Caption)
{
    TBitmap probe;
    probe.SetSize(1, 1);
    TCanvas& canvas = *probe.Canvas();
    canvas.Font()->SetName("MS Sans Serif");
    canvas.Font()->SetSize(8);
    canvas.Font()->SetStyle({fsBold});
    return canvas.TextWidth(Caption) + GetSystemMetrics(SM_CXSMICON) + GetSystemMetrics(SM_CXSIZE) + ScaleLength(16);
}

class TMessageForm : public TForm {
public:
    TMessageForm(const std::string& Text, const std::string& Caption) : TForm(nullptr)
    {
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetCaption(Caption);
        Message = CreateOwned<TLabel>(*this);
        Message->SetParent(this);
        Message->SetCaption(NormaliseBreaks(Text));
        // A box made in code: its margins and button are 96-dpi lengths, laid out at the scale
        // as a form resource's are when read.
        const int32_t margin = ScaleLength(16);
        Message->SetBounds(margin, margin, 0, 0);
        Message->SetAutoSize(false);
        Message->SetAutoSize(true);
        Ok = CreateOwned<TButton>(*this);
        Ok->SetParent(this);
        Ok->SetCaption("OK");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        const int32_t buttonWidth = ScaleLength(75), buttonHeight = ScaleLength(23);
        const int32_t width = std::max(
            {Message->Width() + 2 * margin, buttonWidth + 2 * margin + ScaleLength(64), CaptionClientWidth(Caption)});
        Ok->SetBounds((width - buttonWidth) / 2, Message->Top() + Message->Height() + margin, buttonWidth,
                      buttonHeight);
        SetClientSize(width, Ok->Top() + Ok->Height() + ScaleLength(12));
        SetActiveControl(Ok);
    }
    TLabel* Message;
    TButton* Ok;
    // Called once the box has been painted whole, children included.
    std::function<void()> OnShown;
    // The window the box serves (null: none); set before the box's window is made.
    HWND OwnerWindow;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TForm::CreateParams(Params);
        // Owned, the box stays above the window it serves and the desktop knows it belongs there.
        Params.WndParent = OwnerWindow;
    }

    // Posted from the first paint. A posted message comes before the paints still owed, so the
    // box and its children are painted and shown on the screen here first: a hook that takes a
    // screenshot sees the whole box, text included.
    static constexpr UINT WM_BOXSHOWN = WM_APP + 0x51;

    void Dispatch(TMessage& M) override
    {
        if (M.Msg == WM_BOXSHOWN) {
            UpdateWindow(WindowHandle());
            if (OnShown) std::exchange(OnShown, nullptr)();
            return;
        }
        TForm::Dispatch(M);
    }

    void PaintWindow(TDeviceContext& DC) override
    {
        TForm::PaintWindow(DC);
        if (OnShown && !FShownPosted) {
            FShownPosted = true;
            PostMessage(WindowHandle(), WM_BOXSHOWN, 0, 0);
        }
    }

    void CMDialogKey(TMessage& M) override
    {
        if (M.WParam == VK_RETURN || M.WParam == VK_ESCAPE) {
            SetModalResult(M.WParam == VK_RETURN ? mrOk : mrCancel);
            M.Result = 1;
            return;
        }
        TForm::CMDialogKey(M);
    }

private:
    bool FShownPosted = false;
};

// The window a box belongs to: the active one, else the main form, when it can be seen.
HWND BoxOwner()
{
    auto visible = [](HWND h) { return h && IsWindowVisible(h) && !IsIconic(h); };
    if (HWND active = GetActiveWindow(); visible(active)) return active;
    if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated() && visible(main->WindowHandle()))
        return main->WindowHandle();
    return {};
}

// Centred over the owner (on the work area without one), then moved as little as needed to
// lie whole on the owner's work area: an owner near a screen edge must not push the box off it.
void PlaceBox(TMessageForm& Form, HWND Owner)
{
    const TRect box = Form.BoundsRect();
    const TRect over = Owner ? GetWindowRect(Owner) : MonitorFromRect(box).WorkArea;
    const TRect area = MonitorFromRect(over).WorkArea;
    int32_t left = over.Left + (over.Width() - box.Width()) / 2;
    int32_t top = over.Top + (over.Height() - box.Height()) / 2;
    left = std::max(area.Left, std::min(left, area.Right - box.Width()));
    top = std::max(area.Top, std::min(top, area.Bottom - box.Height()));
    Form.SetBounds(left, top, box.Width(), box.Height());
}

}  // namespace

int ShowMessageBox(const std::string& Text, const std::string& Caption, UINT Flags)
{
    (void)Flags;  // one look for every box: text and OK
    const HWND owner = BoxOwner();
    auto form = Create<TMessageForm>(Text, Caption);
    form->OwnerWindow = owner;
    form->HandleNeeded();
    PlaceBox(*form, owner);
    OpenBoxes().push_back({form->WindowHandle(), form->Ok->Handle(), Text, Caption});
    struct TLeave {
        HWND Window;
        ~TLeave()
        {
            auto& boxes = OpenBoxes();
            boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                       [&](const TMessageBoxInfo& b) { return b.Window == Window; }),
                        boxes.end());
        }
    } leave{form->WindowHandle()};
    if (Hook()) {
        form->OnShown = [info = OpenBoxes().back()] {
            if (TMessageBoxHook hook = Hook()) hook(info);
        };
    }
    form->ShowModal();
    return IDOK;
}

void ShowMessage(const std::string& Text) { Application->MessageBox(Text); }

std::vector<TMessageBoxInfo> OpenMessageBoxes() { return OpenBoxes(); }

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook NewHook) { return std::exchange(Hook(), std::move(NewHook)); }

bool CloseMessageBox(HWND Window)
{
    for (const TMessageBoxInfo& b : OpenBoxes()) {
        if (b.Window != Window) continue;
        if (auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(Window))) {
            form->SetModalResult(mrOk);
            PostMessage(Window, WM_NULL, 0, 0);  // wakes the box's loop
            return true;
        }
    }
    return false;
}
