// SPDX-License-Identifier: MIT
#pragma once
// The kinds map a family's draw state (or class) to what they show for it with constexpr tables
// indexed by the enumeration; a value past a table's end (a state added later, or a value cast
// from outside) gets the kind's default instead of a read past the table.
#include <cstddef>

template <class T, size_t N>
constexpr T TableRow(const T (&Table)[N], int Index, T Otherwise)
{
    return Index >= 0 && static_cast<size_t>(Index) < N ? Table[Index] : Otherwise;
}
