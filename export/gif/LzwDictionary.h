// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The string table of the LZW encoder: an exact dictionary from a string,
// given as its prefix code and its last pixel, to the string's code. Every
// lookup is two loads, whatever the picture, so no run of one colour or
// other pattern can make it slow.
//
// The key pixel << 12 | prefix indexes a child table that holds the code
// last given to that string. Pixel first: the strings that a run of one
// colour meets share the pixel, so their entries lie together, and a
// picture of few colours touches only a few kilobytes of the table. An
// entry is only believed when the code's own record of its key agrees, and
// every record is forgotten when the table is reset. An entry left from
// before a reset then names a code that is not yet assigned again (its
// record is empty) or one assigned since to another string (its record
// differs); when the record does agree, that code is the string's code now.
// So the child table never needs clearing: a reset costs the 4096 records,
// and the next picture of the same thread takes the table over as it is,
// without an allocation or fresh pages.
//
// Beside it, the dictionary keeps the codes of the runs of each pixel (p,
// pp, ppp, ...), so that the encoder can pass a run of one colour a string
// at a time instead of a pixel at a time. The table holds the runs of a
// pixel from one pixel up to its longest, since a run's string is made from
// the one a pixel shorter. Their codes lie in a second table of the same
// shape, indexed by pixel << 12 | length; an entry is read only up to the
// length known since the last reset, and each of those was written since.

#include "GifFormat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class LzwDictionary
{
public:
    LzwDictionary()
        : m_tables(std::move(spareTables()))
    {
        if (!m_tables)
            m_tables = std::make_unique<Tables>();
        clear();
    }

    ~LzwDictionary()
    {
        if (!spareTables())
            spareTables() = std::move(m_tables);
    }

    LzwDictionary(const LzwDictionary&) = delete;
    LzwDictionary& operator=(const LzwDictionary&) = delete;

    // The key of the string (prefix, pixel).
    static std::uint32_t key(std::uint32_t prefix, unsigned pixel) { return pixel << kMaxCodeBits | prefix; }

    // True with code the string's code when key has one.
    bool find(std::uint32_t key, std::uint32_t& code) const
    {
        code = children()[key];
        return m_keys[code] == key;
    }

    // Gives key the code, which is not assigned to any other string.
    void insert(std::uint32_t key, unsigned code)
    {
        children()[key] = static_cast<std::uint16_t>(code);
        m_keys[code] = key;
    }

    // The number of pixels of the longest run of pixel that has a string.
    // Learns the runs that the table gained since it was last asked by
    // looking them up, so that inserting a string costs nothing extra.
    unsigned longestRun(unsigned pixel)
    {
        unsigned length = m_knownRun[pixel];
        std::uint32_t code = runCode(pixel, length);
        for (std::uint32_t longer; find(key(code, pixel), longer); code = longer)
            runCodes()[pixel << kMaxCodeBits | ++length] = static_cast<std::uint16_t>(longer);
        m_knownRun[pixel] = static_cast<std::uint16_t>(length);
        return length;
    }

    // The code of the run of length pixels, from 1 to longestRun(pixel).
    std::uint32_t runCode(unsigned pixel, unsigned length) const
    {
        return length == 1 ? pixel : runCodes()[pixel << kMaxCodeBits | length];
    }

    // Forgets every string.
    void clear()
    {
        m_keys.fill(kNoKey);
        m_knownRun.fill(1);
    }

private:
    static constexpr unsigned kCodes = 1u << kMaxCodeBits;
    static constexpr unsigned kPixels = 256;
    // Every code and every pixel of up to 8 bits.
    static constexpr std::size_t kChildren = std::size_t{kCodes} * kPixels;
    // No key has its top bit set: keys are below 2^20.
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFF;

    struct Tables
    {
        // Zeroed when new, so that every entry names a code below 4096.
        std::unique_ptr<std::uint16_t[]> children = std::make_unique<std::uint16_t[]>(kChildren);
        // Left as it comes: no entry is read before it is written. So
        // only the pages of the runs' pixels are ever touched.
        std::unique_ptr<std::uint16_t[]> runCodes{new std::uint16_t[kChildren]};
    };

    std::uint16_t* children() const { return m_tables->children.get(); }
    std::uint16_t* runCodes() const { return m_tables->runCodes.get(); }

    // The tables that the thread's last dictionary left.
    static std::unique_ptr<Tables>& spareTables()
    {
        thread_local std::unique_ptr<Tables> spare;
        return spare;
    }

    std::unique_ptr<Tables> m_tables;
    // The key of each assigned code, kNoKey for the others.
    std::array<std::uint32_t, kCodes> m_keys;
    // The length of each pixel's longest run known to have a string.
    std::array<std::uint16_t, kPixels> m_knownRun;
};
