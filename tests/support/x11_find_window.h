// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>

#include "platform/types.h"

// The mapped top-level X window whose geometry is Bounds, or 0: how an x11 test finds the native
// window behind one of ours without reaching into the backend.
inline Window FindWindow(Display* D, const TRect& Bounds)
{
    Window root = DefaultRootWindow(D), parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(D, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(D, children[i], &a) && a.map_state == IsViewable && a.x == Bounds.Left &&
            a.y == Bounds.Top && a.width == Bounds.Width() && a.height == Bounds.Height())
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}
