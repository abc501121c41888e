#pragma once

#include <cstdint>

// One colour as 8-bit red, green and blue: a bitmap palette entry, a colour
// table entry of an indexed picture or of a GIF file.
struct TRGB
{
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const TRGB&, const TRGB&) = default;
};
