// SPDX-License-Identifier: MIT
#pragma once
// Window procedures are callable objects with an identity. Copies of a TWindowProc share the
// identity of the one they were copied from, so a hook can ask whether the procedure a window
// has now is still the one it installed (and only then put the old one back).
#include "platform/types.h"

#include <functional>
#include <memory>

using TWindowProcFunction = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

class TWindowProc {
public:
    TWindowProc() = default;
    // Wraps a function under a new identity.
    TWindowProc(TWindowProcFunction function)
        : FFunction(function ? std::make_shared<const TWindowProcFunction>(std::move(function)) : nullptr)
    {
    }
    template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<LRESULT, F&, HWND, UINT, WPARAM, LPARAM> &&
                                                      !std::is_same_v<std::decay_t<F>, TWindowProc> &&
                                                      !std::is_same_v<std::decay_t<F>, TWindowProcFunction>>>
    TWindowProc(F function) : TWindowProc(TWindowProcFunction(std::move(function)))
    {
    }

    explicit operator bool() const { return FFunction != nullptr; }
    // Calls the procedure; the caller keeps it alive for the call, so a procedure may replace
    // itself or destroy its window while it runs.
    LRESULT operator()(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
    {
        const auto keep = FFunction;
        return (*keep)(hwnd, message, wParam, lParam);
    }
    friend bool operator==(const TWindowProc& a, const TWindowProc& b) { return a.FFunction == b.FFunction; }

private:
    std::shared_ptr<const TWindowProcFunction> FFunction;
};
