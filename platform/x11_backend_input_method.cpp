// SPDX-License-Identifier: MIT
// The x11 backend's input method (XIM): the one the desktop names, a context per top-level
// window, key events filtered through it, committed text read as UTF-8, and the composition
// placed at the caret of the edit that has the focus (over the spot where the method allows,
// else in the method's own window).
#include "platform/utf16.h"
#include "platform/x11_impl.h"

#include <clocale>
#include <cstring>
#include <string>

void TX11Backend::TImpl::SetupInputMethod()
{
    // Text comes back in the locale's character type: the program's own when it set one, the
    // desktop's otherwise, and UTF-8 at least so that Chinese can arrive at all.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (!current || !std::strcmp(current, "C") || !std::strcmp(current, "POSIX")) {
        const char* desktop = std::setlocale(LC_CTYPE, "");
        if (!desktop || !std::strcmp(desktop, "C") || !std::strcmp(desktop, "POSIX"))
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    if (!XSupportsLocale()) return;
    XSetLocaleModifiers("");  // XMODIFIERS names the method (@im=ibus, @im=fcitx)
    Im = XOpenIM(Dpy, nullptr, nullptr, nullptr);
    if (!Im) {
        // The named method is not running: the built-in one still composes dead keys.
        XSetLocaleModifiers("@im=none");
        Im = XOpenIM(Dpy, nullptr, nullptr, nullptr);
    }
    if (!Im) return;
    XIMStyles* styles = nullptr;
    if (XGetIMValues(Im, XNQueryInputStyle, &styles, nullptr) || !styles) {
        CloseInputMethod();
        return;
    }
    // Over the spot first (the composition at the caret), then the method's own window, then
    // none at all. Not the callbacks that would have the edit draw the composition itself: the
    // edit would then hold text that is not its own yet, and both methods in use (ibus, fcitx5)
    // draw over the spot in the desktop's own look.
    const XIMStyle wanted[] = {XIMPreeditPosition | XIMStatusNothing, XIMPreeditNothing | XIMStatusNothing,
                               XIMPreeditNone | XIMStatusNone};
    for (XIMStyle want : wanted) {
        for (unsigned short i = 0; i < styles->count_styles && !ImStyle; ++i)
            if (styles->supported_styles[i] == want) ImStyle = want;
        if (ImStyle) break;
    }
    XFree(styles);
    if (ImStyle == (XIMPreeditPosition | XIMStatusNothing)) {
        char** missing = nullptr;
        int missingCount = 0;
        char* fallback = nullptr;
        ImFontSet = XCreateFontSet(Dpy, "-*-*-medium-r-normal--*-*-*-*-*-*-*-*,*", &missing, &missingCount, &fallback);
        if (missing) XFreeStringList(missing);
    }
    if (!ImStyle) CloseInputMethod();
}

void TX11Backend::TImpl::CloseInputMethod()
{
    for (auto& [id, w] : Windows) DestroyIc(w);
    if (ImFontSet) XFreeFontSet(Dpy, ImFontSet);
    ImFontSet = nullptr;
    if (Im) XCloseIM(Im);
    Im = nullptr;
}

XIC TX11Backend::TImpl::IcFor(TX11Window& w)
{
    if (w.Ic || !Im || w.Popup) return w.Ic;
    if ((ImStyle & XIMPreeditPosition) && ImFontSet) {
        XPoint spot{0, 0};
        XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, XNFontSet, ImFontSet, nullptr);
        w.Ic = XCreateIC(Im, XNInputStyle, ImStyle, XNClientWindow, w.Handle, XNFocusWindow, w.Handle,
                         XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
    }
    if (!w.Ic) {
        const XIMStyle style = (ImStyle & XIMPreeditPosition) ? (XIMPreeditNothing | XIMStatusNothing) : ImStyle;
        w.Ic = XCreateIC(Im, XNInputStyle, style, XNClientWindow, w.Handle, XNFocusWindow, w.Handle, nullptr);
    }
    if (!w.Ic) return nullptr;
    // The method may want events of its own on the window.
    unsigned long wanted = 0;
    XGetICValues(w.Ic, XNFilterEvents, &wanted, nullptr);
    XWindowAttributes attributes{};
    if (wanted && XGetWindowAttributes(Dpy, w.Handle, &attributes))
        XSelectInput(Dpy, w.Handle, attributes.your_event_mask | static_cast<long>(wanted));
    return w.Ic;
}

void TX11Backend::TImpl::DestroyIc(TX11Window& w)
{
    if (w.Ic) XDestroyIC(w.Ic);
    w.Ic = nullptr;
}

void TX11Backend::TImpl::FocusIc(TNativeWindow id, bool focused)
{
    if (TX11Window* w = Find(id)) {
        w->HasFocus = focused;
        UpdateIcFocus(*w);
    }
}

void TX11Backend::TImpl::UpdateIcFocus(TX11Window& w)
{
    const bool serve = w.HasFocus && w.TakesText;
    XIC ic = serve ? IcFor(w) : w.Ic;
    if (!ic) return;
    if (serve) XSetICFocus(ic);
    else XUnsetICFocus(ic);
}

int TX11Backend::TImpl::LookUpKey(XKeyEvent& ev, XIC ic, KeySym& sym)
{
    std::string text(64, '\0');
    Status status = 0;
    int length = Xutf8LookupString(ic, &ev, text.data(), static_cast<int>(text.size()), &sym, &status);
    if (status == XBufferOverflow) {
        text.resize(static_cast<size_t>(length) + 1);
        length = Xutf8LookupString(ic, &ev, text.data(), static_cast<int>(text.size()), &sym, &status);
    }
    if (status == XLookupKeySym || status == XLookupBoth) return -1;
    if (status != XLookupChars || length <= 0) return 0;
    // Text the method committed: characters, with no key behind them.
    text.resize(static_cast<size_t>(length));
    int calls = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8At(text, i);
        TKeyEvent k;
        k.Action = TKeyAction::kaChar;
        auto send = [&](char16_t unit) {
            k.Char = unit;
            Sink->KeyInput(k);
            ++calls;
        };
        if (c >= 0x10000) {
            c -= 0x10000;
            send(static_cast<char16_t>(0xD800 + (c >> 10)));
            send(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            send(static_cast<char16_t>(c));
        }
        if (!Sink) break;
    }
    return calls;
}

void TX11Backend::SetCompositionSpot(TNativeWindow window, TPoint caret, int32_t lineHeight)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w) return;
    if (!w->TakesText) {
        w->TakesText = true;
        d.UpdateIcFocus(*w);
    }
    if (!w->Ic || !(d.ImStyle & XIMPreeditPosition)) return;
    // The spot is the baseline where the composition's text starts.
    XPoint spot{static_cast<short>(caret.X), static_cast<short>(caret.Y + lineHeight * 4 / 5)};
    XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(w->Ic, XNPreeditAttributes, preedit, nullptr);
    XFree(preedit);
}

void TX11Backend::EndComposition(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w) return;
    if (w->Ic) {
        if (char* dropped = Xutf8ResetIC(w->Ic)) XFree(dropped);
    }
    w->TakesText = false;
    FImpl->UpdateIcFocus(*w);
}
