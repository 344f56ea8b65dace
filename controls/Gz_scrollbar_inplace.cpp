// SPDX-License-Identifier: MIT
// TGzInplaceScrollBar and TGzSubScrollBar: themed bars over a host's native scroll bars.
#include "controls/Gz_scrollbar_inplace.h"

#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"
#include "theme/Gz_winapi.h"

namespace {

// Sets a bar's range whatever the old one was (each end is clamped against the other).
void SetRange(TGzScrollBar& Bar, int32_t Min, int32_t Max)
{
    if (Min < Bar.Min()) {
        Bar.SetMin(Min);
        Bar.SetMax(Max);
    } else {
        Bar.SetMax(Max);
        Bar.SetMin(Min);
    }
}

// What lies behind a themed bar where its pieces leave pixels clear (the rounded corners of a
// skin's arrow buttons): the host's colour, as the host's own bar would have it, never the
// window's old pixels or black.
bool PaintBehindInplaceBar(TCanvas& Canvas, const TgzBackground& Background)
{
    const auto* bar = dynamic_cast<const TGzInplaceScrollBar*>(Background.Parent);
    if (!bar || !Canvas.Handle()) return false;
    FillRect(Canvas, Background.Rect, bar->Host() ? bar->Host()->Color() : clWindow);
    return true;
}

}  // namespace

// ---- TGzInplaceScrollBar ------------------------------------------------------------------------

TClass TGzInplaceScrollBar::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzInplaceScrollBar>().Build();
    return &Info;
}

TGzInplaceScrollBar::TGzInplaceScrollBar(TComponent* AOwner, TWinControl* Host, const TGzScrollBarFactory& Factory)
    : TWinControl(AOwner), FHost(Host)
{
    RegisterDrawControlBackground(StaticClass(), &PaintBehindInplaceBar);
    FVisible = false;  // shown once the host's native bar is found visible
    FAnchors = {};
    FScrollBar = Factory ? Factory(*this) : CreateOwned<TGzScrollBar>(*this);
    FScrollBar->SetBorderWidth(0);
    FScrollBar->SetPerformance(ovpDoubleBuffer);
    FScrollBar->SetOrientation(ksoVertical);
    FScrollBar->SetParent(this);
    FScrollBar->SetAlign(alClient);
    FScrollBar->OnScroll =
        TGzScrollEvent([this](TObject* Sender, TGzScrollCode Code, int32_t& Pos) { DoScroll(Sender, Code, Pos); });
}

TGzInplaceScrollBar::~TGzInplaceScrollBar() = default;

void TGzInplaceScrollBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.Style &= ~WS_TABSTOP;
}

void TGzInplaceScrollBar::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_ERASEBKGND) {
        // The themed bar covers every pixel.
        Message.Result = 1;
        return;
    }
    if (Message.Msg == SBM_GETSCROLLINFO && static_cast<int>(Message.WParam) == SB_CTL) {
        // The host asks what the request it was sent stands for, in full.
        auto* info = reinterpret_cast<SCROLLINFO*>(Message.LParam);
        if (!info) return;
        info->nMin = FScrollBar->Min();
        info->nMax = FScrollBar->Max();
        info->nPage = static_cast<uint32_t>(FScrollBar->PageSize());
        info->nPos = FScrollBar->Position();
        info->nTrackPos = FTrackPos;
        Message.Result = 1;
        return;
    }
    TWinControl::Dispatch(Message);
}

void TGzInplaceScrollBar::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    if (!FUpdating && FHost) return;
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FScrollBar) FScrollBar->SetBounds(0, 0, Width(), Height());
}

void TGzInplaceScrollBar::SetVertical(bool Value) { FScrollBar->SetOrientation(Value ? ksoVertical : ksoHorizontal); }

void TGzInplaceScrollBar::ScrollBarUpdate()
{
    if (FDestroyed || !FHost || !FHost->HandleAllocated() || FHost->ComponentState().Contains(csDestroying)) return;
    const HWND host = FHost->WindowHandle();
    SCROLLBARINFO native;
    if (!MyGetScrollBarInfo(host, Vertical() ? OBJID_VSCROLL : OBJID_HSCROLL, native) ||
        (native.rgstate[0] & STATE_SYSTEM_INVISIBLE)) {
        if (Visible()) Hide();
        return;
    }
    if (TWinControl* parent = Parent()) {
        const TPoint topLeft = parent->ScreenToClient(native.rcScrollBar.TopLeft());
        const TSwapScope updating(FUpdating, true);
        SetBounds(topLeft.X, topLeft.Y, native.rcScrollBar.Width(), native.rcScrollBar.Height());
    }
    if (!Visible()) {
        Show();
        BringToFront();
    }
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (::GetScrollInfo(host, Vertical() ? SB_VERT : SB_HORZ, info)) {
        FScrollBar->SetEnabled(FHost->Enabled());
        SetRange(*FScrollBar, info.nMin, info.nMax);
        FScrollBar->SetPageSize(static_cast<int32_t>(std::min<uint32_t>(info.nPage, INT32_MAX)));
        if (FSyncPosition) FScrollBar->SetPosition(info.nPos);
    }
    // The setters above invalidate what they changed; the host's paints (several a pass) leave
    // an unchanged bar as it is.
    FScrollBar->Update();
}

void TGzInplaceScrollBar::DoScroll(TObject*, TGzScrollCode Code, int32_t& ScrollPos)
{
    if (!FHost || !FHost->HandleAllocated()) return;
    const HWND host = FHost->WindowHandle();
    const UINT message = Vertical() ? WM_VSCROLL : WM_HSCROLL;
    if (Code == kscLineUp || Code == kscLineDown) {
        SendMessage(host, message, Code, 0);
        return;
    }
    // The host answers with its own position on its next paint; until then the bar keeps the
    // one the user gave it. The message's high word holds only 16 bits of the position: the
    // message names this bar, whose track position the host reads whole.
    FTrackPos = ScrollPos;
    const TSwapScope sync(FSyncPosition, false);
    const LPARAM bar = HandleAllocated() ? HwndToParam(WindowHandle()) : 0;
    SendMessage(host, message, MAKEWPARAM(Code, static_cast<uint16_t>(ScrollPos)), bar);
}

// ---- TGzSubScrollBar ----------------------------------------------------------------------------

TClass TGzSubScrollBar::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzSubScrollBar>().Build();
    return &Info;
}

TGzSubScrollBar::TGzSubScrollBar(TComponent* AOwner, TWinControl* Host, const TGzScrollBarFactory& Factory)
    : TComponent(AOwner), FHost(Host)
{
    FVert = CreateOwned<TGzInplaceScrollBar>(*this, Host, Factory);
    FVert->FSubScrollBar = this;
    FHorz = CreateOwned<TGzInplaceScrollBar>(*this, Host, Factory);
    FHorz->FSubScrollBar = this;
    FHorz->SetVertical(false);
    HostParentChanged();
}

TGzSubScrollBar::~TGzSubScrollBar() { SetControl(nullptr); }

void TGzSubScrollBar::HostParentChanged()
{
    if (FDestroyed || !FHost) return;
    TWinControl* parent = FHost->Parent();
    for (TGzInplaceScrollBar* bar : {FVert, FHorz})
        if (bar && bar->Parent() != parent) bar->SetParent(parent);
}

void TGzSubScrollBar::HostChanged()
{
    if (FDestroyed || !FHost || ComponentState().Contains(csDesigning)) return;
    if (FHost->ComponentState().Contains(csDestroying) || !FHost->HandleAllocated()) return;
    for (TGzInplaceScrollBar* bar : {FVert, FHorz})
        if (bar && !bar->Destroyed()) bar->ScrollBarUpdate();
}

void TGzSubScrollBar::SetControl(TWinControl* Host)
{
    if (Host) {
        FHost = Host;
        return;
    }
    FDestroyed = true;
    FHost = nullptr;
    for (TGzInplaceScrollBar* bar : {FVert, FHorz}) {
        if (!bar) continue;
        bar->MarkDestroyed();
        bar->FHost = nullptr;
        if (bar->Parent()) bar->SetParent(nullptr);
    }
}

void TGzSubScrollBar::SubWndProc(const TMessage& Message)
{
    if (FDestroyed || !FHost || ComponentState().Contains(csDesigning)) return;
    if (Message.Msg == SNM_THEMEMESSAGE || Message.Msg == SNM_LINKCHANGED) return;
    if (FHost->ComponentState().Contains(csDestroying) || !FHost->HandleAllocated()) return;
    for (TGzInplaceScrollBar* bar : {FVert, FHorz}) {
        if (!bar || bar->Destroyed()) continue;
        switch (Message.Msg) {
        case WM_DESTROY:
            // A window the framework makes again gets its bars back on its first paint; only a
            // host that goes for good ends them.
            if (bar->Visible()) bar->Hide();
            break;
        case CM_VISIBLECHANGED:
            bar->SetVisible(FHost->Visible());
            if (FHost->Visible()) bar->ScrollBarUpdate();
            break;
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORSCROLLBAR: bar->ScrollBarUpdate(); break;
        case WM_WINDOWPOSCHANGED:
            if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
                pos && !(pos->flags & SWP_NOZORDER))
                bar->BringToFront();
            break;
        default: break;
        }
    }
}
