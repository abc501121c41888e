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

#include "GIFFormat.h"

#include <algorithm>
#include <cstdint>
#include <memory>

inline constexpr unsigned kLzwHashSlots = 17777;

namespace lzw_hash {

inline constexpr unsigned kSingleFactor = 301;
#if defined(__SIZEOF_INT128__)
// 64 fraction bits: the fraction wraps with the 64-bit product by itself.
inline constexpr std::uint64_t kReciprocal = ~std::uint64_t{0} / kLzwHashSlots + 1;
__extension__ typedef unsigned __int128 TWide;
inline constexpr unsigned Scale(std::uint64_t fraction)
{
    return static_cast<unsigned>(static_cast<TWide>(fraction) * kLzwHashSlots >> 64);
}
#else
inline constexpr unsigned kFractionBits = 42;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
inline constexpr std::uint64_t kReciprocal = ((std::uint64_t{1} << kFractionBits) + kLzwHashSlots - 1) / kLzwHashSlots;
inline constexpr unsigned Scale(std::uint64_t fraction)
{
    return static_cast<unsigned>((fraction & kFractionMask) * kLzwHashSlots >> kFractionBits);
}
#endif

} // namespace lzw_hash

// value mod 17777 for value < 2^27, computed as the string hash computes it.
constexpr unsigned HashRemainder(std::uint32_t value)
{
    return lzw_hash::Scale(lzw_hash::kReciprocal * value);
}

// The hash of the string being matched, carried along as the string grows.
class TStringHash
{
public:
    // The string is the single pixel.
    void Start(unsigned pixel)
    {
        Hash = (pixel + 3) * lzw_hash::kSingleFactor;
        Factor = lzw_hash::kReciprocal * 6;
    }

    // The string grows by pixel to run length j: h := ((pixel + j + 4) * h) mod 17777.
    void Extend(unsigned pixel)
    {
        Hash = lzw_hash::Scale((Factor + lzw_hash::kReciprocal * pixel) * Hash);
        Factor += lzw_hash::kReciprocal;
    }

    unsigned Value() const { return Hash; }

private:
    unsigned Hash = 0;
    // (j + 4) for the next run length j, as a fraction of 17777: kept apart
    // from the hash so that only two multiplications follow from one hash
    // to the next.
    std::uint64_t Factor = 0;
};

class TLzwStringTable
{
public:
    TLzwStringTable()
        : Slots(new std::uint32_t[kLzwHashSlots + 1]())
    {
    }

    void Clear() { std::fill(Slots.get(), Slots.get() + kLzwHashSlots + 1, 0); }

    // The key of the string (prefix, pixel).
    static std::uint32_t Key(unsigned prefix, unsigned pixel) { return (prefix << 8 | pixel) ^ kKeyFlip; }

    // True with result the string's code when key is in the table, probing
    // from slot hash; false with result the empty slot where the probe
    // stopped.
    bool Find(std::uint32_t key, unsigned hash, unsigned& result) const
    {
        // The first two slots are decided without a branch on a collision,
        // which is common. A string found in the second slot was put there
        // because the first was taken, so the first is never empty then.
        const std::uint32_t first = Slots[hash];
        const std::uint32_t second = Slots[hash + 1];
        const std::uint32_t entry = first >> kCodeBits == key ? first : second;
        if (entry >> kCodeBits == key) [[likely]] {
            result = entry & kCodeMask;
            return true;
        }
        return FindFurther(key, hash, first, second, result);
    }

    // Records code for key in the empty slot that Find gave.
    void Insert(unsigned slot, std::uint32_t key, unsigned code)
    {
        Slots[slot] = key << kCodeBits | code;
        if (slot == 0)
            Slots[kLzwHashSlots] = Slots[0];
    }

private:
    // A slot holds the string's key above its 12-bit code, or 0 when empty.
    // The key flips every bit of prefix << 8 | pixel, so it is never 0 (code
    // 4095 is never assigned) and an empty slot matches no string. One slot
    // past the last mirrors slot 0, so that the slot after any slot can be
    // read without a wrap.
    static constexpr unsigned kCodeBits = kMaxCodeBits;
    static constexpr std::uint32_t kCodeMask = (1u << kCodeBits) - 1;
    static constexpr std::uint32_t kKeyFlip = 0xFFFFF;

    bool FindFurther(std::uint32_t key, unsigned hash, std::uint32_t first, std::uint32_t second, unsigned& result) const
    {
        unsigned slot = hash;
        if (first != 0) {
            slot = hash + 1 == kLzwHashSlots ? 0 : hash + 1;
            while (second != 0) {
                if (++slot == kLzwHashSlots)
                    slot = 0;
                second = Slots[slot];
                if (second >> kCodeBits == key) {
                    result = second & kCodeMask;
                    return true;
                }
            }
        }
        result = slot;
        return false;
    }

    std::unique_ptr<std::uint32_t[]> Slots;
};
