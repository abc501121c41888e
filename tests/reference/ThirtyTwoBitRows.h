// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A 24-bit pixel area (rows bottom-up, each padded to 4 bytes) as the rows
// of a 32-bit picture stored top row first, as a copy of the screen is, so
// that the frequency reduction can take the same pixels both ways and must
// give the same result. The fourth byte of each pixel, which is not part of
// its colour, comes from fourthByte(i) for the i-th pixel of the area.

#include "export/colour/BmpLayout.h"
#include "export/colour/ReduceByFrequency.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class ThirtyTwoBitRows
{
public:
    template <typename FourthByte>
    ThirtyTwoBitRows(const std::uint8_t* area, int width, int height, FourthByte fourthByte)
        : m_width(width)
        , m_height(height)
        , m_bytes(rowBytes() * static_cast<std::size_t>(height))
    {
        const auto areaStride = static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), 24));
        std::size_t i = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* source = area + static_cast<std::size_t>(y) * areaStride;
            std::uint8_t* target = m_bytes.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes();
            for (int x = 0; x < width; ++x, source += 3, target += 4) {
                std::copy(source, source + 3, target);
                target[3] = fourthByte(i++);
            }
        }
    }

    // In the area's storage order: bottom row first.
    PixelRows pixels() const
    {
        const auto stride = static_cast<std::ptrdiff_t>(rowBytes());
        return PixelRows{m_bytes.data() + (m_height - 1) * stride, -stride, m_width, m_height};
    }

private:
    std::size_t rowBytes() const { return 4 * static_cast<std::size_t>(m_width); }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_bytes;
};
