// SPDX-License-Identifier: MIT
// The notification-area icon's window and record.
#include "controls/Gz_form_tray.h"

#include "controls/Gz_sysmenu_items.h"
#include "framework/Icons.h"
#include "framework/ImgList.h"
#include "platform/display_scale.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {
// ScaleLength turns this length into the desktop's pixel size before an image is picked.
constexpr int32_t kTraySize = 16;  // at 96 dpi

// The picture: the icon's nearest to the tray size at the desktop's scale, else the system
// menu's window glyph.
void SetPicture(NOTIFYICONDATA& Data, const TIcon* Icon)
{
    const int32_t size = ScaleLength(kTraySize);
    // A null or empty icon has no image to pick, so the window glyph is shown in its place.
    const TIconImage* image = Icon && !Icon->Empty() ? Icon->ImageForSize(size, size) : nullptr;
    if (image) {
        Data.Icon = image->Pixels;
        Data.IconWidth = image->Width;
        Data.IconHeight = image->Height;
        return;
    }
    const TPixelView glyph = SysMenuImages()->ImageView(2);
    Data.Icon.clear();
    // The glyph's rows go one after another into a packed buffer of Width times Height pixels.
    for (int32_t y = 0; y < glyph.Height; ++y)
        Data.Icon.insert(Data.Icon.end(), glyph.Row(y), glyph.Row(y) + glyph.Width);
    Data.IconWidth = glyph.Width;
    Data.IconHeight = glyph.Height;
}
}  // namespace

TGzTrayIcon::TGzTrayIcon(uintptr_t Id)
{
    TCreateWindowParams params;
    params.ClassName = "TGzTrayWindow";
    params.Style = WS_POPUP;
    params.Proc = [this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        return WindowProc(Window, Msg, WParam, LParam);
    };
    // The hidden popup window is where the shell sends the icon's callback message; Id, stored in
    // uID, keeps icons apart.
    FWindow = CreateWindowEx(params);
    FData.hWnd = FWindow;
    FData.uID = Id;
    FData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    FData.uCallbackMessage = kCallbackMessage;
}

TGzTrayIcon::~TGzTrayIcon()
{
    // Once the window system has stopped, neither the icon nor the window is removed.
    if (!WindowSystemRunning()) return;
    Delete();
    if (IsWindow(FWindow)) DestroyWindow(FWindow);
}

bool TGzTrayIcon::Add(const TIcon* Icon, const std::string& Tip)
{
    SetPicture(FData, Icon);
    FData.szTip = NotifyTipText(Tip);
    // When the icon is already shown, only its picture and tip are updated.
    if (FAdded) return Shell_NotifyIcon(NIM_MODIFY, FData);
    FAdded = Shell_NotifyIcon(NIM_ADD, FData);
    return FAdded;
}

void TGzTrayIcon::Delete()
{
    if (!FAdded) return;
    // The flag is cleared whatever the shell call returns.
    FAdded = false;
    Shell_NotifyIcon(NIM_DELETE, FData);
}

LRESULT TGzTrayIcon::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_QUERYENDSESSION: return 1;
    case WM_ENDSESSION: Delete(); return 0;
    case kCallbackMessage:
        // LParam carries the mouse message, for example WM_RBUTTONUP, which opens the tray menu.
        if (OnMouse) OnMouse(static_cast<uint32_t>(LParam));
        return 0;
    default: return DefWindowProc(Window, Msg, WParam, LParam);
    }
}
