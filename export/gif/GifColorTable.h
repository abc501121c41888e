// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GifFormat.h"
#include "export/colour/Rgb.h"

#include <array>
#include <cstdint>
#include <optional>

// A GIF colour table: count entries in use (0 means no table, at most 256).
// A table built by the writer has zero in every entry from count on.
struct GifColorTable
{
    std::int32_t count = 0;
    std::array<Rgb, kMaxColorTableEntries> entries{};

    // The first entry in use equal to color; -1 when there is none or color
    // is none.
    int indexOf(const std::optional<Rgb>& color) const;
};

// The bits of a table of count entries, 1 to 8, when count is 2, 4, ... or
// 256. Throws InvalidGraphicOperationError with "Неверное число цветов; должно
// быть степенью числа 2" for any other count.
unsigned colorTableBits(std::int32_t count);
