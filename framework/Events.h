// SPDX-License-Identifier: MIT
#pragma once
// Event properties: a handler plus the name of the published method it is bound to, so that
// the object-stream writer can store the binding by name ("OnClick = Button1Click") and the
// reader can restore it from the root component's published methods.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

class TObject;

template <class... Args>
class TEvent {
public:
    TEvent() = default;
    // A handler set from code has no method name and is not stored.
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F&& Fn) : Handler(std::forward<F>(Fn))  // NOLINT: implicit, so a lambda can be assigned
    {
    }
    explicit operator bool() const { return static_cast<bool>(Handler); }
    void operator()(Args... A) const
    {
        if (Handler) Handler(A...);
    }

    std::function<void(Args...)> Handler;
    std::string MethodName;
};

using TNotifyEvent = TEvent<TObject*>;
