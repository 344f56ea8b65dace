#pragma once
// Gives a variable a value for the length of a scope and puts back the one it had on leaving,
// however the scope is left: a flag that says "inside this call" cannot stay set after an error.
#include <type_traits>
#include <utility>

template <class T>
class TValueScope {
    static_assert(std::is_nothrow_move_assignable_v<T>, "putting the value back must not fail");

public:
    TValueScope(T& Variable, T Value) : FVariable(Variable), FSaved(std::exchange(Variable, std::move(Value))) {}
    ~TValueScope() { FVariable = std::move(FSaved); }
    TValueScope(const TValueScope&) = delete;
    TValueScope& operator=(const TValueScope&) = delete;

private:
    T& FVariable;
    T FSaved;
};
