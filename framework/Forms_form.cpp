// SPDX-License-Identifier: MIT
// TCustomForm: a top-level window control with a caption, border icons, a place on the screen,
// closing through WM_CLOSE, modal showing and Tab moves between its controls.
#include "framework/Classes_filer.h"
#include "framework/Forms.h"
#include "framework/Graphics_scope.h"
#include "framework/Menus.h"
#include "framework/ScopeExit.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "platform/desktop.h"
#include "platform/display_scale.h"
#include "platform/system_metrics.h"

#include <algorithm>
#include <map>

const TEnumInfo TBorderIconInfo{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
const TEnumInfo TPositionInfo{"TPosition",
                              {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                               "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};

// ---------------------------------------------------------------------------------------------

namespace {
// The map is created on first call, so registrations from other files' static initialisers find it
// ready; std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& FormResources()
{
    static std::map<std::string, std::string, std::less<>> map;
    return map;
}
}  // namespace

void RegisterFormResource(std::string_view ClassName, std::string Bytes)
{
    // Registering a class name a second time replaces the bytes stored for it.
    FormResources()[std::string(ClassName)] = std::move(Bytes);
}
void UnregisterFormResource(std::string_view ClassName)
{
    auto it = FormResources().find(ClassName);
    // Unregistering a name that was never registered does nothing.
    if (it != FormResources().end()) FormResources().erase(it);
}
const std::string* FindFormResource(std::string_view ClassName)
{
    auto it = FormResources().find(ClassName);
    // The pointer addresses the string held in the map: a later registration under the same name
    // changes what it sees, and it must not be used once that name is unregistered.
    return it == FormResources().end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------

TClass TCustomForm::StaticClass()
{
    // Built once, on first call. Some properties carry a default (BorderIcons: system menu,
    // minimise and maximise; BorderStyle: bsSizeable; Position: poDesigned), and each Length()
    // marks the integer property just before it as a length.
    static const TClassInfo Info =
        TClassBuilder<TCustomForm>()
            .Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, TBorderIconInfo,
                 TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits())
            .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, TBorderStyleInfo, bsSizeable)
            .Integer("ClientWidth", &TCustomForm::ClientWidthValue,
                     [](TCustomForm* f, int32_t v) { f->SetClientWidth(v); })
            .Length()
            .Integer("ClientHeight", &TCustomForm::ClientHeightValue,
                     [](TCustomForm* f, int32_t v) { f->SetClientHeight(v); })
            .Length()
            .Object("Constraints", [](const TCustomForm* f) { return f->Constraints(); })
            .Object("Icon", [](const TCustomForm* f) { return f->Icon(); })
            .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, TPositionInfo, poDesigned)
            .Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, TFormStyleInfo, fsNormal)
            .Enum("TileMode", &TCustomForm::TileMode, &TCustomForm::SetTileMode, TTileModeInfo, tbHorizontal)
            .Component("WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu)
            .Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate)
            .Event("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy)
            .Event("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow)
            .Event("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide)
            .Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate)
            .Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate)
            .Event("OnPaint", &TCustomForm::OnPaint, &TCustomForm::OnPaint)
            .Event("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose)
            .Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery)
            .Build();
    return &Info;
}

TClass TForm::StaticClass()
{
    // TForm registers no properties of its own here; it inherits those of TCustomForm.
    static const TClassInfo Info = TClassBuilder<TForm>().Build();
    return &Info;
}

namespace {

// The desktop shows a top-level form's icon (task bar, window switcher), and the window is told
// of its new icon as the platform tells it (WM_SETICON), so that a frame drawn by the program
// (a skinned caption's system-menu button) shows it too.
// The picture at Size x Size from the nearest larger one (else the largest): each pixel the
// alpha-weighted mean of the source pixels it covers, so no clear pixel's colour shows.
TIconImage ResampledIconImage(const TIcon& Icon, int32_t Size)
{
    // An image with no size is answered when the icon has no picture with a positive width and
    // height.
    TIconImage out;
    const TIconImage* from = Icon.ImageForSize(Size, Size);
    if (!from || from->Width <= 0 || from->Height <= 0) return out;
    out.Width = out.Height = Size;
    out.BitsPerPixel = 32;
    out.Pixels.resize(static_cast<size_t>(Size) * Size);
    for (int32_t y = 0; y < Size; ++y)
        for (int32_t x = 0; x < Size; ++x) {
            // Each target pixel covers source columns x0 up to x1, excluding x1. Shrinking 48 to
            // 32, x=1 covers columns 1 and 2; enlarging 16 to 32, x=0 gives 0 and 0, and the max
            // widens it to column 0 so no pixel covers nothing.
            const int32_t x0 = x * from->Width / Size, x1 = std::max(x0 + 1, (x + 1) * from->Width / Size);
            const int32_t y0 = y * from->Height / Size, y1 = std::max(y0 + 1, (y + 1) * from->Height / Size);
            uint64_t sum[4] = {}, count = 0;
            for (int32_t sy = y0; sy < y1; ++sy)
                for (int32_t sx = x0; sx < x1; ++sx) {
                    // Pixels are 32-bit, with alpha in the top byte and the three colour channels
                    // in the three bytes below it.
                    const uint32_t p = from->Pixels[static_cast<size_t>(sy) * from->Width + sx];
                    const uint32_t a = p >> 24;
                    // Each channel is weighted by its pixel's alpha, so a fully clear pixel adds
                    // nothing to the colour.
                    for (int c = 0; c < 3; ++c) sum[c] += ((p >> (8 * c)) & 0xFF) * a;
                    sum[3] += a;
                    ++count;
                }
            // Alpha is the plain rounded mean over all covered pixels: alphas 255 and 0 give (255
            // + 1) / 2 = 128.
            uint32_t pixel = static_cast<uint32_t>((sum[3] + count / 2) / count) << 24;
            // Colours are divided by the alpha sum, rounded. When every covered pixel is fully
            // clear the sum is zero and the colour stays zero rather than being divided.
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) pixel |= static_cast<uint32_t>((sum[c] + sum[3] / 2) / sum[3]) << (8 * c);
            out.Pixels[static_cast<size_t>(y) * Size + x] = pixel;
        }
    return out;
}

void ShowIconOnDesktop(const TCustomForm& Form)
{
    // Without a window there is nothing to tell; CreateWnd calls this again once the window
    // exists.
    if (!Form.HandleAllocated()) return;
    // An MDI child is given no desktop pictures, only the WM_SETICON notice below.
    if (Form.FormStyle() != fsMDIChild) {
        std::vector<TPixelView> pictures;
        for (const TIconImage& image : Form.Icon()->Images()) pictures.push_back(image.View());
        // The desktop asks for its small and large icon at its scale: sizes the icon lacks are
        // made from its pictures rather than left to the desktop to stretch.
        std::vector<TIconImage> made;
        // Room for both made sizes is reserved up front, so adding the second does not move the
        // first after a view of it has been taken.
        made.reserve(2);
        // At scale 1.0, or with an empty icon, no pictures are made and the icon's own pictures
        // are passed as they are.
        if (!Form.Icon()->Empty() && DisplayScale() != 1.0)
            for (const int32_t size : {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXICON)}) {
                const TIconImage* best = Form.Icon()->ImageForSize(size, size);
                // An exact picture at this size already exists, so none is made for it.
                if (best && best->Width == size && best->Height == size) continue;
                made.push_back(ResampledIconImage(*Form.Icon(), size));
                pictures.push_back(made.back().View());
            }
        SetWindowIconPictures(Form.WindowHandle(), pictures);
    }
    // Sent to every form with a window, MDI children included, with both parameters zero.
    SendMessage(Form.WindowHandle(), WM_SETICON, 0, 0);
}

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner),
      FIcon(std::make_unique<TIcon>()),
      FConstraints(std::make_unique<TSizeConstraints>()),
      FCanvas(std::make_unique<TCanvas>())
{
    // New limits apply to the window at once: the platform asks for them again when it is placed.
    FConstraints->OnChange = TNotifyEvent([this](TObject*) {
        // Without a window the new limits wait; WMGetMinMaxInfo applies them when the platform
        // asks.
        if (FHandle)
            SetBounds(FLeft, FTop, FConstraints->ConstrainWidth(FWidth), FConstraints->ConstrainHeight(FHeight));
    });
    // The desktop shows the form's icon (task bar, window switcher).
    FIcon->OnChange = TNotifyEvent([this](TObject*) { ShowIconOnDesktop(*this); });
    // Forms start hidden; AfterConstruction shows one whose Visible was set while its resource was
    // read.
    FVisible = false;
    FParentFont = false;
    ControlStyle.Include(csAcceptsControls);
    // Default bounds of 200,100 and 320 x 240, kept unless the resource or Position changes them.
    FLeft = 200;
    FTop = 100;
    FWidth = 320;
    FHeight = 240;
    SetColor(clBtnFace);
    // fsCreating stays set until AfterConstruction has read the resource.
    FFormState.Include(fsCreating);
}

TCustomForm::~TCustomForm()
{
    // OnDestroy is raised here only if the component is not already marked csDestroying.
    if (!ComponentState().Contains(csDestroying)) OnDestroy(this);
    // The MDI parent learns whether this child was its active one and whether it was maximised,
    // before the form's own children are deleted.
    if (FMDIParent) FMDIParent->MDIChildRemoved(this, FActiveInMDI, FMDIState == mdsMaximized);
    // An MDI form's children live in its client window: they go first, then the client window,
    // whose procedure calls back into this form.
    while (!FMDIChildren.empty()) delete FMDIChildren.back();
    ClearWindowMenu();
    if (FClientHandle) DestroyWindow(FClientHandle);
}

bool TCustomForm::ReadFormResource()
{
    // The resource is read at most once per form; any later call answers false, even if the first
    // call read it.
    if (FResourceRead) return false;
    FResourceRead = true;
    const std::string* bytes = FindFormResource(ClassName());
    // A class with no registered resource keeps the values its constructor set.
    if (!bytes) return false;
    // The framework's control classes are registered before reading, so the reader can create the
    // components the resource names.
    RegisterFrameworkControls();
    TStringStream stream(*bytes);
    TReader reader(stream);
    reader.ScaleLengths(true);
    // The form is the root: its properties and components are read into this existing object, not
    // into a new one.
    reader.ReadRootComponent(*this);
    return true;
}

void TCustomForm::AfterConstruction()
{
    // Order matters: the resource is read first, then fsCreating is cleared, then OnCreate sees
    // the loaded components, and only then is a form loaded as visible shown.
    TWinControl::AfterConstruction();
    ReadFormResource();
    FFormState.Exclude(fsCreating);
    DoCreate();
    if (FVisible) Show();
}

void TCustomForm::DoCreate() { OnCreate(this); }

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // When this form is the root, components with no parent, which no control lists, are handed to
    // Proc as well.
    TWinControl::GetChildren(Proc, Root);
    if (Root != this) return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (TComponent* c = Components(i); !c->HasParent()) Proc(c);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    // Every direct control is told its parent's font may have changed, so controls that follow the
    // form's font take the one just loaded.
    for (TControl* c : FControls) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

bool TCustomForm::CanAutoSize(int32_t& NewWidth, int32_t& NewHeight)
{
    int32_t right = 0, bottom = 0;
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    // When no visible control extends past the client origin, no size is proposed.
    if (right == 0 && bottom == 0) return false;
    const TRect client = GetClientRect();
    // The frame is added to the controls' extent. A 320 x 240 form with a 304 x 201 client, and
    // controls reaching 150 x 100, becomes 166 x 139.
    NewWidth = FWidth - client.Width() + right;
    NewHeight = FHeight - client.Height() + bottom;
    return true;
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    // Border styles and icons take effect only through CreateParams, so a form that has a window
    // has it recreated.
    if (FHandle) RecreateWnd();
}

void TCustomForm::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (FHandle) RecreateWnd();
}

void TCustomForm::SetClientSize(int32_t AWidth, int32_t AHeight)
{
    if (!FHandle) {
        // The frame is known once the window exists: remember the wish until then.
        FClientWidth = AWidth;
        FClientHeight = AHeight;
        return;
    }
    TWinControl::SetClientSize(AWidth, AHeight);
}

TRect TCustomForm::GetClientRect() const
{
    // Before the window exists, the pending client size is answered as the client rectangle.
    if (!FHandle && FClientWidth >= 0) return Rect(0, 0, FClientWidth, FClientHeight);
    return TWinControl::GetClientRect();
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // The base style is replaced, not added to. WndParent is cleared, so the form is top-level
    // unless it is an MDI child.
    Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Params.WndParent = {};
    switch (FBorderStyle) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        Params.Style |= WS_CAPTION | WS_DLGFRAME;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    // Without the system menu there are no minimise or maximise boxes either, and bsDialog never
    // gets them.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        if (FBorderStyle != bsDialog) {
            if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    // An MDI child needs the application's main form, in fsMDIForm style, as its parent. That
    // form's window is created first so its client window exists to parent this one.
    if (FFormStyle == fsMDIChild) {
        TCustomForm* parent = Application ? Application->MainForm() : nullptr;
        if (!parent || parent == this || parent->FFormStyle != fsMDIForm)
            throw EComponentError("Cannot create form. No MDI forms are currently active");
        if (!parent->HandleAllocated()) parent->HandleNeeded();
        FMDIParent = parent;
        // The popup style is dropped, and the form becomes a child of the parent's client window.
        Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
        Params.WndParent = parent->ClientHandle();
    }
    // The window class is named after the form's class.
    Params.ClassName = std::string(ClassName());
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    // The MDI client window can only be made inside the form's window, so it comes after the base
    // CreateWnd.
    if (FFormStyle == fsMDIForm) CreateClientWindow();
    if (FMDIParent) FMDIParent->MDIChildAdded(this);
    // The pending size is cleared before the call, so GetClientRect measures the real window
    // instead of answering the stored request.
    if (FClientWidth >= 0) {
        const int32_t w = FClientWidth, h = FClientHeight;
        FClientWidth = FClientHeight = -1;
        TWinControl::SetClientSize(w, h);
    }
    if (FAutoSize) AdjustSize();
    // Centring comes after the client size and auto size, so it uses the final width and height.
    PlaceOnScreen();
    ShowIconOnDesktop(*this);
}

void TCustomForm::PlaceOnScreen()
{
    if (FFormStyle == fsMDIChild) return;  // placed in its parent's client window, as designed
    TRect area;
    switch (FPosition) {
    case poScreenCenter:
    // Both styles centre on the work area of the monitor holding the form's current bounds.
    case poDesktopCenter: area = MonitorFromRect(BoundsRect()).WorkArea; break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        // Owner centring also uses the main form; the main form itself, or a form shown when there
        // is no main form, falls back to the monitor's work area.
        if (Application->MainForm() && Application->MainForm() != this) area = Application->MainForm()->BoundsRect();
        else area = MonitorFromRect(BoundsRect()).WorkArea;
        break;
    default: return;
    }
    // A work area of 0,0 to 1920,1040 and a 320 x 240 form give a left of 800 and a top of 400.
    SetBounds(area.Left + (area.Width() - FWidth) / 2, area.Top + (area.Height() - FHeight) / 2, FWidth, FHeight);
}

void TCustomForm::PaintWindow(TDeviceContext& DC)
{
    if (!OnPaint) return;
    // The canvas is bound to this device context only for the scope of the OnPaint call.
    const TCanvasScope drawing(*FCanvas, DC);
    FCanvas->SetFont(FFont.get());
    FCanvas->Brush()->SetColor(FColor);
    OnPaint(this);
}

void TCustomForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); return;
    case WM_ACTIVATE: WMActivate(Message); return;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(Message); return;
    // CM_RELEASE is posted by Release, so deletion happens from the message loop after the close
    // handling has returned; nothing may use the form after this.
    case CM_RELEASE: delete this; return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    default:
        // Messages not handled above go to an MDI child's own handling first, and reach the base
        // dispatch only if that does not take them.
        if (FMDIParent && MDIChildMessage(Message)) return;
        TWinControl::Dispatch(Message);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TCustomForm::Show()
{
    // CMVisibleChanged, below, creates and shows the window when Visible changes.
    SetVisible(true);
    if (FMDIParent) {
        // An MDI child is activated inside its parent rather than brought to the foreground.
        FMDIParent->MDIActivate(this);
        return;
    }
    if (FHandle) {
        BringWindowToTop(FHandle);
        SetForegroundWindow(FHandle);
    }
}

void TCustomForm::CMVisibleChanged(TMessage&)
{
    if (FVisible) {
        // The window is created on first show.
        HandleNeeded();
        FFormState.Include(fsVisible);
        // OnShow runs before the window appears, and OnHide before it is hidden.
        DoShow();
        ShowWindow(FHandle, SW_SHOW);
    } else {
        FFormState.Exclude(fsVisible);
        DoHide();
        if (FHandle) ShowWindow(FHandle, SW_HIDE);
    }
    if (FMDIParent) {
        // A hidden child leaves the list and hands activation on; a shown one joins it.
        if (!FVisible && FActiveInMDI) {
            FActiveInMDI = false;
            const std::vector<TCustomForm*> order = FMDIParent->MDIChildrenInZOrder();
            if (!order.empty()) FMDIParent->MDIActivate(order.front());
        }
        FMDIParent->UpdateWindowMenu();
    }
}

void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }

void TCustomForm::Close()
{
    // With a window, WM_CLOSE goes through the window procedure; without one, it is performed
    // directly.
    if (FHandle) SendMessage(FHandle, WM_CLOSE, 0, 0);
    else Perform(WM_CLOSE, 0, 0);
}

bool TCustomForm::CloseQuery()
{
    // Closing is allowed unless the OnCloseQuery handler sets this to false.
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) { OnClose(this, Action); }

void TCustomForm::WMClose(TMessage&)
{
    // Closing a modal form only ends its modal loop with mrCancel; ShowModal then hides it, and no
    // close query or OnClose runs.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // A closed MDI child goes for good, as a document window does.
    TCloseAction action = Application->MainForm() == this || FFormStyle == fsMDIChild ? caFree : caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form, any action but caNone hides it and ends the application; it is not freed
    // here.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize:
        if (FHandle) ShowWindow(FHandle, SW_MINIMIZE);
        break;
    // caFree posts CM_RELEASE, so the form is deleted only when that message is dispatched.
    case caFree: Release(); break;
    default: break;
    }
}

void TCustomForm::Release()
{
    // Without a window no message can be posted, and the form is not released.
    if (FHandle) PostMessage(FHandle, CM_RELEASE, 0, 0);
}

TModalResult TCustomForm::ShowModal()
{
    if (FVisible || FFormState.Contains(fsModal)) throw EComponentError("Cannot make a visible window modal");
    // Every other top-level window of the application waits, as the user sees it.
    std::vector<HWND> disabled;
    // Visible, enabled top-level windows are collected in z order. Only these are re-enabled
    // afterwards, so windows that were already disabled stay disabled.
    for (HWND h = GetTopWindow({}); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != FHandle && IsWindowVisible(h) && IsWindowEnabled(h)) disabled.push_back(h);
    for (HWND h : disabled) EnableWindow(h, false);
    FFormState.Include(fsModal);
    FModalResult = mrNone;
    {
        // The scope exit clears fsModal and re-enables the windows even when a handled message
        // throws.
        const TScopeExit leaveModal([&] {
            FFormState.Exclude(fsModal);
            for (HWND h : disabled) EnableWindow(h, true);
        });
        // The loop ends once a modal result is set, the application is terminated, or the form has
        // lost its window.
        Show();
        while (FModalResult == mrNone && !Application->Terminated() && FHandle) Application->HandleMessage();
    }
    Hide();
    // Ending without a result, for example by termination, counts as mrCancel.
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TCustomForm::WMGetMinMaxInfo(TMessage& Message)
{
    // The default handler fills the limits first; a constraint of zero or less leaves that limit
    // as it was.
    DefaultHandler(Message);
    auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
    if (!info) return;
    const TSizeConstraints& c = *FConstraints;
    if (c.MinWidth() > 0) info->ptMinTrackSize.X = c.MinWidth();
    if (c.MinHeight() > 0) info->ptMinTrackSize.Y = c.MinHeight();
    if (c.MaxWidth() > 0) info->ptMaxTrackSize.X = c.MaxWidth();
    if (c.MaxHeight() > 0) info->ptMaxTrackSize.Y = c.MaxHeight();
}

void TCustomForm::WMSize(TMessage& Message)
{
    TWinControl::WMSize(Message);
    // The main form's size kind tells the application whether it is minimised or restored.
    if (Application && Application->MainForm() == this) Application->MainFormSized(Message.WParam);
}

void TCustomForm::WMActivate(TMessage& Message)
{
    // The application's active state is updated with the window that gains or loses activation
    // along with this one.
    DefaultHandler(Message);
    if (Application)
        Application->FormActivated(LOWORD(Message.WParam) != WA_INACTIVE,
                                   HwndFromParam(static_cast<uintptr_t>(Message.LParam)));
    // The active MDI child's frame follows its form's activation.
    if (TCustomForm* child = ActiveMDIChild())
        SendMessage(child->FHandle, WM_NCACTIVATE, LOWORD(Message.WParam) != WA_INACTIVE, 0);
    // On activation, focus goes to the active MDI child's control, else to this form's active
    // control, else to the first tab stop.
    if (LOWORD(Message.WParam) != WA_INACTIVE) {
        FFormState.Include(fsActivated);
        if (TCustomForm* child = ActiveMDIChild()) {
            TWinControl* target =
                child->FActiveControl && child->FActiveControl->CanFocus() ? child->FActiveControl : child;
            // A child whose active control cannot take focus gets the focus itself.
            if (target->HandleAllocated()) ::SetFocus(target->WindowHandle());
        } else if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated()) {
            ::SetFocus(FActiveControl->WindowHandle());
        } else if (!FActiveControl && !ComponentState().Contains(csDesigning)) {
            // Activated with nothing focused yet: the first control in tab order takes the keys.
            SelectNext(nullptr, true);
        }
        OnActivate(this);
    } else {
        OnDeactivate(this);
    }
}

void TCustomForm::CMTextChanged(TMessage& Message)
{
    TWinControl::CMTextChanged(Message);
    if (FMDIParent) FMDIParent->UpdateWindowMenu();
}

// ---------------------------------------------------------------------------------------------
// Focus

void TCustomForm::SetActiveControl(TWinControl* Value)
{
    // The control is stored even when it cannot take focus yet; WMActivate focuses it later.
    FActiveControl = Value;
    if (Value && FHandle && Value->CanFocus()) Value->SetFocus();
}

namespace {

// While a form hands a dialog key to its controls, a control that passes the key up to its
// parent (as containers do) must not start the round again.
int GDialogKeyRounds = 0;

// Hands Message to every control inside Container, depth first; with StopWhenUsed, stops at the
// first one that answers non-zero. Answers whether one did.
bool BroadcastToControls(const TWinControl& Container, TMessage& Message, bool StopWhenUsed)
{
    for (int i = 0; i < Container.ControlCount(); ++i) {
        TControl* c = Container.Controls(i);
        // Result is overwritten by each control. Without StopWhenUsed, it ends as the last
        // control's answer, which CMFocusChanged ignores.
        Message.Result = c->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (StopWhenUsed && Message.Result != 0) return true;
        // A container's own controls hear the message right after the container itself, before its
        // next sibling.
        if (const auto* w = dynamic_cast<const TWinControl*>(c))
            if (BroadcastToControls(*w, Message, StopWhenUsed)) return true;
    }
    return false;
}

}  // namespace

void TCustomForm::CMFocusChanged(TMessage& Message)
{
    // LParam carries the newly focused control.
    FActiveControl = reinterpret_cast<TWinControl*>(Message.LParam);
    // Every control hears where the focus went (buttons decide which one acts as the default).
    TMessage m{CM_FOCUSCHANGED, Message.WParam, Message.LParam, 0};
    BroadcastToControls(*this, m, false);
}

namespace {
void CollectTabStops(const TWinControl* Container, std::vector<TWinControl*>& Out)
{
    // Tab order follows TabList, and a container that is itself a tab stop comes before the
    // controls inside it.
    for (TWinControl* c : Container->TabList()) {
        if (c->TabStop() && c->CanFocus()) Out.push_back(c);
        CollectTabStops(c, Out);
    }
}
}  // namespace

void TCustomForm::SelectNext(TWinControl* Current, bool GoForward)
{
    std::vector<TWinControl*> list;
    CollectTabStops(this, list);
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), Current);
    size_t index;
    // A current control that is not in the list, such as null, starts at the first stop going
    // forward or the last going back.
    if (it == list.end()) index = GoForward ? 0 : list.size() - 1;
    else index = (static_cast<size_t>(it - list.begin()) + (GoForward ? 1 : list.size() - 1)) % list.size();
    list[index]->SetFocus();
}

bool TCustomForm::IsShortCut(TMessage& Message)
{
    // MDI shortcuts are tried before the OnShortCut handler.
    if (MDIShortCut(Message)) return true;
    bool handled = false;
    OnShortCut(Message, handled);
    return handled;
}

void TCustomForm::CMDialogChar(TMessage& Message)
{
    // The first control that knows the character as its accelerator takes it.
    TMessage m{CM_DIALOGCHAR, Message.WParam, Message.LParam, 0};
    // Without a taker the result is zero, so the character goes on as ordinary input.
    Message.Result = BroadcastToControls(*this, m, true) ? m.Result : 0;
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // Tab moves the focus, and Shift+Tab moves it backward; Ctrl+Tab is not taken here.
    if (Message.WParam == VK_TAB && !KeyboardShiftState().Contains(ssCtrl)) {
        SelectNext(FActiveControl, !KeyboardShiftState().Contains(ssShift));
        Message.Result = 1;
        return;
    }
    Message.Result = 0;
    // Enter and Esc go to the controls (a default or cancel button takes them).
    if (GDialogKeyRounds > 0) return;
    // The counter is raised for the broadcast and restored when the scope ends.
    const TSwapScope<int> round(GDialogKeyRounds, GDialogKeyRounds + 1);
    TMessage m{CM_DIALOGKEY, Message.WParam, Message.LParam, 0};
    Message.Result = BroadcastToControls(*this, m, true) ? m.Result : 0;
}
