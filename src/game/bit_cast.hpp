// std::bit_cast for every C++ library the game is built with: the port packages are built against GCC 10's
// library, which lacks it, while both compilers that build the game (GCC 11 and later, clang) have the
// builtin it stands on.
#pragma once

#include <type_traits>

template <class To, class From> constexpr To bit_cast(const From &from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of different sizes");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
