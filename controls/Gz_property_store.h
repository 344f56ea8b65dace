// SPDX-License-Identifier: MIT
#pragma once
// Setters act only on a real change: Store writes the value and answers whether it differed.
template <class T>
bool Store(T& Field, const T& Value)
{
    if (Field == Value) return false;
    Field = Value;
    return true;
}
