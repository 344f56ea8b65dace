// SPDX-License-Identifier: MIT
// MDI forms: the client window of an MDI form, its children's activation and window states inside
// it, cascade, tile and icon layouts, and the window menu that lists the children.
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "platform/system_metrics.h"
#include "platform/verify.h"

#include <algorithm>
#include <cmath>

const TEnumInfo TFormStyleInfo{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
const TEnumInfo TTileModeInfo{"TTileMode", {"tbHorizontal", "tbVertical"}};

namespace {

// Cascaded children step by a caption and a frame edge, so every caption stays in reach; the
// steps wrap before a window would shrink below half the client.
std::vector<TRect> CascadeLayout(const TRect& Area, size_t Count)
{
    std::vector<TRect> out;
    if (Count == 0) return out;
    const int32_t step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const size_t fit =
        1 + static_cast<size_t>(std::max(0, std::min(Area.Width() / 2, Area.Height() / 2) / std::max(1, step)));
    const size_t places = std::min(Count, fit);
    const int32_t shrink = step * static_cast<int32_t>(places - 1);
    for (size_t i = 0; i < Count; ++i) {
        const int32_t offset = step * static_cast<int32_t>(i % places);
        out.push_back(Bounds(Area.Left + offset, Area.Top + offset, Area.Width() - shrink, Area.Height() - shrink));
    }
    return out;
}

// Up to three children share one column (horizontal) or one row (vertical); more make a grid of
// floor(sqrt(n)) columns (rows), the later ones taking one window more when n does not divide.
// Edges are computed from the whole extent, so neighbours meet without gaps.
std::vector<TRect> TileLayout(const TRect& Area, size_t Count, TTileMode Mode)
{
    std::vector<TRect> out;
    if (Count == 0) return out;
    const size_t lines = Count <= 3 ? 1 : static_cast<size_t>(std::sqrt(static_cast<double>(Count)));
    const size_t base = Count / lines, extra = Count % lines;
    const bool columns = Mode == tbHorizontal;  // lines are columns of stacked windows
    const int32_t across = columns ? Area.Width() : Area.Height();
    const int32_t along = columns ? Area.Height() : Area.Width();
    for (size_t line = 0; line < lines; ++line) {
        const size_t cells = base + (line >= lines - extra ? 1 : 0);
        const int32_t a0 = across * static_cast<int32_t>(line) / static_cast<int32_t>(lines);
        const int32_t a1 = across * static_cast<int32_t>(line + 1) / static_cast<int32_t>(lines);
        for (size_t cell = 0; cell < cells; ++cell) {
            const int32_t b0 = along * static_cast<int32_t>(cell) / static_cast<int32_t>(cells);
            const int32_t b1 = along * static_cast<int32_t>(cell + 1) / static_cast<int32_t>(cells);
            out.push_back(columns ? Rect(Area.Left + a0, Area.Top + b0, Area.Left + a1, Area.Top + b1)
                                  : Rect(Area.Left + b0, Area.Top + a0, Area.Left + b1, Area.Top + a1));
        }
    }
    return out;
}

bool IsButtonDown(UINT Msg)
{
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return true;
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Style and the client window

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (FFormStyle == Value) return;
    const bool mdi = Value == fsMDIChild || Value == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm;
    // Children would lose their client window, or a child its parent, with the window made again.
    if (mdi && FHandle)
        throw EComponentError(Format("Cannot change the MDI style of form '%s' once its window exists", {Name()}));
    FFormStyle = Value;
    // An MDI child made with this style (in a constructor or its form resource) shows once made.
    if (Value == fsMDIChild && FFormState.Contains(fsCreating)) FVisible = true;
    if (FHandle)
        SetWindowExStyle(FHandle, Value == fsStayOnTop ? GetWindowExStyle(FHandle) | WS_EX_TOPMOST
                                                       : GetWindowExStyle(FHandle) & ~WS_EX_TOPMOST);
}

void TCustomForm::CreateClientWindow()
{
    TCreateWindowParams p;
    p.ClassName = "MDIClient";
    p.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    p.ExStyle = WS_EX_CLIENTEDGE;
    p.Parent = FHandle;
    p.Background = static_cast<int64_t>(GetSysColor(COLOR_APPWORKSPACE));
    p.Proc = TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) { return ClientWindowProc(h, m, w, l); });
    FClientHandle = CreateWindowEx(p);
    PlaceClientWindow();
}

LRESULT TCustomForm::ClientWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const LRESULT result = DefWindowProc(Window, Msg, WParam, LParam);
    switch (Msg) {
    case WM_SIZE:
        // A maximised child keeps filling the client.
        for (TCustomForm* child : std::vector<TCustomForm*>(FMDIChildren))
            if (child->MDIChildMaximized()) child->MDIChildPlace(MDIClientArea());
        break;
    case WM_NCDESTROY:
        if (Window == FClientHandle) FClientHandle = {};
        break;
    default: break;
    }
    return result;
}

void TCustomForm::PlaceClientWindow()
{
    if (!FClientHandle || !FHandle) return;
    // What the aligned controls leave of the client area, taken in their order.
    TRect r = GetClientRect();
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        switch (c->Align()) {
        case alTop: r.Top = std::min(r.Bottom, r.Top + c->Height()); break;
        case alBottom: r.Bottom = std::max(r.Top, r.Bottom - c->Height()); break;
        case alLeft: r.Left = std::min(r.Right, r.Left + c->Width()); break;
        case alRight: r.Right = std::max(r.Left, r.Right - c->Width()); break;
        default: break;
        }
    }
    // Beneath the form's other controls, which would otherwise vanish behind it.
    SetWindowPos(FClientHandle, HWND_BOTTOM, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE);
}

void TCustomForm::AlignControls()
{
    TWinControl::AlignControls();
    PlaceClientWindow();
}

TRect TCustomForm::MDIClientArea() const { return FClientHandle ? ::GetClientRect(FClientHandle) : TRect{}; }

// ---------------------------------------------------------------------------------------------
// Children and activation

TCustomForm* TCustomForm::ActiveMDIChild() const
{
    for (TCustomForm* c : FMDIChildren)
        if (c->FActiveInMDI && c->Visible()) return c;
    return nullptr;
}

std::vector<TCustomForm*> TCustomForm::MDIChildrenInZOrder() const
{
    std::vector<TCustomForm*> order;
    for (HWND h = FClientHandle ? GetTopWindow(FClientHandle) : HWND{}; h; h = GetWindow(h, GW_HWNDNEXT))
        for (TCustomForm* c : FMDIChildren)
            if (c->WindowHandle() == h && c->Visible()) order.push_back(c);
    return order;
}

TCustomForm* TCustomForm::MDIChildren(int Index) const
{
    if (Index < 0 || Index >= MDIChildCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FMDIChildren[static_cast<size_t>(Index)];
}

TCustomForm* TCustomForm::FindMDIChild(HWND Window)
{
    for (HWND h = Window; h; h = (GetWindowStyle(h) & WS_CHILD) ? GetParent(h) : HWND{})
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(h)); form && form->FFormStyle == fsMDIChild)
            return form;
    return nullptr;
}

void TCustomForm::MDIChildAdded(TCustomForm* Child)
{
    if (std::find(FMDIChildren.begin(), FMDIChildren.end(), Child) == FMDIChildren.end()) FMDIChildren.push_back(Child);
    FreeNotification(Child);
    UpdateWindowMenu();
}

void TCustomForm::MDIChildRemoved(const TComponent* Child, bool WasActive, bool WasMaximized)
{
    // Child may be half destroyed: only its address is compared.
    auto it = std::find_if(FMDIChildren.begin(), FMDIChildren.end(), [&](const TCustomForm* c) { return c == Child; });
    if (it == FMDIChildren.end()) return;
    FMDIChildren.erase(it);
    // The child behind the one that went becomes active, maximised when that one was.
    const std::vector<TCustomForm*> order = MDIChildrenInZOrder();
    if (WasActive && !order.empty() && !ComponentState().Contains(csDestroying)) {
        MDIActivate(order.front());
        if (WasMaximized) order.front()->MDIChildMaximize();
    }
    UpdateWindowMenu();
}

void TCustomForm::MDIActivate(TCustomForm* Child)
{
    if (!Child || Child->FMDIParent != this || !Child->FHandle) return;
    TCustomForm* previous = nullptr;
    for (TCustomForm* c : FMDIChildren)
        if (c != Child && c->FHandle && c->FActiveInMDI) previous = c;
    SetWindowPos(Child->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const bool formActive = FHandle && GetActiveWindow() == FHandle;
    if (previous) {
        previous->FActiveInMDI = false;
        SendMessage(previous->FHandle, WM_NCACTIVATE, 0, 0);
    }
    const bool changed = !Child->FActiveInMDI;
    Child->FActiveInMDI = true;
    if (changed) SendMessage(Child->FHandle, WM_NCACTIVATE, formActive ? 1 : 0, 0);
    // A maximised child hands its state on, as only one child at a time fills the client.
    if (previous && previous->MDIChildMaximized() && !Child->MDIChildMinimized()) {
        previous->MDIChildRestore();
        Child->MDIChildMaximize();
    }
    if (formActive && Child->FHandle) {
        TWinControl* target =
            Child->FActiveControl && Child->FActiveControl->CanFocus() ? Child->FActiveControl : Child;
        if (target->HandleAllocated() && !IsChild(Child->FHandle, GetFocus())) ::SetFocus(target->WindowHandle());
    }
    if (changed) {
        if (previous) previous->OnDeactivate(previous);
        Child->OnActivate(Child);
        UpdateWindowMenu();
    }
}

void TCustomForm::Next()
{
    const std::vector<TCustomForm*> order = MDIChildrenInZOrder();
    if (order.size() < 2) return;
    SetWindowPos(order.front()->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MDIActivate(order[1]);
}

void TCustomForm::Previous()
{
    const std::vector<TCustomForm*> order = MDIChildrenInZOrder();
    if (order.size() >= 2) MDIActivate(order.back());
}

// The keys users know from MDI programs, taken before any control of a child sees them:
// Ctrl+F6 and Ctrl+Tab activate the next child, with Shift the previous one, and Ctrl+F4 closes
// the active child. The MDI form's own controls keep their keys.
bool TCustomForm::MDIShortCut(const TMessage& Message)
{
    if (Message.Msg != WM_KEYDOWN || FFormStyle != fsMDIChild || !FMDIParent) return false;
    const TShiftState shift = KeyboardShiftState();
    if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    TCustomForm* host = FMDIParent;
    switch (Message.WParam) {
    case VK_F6:
    case VK_TAB:
        if (shift.Contains(ssShift)) host->Previous();
        else host->Next();
        return true;
    case VK_F4:
        if (shift.Contains(ssShift)) return false;
        if (TCustomForm* active = host->ActiveMDIChild()) active->Close();
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Layouts

namespace {

// The client less a row for the icons of minimised children, when there are any.
TRect LayoutArea(const TCustomForm& Form)
{
    TRect area = Form.MDIClientArea();
    for (int i = 0; i < Form.MDIChildCount(); ++i)
        if (Form.MDIChildren(i)->Visible() && Form.MDIChildren(i)->MDIChildMinimized()) {
            area.Bottom = std::max(area.Top, area.Bottom - GetSystemMetrics(SM_CYMINIMIZED));
            break;
        }
    return area;
}

}  // namespace

std::vector<TCustomForm*> TCustomForm::ArrangedMDIChildren() const
{
    std::vector<TCustomForm*> out = MDIChildrenInZOrder();
    out.erase(std::remove_if(out.begin(), out.end(), [](const TCustomForm* c) { return c->MDIChildMinimized(); }),
              out.end());
    return out;
}

void TCustomForm::Cascade()
{
    if (FFormStyle != fsMDIForm) return;
    for (TCustomForm* c : MDIChildrenInZOrder())
        if (c->MDIChildMaximized()) c->MDIChildRestore();
    std::vector<TCustomForm*> children = ArrangedMDIChildren();
    // The backmost child takes the first place, so the active one ends in front, last.
    std::reverse(children.begin(), children.end());
    const std::vector<TRect> places = CascadeLayout(LayoutArea(*this), children.size());
    QX5_VERIFY(places.size() == children.size());
    for (size_t i = 0; i < children.size(); ++i) children[i]->MDIChildPlace(places[i]);
}

void TCustomForm::Tile()
{
    if (FFormStyle != fsMDIForm) return;
    for (TCustomForm* c : MDIChildrenInZOrder())
        if (c->MDIChildMaximized()) c->MDIChildRestore();
    const std::vector<TCustomForm*> children = ArrangedMDIChildren();
    const std::vector<TRect> places = TileLayout(LayoutArea(*this), children.size(), FTileMode);
    QX5_VERIFY(places.size() == children.size());
    for (size_t i = 0; i < children.size(); ++i) children[i]->MDIChildPlace(places[i]);
}

void TCustomForm::ArrangeIcons()
{
    if (FFormStyle != fsMDIForm) return;
    const TRect area = MDIClientArea();
    const int32_t w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    const int32_t perRow = std::max(1, area.Width() / std::max(1, w));
    int32_t index = 0;
    for (TCustomForm* c : FMDIChildren) {
        if (!c->Visible() || !c->MDIChildMinimized()) continue;
        c->MDIChildPlace(Bounds(area.Left + (index % perRow) * w, area.Bottom - (1 + index / perRow) * h, w, h));
        ++index;
    }
}

// ---------------------------------------------------------------------------------------------
// An MDI child's window states

void TCustomForm::MDIChildPlace(const TRect& R)
{
    if (!FHandle) return;
    // The frame may differ by state (a skinned frame's maximised margins): the platform asks again.
    SetWindowPos(FHandle, {}, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomForm::MDIChildMaximize()
{
    if (!FMDIParent || !FHandle || FMDIState == mdsMaximized) return;
    if (FMDIState == mdsNormal) FMDINormalBounds = BoundsRect();
    const bool wasMinimized = FMDIState == mdsMinimized;
    FMDIState = mdsMaximized;
    SetWindowStyle(FHandle, (GetWindowStyle(FHandle) | WS_MAXIMIZE) & ~WS_MINIMIZE);
    MDIChildPlace(FMDIParent->MDIClientArea());
    FMDIParent->MDIActivate(this);
    if (wasMinimized) FMDIParent->ArrangeIcons();
}

void TCustomForm::MDIChildMinimize()
{
    if (!FMDIParent || !FHandle || FMDIState == mdsMinimized) return;
    if (FMDIState == mdsNormal) FMDINormalBounds = BoundsRect();
    FMDIState = mdsMinimized;
    SetWindowStyle(FHandle, (GetWindowStyle(FHandle) | WS_MINIMIZE) & ~WS_MAXIMIZE);
    FMDIParent->ArrangeIcons();
}

void TCustomForm::MDIChildRestore()
{
    if (!FMDIParent || !FHandle || FMDIState == mdsNormal) return;
    const bool wasMinimized = FMDIState == mdsMinimized;
    FMDIState = mdsNormal;
    SetWindowStyle(FHandle, GetWindowStyle(FHandle) & ~(WS_MAXIMIZE | WS_MINIMIZE));
    MDIChildPlace(FMDINormalBounds);
    if (wasMinimized) FMDIParent->ArrangeIcons();
}

bool TCustomForm::MDIChildMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        switch (Message.WParam & 0xFFF0) {
        case SC_MAXIMIZE: MDIChildMaximize(); return true;
        case SC_MINIMIZE: MDIChildMinimize(); return true;
        case SC_RESTORE: MDIChildRestore(); return true;
        case SC_MOVE:
        case SC_SIZE: return FMDIState == mdsMaximized;  // a maximised child stays where it is
        default: return false;
        }
    case WM_NCLBUTTONDBLCLK:
        // A minimised child comes back from its caption bar.
        if (FMDIState == mdsMinimized && static_cast<LRESULT>(Message.WParam) == HTCAPTION) {
            MDIChildRestore();
            return true;
        }
        return false;
    default: return false;
    }
}

void TApplication::ActivateMDIChildOnClick(const MSG& Msg)
{
    if (!IsButtonDown(Msg.message)) return;
    if (TCustomForm* child = TCustomForm::FindMDIChild(Msg.hwnd); child && child->MDIParent())
        child->MDIParent()->MDIActivate(child);
}

// ---------------------------------------------------------------------------------------------
// The window menu

void TCustomForm::SetWindowMenu(TMenuItem* Value)
{
    if (FWindowMenu == Value) return;
    ClearWindowMenu();
    FWindowMenu.Set(Value);
    UpdateWindowMenu();
}

void TCustomForm::ClearWindowMenu()
{
    for (TMenuItem* item : std::vector<TMenuItem*>(FWindowMenuItems)) {
        item->RemoveFreeNotification(this);
        if (FWindowMenu) FWindowMenu->Remove(item);
        delete item;
    }
    FWindowMenuItems.clear();
}

void TCustomForm::UpdateWindowMenu()
{
    if (!FWindowMenu || FFormStyle != fsMDIForm || ComponentState().Contains(csDestroying)) return;
    std::vector<TCustomForm*> listed;
    for (TCustomForm* c : FMDIChildren)
        if (c->Visible()) listed.push_back(c);
    const bool separator = !listed.empty() && FWindowMenu->Count() > static_cast<int>(FWindowMenuItems.size());
    const size_t wanted = listed.size() + (separator ? 1 : 0);
    // Items are changed in place, never freed while the menu may be running one's click.
    while (FWindowMenuItems.size() > wanted) {
        TMenuItem* item = FWindowMenuItems.back();
        FWindowMenuItems.pop_back();
        item->RemoveFreeNotification(this);
        FWindowMenu->Remove(item);
        delete item;
    }
    while (FWindowMenuItems.size() < wanted) {
        auto* item = new TMenuItem(nullptr);
        item->FreeNotification(this);
        item->OnClick = TNotifyEvent([this, item](TObject*) {
            const auto at = std::find(FWindowMenuItems.begin(), FWindowMenuItems.end(), item);
            const auto first = FWindowMenuItems.begin() + (FWindowMenuItems.front()->IsLine() ? 1 : 0);
            if (at == FWindowMenuItems.end() || at < first) return;
            std::vector<TCustomForm*> shown;
            for (TCustomForm* c : FMDIChildren)
                if (c->Visible()) shown.push_back(c);
            const size_t index = static_cast<size_t>(at - first);
            if (index >= shown.size()) return;
            if (shown[index]->MDIChildMinimized()) shown[index]->MDIChildRestore();
            MDIActivate(shown[index]);
        });
        FWindowMenu->Add(item);
        FWindowMenuItems.push_back(item);
    }
    const TCustomForm* active = ActiveMDIChild();
    size_t at = 0;
    if (separator) {
        FWindowMenuItems[at]->SetCaption("-");
        FWindowMenuItems[at++]->SetChecked(false);
    }
    for (size_t i = 0; i < listed.size(); ++i, ++at) {
        std::string caption = listed[i]->Caption();
        // "&" in a title is text, not an accelerator.
        for (size_t p = caption.find('&'); p != std::string::npos; p = caption.find('&', p + 2)) caption.insert(p, "&");
        FWindowMenuItems[at]->SetCaption(i < 9 ? "&" + std::to_string(i + 1) + " " + caption : caption);
        FWindowMenuItems[at]->SetChecked(listed[i] == active);
    }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FWindowMenu.Component()) {
        // Its sub-items, ours among them, go with it (the link cleared itself in the base).
        FWindowMenuItems.clear();
        return;
    }
    if (auto it = std::find(FWindowMenuItems.begin(), FWindowMenuItems.end(), AComponent); it != FWindowMenuItems.end())
        FWindowMenuItems.erase(it);
    if (AComponent == FMDIParent) FMDIParent = nullptr;
    MDIChildRemoved(AComponent, false, false);
}
