#include "ColorCensus.h"

#include <bit>

namespace {

unsigned droppedBits(std::uint8_t mask)
{
    return mask == 0 ? 8 : static_cast<unsigned>(std::countr_zero(mask));
}

} // namespace

int ColorCensus::keptBits(const ChannelMasks& masks)
{
    return std::popcount(masks.packed());
}

ColorCensus::ColorCensus(const ChannelMasks& masks)
    : m_mask(masks.packed())
    , m_redShift(16 + droppedBits(masks.red))
    , m_greenShift(droppedBits(masks.green))
    , m_blueShift(droppedBits(masks.blue))
    , m_redAt((8 - m_greenShift) + (8 - m_blueShift))
    , m_greenAt(8 - m_blueShift)
    , m_entryOf(std::size_t{1} << keptBits(masks), kNone)
{ }
