// SPDX-License-Identifier: MIT
#pragma once
// Runs a release when a scope ends, however it ends, so that the release is written once rather
// than after the work and again in a catch block before a rethrow. When the scope ends normally,
// an error the release raises reaches the caller as from a plain call; when an exception already
// ends the scope, that exception is the one the caller sees and the release's own is dropped (a
// destructor cannot raise a second one while the first is on its way).
#include <exception>
#include <utility>

template <class TRelease>
class TScopeExit {
public:
    explicit TScopeExit(TRelease Release) : FRelease(std::move(Release)), FExceptions(std::uncaught_exceptions()) {}
    ~TScopeExit() noexcept(false)
    {
        if (std::uncaught_exceptions() == FExceptions) {
            FRelease();
            return;
        }
        try {
            FRelease();
        } catch (...) {
        }
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    TRelease FRelease;
    int FExceptions;  // those already on their way when the scope began
};
