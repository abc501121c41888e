#include "MakeIndexedImage.h"

#include "BmpLayout.h"
#include "GraphicErrors.h"
#include "ReduceByFrequency.h"

#include <cstring>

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

    std::vector<std::uint8_t> image(pixelOffset + imageBytes);
    WriteBmpHeaders(image.data(), bitmap.Width, bitmap.Height, bits, static_cast<std::uint32_t>(pixelOffset),
                    static_cast<std::uint32_t>(imageBytes));
    std::uint8_t* entry = image.data() + kBmpHeadersBytes;
    for (const TRGB& color : bitmap.Palette) {
        entry[0] = color.Blue;
        entry[1] = color.Green;
        entry[2] = color.Red;
        entry += kBmpColorEntryBytes;
    }
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(image.data() + pixelOffset + static_cast<std::size_t>(bitmap.Height - 1 - y) * rowBytes,
                    bitmap.Row(y), rowBytes);
    return IndexedImage(std::move(image));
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

    std::vector<std::uint8_t> working(kBmpHeadersBytes + workingBytes);
    WriteBmpHeaders(working.data(), bitmap.Width, bitmap.Height, kWorkingBits,
                    static_cast<std::uint32_t>(kBmpHeadersBytes), static_cast<std::uint32_t>(workingBytes));
    std::uint8_t* workingPixels = working.data() + kBmpHeadersBytes;
    CopyPixelsBGR24(bitmap, workingPixels, static_cast<std::size_t>(BmpRowBytes(width, kWorkingBits)));

    std::vector<std::uint8_t> reduced(kReducedOffset + reducedBytes);
    WriteBmpHeaders(reduced.data(), bitmap.Width, bitmap.Height, kReducedBits,
                    static_cast<std::uint32_t>(kReducedOffset), static_cast<std::uint32_t>(reducedBytes));
    ReduceByFrequency(TPixelArea{workingPixels, bitmap.Width, bitmap.Height},
                      TColorTableBytes(reduced.data() + kBmpHeadersBytes, kReducedColors * kBmpColorEntryBytes));
    std::memcpy(reduced.data() + kReducedOffset, workingPixels, reducedBytes);
    return IndexedImage(std::move(reduced));
}
