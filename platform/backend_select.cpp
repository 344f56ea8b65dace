// SPDX-License-Identifier: MIT
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/x11_backend.h"

// x11 when a display opens, headless otherwise.
std::unique_ptr<TBackend> CreateDefaultBackend()
{
    if (auto x11 = TX11Backend::Open()) return x11;
    return std::make_unique<THeadlessBackend>();
}
