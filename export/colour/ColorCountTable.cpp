#include "ColorCountTable.h"

void ChannelMasks::Narrow()
{
    std::uint8_t& mask = Red < Green ? Green : Red > Blue ? Red : Blue;
    mask = static_cast<std::uint8_t>(mask << 1);
}

void ColorCountTable::Clear()
{
    Slots.fill(kEmptySlot);
    Used = 0;
}

int ColorCountTable::FindOrAdd(std::uint32_t color)
{
    int slot = Hash(color);
    for (;;) {
        const std::uint16_t entry = Slots[static_cast<std::size_t>(slot)];
        if (entry == kEmptySlot)
            break;
        if (Entries[entry].Color == color)
            return entry;
        if (++slot == kColorHashSlots)
            slot = 0;
    }
    if (Used == kMaxEntries)
        return kNotFound;
    Entries[static_cast<std::size_t>(Used)] = Entry{color, 0, 0};
    Slots[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(Used);
    return Used++;
}

int ColorCountTable::Find(std::uint32_t color) const
{
    int slot = Hash(color);
    for (;;) {
        const std::uint16_t entry = Slots[static_cast<std::size_t>(slot)];
        if (entry == kEmptySlot)
            return kNotFound;
        if (Entries[entry].Color == color)
            return entry;
        if (++slot == kColorHashSlots)
            slot = 0;
    }
}
