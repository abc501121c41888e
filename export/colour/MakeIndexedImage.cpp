// SPDX-License-Identifier: GPL-3.0-or-later

#include "MakeIndexedImage.h"

#include "BmpLayout.h"
#include "ReduceByFrequency.h"
#include "base/GraphicErrors.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned kWorkingBits = 24;
constexpr unsigned kReducedBits = 8;
constexpr std::size_t kReducedOffset = kBmpHeadersBytes + kReducedColors * kBmpColorEntryBytes;

// The bitmap's own BMP image: its index rows turned bottom-up and its
// palette as a colour table of 2^bits entries, black past its end.
IndexedImage dibImage(const Bitmap& bitmap)
{
    if (!bitmap.hasHandle)
        throw InvalidGraphicError(kBitmapNotValidMessage);
    bitmap.checkValid();
    const unsigned bits = static_cast<unsigned>(bitmap.bitsPerPixel);
    const std::size_t tableBytes = kBmpColorEntryBytes << bits;
    const std::size_t rowBytes = bitmap.rowBytes();
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(bitmap.height);
    const std::size_t pixelOffset = kBmpHeadersBytes + tableBytes;

    auto image = std::make_unique_for_overwrite<std::uint8_t[]>(pixelOffset + imageBytes);
    writeBmpHeaders(image.get(), bitmap.width, bitmap.height, bits, static_cast<std::uint32_t>(pixelOffset),
                    static_cast<std::uint32_t>(imageBytes));
    std::uint8_t* entry = image.get() + kBmpHeadersBytes;
    std::memset(entry, 0, tableBytes);
    for (const Rgb& color : bitmap.palette) {
        entry[0] = color.blue;
        entry[1] = color.green;
        entry[2] = color.red;
        entry += kBmpColorEntryBytes;
    }
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.get() + pixelOffset + static_cast<std::size_t>(bitmap.height - 1 - y) * rowBytes,
                    bitmap.row(y), rowBytes);
    return IndexedImage(std::move(image), pixelOffset + imageBytes);
}

} // namespace

IndexedImage makeIndexedImage(const Bitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->empty())
        throw InvalidGraphicOperationError(kNoGIFDataMessage);
    if (bitmap->kind == BitmapKind::DeviceIndependent && bitmap->isIndexed())
        return dibImage(*bitmap);
    return convertToIndexed(*bitmap);
}

IndexedImage convertToIndexed(const Bitmap& bitmap)
{
    if (!bitmap.hasHandle)
        throw InvalidGraphicError(kBitmapNotValidMessage);
    bitmap.checkValid();
    if (bitmap.empty())
        throw InvalidGraphicOperationError(kNoGIFDataMessage);

    const std::uint64_t width = static_cast<std::uint64_t>(bitmap.width);
    const std::uint64_t height = static_cast<std::uint64_t>(bitmap.height);
    // checkValid has bounded the 24-bit image by kMaxBmpBytes; the 8-bit one is smaller.
    const std::size_t reducedBytes = static_cast<std::size_t>(bmpRowBytes(width, kReducedBits) * height);
    std::array<std::uint8_t, kReducedColors * kBmpColorEntryBytes> colorTable;
    const auto indexedImage = [&](std::unique_ptr<std::uint8_t[]> block) {
        writeBmpHeaders(block.get(), bitmap.width, bitmap.height, kReducedBits,
                        static_cast<std::uint32_t>(kReducedOffset), static_cast<std::uint32_t>(reducedBytes));
        std::copy(colorTable.begin(), colorTable.end(), block.get() + kBmpHeadersBytes);
        return IndexedImage(std::move(block), kReducedOffset + reducedBytes);
    };

    if (bitmap.bitsPerPixel == 32) {
        // Its pixels are counted and mapped where they are, bottom row first.
        auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kReducedOffset + reducedBytes);
        const auto stride = static_cast<std::ptrdiff_t>(bitmap.rowBytes());
        reduceByFrequency(PixelRows{bitmap.row(bitmap.height - 1), -stride, bitmap.width, bitmap.height},
                          block.get() + kReducedOffset, colorTable);
        return indexedImage(std::move(block));
    }

    const std::size_t workingBytes = static_cast<std::size_t>(bmpRowBytes(width, kWorkingBits) * height);
    constexpr std::size_t kWorkingAt = kReducedOffset - kBmpHeadersBytes;

    // One block holds the 24-bit working copy at kWorkingAt, so that its
    // pixel area starts where the 8-bit result's does: once the indices are
    // written over the pixels, the result's headers and colour table go in
    // front of them and the block is the result. Every byte is written
    // before it is read.
    auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kWorkingAt + kBmpHeadersBytes + workingBytes);
    std::uint8_t* working = block.get() + kWorkingAt;
    writeBmpHeaders(working, bitmap.width, bitmap.height, kWorkingBits, static_cast<std::uint32_t>(kBmpHeadersBytes),
                    static_cast<std::uint32_t>(workingBytes));
    std::uint8_t* pixels = working + kBmpHeadersBytes;
    copyPixelsBgr24(bitmap, pixels, static_cast<std::size_t>(bmpRowBytes(width, kWorkingBits)));

    reduceByFrequency(PixelArea{pixels, bitmap.width, bitmap.height}, colorTable);
    return indexedImage(std::move(block));
}
