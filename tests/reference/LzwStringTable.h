// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The string table of the LZW encoder: each string is a prefix code and a
// pixel index, found through a hash table of 17777 slots with linear
// probing (slot 0 follows slot 17776).
//
// The hash is carried along the string being matched: a single pixel c
// starts it at (c + 3) * 301, and each further pixel c at run length j takes
// it to ((c + j + 4) * h) mod 17777. It depends on the string alone, so a
// string is always probed for from the same slot.
//
// The remainder is computed by multiplying with a fixed-point reciprocal of
// 17777 rather than by a division (Lemire, Kaser and Kurz, "Faster remainder
// by direct computation", 2019), which is exact for every product below
// 2^27: with F fraction bits, F >= 27 + log2(17777) suffices. The product
// stays below 2^27: h < 77658 when j = 2, where c + j + 4 <= 261; else
// h < 17777 and c + j + 4 <= 4350, since a string is at most one pixel
// longer than the table has entries.

#include "export/gif/GifFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

inline constexpr unsigned kLzwHashSlots = 17777;

namespace LzwHash {

inline constexpr unsigned kSingleFactor = 301;
#if defined(__SIZEOF_INT128__)
// 64 fraction bits: the fraction wraps with the 64-bit product by itself.
inline constexpr std::uint64_t kReciprocal = ~std::uint64_t{0} / kLzwHashSlots + 1;
__extension__ typedef unsigned __int128 Wide;
inline constexpr unsigned scale(std::uint64_t fraction)
{
    return static_cast<unsigned>(static_cast<Wide>(fraction) * kLzwHashSlots >> 64);
}
#else
inline constexpr unsigned kFractionBits = 42;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
inline constexpr std::uint64_t kReciprocal = ((std::uint64_t{1} << kFractionBits) + kLzwHashSlots - 1) / kLzwHashSlots;
inline constexpr unsigned scale(std::uint64_t fraction)
{
    return static_cast<unsigned>((fraction & kFractionMask) * kLzwHashSlots >> kFractionBits);
}
#endif

} // namespace LzwHash

// The hash of the string being matched, carried along as the string grows.
class LzwStringHash
{
public:
    // The string is the single pixel.
    void start(unsigned pixel)
    {
        m_hash = (pixel + 3) * LzwHash::kSingleFactor;
        m_factor = LzwHash::kReciprocal * 6;
    }

    // The string grows by pixel to run length j: h := ((pixel + j + 4) * h) mod 17777.
    void extend(unsigned pixel)
    {
        m_hash = LzwHash::scale((m_factor + kPixelFractions[pixel]) * m_hash);
        m_factor += LzwHash::kReciprocal;
    }

    unsigned value() const { return m_hash; }

private:
    // Each pixel index as a fraction of 17777: a load in place of a
    // multiplication in the pixel loop.
    static constexpr std::array<std::uint64_t, kMaxColorTableEntries> kPixelFractions = [] {
        std::array<std::uint64_t, kMaxColorTableEntries> fractions{};
        for (unsigned pixel = 0; pixel < fractions.size(); ++pixel)
            fractions[pixel] = LzwHash::kReciprocal * pixel;
        return fractions;
    }();

    unsigned m_hash = 0;
    // (j + 4) for the next run length j, as a fraction of 17777: kept apart
    // from the hash so that only two multiplications follow from one hash
    // to the next.
    std::uint64_t m_factor = 0;
};

class LzwStringTable
{
public:
    LzwStringTable()
        : m_slots(new std::uint32_t[kLzwHashSlots]())
    { }

    void clear() { std::fill(m_slots.get(), m_slots.get() + kLzwHashSlots, 0); }

    // The key of the string (prefix, pixel), in the bits where a slot keeps
    // it. Only the low 12 bits of prefix count, so the content of a slot
    // that Find gave serves as the prefix as it is.
    static std::uint32_t key(std::uint32_t prefix, unsigned pixel)
    {
        return prefix << (kKeyShift + 8) ^ kPixelKeys[pixel];
    }

    // The code of a slot's content, or of a prefix given to Key.
    static unsigned code(std::uint32_t entry) { return entry & kCodeMask; }

    // True with result the content of the slot holding key, probing from
    // slot hash; false with result the empty slot where the probe stopped.
    bool find(std::uint32_t key, unsigned hash, std::uint32_t& result) const
    {
        const std::uint32_t first = m_slots[hash];
        if (holds(first, key)) [[likely]] {
            result = first;
            return true;
        }
        if (first == 0) {
            result = hash;
            return false;
        }
        return findFurther(key, hash, result);
    }

    // Records code for key in the empty slot that Find gave.
    void insert(unsigned slot, std::uint32_t key, unsigned code) { m_slots[slot] = key | code; }

private:
    // A slot holds the string's key above its 12-bit code, or 0 when empty.
    // The key flips every bit of prefix << 8 | pixel, so it is never 0 (code
    // 4095 is never assigned) and an empty slot matches no string.
    static constexpr unsigned kKeyShift = kMaxCodeBits;
    static constexpr std::uint32_t kCodeMask = (1u << kKeyShift) - 1;
    static constexpr std::uint32_t kKeyFlip = ~kCodeMask;

    // The pixel's part of every key, looked up rather than shifted and
    // flipped in the pixel loop.
    static constexpr std::array<std::uint32_t, kMaxColorTableEntries> kPixelKeys = [] {
        std::array<std::uint32_t, kMaxColorTableEntries> keys{};
        for (unsigned pixel = 0; pixel < keys.size(); ++pixel)
            keys[pixel] = pixel << kKeyShift ^ kKeyFlip;
        return keys;
    }();

    static bool holds(std::uint32_t slot, std::uint32_t key) { return (slot ^ key) <= kCodeMask; }

    // The probe past a taken first slot.
    bool findFurther(std::uint32_t key, unsigned hash, std::uint32_t& result) const
    {
        for (unsigned slot = hash + 1;; ++slot) {
            if (slot == kLzwHashSlots)
                slot = 0;
            if (m_slots[slot] == 0) {
                result = slot;
                return false;
            }
            if (holds(m_slots[slot], key)) {
                result = m_slots[slot];
                return true;
            }
        }
    }

    std::unique_ptr<std::uint32_t[]> m_slots;
};
