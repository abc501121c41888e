// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The counting table of the frequency reduction: up to 2049 distinct colours
// with their pixel counts, found through a hash index of 5191 slots with
// linear probing. Colours are counted after masking their channels; when a
// picture has more colours than the table holds, one mask is narrowed and
// the picture is counted again.

#include <array>
#include <cstdint>

// Colours inside the table are packed as 0x00RRGGBB.
constexpr std::uint32_t packColor(unsigned red, unsigned green, unsigned blue)
{
    return red << 16 | green << 8 | blue;
}

struct ChannelMasks
{
    std::uint8_t red = 0xFF;
    std::uint8_t green = 0xFF;
    std::uint8_t blue = 0xFF;

    // Drops the lowest kept bit of one channel: green when red keeps fewer
    // bits than green, else red when red keeps more than blue, else blue.
    // From equal masks that gives blue, red, green, blue, ...
    void narrow();
    std::uint32_t packed() const { return packColor(red, green, blue); }
};

inline constexpr int kColorHashSlots = 5191;

// The product is at most 510^3, well inside 32 bits.
constexpr int colorHash(int red, int green, int blue)
{
    return (red + green) * (green + blue) * (blue + red) % kColorHashSlots;
}

class ColorCountTable
{
public:
    static constexpr int kMaxEntries = 2049;
    static constexpr int kNotFound = -1;

    struct Entry
    {
        std::uint32_t color; // masked, packed
        std::int32_t count;
        std::uint8_t paletteIndex;
    };

    ColorCountTable() { clear(); }

    // Empties the table in place; the masks stay.
    void clear()
    {
        m_slotColors.fill(kEmptyColor);
        m_used = 0;
    }

    // The entry of color, which is added with count 0 when it is new.
    // kNotFound when it is new and the table is full.
    int findOrAdd(std::uint32_t color)
    {
        int slot = hash(color);
        while (m_slotColors[static_cast<std::size_t>(slot)] != color) {
            if (m_slotColors[static_cast<std::size_t>(slot)] == kEmptyColor) {
                if (m_used == kMaxEntries)
                    return kNotFound;
                m_entries[static_cast<std::size_t>(m_used)] = Entry{color, 0, 0};
                m_slotColors[static_cast<std::size_t>(slot)] = color;
                m_slotEntries[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(m_used);
                return m_used++;
            }
            if (++slot == kColorHashSlots)
                slot = 0;
        }
        return m_slotEntries[static_cast<std::size_t>(slot)];
    }

    // The entry of a color known to be present.
    int find(std::uint32_t color) const
    {
        int slot = hash(color);
        while (m_slotColors[static_cast<std::size_t>(slot)] != color) {
            if (++slot == kColorHashSlots)
                slot = 0;
        }
        return m_slotEntries[static_cast<std::size_t>(slot)];
    }

    int size() const { return m_used; }
    Entry& operator[](int entry) { return m_entries[static_cast<std::size_t>(entry)]; }
    const Entry& operator[](int entry) const { return m_entries[static_cast<std::size_t>(entry)]; }

    ChannelMasks masks;

private:
    // Each slot of the hash index holds an entry number; beside it the
    // slot keeps that entry's colour, so that a probe reads one array.
    // kEmptyColor, which no packed colour equals, marks an empty slot.
    static constexpr std::uint32_t kEmptyColor = 0xFFFFFFFF;

    static int hash(std::uint32_t color)
    {
        return colorHash(static_cast<int>(color >> 16), static_cast<int>(color >> 8 & 0xFF),
                         static_cast<int>(color & 0xFF));
    }

    std::array<Entry, kMaxEntries> m_entries;
    std::array<std::uint32_t, kColorHashSlots> m_slotColors;
    std::array<std::uint16_t, kColorHashSlots> m_slotEntries;
    int m_used = 0;
};
