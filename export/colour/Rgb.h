// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// One colour as 8-bit red, green and blue: a bitmap palette entry, a colour
// table entry of an indexed picture or of a GIF file.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};
