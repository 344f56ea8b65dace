// SPDX-License-Identifier: MIT
#pragma once

#include "platform/window.h"
#include "platform/x11_backend.h"

// Starts the window system on the X display (Xvfb in tests) and gives its backend, or nullptr
// when there is no display (the caller asserts, naming xvfb-run).
inline TX11Backend* StartX11WindowSystem()
{
    auto backend = TX11Backend::Open();
    TX11Backend* x = backend.get();
    if (backend) StartWindowSystem(std::move(backend));
    return x;
}
