// SPDX-License-Identifier: MIT
// The x11 backend: connection, windows, presenting, shapes and read-back.
#include "platform/x11_impl.h"

#include "platform/clipboard.h"
#include "platform/display_scale.h"
#include "platform/png.h"
#include "platform/utf16.h"

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Errors the server reports for a request, counted instead of ending the process as Xlib's
// default handler would (a window the window manager destroyed first, a refused restack).
int gErrors = 0;
int CountError(Display*, XErrorEvent*)
{
    ++gErrors;
    return 0;
}

int MaskShift(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int MaskBits(unsigned long mask)
{
    int n = 0;
    for (; mask; mask >>= 1) n += mask & 1;
    return n;
}

// Whether shared memory really works with this server: a remote display refuses the attach.
bool ProbeShm(Display* dpy)
{
    if (!XShmQueryExtension(dpy)) return false;
    XShmSegmentInfo info{};
    info.shmid = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (info.shmid < 0) return false;
    info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    bool ok = false;
    if (info.shmaddr != reinterpret_cast<char*>(-1)) {
        info.readOnly = False;
        const int before = gErrors;
        XShmAttach(dpy, &info);
        XSync(dpy, False);
        ok = gErrors == before;
        if (ok) XShmDetach(dpy, &info);
        XSync(dpy, False);
        shmdt(info.shmaddr);
    }
    shmctl(info.shmid, IPC_RMID, nullptr);
    return ok;
}

// The 32-bit true-colour visual whose alpha sits above the x8r8g8b8 colour, as compositing
// managers read window alpha; null when the server has none.
Visual* FindArgbVisual(Display* dpy, int screen)
{
    XVisualInfo info{};
    if (!XMatchVisualInfo(dpy, screen, 32, TrueColor, &info)) return nullptr;
    const bool layout = info.red_mask == 0xFF0000 && info.green_mask == 0xFF00 && info.blue_mask == 0xFF &&
                        ImageByteOrder(dpy) == LSBFirst;
    return layout ? info.visual : nullptr;
}

uint32_t Premultiplied(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
}

}  // namespace

std::unique_ptr<TX11Backend> TX11Backend::Open(const std::string& displayName)
{
    Display* dpy = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!dpy) return nullptr;
    auto impl = std::make_unique<TImpl>();
    impl->Dpy = dpy;
    impl->Screen = DefaultScreen(dpy);
    impl->Root = RootWindow(dpy, impl->Screen);
    impl->Vis = DefaultVisual(dpy, impl->Screen);
    impl->Depth = DefaultDepth(dpy, impl->Screen);
    if (impl->Vis->c_class != TrueColor || impl->Depth < 15) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    XSetErrorHandler(CountError);
    impl->DirectLayout = impl->Vis->red_mask == 0xFF0000 && impl->Vis->green_mask == 0xFF00 &&
                         impl->Vis->blue_mask == 0xFF && ImageByteOrder(dpy) == LSBFirst && impl->Depth >= 24;
    int event = 0, error = 0;
    impl->HaveShape = XShapeQueryExtension(dpy, &event, &error);
    impl->HaveShm = ProbeShm(dpy);
    impl->ArgbVis = FindArgbVisual(dpy, impl->Screen);
    impl->Gc = XCreateGC(dpy, impl->Root, 0, nullptr);
    auto atom = [dpy](const char* name) { return XInternAtom(dpy, name, False); };
    impl->WmProtocols = atom("WM_PROTOCOLS");
    impl->WmDelete = atom("WM_DELETE_WINDOW");
    impl->NetWmName = atom("_NET_WM_NAME");
    impl->NetWmIconName = atom("_NET_WM_ICON_NAME");
    impl->Utf8String = atom("UTF8_STRING");
    impl->NetWmOpacity = atom("_NET_WM_WINDOW_OPACITY");
    impl->MotifHints = atom("_MOTIF_WM_HINTS");
    impl->NetWorkArea = atom("_NET_WORKAREA");
    impl->NetWmWindowType = atom("_NET_WM_WINDOW_TYPE");
    impl->NetWmTypeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
    impl->Manager = atom("MANAGER");
    impl->InternWmAtoms();
    // A manager that takes over a selection (a tray, a compositor) says so to the root's
    // structure listeners.
    XSelectInput(dpy, impl->Root, StructureNotifyMask);
    impl->SetupInput();
    impl->SetupSelections();
    impl->SetupInputMethod();
    impl->WatchScreen();
    // The resource the desktops set for their scale (XGetDefault reads the server's database).
    TScaleSources scale;
    scale.Qx5Scale = std::getenv("QX5_SCALE");
    scale.GdkScale = std::getenv("GDK_SCALE");
    scale.XftDpi = XGetDefault(dpy, "Xft", "dpi");
    impl->Scale = ReportDisplayScale(scale);
    return std::unique_ptr<TX11Backend>(new TX11Backend(std::move(impl)));
}

TX11Backend::TX11Backend(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}

TX11Backend::~TX11Backend()
{
    // What the user copied outlives the program where a clipboard manager runs.
    HandOverClipboard(kClipboardHandOverLimitMs);
    XDestroyWindow(FImpl->Dpy, FImpl->SelectionWindow);
    FImpl->CloseInputMethod();
    for (auto& [id, icon] : FImpl->TrayIcons) XDestroyWindow(FImpl->Dpy, icon.Handle);
    FImpl->SharedBuffers.FreeAll();
    for (auto& [id, w] : FImpl->Windows) {
        FImpl->ReleaseShm(w);
        XDestroyWindow(FImpl->Dpy, w.Handle);
        if (w.Cmap) XFreeColormap(FImpl->Dpy, w.Cmap);
    }
    XFreeGC(FImpl->Dpy, FImpl->Gc);
    if (FImpl->ArgbGc) XFreeGC(FImpl->Dpy, FImpl->ArgbGc);
    if (FImpl->ScreenGc) XFreeGC(FImpl->Dpy, FImpl->ScreenGc);
    XCloseDisplay(FImpl->Dpy);
}

void TX11Backend::SetSink(TBackendSink* sink) { FImpl->Sink = sink; }
bool TX11Backend::UsesSharedMemory() const { return FImpl->HaveShm; }

void TX11Backend::DisableSharedMemory()
{
    for (auto& [id, w] : FImpl->Windows) FImpl->ReleaseShm(w);
    FImpl->HaveShm = false;
}
void TX11Backend::Sync() { XSync(FImpl->Dpy, False); }

uint32_t TX11Backend::TImpl::ToPixel(uint32_t argb) const
{
    if (DirectLayout) return argb & 0xFFFFFF;
    auto channel = [](uint32_t v, unsigned long mask) {
        const int bits = MaskBits(mask);
        return (static_cast<unsigned long>(v >> (8 - std::min(bits, 8))) << MaskShift(mask)) & mask;
    };
    return static_cast<uint32_t>(channel((argb >> 16) & 0xFF, Vis->red_mask) |
                                 channel((argb >> 8) & 0xFF, Vis->green_mask) | channel(argb & 0xFF, Vis->blue_mask));
}

uint32_t TX11Backend::TImpl::FromPixel(unsigned long pixel) const
{
    auto channel = [pixel](unsigned long mask) -> uint32_t {
        const int bits = MaskBits(mask);
        if (bits == 0) return 0;
        const uint32_t v = static_cast<uint32_t>((pixel & mask) >> MaskShift(mask));
        return bits >= 8 ? (v >> (bits - 8)) : (v * 255 / ((1u << bits) - 1));
    };
    return 0xFF000000u | (channel(Vis->red_mask) << 16) | (channel(Vis->green_mask) << 8) | channel(Vis->blue_mask);
}

void TX11Backend::TImpl::StorePixels(XImage* image, int32_t dx, int32_t dy, const TPixelView& src, const TRect& r,
                                     bool alpha) const
{
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
        const uint32_t* from = src.Row(y) + r.Left;
        if (alpha) {
            // The alpha visual has the direct layout (FindArgbVisual).
            auto* to =
                reinterpret_cast<uint32_t*>(image->data + static_cast<ptrdiff_t>(y + dy) * image->bytes_per_line) +
                (r.Left + dx);
            for (int32_t x = 0; x < r.Width(); ++x) to[x] = Premultiplied(from[x]);
            continue;
        }
        if (DirectLayout && image->bits_per_pixel == 32) {
            std::memcpy(image->data + static_cast<ptrdiff_t>(y + dy) * image->bytes_per_line + (r.Left + dx) * 4, from,
                        static_cast<size_t>(r.Width()) * 4);
            continue;
        }
        for (int32_t x = r.Left; x < r.Right; ++x) XPutPixel(image, x + dx, y + dy, ToPixel(from[x - r.Left]));
    }
}

void TX11Backend::TImpl::ReleaseShm(TX11Window& w)
{
    if (!w.ShmImage) return;
    XShmDetach(Dpy, &w.Shm);
    XSync(Dpy, False);
    XDestroyImage(w.ShmImage);  // frees the header only: data points into the segment
    shmdt(w.Shm.shmaddr);
    w.ShmImage = nullptr;
    w.Shm = XShmSegmentInfo{};
}

bool TX11Backend::TImpl::EnsureShm(TX11Window& w, int32_t width, int32_t height)
{
    if (w.ShmImage && w.ShmImage->width == width && w.ShmImage->height == height) return true;
    ReleaseShm(w);
    XImage* image = XShmCreateImage(Dpy, w.Alpha ? ArgbVis : Vis, w.Alpha ? 32u : static_cast<unsigned>(Depth), ZPixmap,
                                    nullptr, &w.Shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return false;
    w.Shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (w.Shm.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    w.Shm.shmaddr = image->data = static_cast<char*>(shmat(w.Shm.shmid, nullptr, 0));
    shmctl(w.Shm.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    if (w.Shm.shmaddr == reinterpret_cast<char*>(-1)) {
        image->data = nullptr;
        XDestroyImage(image);
        w.Shm = XShmSegmentInfo{};
        return false;
    }
    w.Shm.readOnly = False;
    XShmAttach(Dpy, &w.Shm);
    w.ShmImage = image;
    return true;
}

TNativeWindow TX11Backend::CreateNativeWindow(const TRect& screenRect, bool popup)
{
    return FImpl->CreateWindowOf(screenRect, popup, false);
}

TNativeWindow TX11Backend::CreateNativeAlphaWindow(const TRect& screenRect, bool popup)
{
    // Without a compositing manager the alpha would show as dark colour, not as what lies behind.
    if (!FImpl->ArgbVis || !Composited()) return 0;
    return FImpl->CreateWindowOf(screenRect, popup, true);
}

TNativeWindow TX11Backend::TImpl::CreateWindowOf(const TRect& screenRect, bool popup, bool alpha)
{
    TImpl& d = *this;
    XSetWindowAttributes a{};
    a.override_redirect = popup ? True : False;
    a.background_pixmap = None;
    a.border_pixel = 0;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                   KeyReleaseMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
    unsigned long mask = CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask;
    // A visual other than the root's needs a colormap of its own (and a border pixel, set above).
    if (alpha) {
        a.colormap = XCreateColormap(d.Dpy, d.Root, d.ArgbVis, AllocNone);
        mask |= CWColormap;
    }
    const Window win = XCreateWindow(
        d.Dpy, d.Root, screenRect.Left, screenRect.Top, static_cast<unsigned>(std::max(1, screenRect.Width())),
        static_cast<unsigned>(std::max(1, screenRect.Height())), 0, alpha ? 32 : CopyFromParent, InputOutput,
        alpha ? d.ArgbVis : CopyFromParent, mask, &a);
    if (alpha && !d.ArgbGc) d.ArgbGc = XCreateGC(d.Dpy, win, 0, nullptr);
    if (!popup) {
        d.SetDesktopIdentity(win);
        // No window-manager frame: the skinned frame is drawn by the window itself.
        const long motif[5] = {2, 0, 0, 0, 0};
        XChangeProperty(d.Dpy, win, d.MotifHints, d.MotifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(motif), 5);
        XChangeProperty(d.Dpy, win, d.NetWmWindowType, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&d.NetWmTypeNormal), 1);
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = True;
        hints.initial_state = NormalState;
        XSetWMHints(d.Dpy, win, &hints);
    }
    const TNativeWindow id = d.NextId++;
    TX11Window& w = d.Windows[id];
    w.Handle = win;
    w.Popup = popup;
    w.Bounds = screenRect;
    w.Alpha = alpha;
    w.Cmap = alpha ? a.colormap : 0;
    d.ByHandle[win] = id;
    // Placement as SetNativeBounds gives it.
    if (!popup) {
        XSizeHints hints{};
        hints.flags = USPosition | USSize | PPosition | PSize;
        hints.x = screenRect.Left;
        hints.y = screenRect.Top;
        hints.width = std::max(1, screenRect.Width());
        hints.height = std::max(1, screenRect.Height());
        XSetWMNormalHints(d.Dpy, win, &hints);
    }
    XFlush(d.Dpy);
    return id;
}

void TX11Backend::DestroyNativeWindow(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    FImpl->ReleaseShm(*w);
    FImpl->DestroyIc(*w);
    XDestroyWindow(FImpl->Dpy, w->Handle);
    if (w->Cmap) XFreeColormap(FImpl->Dpy, w->Cmap);
    FImpl->ByHandle.erase(w->Handle);
    FImpl->Windows.erase(window);
    XFlush(FImpl->Dpy);
}

void TX11Backend::SetNativeBounds(TNativeWindow window, const TRect& r)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    // Placed again where it is (the echo of a window manager's own move) would be a request of
    // ours all the same, which some window managers answer with a placement of their own.
    if (w->Bounds == r) return;
    // A window the window manager holds maximised is placed by it: a placement of ours over the
    // whole monitor makes some (mutter) take the window for one that wants the full screen.
    if (w->Maximized && !w->Popup && FImpl->WindowManagerRuns()) return;
    w->Bounds = r;
    const unsigned width = static_cast<unsigned>(std::max(1, r.Width()));
    const unsigned height = static_cast<unsigned>(std::max(1, r.Height()));
    if (!w->Popup) {
        // Placement is the program's, not the window manager's.
        XSizeHints hints{};
        hints.flags = USPosition | USSize | PPosition | PSize;
        hints.x = r.Left;
        hints.y = r.Top;
        hints.width = static_cast<int>(width);
        hints.height = static_cast<int>(height);
        XSetWMNormalHints(FImpl->Dpy, w->Handle, &hints);
    }
    w->PlacedSerial = NextRequest(FImpl->Dpy);
    XMoveResizeWindow(FImpl->Dpy, w->Handle, r.Left, r.Top, width, height);
    XFlush(FImpl->Dpy);
}

void TX11Backend::ShowNativeWindow(TNativeWindow window, bool visible)
{
    TX11Window* w = FImpl->Find(window);
    if (!w || w->Mapped == visible) return;
    w->Mapped = visible;
    w->Iconic = false;
    w->StateSerial = NextRequest(FImpl->Dpy);
    if (visible) {
        // A window the window manager forgot (withdrawn) says again that it is maximised.
        if (w->Maximized && !w->Popup) {
            const Atom both[] = {FImpl->NetWmStateMaxVert, FImpl->NetWmStateMaxHorz};
            XChangeProperty(FImpl->Dpy, w->Handle, FImpl->NetWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(both), 2);
        }
        XMapRaised(FImpl->Dpy, w->Handle);
        // Some window managers place a window when it is mapped; put it back where it belongs.
        w->PlacedSerial = NextRequest(FImpl->Dpy);
        XMoveWindow(FImpl->Dpy, w->Handle, w->Bounds.Left, w->Bounds.Top);
    } else if (w->Popup) {
        XUnmapWindow(FImpl->Dpy, w->Handle);
    } else {
        XWithdrawWindow(FImpl->Dpy, w->Handle, FImpl->Screen);
    }
    XFlush(FImpl->Dpy);
}

void TX11Backend::RestackNativeWindow(TNativeWindow window, TNativeWindow above)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    TX11Window* a = FImpl->Find(above);
    if (!a) {
        XRaiseWindow(FImpl->Dpy, w->Handle);
    } else {
        XWindowChanges changes{};
        changes.sibling = a->Handle;
        changes.stack_mode = Below;
        XReconfigureWMWindow(FImpl->Dpy, w->Handle, FImpl->Screen, CWSibling | CWStackMode, &changes);
    }
    XFlush(FImpl->Dpy);
}

void TX11Backend::IconifyNativeWindow(TNativeWindow window)
{
    if (TX11Window* w = FImpl->Find(window)) {
        w->Iconic = true;
        w->StateSerial = NextRequest(FImpl->Dpy);
        // Sends the window manager WM_CHANGE_STATE.
        XIconifyWindow(FImpl->Dpy, w->Handle, FImpl->Screen);
        XFlush(FImpl->Dpy);
    }
}

void TX11Backend::SetNativeTitle(TNativeWindow window, std::u16string_view title)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    FImpl->SetWindowText(w->Handle, EncodeUtf8(title));
    XFlush(FImpl->Dpy);
}

void TX11Backend::SetNativeShape(TNativeWindow window, const TRegion* shape)
{
    TX11Window* w = FImpl->Find(window);
    if (!w || !FImpl->HaveShape) return;
    if (!shape) {
        XShapeCombineMask(FImpl->Dpy, w->Handle, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(shape->Rects().size());
        for (const TRect& r : shape->Rects())
            rects.push_back(XRectangle{static_cast<short>(r.Left), static_cast<short>(r.Top),
                                       static_cast<unsigned short>(r.Width()),
                                       static_cast<unsigned short>(r.Height())});
        XShapeCombineRectangles(FImpl->Dpy, w->Handle, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    }
    XFlush(FImpl->Dpy);
}

void TX11Backend::SetNativeOpacity(TNativeWindow window, uint8_t alpha)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    if (alpha == 255) {
        XDeleteProperty(FImpl->Dpy, w->Handle, FImpl->NetWmOpacity);
    } else {
        const unsigned long value = 0x01010101UL * alpha;
        XChangeProperty(FImpl->Dpy, w->Handle, FImpl->NetWmOpacity, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    }
    XFlush(FImpl->Dpy);
}

bool TX11Backend::Composited() const
{
    // A compositing manager owns the screen's _NET_WM_CM_S<n> selection while it runs.
    const std::string name = "_NET_WM_CM_S" + std::to_string(FImpl->Screen);
    const Atom selection = XInternAtom(FImpl->Dpy, name.c_str(), False);
    return selection != None && XGetSelectionOwner(FImpl->Dpy, selection) != None;
}

void TX11Backend::Present(TNativeWindow window, const TPixelView& buffer, const std::vector<TRect>& dirty)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w || buffer.IsEmpty()) return;
    // The window system presents what it was told was exposed along with the rest.
    w->AnsweredExposures = w->Exposures;
    const TRect bounds{0, 0, buffer.Width, buffer.Height};
    const GC gc = d.GcFor(*w);
    const TX11SharedBuffer* shared = d.HaveShm && !w->Alpha ? d.SharedBuffers.Find(buffer.Bits) : nullptr;
    if (shared && shared->Stride == buffer.Stride) {
        // The buffer is the segment: put straight from it.
        for (const TRect& dr : dirty) {
            const TRect r = IntersectRect(dr, bounds);
            if (r.IsEmpty()) continue;
            XShmPutImage(d.Dpy, w->Handle, gc, shared->Image, r.Left, r.Top, r.Left, r.Top,
                         static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), False);
        }
        // The window system draws into the buffer again next: wait until the server has read it.
        XSync(d.Dpy, False);
        return;
    }
    if (d.HaveShm && d.EnsureShm(*w, buffer.Width, buffer.Height)) {
        for (const TRect& dr : dirty) {
            const TRect r = IntersectRect(dr, bounds);
            if (r.IsEmpty()) continue;
            d.StorePixels(w->ShmImage, 0, 0, buffer, r, w->Alpha);
            XShmPutImage(d.Dpy, w->Handle, gc, w->ShmImage, r.Left, r.Top, r.Left, r.Top,
                         static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), False);
        }
        // The segment is written again by the next present: wait until the server has read it.
        XSync(d.Dpy, False);
        return;
    }
    for (const TRect& dr : dirty) {
        const TRect r = IntersectRect(dr, bounds);
        if (r.IsEmpty()) continue;
        XImage* image = nullptr;
        std::vector<char> converted;
        if (w->Alpha) {
            image = XCreateImage(d.Dpy, d.ArgbVis, 32, ZPixmap, 0, nullptr, static_cast<unsigned>(r.Width()),
                                 static_cast<unsigned>(r.Height()), 32, 0);
            if (image) {
                converted.resize(static_cast<size_t>(image->bytes_per_line) * r.Height());
                image->data = converted.data();
                d.StorePixels(image, -r.Left, -r.Top, buffer, r, true);
            }
        } else if (d.DirectLayout) {
            // The back buffer is sent as it stands.
            image = XCreateImage(d.Dpy, d.Vis, static_cast<unsigned>(d.Depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(buffer.Row(r.Top) + r.Left), static_cast<unsigned>(r.Width()),
                                 static_cast<unsigned>(r.Height()), 32, buffer.Stride * 4);
        } else {
            image = XCreateImage(d.Dpy, d.Vis, static_cast<unsigned>(d.Depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
            if (image) {
                converted.resize(static_cast<size_t>(image->bytes_per_line) * r.Height());
                image->data = converted.data();
                d.StorePixels(image, -r.Left, -r.Top, buffer, r);
            }
        }
        if (!image) continue;
        XPutImage(d.Dpy, w->Handle, gc, image, 0, 0, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                  static_cast<unsigned>(r.Height()));
        image->data = nullptr;  // not Xlib's to free
        XDestroyImage(image);
    }
    XFlush(d.Dpy);
}

void TX11Backend::GrabPointer(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    XGrabPointer(FImpl->Dpy, w->Handle, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    // A popup (an open menu) never gets the input focus from the window manager, and the window
    // that opened it may be hidden (a menu of the notification-area icon): it takes the keys too.
    if (w->Popup) XGrabKeyboard(FImpl->Dpy, w->Handle, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(FImpl->Dpy);
}

void TX11Backend::ReleasePointer()
{
    XUngrabPointer(FImpl->Dpy, CurrentTime);
    XUngrabKeyboard(FImpl->Dpy, CurrentTime);
    XFlush(FImpl->Dpy);
}

namespace {

TCapturedImage Capture(TX11Backend::TImpl& d, Drawable drawable, int32_t width, int32_t height, bool alpha = false)
{
    TCapturedImage out;
    if (width <= 0 || height <= 0) return out;
    XImage* image = XGetImage(d.Dpy, drawable, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return out;
    out.Width = width;
    out.Height = height;
    out.Pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.Pixels[static_cast<size_t>(y) * width + x] =
                alpha ? static_cast<uint32_t>(XGetPixel(image, x, y)) : d.FromPixel(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

}  // namespace

TCapturedImage TX11Backend::CaptureWindow(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return {};
    XWindowAttributes a{};
    if (!XGetWindowAttributes(FImpl->Dpy, w->Handle, &a)) return {};
    return Capture(*FImpl, w->Handle, a.width, a.height, w->Alpha);
}

TCapturedImage TX11Backend::CaptureScreen()
{
    return Capture(*FImpl, FImpl->Root, DisplayWidth(FImpl->Dpy, FImpl->Screen),
                   DisplayHeight(FImpl->Dpy, FImpl->Screen));
}

bool TX11Backend::TImpl::ExposureQueued(Window win)
{
    struct TLook {
        Window Win;
        bool Found = false;
    } look{win};
    XEvent ev;
    // The predicate never takes an event: the whole queue is looked through and left as it is.
    XCheckIfEvent(
        Dpy, &ev,
        [](Display*, XEvent* e, XPointer arg) -> Bool {
            auto* l = reinterpret_cast<TLook*>(arg);
            if (e->type == Expose && e->xexpose.window == l->Win) l->Found = true;
            return False;
        },
        reinterpret_cast<XPointer>(&look));
    return look.Found;
}

bool TX11Backend::ShowsOnScreen(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return false;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(FImpl->Dpy, w->Handle, &a) || a.map_state != IsViewable) return false;
    // An exposure not yet presented over (queued or told to the window system): what the window
    // holds there may be what lay beneath it, which is also what the screen shows.
    if (w->AnsweredExposures != w->Exposures || FImpl->ExposureQueued(w->Handle)) return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(FImpl->Dpy, w->Handle, FImpl->Root, 0, 0, &x, &y, &child);
    // The part on the screen, in the window's coordinates: outside it the server has nothing to
    // read back.
    const TRect onScreen = IntersectRect(
        TRect{0, 0, a.width, a.height},
        TRect{-x, -y, DisplayWidth(FImpl->Dpy, FImpl->Screen) - x, DisplayHeight(FImpl->Dpy, FImpl->Screen) - y});
    if (onScreen.IsEmpty()) return true;
    std::vector<TRect> shape{onScreen};
    if (FImpl->HaveShape) {
        int count = 0, ordering = 0;
        if (XRectangle* rects = XShapeGetRectangles(FImpl->Dpy, w->Handle, ShapeBounding, &count, &ordering)) {
            shape.clear();
            for (int i = 0; i < count; ++i) {
                const TRect r =
                    IntersectRect(Bounds(rects[i].x, rects[i].y, rects[i].width, rects[i].height), onScreen);
                if (!r.IsEmpty()) shape.push_back(r);
            }
            XFree(rects);
        }
    }
    for (const TRect& r : shape) {
        XImage* own = XGetImage(FImpl->Dpy, w->Handle, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                                static_cast<unsigned>(r.Height()), AllPlanes, ZPixmap);
        XImage* shown = XGetImage(FImpl->Dpy, FImpl->Root, x + r.Left, y + r.Top, static_cast<unsigned>(r.Width()),
                                  static_cast<unsigned>(r.Height()), AllPlanes, ZPixmap);
        bool same = own && shown;
        for (int32_t row = 0; same && row < r.Height(); ++row)
            for (int32_t col = 0; same && col < r.Width(); ++col) {
                const auto mine = static_cast<uint32_t>(XGetPixel(own, col, row));
                // A see-through pixel of an alpha window shows what lies below it.
                if (w->Alpha && (mine >> 24) != 0xFF) continue;
                const uint32_t colour = w->Alpha ? mine : FImpl->FromPixel(mine);
                same = (colour & 0xFFFFFF) == (FImpl->FromPixel(XGetPixel(shown, col, row)) & 0xFFFFFF);
            }
        if (own) XDestroyImage(own);
        if (shown) XDestroyImage(shown);
        if (!same) return false;
    }
    return true;
}

bool TX11Backend::WriteWindowPng(TNativeWindow window, const std::string& path)
{
    TCapturedImage image = CaptureWindow(window);
    return !image.Pixels.empty() && WritePng(path, image.View());
}

bool TX11Backend::WriteScreenPng(const std::string& path)
{
    TCapturedImage image = CaptureScreen();
    return !image.Pixels.empty() && WritePng(path, image.View());
}

uint64_t TX11Backend::XWindowOf(TNativeWindow window) const
{
    const auto found = FImpl->Windows.find(window);
    return found == FImpl->Windows.end() ? 0 : found->second.Handle;
}

bool TX11Backend::NativeWindowHasAlpha(TNativeWindow window) const
{
    const auto found = FImpl->Windows.find(window);
    return found != FImpl->Windows.end() && found->second.Alpha;
}
