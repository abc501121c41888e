#pragma once

// Packs variable-width LZW codes least significant bit first, as GIF
// requires, into data sub-blocks: every sub-block but the last holds exactly
// 255 bytes (2040 bits).

#include "GIFFormat.h"

#include <algorithm>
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
        // Shifted to the first free bit, the code covers at most three bytes
        // from the byte that holds that bit; the bytes after that one are
        // still zero, so they are stored rather than merged. No branch
        // depends on how many bytes a code completes.
        std::uint8_t* at = Buffer.data() + BitCount / 8;
        const std::uint32_t shifted = code << (BitCount % 8);
        at[0] = static_cast<std::uint8_t>(at[0] | shifted);
        at[1] = static_cast<std::uint8_t>(shifted >> 8);
        at[2] = static_cast<std::uint8_t>(shifted >> 16);
        BitCount += width;
        if (BitCount >= kBlockBits) [[unlikely]]
            WriteFullBlock();
    }

    // Writes the last, partly filled sub-block and the block terminator.
    void FlushCodes()
    {
        const unsigned bytes = (BitCount + 7) / 8;
        if (bytes > 0) {
            Output.push_back(static_cast<std::uint8_t>(bytes));
            Output.insert(Output.end(), Buffer.begin(), Buffer.begin() + bytes);
        }
        BitCount = 0;
        Output.push_back(kBlockTerminator);
    }

private:
    static constexpr unsigned kBlockBits = kSubBlockBytes * 8;

    // Out of line, so that packing a code needs no registers saved.
    [[gnu::noinline]] void WriteFullBlock()
    {
        Output.push_back(static_cast<std::uint8_t>(kSubBlockBytes));
        Output.insert(Output.end(), Buffer.begin(), Buffer.begin() + kSubBlockBytes);
        // The bits past the block, at most two bytes of them, start the next one.
        Buffer[0] = Buffer[kSubBlockBytes];
        Buffer[1] = Buffer[kSubBlockBytes + 1];
        std::fill(Buffer.begin() + 2, Buffer.end(), std::uint8_t{0});
        BitCount -= kBlockBits;
    }

    std::vector<std::uint8_t>& Output;
    // A sub-block and the bytes that the last code can reach past it.
    std::array<std::uint8_t, kSubBlockBytes + 5> Buffer{};
    unsigned BitCount = 0;
};
