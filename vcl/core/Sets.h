/*
 * Stores a set of enumeration values in one 64-bit word, where the element with ordinal n is bit
 * n. Adding, removing, combining and comparing sets are thus single bitwise operations, usable in
 * constant expressions.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

/**
 * A set of enumeration values, as the class library's "set of" types
 * (TShiftState, TComponentState, TAnchors): elements are ordinals 0..63.
 *
 *   TSet<TReplaceFlag> flags{rfReplaceAll, rfIgnoreCase};
 *   if (ComponentState().Contains(csReading)) ...
 */
template <class E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements) {
        for (const E e : elements) {
            Include(e);
        }
    }

    /* Takes the word as it is, so bits that match no enumerator are kept and make Empty and ==
       differ. */
    static constexpr TSet FromBits(uint64_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr uint64_t Bits() const { return bits_; }

    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e) {
        bits_ |= bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        bits_ &= ~bit(e);
        return *this;
    }

    constexpr TSet& operator+=(TSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr TSet& operator-=(TSet other) {
        bits_ &= ~other.bits_;
        return *this;
    }
    constexpr TSet& operator*=(TSet other) {
        bits_ &= other.bits_;
        return *this;
    }
    /* The operands are passed by value, so the compound operator changes only the local copy. */
    friend constexpr TSet operator+(TSet a, TSet b) { return a += b; }
    friend constexpr TSet operator-(TSet a, TSet b) { return a -= b; }
    friend constexpr TSet operator*(TSet a, TSet b) { return a *= b; }
    friend constexpr bool operator==(TSet a, TSet b) = default;
    /** True when every element of a is in b. */
    friend constexpr bool operator<=(TSet a, TSet b) { return (a.bits_ & ~b.bits_) == 0; }

private:
    /* Ordinals must lie in 0..63. The 64-bit 1 is needed for ordinals past the width of int. For
       example, ssAlt (1) and ssCtrl (2) give 2 | 4 = 6. */
    static constexpr uint64_t bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    uint64_t bits_ = 0;
};
