#include "LzwEncoder.h"

#include "CodePacker.h"
#include "export/colour/GraphicErrors.h"

#include <algorithm>

namespace {

constexpr unsigned kHashSlots = 17777;
// The table is reset once this code has been assigned, so 4095 never is.
constexpr unsigned kResetCode = 4094;
constexpr unsigned kSingleHashFactor = 301;
constexpr int kLastPass = 3;

// A hash slot holds (prefix << 8 | pixel) << 12 | code, or 0 when empty.
// Assigned codes are never below 6, so no entry is 0.
constexpr unsigned kSlotCodeBits = kMaxCodeBits;
constexpr std::uint32_t kSlotCodeMask = (1u << kSlotCodeBits) - 1;

template <unsigned kIndexBits>
unsigned IndexAt(const std::uint8_t* row, unsigned x)
{
    if constexpr (kIndexBits == 8)
        return row[x];
    else if constexpr (kIndexBits == 4)
        return (x & 1) != 0 ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4u;
    else
        return row[x >> 3] >> (7 - (x & 7)) & 1u;
}

void Report(const TProgressSink& progress, TProgressStage stage, int percent, const std::string& message = {})
{
    if (progress)
        progress(stage, percent, message);
}

template <unsigned kIndexBits>
void EncodeRows(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                const TProgressSink& progress)
{
    const unsigned initialBits = kIndexBits == 1 ? 3 : kIndexBits + 1;
    const unsigned clearCode = 1u << (initialBits - 1);
    const unsigned endCode = clearCode + 1;
    output.push_back(static_cast<std::uint8_t>(initialBits - 1));

    TCodePacker packer(output);
    std::vector<std::uint32_t> slots(kHashSlots);
    unsigned codeBits = initialBits;
    unsigned codeLimit = 1u << initialBits;
    unsigned lastCode = endCode;
    unsigned run = 0;
    unsigned prefix = 0;
    unsigned hash = 0;
    packer.PutCode(clearCode, codeBits);

    const int height = picture.Height();
    const unsigned width = static_cast<unsigned>(picture.Width());
    int y = 0;
    int pass = 0;
    for (int rowsDone = 0; rowsDone < height;) {
        const std::uint8_t* row = picture.StoredRow(height - 1 - y);
        for (unsigned x = 0; x < width; ++x) {
            const unsigned pixel = IndexAt<kIndexBits>(row, x);
            if (++run == 1) {
                prefix = pixel;
                hash = (pixel + 3) * kSingleHashFactor;
                continue;
            }
            // At most (255 + 4096 + 4) * 77658, inside 32 bits.
            hash = (pixel + run + 4) * hash % kHashSlots;
            const std::uint32_t key = prefix << 8 | pixel;
            unsigned slot = hash;
            std::uint32_t entry;
            while ((entry = slots[slot]) != 0 && entry >> kSlotCodeBits != key) {
                if (++slot == kHashSlots)
                    slot = 0;
            }
            if (entry != 0) {
                prefix = entry & kSlotCodeMask;
                continue;
            }
            packer.PutCode(prefix, codeBits);
            slots[slot] = key << kSlotCodeBits | ++lastCode;
            prefix = pixel;
            hash = (pixel + 3) * kSingleHashFactor;
            run = 1;
            if (lastCode >= codeLimit) {
                codeLimit <<= 1;
                ++codeBits;
            } else if (lastCode >= kResetCode) {
                packer.PutCode(prefix, codeBits);
                packer.PutCode(clearCode, codeBits);
                run = 0;
                lastCode = endCode;
                codeBits = initialBits;
                codeLimit = 1u << initialBits;
                std::fill(slots.begin(), slots.end(), 0);
            }
        }
        ++rowsDone;
        y = interlaced ? NextInterlacedRow(y, height, pass) : y + 1;
        Report(progress, TProgressStage::Running, rowsDone * 100 / height);
    }
    if (run > 0)
        packer.PutCode(prefix, codeBits);
    packer.PutCode(endCode, codeBits);
    packer.FlushCodes();
}

} // namespace

void CompressIndices(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                     const TProgressSink& progress)
{
    const int indexBits = picture.IndexBits();
    if (indexBits != 1 && indexBits != 4 && indexBits != 8)
        throw EInvalidGraphicOperation(kGIFEncodingErrorMessage);
    try {
        Report(progress, TProgressStage::Starting, 0);
        if (indexBits == 8)
            EncodeRows<8>(output, picture, interlaced, progress);
        else if (indexBits == 4)
            EncodeRows<4>(output, picture, interlaced, progress);
        else
            EncodeRows<1>(output, picture, interlaced, progress);
    } catch (const std::exception& error) {
        Report(progress, TProgressStage::Ending, 0, error.what());
        throw;
    } catch (...) {
        Report(progress, TProgressStage::Ending, 0);
        throw;
    }
    Report(progress, TProgressStage::Ending, 100);
}

int NextInterlacedRow(int y, int height, int& pass)
{
    constexpr int kPassStep[] = {8, 8, 4, 2};
    if (pass < 0 || pass > kLastPass)
        pass = kLastPass;
    const int next = y + kPassStep[pass];
    if (next < height || pass == kLastPass)
        return next;
    if (pass == 0) {
        pass = 1;
        if (height > 4)
            return 4;
    }
    if (pass == 1) {
        pass = 2;
        if (height > 2)
            return 2;
    }
    pass = kLastPass;
    return 1;
}
