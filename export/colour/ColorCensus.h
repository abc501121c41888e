// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The distinct colours of a picture with the pixel count of each, counted in
// one pass over the pixels in storage order (bottom row first, left to
// right) and kept in the order in which that pass first meets them. The
// frequency reduction's narrowing passes then count these colours rather
// than the pixels: a colour's entry stands where its first pixel does, so a
// pass over the entries meets the narrower colours in the order a pass over
// the pixels would, and gives the same counts and the same ties.
//
// The census keeps at most kCensusLimit colours. When one more comes, its
// channel masks are narrowed as the counting table's are, and the colours
// found so far merge under them: that many colours are more than the
// counting table holds, so no pass would have stopped at the wider masks.
// Merged entries keep the place of the first of them, which is again where
// the first pixel of the merged colour stands.

#include "ColorCountTable.h"

#include <cstdint>
#include <vector>

class ColorCensus
{
public:
    // More than ColorCountTable::kMaxEntries, and few enough for the index
    // to stay in the processor's nearer caches.
    static constexpr std::uint32_t kCensusLimit = 4096;

    struct Entry
    {
        std::uint32_t color; // masked, packed
        std::int32_t count;
    };

    ColorCensus();

    // The count of color under the census's masks, which is added with
    // count 0 when it is new. Adding may narrow the masks and move every
    // count.
    std::int32_t& countOf(std::uint32_t color)
    {
        color &= m_packedMask;
        for (std::uint32_t slot = hash(color);; slot = (slot + 1) & kSlotMask) {
            const Slot& taken = m_slots[slot];
            if (taken.color == color) [[likely]]
                return m_entries[taken.entry].count;
            if (taken.color == kEmptyColor)
                return add(slot, color);
        }
    }

    // By first appearance.
    const std::vector<Entry>& entries() const { return m_entries; }
    const ChannelMasks& masks() const { return m_masks; }
    std::uint32_t packedMask() const { return m_packedMask; }

private:
    // No packed colour has a top byte.
    static constexpr std::uint32_t kEmptyColor = 0xFFFFFFFF;
    // Twice as many slots as colours, a power of two.
    static constexpr unsigned kSlotBits = 13;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

    struct Slot
    {
        std::uint32_t color;
        std::uint32_t entry;
    };

    // Fibonacci hashing: the top bits of the product, which depend on every
    // bit of the colour.
    static std::uint32_t hash(std::uint32_t color) { return color * 0x9E3779B1u >> (32 - kSlotBits); }

    std::int32_t& add(std::uint32_t slot, std::uint32_t color);
    std::uint32_t place(std::uint32_t color);
    void narrow();

    ChannelMasks m_masks;
    std::uint32_t m_packedMask;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
};
