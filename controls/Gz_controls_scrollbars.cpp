// SPDX-License-Identifier: MIT
// The built-in scroll bars of TGzControl: made as TGzScrollBar, their scroll events turned into
// the control's own WM_HSCROLL and WM_VSCROLL, and their values read and written by bar number.
#include "controls/Gz_scrollbar.h"

#include <algorithm>
#include <cstdint>

namespace {

TGzScrollBar* BarOf(const TGzControl& Control, int Bar)
{
    if (Bar == SB_HORZ) return dynamic_cast<TGzScrollBar*>(Control.HorzScrollBar());
    if (Bar == SB_VERT) return dynamic_cast<TGzScrollBar*>(Control.VertScrollBar());
    return nullptr;
}

}  // namespace

TControl* TGzControl::CreateScrollBar(bool Vertical)
{
    auto* bar = CreateOwned<TGzScrollBar>(*this);
    bar->SetBorderWidth(0);
    bar->SetOrientation(Vertical ? ksoVertical : ksoHorizontal);
    bar->OnScroll = TGzScrollEvent([this, Vertical](TObject* Sender, TGzScrollCode Code, int32_t& Pos) {
        if (ScrollLock()) return;
        // The control scrolls itself and sets the bar; the bar then shows what the control chose.
        Perform(Vertical ? WM_VSCROLL : WM_HSCROLL, Code, Pos);
        Pos = static_cast<TGzScrollBar*>(Sender)->Position();
    });
    return bar;
}

int32_t TGzControl::GetScrollPos(int Bar) const
{
    const TGzScrollBar* bar = BarOf(*this, Bar);
    return bar ? bar->Position() : 0;
}

void TGzControl::GetScrollRange(int Bar, int32_t& AMin, int32_t& AMax) const
{
    const TGzScrollBar* bar = BarOf(*this, Bar);
    AMin = bar ? bar->Min() : 0;
    AMax = bar ? bar->Max() : 0;
}

bool TGzControl::GetScrollInfo(int Bar, SCROLLINFO& Info) const
{
    const TGzScrollBar* bar = BarOf(*this, Bar);
    if (!bar) return false;
    Info.nMin = bar->Min();
    Info.nMax = bar->Max();
    Info.nPage = static_cast<uint32_t>(bar->PageSize());
    Info.nPos = bar->Position();
    Info.nTrackPos = bar->Position();
    return true;
}

void TGzControl::SetScrollPos(int Bar, int32_t Pos, bool Redraw)
{
    TGzScrollBar* bar = BarOf(*this, Bar);
    if (!bar) return;
    bar->SetPosition(Pos);
    if (Redraw) Invalidate();
}

void TGzControl::SetScrollRange(int Bar, int32_t AMin, int32_t AMax, bool Redraw)
{
    TGzScrollBar* bar = BarOf(*this, Bar);
    if (!bar) return;
    // Each setter clamps against the other end: move the end that keeps the range valid first.
    if (AMin < bar->Min()) {
        bar->SetMin(AMin);
        bar->SetMax(AMax);
    } else {
        bar->SetMax(AMax);
        bar->SetMin(AMin);
    }
    if (Redraw) Invalidate();
}

void TGzControl::SetScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw)
{
    TGzScrollBar* bar = BarOf(*this, Bar);
    if (!bar) return;
    const uint32_t mask = Info.fMask ? Info.fMask : SIF_ALL;
    if (mask & SIF_RANGE) SetScrollRange(Bar, Info.nMin, Info.nMax, false);
    if (mask & SIF_PAGE) bar->SetPageSize(static_cast<int32_t>(std::min<uint32_t>(Info.nPage, INT32_MAX)));
    if (mask & SIF_POS) bar->SetPosition(Info.nPos);
    if (Redraw) Invalidate();
}
