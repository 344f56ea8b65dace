// SPDX-License-Identifier: MIT
#pragma once
// The state behind TX11Backend. Included only by the x11_*.cpp files: it brings in the X
// headers, whose macros must not reach the rest of the platform.
#include "platform/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct TX11Window {
    Window Handle = 0;
    bool Popup = false;
    bool Mapped = false;
    TRect Bounds;  // screen coordinates as last set or reported
    // The request that last placed the window: notices of older placements are stale.
    unsigned long PlacedSerial = 0;
    // The state the window manager was last told or last reported: iconic, maximised. Notices
    // older than the request that last changed it (StateSerial) are stale.
    bool Iconic = false;
    bool Maximized = false;
    unsigned long StateSerial = 0;
    // Made with the 32-bit visual whose alpha a compositing manager honours, in its own
    // colormap; its pixels go to the server premultiplied.
    bool Alpha = false;
    Colormap Cmap = 0;
    // Shared-memory image the size of the window, or none.
    XImage* ShmImage = nullptr;
    XShmSegmentInfo Shm{};
    // The input method's context for the window, made when it first takes the focus. It serves
    // keys only while the window has the focus and a control of it that takes text (an edit)
    // has ours: keys on a button are not the method's.
    XIC Ic = nullptr;
    bool HasFocus = false;
    bool TakesText = false;
    // Exposures reported, and how many of them a present has answered since: until it has, the
    // server's pixels there are not ours (a window without a background shows what lay beneath
    // it, which a compositing server even copies into the window's own pixels).
    uint64_t Exposures = 0;
    uint64_t AnsweredExposures = 0;
};

// A back buffer the window system draws in, in a segment the server has attached, with the image
// that puts it (as wide as the buffer's stride).
struct TX11SharedBuffer {
    XShmSegmentInfo Info{};
    XImage* Image = nullptr;
    int32_t Stride = 0;
};

struct TX11TrayIcon {
    Window Handle = 0;
    std::vector<uint32_t> Pixels;  // straight-alpha BGRA, Width x Height
    int32_t Width = 0;
    int32_t Height = 0;
    uint64_t LastPress = 0;  // server time of the last left press, for the double click
};

// A selection the program owns: its text and the server time it was taken at.
struct TX11OwnedSelection {
    bool Owned = false;
    std::string Text;  // UTF-8, LF line ends
    Time Since = CurrentTime;
};

// A large text going to another program a piece at a time (INCR): each piece follows the
// requestor's deletion of the last.
struct TX11OutgoingTransfer {
    Window Requestor = 0;
    Atom Property = 0;
    Atom Type = 0;
    std::string Data;
    size_t Sent = 0;
    bool Done = false;    // the closing empty piece is on its way
    uint64_t LastMs = 0;  // when the requestor last took a piece
};

// The read of another program's selection under way.
struct TX11SelectionRead {
    bool Active = false;
    Atom Selection = 0;
    Atom Target = 0;
    bool Incremental = false;  // pieces arrive through INCR
    std::string Data;
    TSelectionRead State = TSelectionRead::srNone;
};

struct __attribute__((visibility("hidden"))) TX11Backend::TImpl {
    Display* Dpy = nullptr;
    int Screen = 0;
    Window Root = 0;
    Visual* Vis = nullptr;
    int Depth = 0;
    bool DirectLayout = false;  // the visual's pixels are ours as they stand (x8r8g8b8, LSB first)
    Visual* ArgbVis = nullptr;  // depth 32 with alpha above x8r8g8b8, or none
    GC ArgbGc = nullptr;        // made with the first window of that depth
    bool HaveShm = false;
    bool HaveShape = false;
    bool HaveRandr = false;
    double Scale = 1.0;  // the desktop's, read at open
    int RandrEventBase = 0;
    GC Gc = nullptr;
    GC ScreenGc = nullptr;  // draws on the root over the windows (IncludeInferiors)
    TBackendSink* Sink = nullptr;
    std::map<TNativeWindow, TX11Window> Windows;
    std::map<Window, TNativeWindow> ByHandle;
    TNativeWindow NextId = 1;
    Atom WmProtocols = 0, WmDelete = 0, NetWmName = 0, NetWmIconName = 0, Utf8String = 0, NetWmOpacity = 0,
         MotifHints = 0, NetWorkArea = 0, NetWmWindowType = 0, NetWmTypeNormal = 0;
    // Window-manager conventions (ICCCM, EWMH) beyond the basics above.
    Atom WmState = 0, WmChangeState = 0, WmTakeFocus = 0, NetWmPing = 0, NetWmPid = 0, NetWmIcon = 0, NetWmState = 0,
         NetWmStateMaxVert = 0, NetWmStateMaxHorz = 0, WmSelection = 0, NetWmTypeDialog = 0, NetWmTypePopupMenu = 0,
         NetWmTypeTooltip = 0;
    void InternWmAtoms();
    // The program's name, process and machine, and the protocols it answers, on a new managed
    // window (x11_backend_wm.cpp).
    void SetDesktopIdentity(Window win);
    // Answers the window manager's protocol messages (close, focus, ping); whether it was one.
    // The window's name and icon name, in every property readers look in.
    void SetWindowText(Window win, const std::string& utf8);
    bool HandleProtocol(XClientMessageEvent& ev, TNativeWindow id, int& calls);
    // Reads the state the window manager shows the window in and tells the sink when it is not
    // the one last told or reported.
    int HandleStateChange(TNativeWindow id, const XPropertyEvent& ev);
    // Reads the window manager's state of the window and tells the sink when it changed; answers
    // the number of sink calls made.
    int SyncNativeState(TNativeWindow id);
    // A window manager's notice that window id (record w) now has screen bounds r.
    int NativeConfigured(TNativeWindow id, TX11Window& w, const TRect& r, unsigned long serial);
    // The window manager's state of the window: false when no window manager has it.
    bool ReadNativeState(const TX11Window& w, bool& iconic, bool& maximized);
    // Whether a window manager owns the screen (its WM_S<n> selection).
    bool WindowManagerRuns();
    // Asks the window manager to add or remove one or two _NET_WM_STATE atoms (0 for none).
    void AskNetWmState(Window win, bool add, Atom first, Atom second);

    TX11Window* Find(TNativeWindow w)
    {
        auto it = Windows.find(w);
        return it == Windows.end() ? nullptr : &it->second;
    }
    // Whether an Expose event of the window waits in the queue (none is taken from it).
    bool ExposureQueued(Window win);
    void ReleaseShm(TX11Window& w);
    bool EnsureShm(TX11Window& w, int32_t width, int32_t height);
    // The window system's back buffers in shared memory (x11_backend_buffers.cpp), by address.
    struct TSharedBuffers final : TPixelMemory {
        explicit TSharedBuffers(TImpl& owner) : Owner(owner) {}
        uint32_t* Allocate(int32_t stride, int32_t rows) override;
        void Free(uint32_t* pixels) override;
        void FreeAll();
        const TX11SharedBuffer* Find(const uint32_t* pixels) const;
        TImpl& Owner;
        std::map<const uint32_t*, std::unique_ptr<TX11SharedBuffer>> Buffers;
    } SharedBuffers{*this};
    TNativeWindow CreateWindowOf(const TRect& screenRect, bool popup, bool alpha);
    // Copies view pixels into an image in the visual's layout; for an alpha window the straight
    // alpha of the view is premultiplied into the colour, as compositing managers read it.
    void StorePixels(XImage* image, int32_t dx, int32_t dy, const TPixelView& src, const TRect& r,
                     bool alpha = false) const;
    GC GcFor(const TX11Window& w) const { return w.Alpha ? ArgbGc : Gc; }
    uint32_t ToPixel(uint32_t argb) const;
    uint32_t FromPixel(unsigned long pixel) const;
    void SetupInput();
    // Asks for RandR's notices of the monitor layout (x11_backend_screen.cpp); HandleScreenEvent tells
    // the sink of a change and answers whether the event was one of those.
    void WatchScreen();
    bool IsScreenEvent(const XEvent& ev) const;
    bool HandleScreenEvent(XEvent& ev);
    int Dispatch(XEvent& ev);  // answers how many sink calls it made
    // The notification area (x11_backend_tray.cpp).
    std::map<uint64_t, TX11TrayIcon> TrayIcons;
    std::map<Window, uint64_t> TrayByHandle;
    Atom TraySelection = 0, TrayOpcode = 0, XembedInfo = 0, Manager = 0;
    Window TrayOwner();  // None without a tray
    // The tray our icons were last asked to dock into (watched for its end), or None.
    Window DockedTray = 0;
    void CreateTrayIconWindow(TX11TrayIcon& Icon, uint64_t Id);
    void RequestDock(Window Tray, Window Icon);
    // Every icon asks Tray to embed it (a new tray took over); with None the icons wait,
    // withdrawn, for the next tray.
    void DockAll(Window Tray);
    void SetTrayTip(Window Handle, const std::string& Tip);
    void DrawTrayIcon(TX11TrayIcon& Icon);
    // Answers whether the event was an icon's, with the sink calls it made.
    bool HandleTrayEvent(XEvent& Ev, int& Calls);

    // The selections (x11_backend_clipboard.cpp): a window of our own owns them and receives
    // the texts we read.
    Window SelectionWindow = 0;
    Atom Clipboard = 0, Targets = 0, TextAtom = 0, TextPlainUtf8 = 0, Incr = 0, Multiple = 0, Timestamp = 0,
         AtomPair = 0, ClipboardManager = 0, SaveTargets = 0, ReadProperty = 0;
    Time LastEventTime = CurrentTime;  // of the latest user input, for taking a selection
    TX11OwnedSelection Owned[2];       // CLIPBOARD, PRIMARY
    std::vector<TX11OutgoingTransfer> Outgoing;
    TX11SelectionRead Reading;
    // The hand-over to a clipboard manager: 1 while waiting, 2 once it answered.
    int HandOverState = 0;
    size_t MaxPiece = 0;  // the largest property a request may carry, in bytes
    // The server's notices of the clipboard changing hands (XFixes); 0 without the extension.
    int XfixesEventBase = 0;
    void SetupSelections();
    Atom SelectionAtom(TSelection which) const { return which == TSelection::slClipboard ? Clipboard : XA_PRIMARY; }
    TX11OwnedSelection* OwnedFor(Atom selection);
    // Answers whether the event was a selection's; done is set when a read or hand-over ended
    // with it (the wait it serves may stop).
    bool HandleSelectionEvent(XEvent& ev, bool& done);
    void AnswerRequest(const XSelectionRequestEvent& req);
    // Puts the selection's text in the requestor's property as target; false when the target
    // cannot be given.
    bool ConvertOwned(const TX11OwnedSelection& owned, Atom target, Window requestor, Atom property);
    void SendNextPiece(TX11OutgoingTransfer& t);
    void ReadArrived(const XSelectionEvent& ev);
    void ReadPieceArrived();
    // Tells the sink when another program took the clipboard or its owner went away; answers
    // whether the event was such a notice, with the sink calls it made.
    bool HandleClipboardOwnerChange(const XEvent& ev, int& calls);

    // The input method (x11_backend_input_method.cpp): the one the desktop names (XMODIFIERS),
    // opened with the locale's character type; none when the desktop has none.
    XIM Im = nullptr;
    XIMStyle ImStyle = 0;
    XFontSet ImFontSet = nullptr;  // what an over-the-spot composition is drawn with
    void SetupInputMethod();
    void CloseInputMethod();
    // The window's context, made on first use (null without an input method or for popups).
    XIC IcFor(TX11Window& w);
    void DestroyIc(TX11Window& w);
    // A key press through the context: committed text goes to the sink as characters (answers
    // the calls made, or -1 when the press is an ordinary key to be handled as one, with sym
    // and text filled in).
    int LookUpKey(XKeyEvent& ev, XIC ic, KeySym& sym);
    void FocusIc(TNativeWindow id, bool focused);
    // Gives the context the focus when the window has it and takes text, takes it away otherwise.
    void UpdateIcFocus(TX11Window& w);
};
