// SPDX-License-Identifier: MIT
// The x11 backend's selections, as the desktop's conventions (ICCCM) have them: CLIPBOARD for
// copy and paste, PRIMARY for the current selection; texts offered as UTF8_STRING, STRING
// (Latin-1, where the text allows), TEXT and text/plain;charset=utf-8, large ones a piece at a
// time (INCR) both ways; the clipboard handed to a clipboard manager (SAVE_TARGETS) at exit.
#include "platform/x11_impl.h"

#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <ctime>

namespace {

// A transfer in pieces whose requestor took nothing for this long is given up.
constexpr uint64_t kStalledTransferMs = 10000;

// Milliseconds on the monotonic clock, which wall-clock changes cannot move; 12 s and 345678901 ns
// give 12000 + 345 = 12345 ms, and stalled outgoing transfers are judged by differences of these
// values.
uint64_t MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// UTF-8 as Latin-1, or false when a character lies beyond it.
bool ToLatin1(const std::string& utf8, std::string& out)
{
    out.clear();
    // Only lead bytes 0xC2 and 0xC3 give code points up to U+00FF. For "é" (C3 A9) the result is
    // ((0xC3 & 3) << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9; any other byte of 0x80 or more, or a
    // lead byte at the very end, ends the conversion with false.
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
            out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

std::string FromLatin1(const std::string& latin1)
{
    std::string out;
    // Each Latin-1 byte of 0x80 or more becomes two UTF-8 bytes: 0xE9 gives 0xC0 | (0xE9 >> 6) =
    // 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9. Since every byte stands alone, pieces of a transfer
    // can be converted one at a time.
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A whole property's bytes (8-bit formats) and type, deleting it when asked.
bool ReadWholeProperty(Display* dpy, Window win, Atom property, bool remove, std::string& data, Atom& type)
{
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* bytes = nullptr;
    // The length is counted in 32-bit units, so LONG_MAX / 4 asks for the whole property at once;
    // the server deletes it only when nothing is left unread.
    if (XGetWindowProperty(dpy, win, property, 0, LONG_MAX / 4, remove ? True : False, AnyPropertyType, &type, &format,
                           &count, &after, &bytes) != Success)
        return false;
    data.clear();
    // Data of 16- or 32-bit formats is dropped, leaving the text empty while the call still
    // reports success.
    if (bytes) {
        if (format == 8) data.assign(reinterpret_cast<const char*>(bytes), count);
        XFree(bytes);
    }
    return true;
}

}  // namespace

void TX11Backend::TImpl::SetupSelections()
{
    auto atom = [this](const char* name) { return XInternAtom(Dpy, name, False); };
    Clipboard = atom("CLIPBOARD");
    Targets = atom("TARGETS");
    TextAtom = atom("TEXT");
    TextPlainUtf8 = atom("text/plain;charset=utf-8");
    Incr = atom("INCR");
    Multiple = atom("MULTIPLE");
    Timestamp = atom("TIMESTAMP");
    AtomPair = atom("ATOM_PAIR");
    ClipboardManager = atom("CLIPBOARD_MANAGER");
    SaveTargets = atom("SAVE_TARGETS");
    ReadProperty = atom("QX5_SELECTION");
    // Properties larger than a request must go in pieces.
    MaxPiece = std::min<size_t>(static_cast<size_t>(XMaxRequestSize(Dpy)) * 4 - 256, 256 * 1024);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // A 1x1 input-only window off the screen that is never mapped: it owns the selections,
    // receives conversions into its own property and hears that property's changes through the
    // mask set here.
    SelectionWindow =
        XCreateWindow(Dpy, Root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &attributes);
    // Another program's copy changes the clipboard without a word to us unless the server is
    // asked to tell.
    int errorBase = 0, major = 0, minor = 0;
    if (XFixesQueryExtension(Dpy, &XfixesEventBase, &errorBase) && XFixesQueryVersion(Dpy, &major, &minor) &&
        major >= 1) {
        XFixesSelectSelectionInput(Dpy, SelectionWindow, Clipboard,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    } else {
        // Zero tells HandleClipboardOwnerChange that no such notices will arrive.
        XfixesEventBase = 0;
    }
}

bool TX11Backend::TImpl::HandleClipboardOwnerChange(const XEvent& ev, int& calls)
{
    // Every XFixes selection notice is consumed by returning true, but only a change of clipboard
    // owner to another client counts as a call to the sink.
    if (!XfixesEventBase || ev.type != XfixesEventBase + XFixesSelectionNotify) return false;
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(ev);
    // Our own copy told the listeners already.
    if (notice.selection == Clipboard && notice.owner != SelectionWindow) {
        Sink->SystemChanged(TSystemChange::scClipboard);
        ++calls;
    }
    return true;
}

TX11OwnedSelection* TX11Backend::TImpl::OwnedFor(Atom selection)
{
    if (selection == Clipboard) return &Owned[0];
    if (selection == XA_PRIMARY) return &Owned[1];
    return nullptr;
}

void TX11Backend::OwnSelection(TSelection which, const std::string& utf8)
{
    TImpl& d = *FImpl;
    const Atom selection = d.SelectionAtom(which);
    TX11OwnedSelection& owned = *d.OwnedFor(selection);
    owned.Text = utf8;
    // The time of the last input event is used, so that the server can order this claim against
    // those of other clients.
    owned.Since = d.LastEventTime;
    XSetSelectionOwner(d.Dpy, selection, d.SelectionWindow, owned.Since);
    // The server ignores a claim older than the current owner's, so ownership is read back rather
    // than assumed.
    owned.Owned = XGetSelectionOwner(d.Dpy, selection) == d.SelectionWindow;
}

bool TX11Backend::BeginSelectionRead(TSelection which)
{
    TImpl& d = *FImpl;
    const Atom selection = d.SelectionAtom(which);
    TX11SelectionRead& r = d.Reading;
    // Any earlier read is forgotten, including one still waiting for an answer.
    r = TX11SelectionRead{};
    r.Selection = selection;
    // Our own text needs no trip through the server.
    if (const TX11OwnedSelection* owned = d.OwnedFor(selection); owned->Owned) {
        r.Data = owned->Text;
        r.State = TSelectionRead::srText;
        return true;
    }
    // False only when no client owns the selection; otherwise the answer arrives later through
    // ReadArrived.
    if (XGetSelectionOwner(d.Dpy, selection) == None) return false;
    r.Active = true;
    r.Target = d.Utf8String;
    r.State = TSelectionRead::srPending;
    // Deleting the property first keeps a stale value from an earlier transfer from being read as
    // this answer.
    XDeleteProperty(d.Dpy, d.SelectionWindow, d.ReadProperty);
    XConvertSelection(d.Dpy, selection, r.Target, d.ReadProperty, d.SelectionWindow, d.LastEventTime);
    XFlush(d.Dpy);
    return true;
}

TSelectionRead TX11Backend::SelectionReadResult(std::string& utf8)
{
    TX11SelectionRead& r = FImpl->Reading;
    if (r.State == TSelectionRead::srText) {
        utf8 = std::move(r.Data);
        // Resetting after the move hands the text out once; later calls report the emptied read's
        // state.
        r = TX11SelectionRead{};
        return TSelectionRead::srText;
    }
    return r.State;
}

void TX11Backend::CancelSelectionRead()
{
    FImpl->Reading = TX11SelectionRead{};
    XDeleteProperty(FImpl->Dpy, FImpl->SelectionWindow, FImpl->ReadProperty);
}

bool TX11Backend::TImpl::ConvertOwned(const TX11OwnedSelection& owned, Atom target, Window requestor, Atom property)
{
    auto put = [&](Atom type, int format, const void* data, size_t count) {
        XChangeProperty(Dpy, requestor, property, type, format, PropModeReplace,
                        static_cast<const unsigned char*>(data), static_cast<int>(count));
    };
    // Every target listed here is answered below, except MULTIPLE, which AnswerRequest handles
    // itself.
    if (target == Targets) {
        const Atom offered[] = {Targets, Multiple, Timestamp, Utf8String, TextPlainUtf8, TextAtom, XA_STRING};
        put(XA_ATOM, 32, offered, std::size(offered));
        return true;
    }
    if (target == Timestamp) {
        const long since = static_cast<long>(owned.Since);
        put(XA_INTEGER, 32, &since, 1);
        return true;
    }
    std::string data;
    Atom type = Utf8String;
    if (target == Utf8String || target == TextPlainUtf8 || target == TextAtom) {
        data = owned.Text;
        type = target == TextPlainUtf8 ? TextPlainUtf8 : Utf8String;
    } else if (target == XA_STRING) {
        // Text with characters beyond Latin-1 refuses STRING, and the requestor gets None for that
        // target.
        if (!ToLatin1(owned.Text, data)) return false;
        type = XA_STRING;
    } else {
        return false;
    }
    if (data.size() <= MaxPiece) {
        put(type, 8, data.data(), data.size());
        return true;
    }
    // Too large for one request: the requestor is told the size and then takes piece after
    // piece, each deletion of the property asking for the next.
    XSelectInput(Dpy, requestor, PropertyChangeMask);
    const long size = static_cast<long>(data.size());
    put(Incr, 32, &size, 1);
    // A requestor that stopped taking pieces (it ended, or gave up) no longer holds its text here.
    const uint64_t now = MonotonicMs();
    std::erase_if(Outgoing, [&](const TX11OutgoingTransfer& t) {
        return (t.Requestor == requestor && t.Property == property) || now - t.LastMs > kStalledTransferMs;
    });
    // Sent starts at 0 and Done at false; SendNextPiece moves both forward.
    Outgoing.push_back({requestor, property, type, std::move(data), 0, false, now});
    return true;
}

void TX11Backend::TImpl::AnswerRequest(const XSelectionRequestEvent& req)
{
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.display = Dpy;
    answer.requestor = req.requestor;
    answer.selection = req.selection;
    answer.target = req.target;
    answer.time = req.time;
    // Old requestors name no property: the target's name serves.
    const Atom property = req.property == None ? req.target : req.property;
    answer.property = None;
    const TX11OwnedSelection* owned = OwnedFor(req.selection);
    // A request timed before this program took the selection is refused, unless either time is
    // CurrentTime.
    const bool ours = owned && owned->Owned && req.owner == SelectionWindow &&
                      (req.time == CurrentTime || owned->Since == CurrentTime || req.time >= owned->Since);
    if (ours && req.target == Multiple && req.property != None) {
        // A list of (target, property) pairs; each that cannot be given becomes None.
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        // Only a list of ATOM_PAIR type is read; when it cannot be read the answer still goes out
        // with property None.
        if (XGetWindowProperty(Dpy, req.requestor, req.property, 0, LONG_MAX / 4, False, AtomPair, &type, &format,
                               &count, &after, &bytes) == Success &&
            bytes && format == 32) {
            auto* pairs = reinterpret_cast<Atom*>(bytes);
            for (unsigned long i = 0; i + 1 < count; i += 2)
                if (!ConvertOwned(*owned, pairs[i], req.requestor, pairs[i + 1])) pairs[i + 1] = None;
            XChangeProperty(Dpy, req.requestor, req.property, AtomPair, 32, PropModeReplace, bytes,
                            static_cast<int>(count));
            answer.property = req.property;
        }
        if (bytes) XFree(bytes);
    } else if (ours && ConvertOwned(*owned, req.target, req.requestor, property)) {
        answer.property = property;
    }
    // An answer is sent even when the conversion is refused, so the requestor is not left waiting.
    XSendEvent(Dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
    XFlush(Dpy);
}

void TX11Backend::TImpl::SendNextPiece(TX11OutgoingTransfer& t)
{
    // Once every byte is sent the piece is empty. For 600000 bytes and a MaxPiece of 261884,
    // pieces of 261884, 261884 and 76232 bytes go out, then the empty one.
    const size_t piece = std::min(MaxPiece, t.Data.size() - t.Sent);
    XChangeProperty(Dpy, t.Requestor, t.Property, t.Type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t.Data.data() + t.Sent), static_cast<int>(piece));
    t.Sent += piece;
    t.LastMs = MonotonicMs();
    // The empty piece after the last one ends the transfer.
    if (piece == 0) t.Done = true;
    XFlush(Dpy);
}

void TX11Backend::TImpl::ReadArrived(const XSelectionEvent& ev)
{
    TX11SelectionRead& r = Reading;
    // Answers for another selection or another window, or arriving after a cancel, are ignored.
    if (!r.Active || ev.selection != r.Selection || ev.requestor != SelectionWindow) return;
    if (ev.property == None) {
        // An owner without UTF-8 may still have Latin-1.
        if (r.Target == Utf8String) {
            // STRING is tried once, after UTF8_STRING is refused; a second refusal resets the
            // read.
            r.Target = XA_STRING;
            XConvertSelection(Dpy, r.Selection, r.Target, ReadProperty, SelectionWindow, LastEventTime);
            XFlush(Dpy);
            return;
        }
        r = TX11SelectionRead{};
        return;
    }
    std::string data;
    Atom type = None;
    // The property is removed while it is read; for INCR that deletion is what asks the owner for
    // its first piece.
    if (!ReadWholeProperty(Dpy, SelectionWindow, ev.property, true, data, type)) {
        r = TX11SelectionRead{};
        return;
    }
    if (type == Incr) {
        // The INCR value, the total size, is not used; the text is gathered piece by piece until
        // the empty one arrives.
        r.Incremental = true;  // the pieces follow our deletion of the property
        XFlush(Dpy);
        return;
    }
    r.Data = type == XA_STRING ? FromLatin1(data) : std::move(data);
    r.Active = false;
    r.State = TSelectionRead::srText;
}

void TX11Backend::TImpl::ReadPieceArrived()
{
    TX11SelectionRead& r = Reading;
    std::string piece;
    Atom type = None;
    // Each piece is deleted as it is read, which asks the owner for the next; XFlush sends that
    // deletion at once.
    if (!ReadWholeProperty(Dpy, SelectionWindow, ReadProperty, true, piece, type)) {
        r = TX11SelectionRead{};
        return;
    }
    XFlush(Dpy);
    if (!piece.empty()) {
        r.Data += type == XA_STRING ? FromLatin1(piece) : piece;
        return;
    }
    r.Active = false;
    r.State = TSelectionRead::srText;
}

bool TX11Backend::TImpl::HandleSelectionEvent(XEvent& ev, bool& done)
{
    // True means the event belonged to the selections; done is set when a read finishes or the
    // clipboard manager answers.
    switch (ev.type) {
    case SelectionRequest:
        if (ev.xselectionrequest.owner != SelectionWindow) return false;
        AnswerRequest(ev.xselectionrequest);
        return true;
    case SelectionClear:
        if (ev.xselectionclear.window != SelectionWindow) return false;
        // Losing a selection forgets its text, so later requests for it are refused and reads of
        // it go through the server.
        if (TX11OwnedSelection* owned = OwnedFor(ev.xselectionclear.selection)) *owned = TX11OwnedSelection{};
        return true;
    case SelectionNotify:
        if (ev.xselection.requestor != SelectionWindow) return false;
        if (ev.xselection.selection == ClipboardManager && HandOverState == 1) {
            // HandOverState 1 means waiting for the manager, 2 that it took the clipboard, 3 that
            // it refused it.
            HandOverState = ev.xselection.property == None ? 3 : 2;
            done = true;
            return true;
        }
        ReadArrived(ev.xselection);
        done = Reading.State != TSelectionRead::srPending;
        return true;
    case PropertyNotify: {
        const XPropertyEvent& p = ev.xproperty;
        if (p.window == SelectionWindow) {
            // New values of our property matter only during an incremental read; every other
            // change on this window is still consumed.
            if (p.atom == ReadProperty && p.state == PropertyNewValue && Reading.Active && Reading.Incremental) {
                ReadPieceArrived();
                done = Reading.State != TSelectionRead::srPending;
            }
            return true;
        }
        auto it = std::find_if(Outgoing.begin(), Outgoing.end(), [&](const TX11OutgoingTransfer& t) {
            return t.Requestor == p.window && t.Property == p.atom;
        });
        if (it == Outgoing.end()) return false;
        // Only the requestor's deletions move a transfer on; its new values are our own writes.
        // The deletion after the empty piece removes the transfer.
        if (p.state == PropertyDelete) {
            if (it->Done) Outgoing.erase(it);
            else SendNextPiece(*it);
        }
        return true;
    }
    default: return false;
    }
}

bool TX11Backend::HandOverClipboard(uint64_t timeoutMs)
{
    TImpl& d = *FImpl;
    // Nothing to hand over unless this program owns the clipboard and a manager is running.
    if (!d.Owned[0].Owned || XGetSelectionOwner(d.Dpy, d.ClipboardManager) == None) return false;
    // The manager asks for each of these and keeps what it gets.
    const Atom targets[] = {d.Utf8String, d.TextPlainUtf8, XA_STRING};
    // SAVE_TARGETS reads the targets it is to ask for from this property on the requesting window.
    const Atom property = XInternAtom(d.Dpy, "QX5_SAVE_TARGETS", False);
    XChangeProperty(d.Dpy, d.SelectionWindow, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets), static_cast<int>(std::size(targets)));
    d.HandOverState = 1;
    XConvertSelection(d.Dpy, d.ClipboardManager, d.SaveTargets, property, d.SelectionWindow, d.LastEventTime);
    XFlush(d.Dpy);
    const uint64_t deadline = NowMs() + timeoutMs;
    // Only the selections are served meanwhile: the program is on its way out.
    while (d.HandOverState == 1) {
        while (XPending(d.Dpy) && d.HandOverState == 1) {
            XEvent ev;
            XNextEvent(d.Dpy, &ev);
            bool done = false;
            // The manager's own requests for those targets arrive here and are answered from the
            // owned text before its answer to the handover.
            d.HandleSelectionEvent(ev, done);
        }
        const uint64_t now = NowMs();
        if (d.HandOverState != 1 || now >= deadline) break;
        pollfd p{ConnectionNumber(d.Dpy), POLLIN, 0};
        // Waits only until the deadline; events arriving wake it early, and the loop ends once the
        // manager answers.
        poll(&p, 1, static_cast<int>(deadline - now));
    }
    // True only when the manager answered with a property, that is, took the clipboard; a refusal
    // or a timeout gives false.
    const bool taken = d.HandOverState == 2;
    d.HandOverState = 0;
    return taken;
}
