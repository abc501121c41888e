#pragma once

// The counting table of the frequency reduction: up to 2049 distinct colours
// with their pixel counts, found through a hash index of 5191 slots with
// linear probing. Colours are counted after masking their channels; when a
// picture has more colours than the table holds, one mask is narrowed and
// the picture is counted again.

#include <array>
#include <cstdint>

// Colours inside the table are packed as 0x00RRGGBB.
constexpr std::uint32_t PackColor(unsigned red, unsigned green, unsigned blue)
{
    return red << 16 | green << 8 | blue;
}

struct ChannelMasks
{
    std::uint8_t Red = 0xFF;
    std::uint8_t Green = 0xFF;
    std::uint8_t Blue = 0xFF;

    // Drops the lowest kept bit of one channel: green when red keeps fewer
    // bits than green, else red when red keeps more than blue, else blue.
    // From equal masks that gives blue, red, green, blue, ...
    void Narrow();
    std::uint32_t Packed() const { return PackColor(Red, Green, Blue); }
};

inline constexpr int kColorHashSlots = 5191;

// The product is at most 510^3, well inside 32 bits.
constexpr int ColorHash(int red, int green, int blue)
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
        std::uint32_t Color; // masked, packed
        std::int32_t Count;
        std::uint8_t PaletteIndex;
    };

    ColorCountTable() { Clear(); }

    // Empties the table in place; the masks stay.
    void Clear();

    // The entry of color, which is added with count 0 when it is new.
    // kNotFound when it is new and the table is full.
    int FindOrAdd(std::uint32_t color);
    // The entry of a color known to be present.
    int Find(std::uint32_t color) const;

    int Size() const { return Used; }
    Entry& operator[](int entry) { return Entries[static_cast<std::size_t>(entry)]; }
    const Entry& operator[](int entry) const { return Entries[static_cast<std::size_t>(entry)]; }

    ChannelMasks Masks;

private:
    static constexpr std::uint16_t kEmptySlot = 0xFFFF;

    static int Hash(std::uint32_t color)
    {
        return ColorHash(static_cast<int>(color >> 16), static_cast<int>(color >> 8 & 0xFF),
                         static_cast<int>(color & 0xFF));
    }

    std::array<Entry, kMaxEntries> Entries;
    std::array<std::uint16_t, kColorHashSlots> Slots;
    int Used = 0;
};
