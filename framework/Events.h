#pragma once
// Event properties: a handler plus the name of the published method it is bound to, so that
// the object-stream writer can store the binding by name ("OnClick = Button1Click") and the
// reader can restore it from the root component's published methods.
#include <functional>
#include <string>
#include <utility>

class TObject;

template <class... Args>
class TEvent {
public:
    TEvent() = default;
    // A handler set from code has no method name and is not stored.
    TEvent(std::function<void(Args...)> Fn) : Handler(std::move(Fn)) {}  // NOLINT: implicit on purpose
    explicit operator bool() const { return static_cast<bool>(Handler); }
    void operator()(Args... A) const
    {
        if (Handler) Handler(A...);
    }

    std::function<void(Args...)> Handler;
    std::string MethodName;
};

using TNotifyEvent = TEvent<TObject*>;
