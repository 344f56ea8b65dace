// SPDX-License-Identifier: MIT
#pragma once
// Themed bars laid over the native scroll bars of another window control (the host): each
// TGzInplaceScrollBar is a small sibling window of the host lying exactly over one native bar,
// copying the native bar's range, page and position into its TGzScrollBar and turning that
// bar's scroll events into the host's native scroll messages; the native bar underneath does
// the scrolling. A scroll request names the in-place bar's window in lParam, and the host reads
// the whole position from it (SBM_GETSCROLLINFO with SB_CTL, nTrackPos): a message's high word
// holds only 16 bits. TGzSubScrollBar owns the two in-place bars of one host and is handed
// every message of the host first.
#include "controls/Gz_scrollbar.h"

#include <functional>

class TGzSubScrollBar;

// Makes the themed bar an in-place bar shows, owned by Owner.
using TGzScrollBarFactory = std::function<TGzScrollBar*(TComponent& Owner)>;

class TGzInplaceScrollBar : public TWinControl {
    QX5_CLASS(TGzInplaceScrollBar, TWinControl)
public:
    explicit TGzInplaceScrollBar(TComponent* AOwner = nullptr, TWinControl* Host = nullptr,
                                 const TGzScrollBarFactory& Factory = {});
    ~TGzInplaceScrollBar() override;
    void Dispatch(TMessage& Message) override;
    // Only the bar itself places itself (over the native bar).
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

    TWinControl* Host() const { return FHost; }
    TGzScrollBar* ScrollBar() const { return FScrollBar; }
    bool Vertical() const { return FScrollBar->Vertical(); }
    void SetVertical(bool Value);
    bool Destroyed() const { return FDestroyed; }
    void MarkDestroyed() { FDestroyed = true; }

    // Hides the bar when the host's native bar is invisible; else shows it over the native bar
    // and copies the native range, page and (unless it is scrolling the host) position.
    void ScrollBarUpdate();

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    friend class TGzSubScrollBar;
    void DoScroll(TObject* Sender, TGzScrollCode Code, int32_t& ScrollPos);

    TWinControl* FHost;
    TGzScrollBar* FScrollBar = nullptr;  // owned as a component
    bool FUpdating = false;
    bool FSyncPosition = true;
    int32_t FTrackPos = 0;  // the position of the scroll request last sent to the host
    bool FDestroyed = false;
    TGzSubScrollBar* FSubScrollBar = nullptr;
};

class TGzSubScrollBar : public TComponent {
    QX5_CLASS(TGzSubScrollBar, TComponent)
public:
    explicit TGzSubScrollBar(TComponent* AOwner = nullptr, TWinControl* Host = nullptr,
                             const TGzScrollBarFactory& Factory = {});
    ~TGzSubScrollBar() override;

    TGzInplaceScrollBar* VertScrollBar() const { return FVert; }
    TGzInplaceScrollBar* HorzScrollBar() const { return FHorz; }
    // The host's message, before the host handles it.
    void SubWndProc(const TMessage& Message);
    // The host's scroll state changed outside its messages: the bars follow it now.
    void HostChanged();
    // The host got a parent: the in-place bars become its siblings.
    void HostParentChanged();
    // Null: the host is going away; everything stops and the bars leave their parent.
    void SetControl(TWinControl* Host);

private:
    TWinControl* FHost;
    TGzInplaceScrollBar* FVert = nullptr;  // owned as components
    TGzInplaceScrollBar* FHorz = nullptr;
    bool FDestroyed = false;
};
