// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture harnesses make small pictures, which take a fraction of a
// millisecond, and only one input in `share` a large one, which costs tens
// of times more but reaches what needs many pixels (a full LZW table, the
// reduction's narrowing passes). The choice is a hash of all the input's
// bytes rather than a flag in it, so that the fuzzer's mutations of a large
// input give mostly small ones: large pictures stay that share of the runs
// whatever the corpus holds, and the same input always gets the same one.

#include <cstdint>
#include <span>

inline bool isLargeInput(std::span<const std::uint8_t> input, std::uint32_t share)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const std::uint8_t byte : input)
        hash = (hash ^ byte) * 16777619u;
    return hash % share == 0;
}
