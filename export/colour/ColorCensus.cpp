// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorCensus.h"

#include <algorithm>

static_assert(ColorCensus::kCensusLimit > ColorCountTable::kMaxEntries);

ColorCensus::ColorCensus()
    : m_packedMask(m_masks.packed())
    , m_slots(std::size_t{1} << kSlotBits, Slot{kEmptyColor, 0})
{
    m_entries.reserve(kCensusLimit);
}

std::int32_t& ColorCensus::add(std::uint32_t slot, std::uint32_t color)
{
    if (m_entries.size() == kCensusLimit) [[unlikely]] {
        // One narrowing may merge nothing, when no two colours differ only in the bit it drops, so
        // it repeats until an entry is free.
        do {
            narrow();
        } while (m_entries.size() == kCensusLimit);
        color &= m_packedMask;
        // Narrowing rebuilt the index, so the slot passed in is stale, and the masked colour may
        // already have an entry.
        slot = place(color);
        if (m_slots[slot].color == color)
            return m_entries[m_slots[slot].entry].count;
    }
    m_slots[slot] = Slot{color, static_cast<std::uint32_t>(m_entries.size())};
    m_entries.push_back(Entry{color, 0});
    // The count starts at 0; the caller adds to it through the reference, which holds only until
    // the next narrowing.
    return m_entries.back().count;
}

// The slot that holds color, or the empty one where it belongs.
std::uint32_t ColorCensus::place(std::uint32_t color)
{
    std::uint32_t slot = hash(color);
    // The search ends because at most 4096 of the 8192 slots are taken.
    while (m_slots[slot].color != color && m_slots[slot].color != kEmptyColor)
        slot = (slot + 1) & kSlotMask;
    return slot;
}

void ColorCensus::narrow()
{
    m_masks.narrow();
    m_packedMask = m_masks.packed();
    std::vector<Entry> wider;
    wider.swap(m_entries);
    m_entries.reserve(kCensusLimit);
    // Masking changes the colours and with them their hashes, so the index is built afresh.
    std::fill(m_slots.begin(), m_slots.end(), Slot{kEmptyColor, 0});
    // In their order, so that each merged colour takes the place of its first.
    for (const Entry& entry : wider) {
        const std::uint32_t color = entry.color & m_packedMask;
        const std::uint32_t slot = place(color);
        if (m_slots[slot].color == kEmptyColor) {
            m_slots[slot] = Slot{color, static_cast<std::uint32_t>(m_entries.size())};
            m_entries.push_back(Entry{color, 0});
        }
        // Two colours counted 3 and 5 that become equal end as one entry of 8.
        m_entries[m_slots[slot].entry].count += entry.count;
    }
}
