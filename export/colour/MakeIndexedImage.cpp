#include "MakeIndexedImage.h"

#include "BmpLayout.h"
#include "GraphicErrors.h"
#include "ReduceByFrequency.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned kWorkingBits = 24;
constexpr unsigned kReducedBits = 8;

// The bitmap's own BMP image: its index rows turned bottom-up and its
// palette as a colour table of 2^bits entries, black past its end.
IndexedImage DibImage(const TBitmap& bitmap)
{
    if (!bitmap.HasHandle)
        throw EInvalidGraphic(kBitmapNotValidMessage);
    bitmap.CheckValid();
    const unsigned bits = static_cast<unsigned>(bitmap.BitsPerPixel);
    const std::size_t tableBytes = kBmpColorEntryBytes << bits;
    const std::size_t rowBytes = bitmap.RowBytes();
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(bitmap.Height);
    const std::size_t pixelOffset = kBmpHeadersBytes + tableBytes;

    auto image = std::make_unique_for_overwrite<std::uint8_t[]>(pixelOffset + imageBytes);
    WriteBmpHeaders(image.get(), bitmap.Width, bitmap.Height, bits, static_cast<std::uint32_t>(pixelOffset),
                    static_cast<std::uint32_t>(imageBytes));
    std::uint8_t* entry = image.get() + kBmpHeadersBytes;
    std::memset(entry, 0, tableBytes);
    for (const TRGB& color : bitmap.Palette) {
        entry[0] = color.Blue;
        entry[1] = color.Green;
        entry[2] = color.Red;
        entry += kBmpColorEntryBytes;
    }
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(image.get() + pixelOffset + static_cast<std::size_t>(bitmap.Height - 1 - y) * rowBytes,
                    bitmap.Row(y), rowBytes);
    return IndexedImage(std::move(image), pixelOffset + imageBytes);
}

} // namespace

IndexedImage MakeIndexedImage(const TBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->Empty())
        throw EInvalidGraphicOperation(kNoGIFDataMessage);
    if (bitmap->Kind == TBitmapKind::DeviceIndependent && bitmap->IsIndexed())
        return DibImage(*bitmap);
    return ConvertToIndexed(*bitmap);
}

IndexedImage ConvertToIndexed(const TBitmap& bitmap)
{
    if (!bitmap.HasHandle)
        throw EInvalidGraphic(kBitmapNotValidMessage);
    bitmap.CheckValid();
    if (bitmap.Empty())
        throw EInvalidGraphicOperation(kNoGIFDataMessage);

    const std::uint64_t width = static_cast<std::uint64_t>(bitmap.Width);
    const std::uint64_t height = static_cast<std::uint64_t>(bitmap.Height);
    // CheckValid has bounded the 24-bit image by kMaxBmpBytes; the 8-bit one is smaller.
    const std::size_t workingBytes = static_cast<std::size_t>(BmpRowBytes(width, kWorkingBits) * height);
    const std::size_t reducedBytes = static_cast<std::size_t>(BmpRowBytes(width, kReducedBits) * height);
    constexpr std::size_t kReducedOffset = kBmpHeadersBytes + kReducedColors * kBmpColorEntryBytes;
    constexpr std::size_t kWorkingAt = kReducedOffset - kBmpHeadersBytes;

    // One block holds the 24-bit working copy at kWorkingAt, so that its
    // pixel area starts where the 8-bit result's does: once the indices are
    // written over the pixels, the result's headers and colour table go in
    // front of them and the block is the result. Every byte is written
    // before it is read.
    auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kWorkingAt + kBmpHeadersBytes + workingBytes);
    std::uint8_t* working = block.get() + kWorkingAt;
    WriteBmpHeaders(working, bitmap.Width, bitmap.Height, kWorkingBits, static_cast<std::uint32_t>(kBmpHeadersBytes),
                    static_cast<std::uint32_t>(workingBytes));
    std::uint8_t* pixels = working + kBmpHeadersBytes;
    CopyPixelsBGR24(bitmap, pixels, static_cast<std::size_t>(BmpRowBytes(width, kWorkingBits)));

    std::array<std::uint8_t, kReducedColors * kBmpColorEntryBytes> colorTable;
    ReduceByFrequency(TPixelArea{pixels, bitmap.Width, bitmap.Height}, colorTable);

    WriteBmpHeaders(block.get(), bitmap.Width, bitmap.Height, kReducedBits, static_cast<std::uint32_t>(kReducedOffset),
                    static_cast<std::uint32_t>(reducedBytes));
    std::copy(colorTable.begin(), colorTable.end(), block.get() + kBmpHeadersBytes);
    return IndexedImage(std::move(block), kReducedOffset + reducedBytes);
}
