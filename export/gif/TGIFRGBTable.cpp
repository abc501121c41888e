/*
 * Looks up colours in a table and turns a table's length into its bit width.
 */
#include "TGIFRGBTable.h"

#include "export/colour/GraphicErrors.h"

#include <algorithm>

int TGIFRGBTable::IndexOf(const std::optional<TRGB>& color) const
{
    if (!color)
        return -1;
    const int used = std::clamp(Count, 0, static_cast<int>(kMaxColorTableEntries));
    for (int i = 0; i < used; ++i) {
        if (Entries[static_cast<std::size_t>(i)] == *color)
            return i;
    }
    return -1;
}

// Accepts the powers of two from 2 to 256, so 16 gives 4; 0, 1 and 100 throw.
unsigned ColorTableBits(std::int32_t count)
{
    for (unsigned bits = 1; bits <= 8; ++bits) {
        if (count == 1 << bits)
            return bits;
    }
    throw EInvalidGraphicOperation(kColorCountMessage);
}
