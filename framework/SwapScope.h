// SPDX-License-Identifier: MIT
#pragma once
// Gives a variable a value for the length of a scope and puts back the one it had on leaving,
// however the scope is left: a flag that says "inside this call" cannot stay set after an error.
#include <type_traits>
#include <utility>

template <class T>
class TSwapScope {
    static_assert(std::is_nothrow_move_assignable_v<T>, "putting the value back must not fail");

public:
    TSwapScope(T& Variable, T Value) : FVariable(Variable), FSaved(std::exchange(Variable, std::move(Value))) {}
    ~TSwapScope() { FVariable = std::move(FSaved); }
    TSwapScope(const TSwapScope&) = delete;
    TSwapScope& operator=(const TSwapScope&) = delete;

private:
    T& FVariable;
    T FSaved;
};
