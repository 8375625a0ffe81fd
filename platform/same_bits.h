// platform/same_bits.h: whether two values hold the same bits, as the checks that skip repeated work compare them
// (-0.0 and 0.0 differ, a NaN equals itself).
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
    requires std::is_trivially_copyable_v<T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
