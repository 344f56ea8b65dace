// SPDX-License-Identifier: MIT
// A top-level window's standing on the desktop: what the window manager does to it comes back
// as the window's own system commands, so whoever handles those (a skinned frame, or the default
// procedure) keeps its state; what the program refuses goes back to the window manager. And
// what each window is to the desktop: its kind, its owner, its pictures.
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/window_manager.h"

#include <algorithm>

namespace {

// Windows that lay themselves out maximised (SetWindowShownMaximized); handles are
// generation-checked, so a destroyed window's entry never matches another window.
std::vector<HWND>& ShownMaximized()
{
    static std::vector<HWND> windows;
    return windows;
}

bool BelievesMaximized(const TWindowRecord& w)
{
    const auto& shown = ShownMaximized();
    return (w.Style & WS_MAXIMIZE) || std::find(shown.begin(), shown.end(), w.Handle) != shown.end();
}

TNativeKind KindOf(const TWindowRecord& w)
{
    if (w.ClassName == "#32768") return TNativeKind::nkPopupMenu;
    if (w.ClassName.find("Hint") != std::string::npos) return TNativeKind::nkTooltip;
    if ((w.ExStyle & WS_EX_DLGMODALFRAME) || (w.Owner && (w.Style & WS_CAPTION))) return TNativeKind::nkDialog;
    return TNativeKind::nkNormal;
}

}  // namespace

void TellNativeKind(HWND hwnd)
{
    const TWindowRecord* w = WindowSystemRunning() ? WM().Find(hwnd) : nullptr;
    if (!w || !w->Native) return;
    const TWindowRecord* owner = WM().Find(w->Owner);
    WM().Backend->SetNativeKind(w->Native, KindOf(*w), owner ? owner->Native : 0);
    WM().Backend->SetNativeMaximized(w->Native, BelievesMaximized(*w));
}

void TWindowManager::NativeStateChanged(TNativeWindow window, bool iconic, bool maximized)
{
    if (!Running()) return;
    TWindowManager& m = *this;
    TWindowRecord* w = m.FromNative(window);
    if (!w) return;
    const HWND h = w->Handle;
    if (iconic && !(w->Style & WS_MINIMIZE)) {
        SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (!iconic && ((w->Style & WS_MINIMIZE) || !(w->Style & WS_VISIBLE))) {
        // De-iconified, or shown from the notification area by someone else.
        SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    if (!iconic && (w = m.Find(h)) && BelievesMaximized(*w) != maximized)
        SendMessage(h, WM_SYSCOMMAND, maximized ? SC_MAXIMIZE : SC_RESTORE, 0);
    // Whatever the window refused (a vetoed action) goes back, so both sides agree.
    if (!(w = m.Find(h)) || !w->Native) return;
    if (!(w->Style & WS_VISIBLE)) {
        m.Backend->ShowNativeWindow(w->Native, false);
        return;
    }
    if (iconic && !(w->Style & WS_MINIMIZE)) m.Backend->DeiconifyNativeWindow(w->Native);
    if (!iconic && (w->Style & WS_MINIMIZE)) m.Backend->IconifyNativeWindow(w->Native);
    m.Backend->SetNativeMaximized(w->Native, BelievesMaximized(*w));
}

void SetWindowShownMaximized(HWND hwnd, bool maximized)
{
    if (!WindowSystemRunning()) return;
    TWindowManager& m = WM();
    TWindowRecord* w = m.FindLive(hwnd);
    if (!w || w->IsChild()) return;
    auto& shown = ShownMaximized();
    std::erase_if(shown, [&](HWND h) { return h == hwnd || !m.Find(h); });
    if (maximized) shown.push_back(hwnd);
    if (w->Native) m.Backend->SetNativeMaximized(w->Native, BelievesMaximized(*w));
}

bool IsWindowShownMaximized(HWND hwnd)
{
    const TWindowRecord* w = WindowSystemRunning() ? WM().Find(hwnd) : nullptr;
    return w && BelievesMaximized(*w);
}

void SetWindowIconPictures(HWND hwnd, const std::vector<TPixelView>& pictures)
{
    const TWindowRecord* w = WindowSystemRunning() ? WM().FindLive(hwnd) : nullptr;
    if (w && !w->IsChild() && w->Native) WM().Backend->SetNativeIcon(w->Native, pictures);
}
