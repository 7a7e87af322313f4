#pragma once

#include <bit>
#include <cstdint>

// A double's bit pattern: two values compare equal here only when they are the same bits,
// so -0 differs from 0 and a NaN equals itself.
inline std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}
