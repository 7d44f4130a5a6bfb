// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/checkvalue.h"

#include <bit>

namespace zam {

std::int32_t checkValue(const RecordTable &table)
{
    // Unsigned arithmetic throughout: wrapping is the point, and it is defined.
    // Each step is a bijection of the running value for a fixed time and of the time for a
    // fixed running value, so a single changed time always changes the result.
    std::uint32_t h = 0x5A4D524Bu;
    for (int slot = 1; slot <= recordSlots; ++slot) {
        const auto time = static_cast<std::uint32_t>(table.besttimes[slot]);
        h = std::rotl(h, 7) ^ (time * 0x9E3779B1u + static_cast<std::uint32_t>(slot));
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    return static_cast<std::int32_t>(h);
}

} // namespace zam
