// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifColorTable.h"

#include "base/GraphicErrors.h"

#include <algorithm>

int GifColorTable::indexOf(const std::optional<Rgb>& color) const
{
    if (!color)
        return -1;
    // Keeps the loop inside the array whatever count holds; a negative count finds nothing.
    const int used = std::clamp(count, 0, static_cast<int>(kMaxColorTableEntries));
    for (int i = 0; i < used; ++i) {
        if (entries[static_cast<std::size_t>(i)] == *color)
            return i;
    }
    return -1;
}

unsigned colorTableBits(std::int32_t count)
{
    for (unsigned bits = 1; bits <= 8; ++bits) {
        // 16 matches at bits = 4, while 0, 1 or 100 match no power and reach the throw.
        if (count == 1 << bits)
            return bits;
    }
    throw InvalidGraphicOperationError(kColorCountMessage);
}
