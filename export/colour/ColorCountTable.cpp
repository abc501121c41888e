#include "ColorCountTable.h"

void ChannelMasks::Narrow()
{
    std::uint8_t& mask = Red < Green ? Green : Red > Blue ? Red : Blue;
    mask = static_cast<std::uint8_t>(mask << 1);
}
