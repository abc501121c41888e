#pragma once

// The distinct colours of a picture under channel masks that keep at most
// kCensusBits bits, with the pixel count of each, kept in the order in which
// the colours were first added. The frequency reduction adds the pixels in
// storage order (bottom row first, left to right) in one pass, and its
// narrower passes then count these colours rather than the pixels: a
// colour's entry stands where its first pixel does, so a pass over the
// entries meets the narrower colours in the order a pass over the pixels
// would and gives the same counts and the same ties.
//
// With so few bits a colour is found without hashing: the kept bits of its
// channels, side by side, index a table of entry numbers.

#include "ColorCountTable.h"

#include <cstdint>
#include <vector>

inline constexpr int kCensusBits = 14;

class ColorCensus
{
public:
    struct Entry
    {
        std::uint32_t color; // masked, packed
        std::int32_t count;
    };

    // The masks keep at most kCensusBits bits, each the high bits of its channel.
    explicit ColorCensus(const ChannelMasks& masks);

    static int keptBits(const ChannelMasks& masks);

    // Where a colour masked by the census's masks stands in the index.
    std::uint32_t indexOf(std::uint32_t color) const
    {
        return (color >> m_redShift) << m_redAt | (color >> 8 & 0xFF) >> m_greenShift << m_greenAt
               | (color & 0xFF) >> m_blueShift;
    }
    std::size_t indexSize() const { return m_entryOf.size(); }

    // The count of a masked color, which is added with count 0 when it is new.
    std::int32_t& countOf(std::uint32_t color)
    {
        std::uint32_t& entry = m_entryOf[indexOf(color)];
        if (entry == kNone) [[unlikely]] {
            entry = static_cast<std::uint32_t>(m_entries.size());
            m_entries.push_back(Entry{color, 0});
        }
        return m_entries[entry].count;
    }

    // By first addition.
    const std::vector<Entry>& entries() const { return m_entries; }

    std::uint32_t packedMask() const { return m_mask; }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    std::uint32_t m_mask;
    unsigned m_redShift, m_greenShift, m_blueShift;
    unsigned m_redAt, m_greenAt;
    std::vector<std::uint32_t> m_entryOf;
    std::vector<Entry> m_entries;
};
