// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Packs variable-width LZW codes least significant bit first, as GIF
// requires, into data sub-blocks: every sub-block but the last holds exactly
// 255 bytes (2040 bits).

#include "GifFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class CodePacker
{
public:
    explicit CodePacker(std::vector<std::uint8_t>& output)
        : m_output(output)
    { }

    // Appends code in its lowest `width` bits (at most kMaxCodeBits).
    void putCode(unsigned code, unsigned width)
    {
        // Shifted to the first free bit, the code covers at most three bytes
        // from the byte that holds that bit; the bytes after that one are
        // still zero, so they are stored rather than merged. No branch
        // depends on how many bytes a code completes.
        std::uint8_t* at = m_buffer.data() + m_bitCount / 8;
        const std::uint32_t shifted = code << (m_bitCount % 8);
        at[0] = static_cast<std::uint8_t>(at[0] | shifted);
        at[1] = static_cast<std::uint8_t>(shifted >> 8);
        at[2] = static_cast<std::uint8_t>(shifted >> 16);
        m_bitCount += width;
        if (m_bitCount >= kBlockBits) [[unlikely]]
            writeFullBlock();
    }

    // Writes the last, partly filled sub-block and the block terminator.
    void flushCodes()
    {
        const unsigned bytes = (m_bitCount + 7) / 8;
        if (bytes > 0) {
            m_output.push_back(static_cast<std::uint8_t>(bytes));
            m_output.insert(m_output.end(), m_buffer.begin(), m_buffer.begin() + bytes);
        }
        m_bitCount = 0;
        m_output.push_back(kBlockTerminator);
    }

private:
    static constexpr unsigned kBlockBits = kSubBlockBytes * 8;

    // Out of line, so that packing a code needs no registers saved.
    [[gnu::noinline]] void writeFullBlock()
    {
        m_output.push_back(static_cast<std::uint8_t>(kSubBlockBytes));
        m_output.insert(m_output.end(), m_buffer.begin(), m_buffer.begin() + kSubBlockBytes);
        // The bits past the block, at most two bytes of them, start the next one.
        m_buffer[0] = m_buffer[kSubBlockBytes];
        m_buffer[1] = m_buffer[kSubBlockBytes + 1];
        std::fill(m_buffer.begin() + 2, m_buffer.end(), std::uint8_t{0});
        m_bitCount -= kBlockBits;
    }

    std::vector<std::uint8_t>& m_output;
    // A sub-block and the bytes that the last code can reach past it.
    std::array<std::uint8_t, kSubBlockBytes + 5> m_buffer{};
    unsigned m_bitCount = 0;
};
