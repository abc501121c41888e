#pragma once

// Packs variable-width LZW codes least significant bit first, as GIF
// requires, into data sub-blocks: every sub-block but the last holds exactly
// 255 bytes (2040 bits).

#include "GIFFormat.h"

#include <array>
#include <cstdint>
#include <vector>

class TCodePacker
{
public:
    explicit TCodePacker(std::vector<std::uint8_t>& output)
        : Output(output)
    {
    }

    // Appends code in its lowest `width` bits (at most kMaxCodeBits).
    void PutCode(unsigned code, unsigned width)
    {
        // Fewer than 8 bits wait in Bits, so the sum stays within 20 bits.
        Bits |= code << BitCount;
        BitCount += width;
        while (BitCount >= 8) {
            Block[++BlockBytes] = static_cast<std::uint8_t>(Bits);
            Bits >>= 8;
            BitCount -= 8;
            if (BlockBytes == kSubBlockBytes)
                WriteBlock();
        }
    }

    // Writes the last, partly filled sub-block and the block terminator.
    void FlushCodes()
    {
        if (BitCount > 0) {
            Block[++BlockBytes] = static_cast<std::uint8_t>(Bits);
            Bits = 0;
            BitCount = 0;
        }
        if (BlockBytes > 0)
            WriteBlock();
        Output.push_back(kBlockTerminator);
    }

private:
    void WriteBlock()
    {
        Block[0] = static_cast<std::uint8_t>(BlockBytes);
        Output.insert(Output.end(), Block.begin(), Block.begin() + static_cast<std::ptrdiff_t>(BlockBytes) + 1);
        BlockBytes = 0;
    }

    std::vector<std::uint8_t>& Output;
    std::uint32_t Bits = 0;
    unsigned BitCount = 0;
    // The length byte and the data of the sub-block being filled.
    std::array<std::uint8_t, kSubBlockBytes + 1> Block{};
    std::size_t BlockBytes = 0;
};
