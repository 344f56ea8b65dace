// SPDX-License-Identifier: MIT
#pragma once
// A set of the values of a small enumeration (at most 64 values), as the system's set types are:
// TFontStyles, TComponentState, window-button sets.
#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Values)
    {
        for (E v : Values) Include(v);
    }
    static constexpr TSet FromBits(uint64_t Bits)
    {
        TSet s;
        s.FBits = Bits;
        return s;
    }
    constexpr uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E V) const { return (FBits >> static_cast<unsigned>(V)) & 1; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E V)
    {
        FBits |= uint64_t{1} << static_cast<unsigned>(V);
        return *this;
    }
    constexpr TSet& Exclude(E V)
    {
        FBits &= ~(uint64_t{1} << static_cast<unsigned>(V));
        return *this;
    }
    constexpr TSet operator+(TSet O) const { return FromBits(FBits | O.FBits); }
    constexpr TSet operator-(TSet O) const { return FromBits(FBits & ~O.FBits); }
    constexpr TSet operator*(TSet O) const { return FromBits(FBits & O.FBits); }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    uint64_t FBits = 0;
};
