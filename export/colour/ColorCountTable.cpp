// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorCountTable.h"

void ChannelMasks::narrow()
{
    // From equal masks, blue loses a bit first, then red, then green.
    std::uint8_t& mask = red < green ? green : red > blue ? red : blue;
    mask = static_cast<std::uint8_t>(mask << 1);
}
