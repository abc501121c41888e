// SPDX-License-Identifier: GPL-3.0-or-later

#include "IndexedImage.h"

#include "BmpLayout.h"
#include "base/GraphicErrors.h"

#include <algorithm>

namespace {

// Holds a BMP byte image and reads it in place. Both constructors run the header checks before the
// object exists, so the accessors decode their fields from the bytes on each call without testing
// them again. Index and row arguments are left to the caller to keep in range.
bool isBmpBitCount(std::uint32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

IndexedImage::IndexedImage(const std::vector<std::uint8_t>& bmpImage)
    : m_image(std::make_unique_for_overwrite<std::uint8_t[]>(bmpImage.size()))
    , m_size(bmpImage.size())
{
    std::copy(bmpImage.begin(), bmpImage.end(), m_image.get());
    check();
}

// The caller's size must not exceed the block. If the check throws, the block is already a member
// and is freed.
IndexedImage::IndexedImage(std::unique_ptr<std::uint8_t[]> bmpImage, std::size_t size)
    : m_image(std::move(bmpImage))
    , m_size(size)
{
    check();
}

void IndexedImage::check() const
{
    const std::uint8_t* bytes = m_image.get();
    // The size test comes first, so the header reads after it stay inside the block.
    if (m_size < kBmpHeadersBytes || bytes[0] != 'B' || bytes[1] != 'M'
        || readLe32(bytes + kBmpInfoSizeAt) != kBmpInfoHeaderBytes)
        throw InvalidGraphicError(kBitmapNotValidMessage);
    const std::uint32_t width = readLe32(bytes + kBmpWidthAt);
    const std::uint32_t height = readLe32(bytes + kBmpHeightAt);
    const std::uint32_t bits = readLe16(bytes + kBmpBitCountAt);
    // Height is read unsigned, so a negative one (a top-down BMP) becomes huge and is refused: -1
    // reads as 4294967295.
    if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide || !isBmpBitCount(bits))
        throw InvalidGraphicError(kBitmapNotValidMessage);
    // Only depths up to 8 bits need a table: at 8 bits it takes 4 << 8 = 1024 bytes.
    const std::uint64_t tableEnd = kBmpHeadersBytes + (bits <= 8 ? kBmpColorEntryBytes << bits : 0);
    // Held in 64 bits so that adding the pixel bytes to a huge offset cannot wrap round and pass
    // the size test.
    const std::uint64_t offset = readLe32(bytes + kBmpPixelOffsetAt);
    const std::uint64_t pixelEnd = offset + bmpRowBytes(width, bits) * height;
    if (tableEnd > m_size || offset < kBmpHeadersBytes || pixelEnd > m_size)
        throw InvalidGraphicError(kBitmapNotValidMessage);
}

int IndexedImage::width() const
{
    return static_cast<int>(readLe32(m_image.get() + kBmpWidthAt));
}

int IndexedImage::height() const
{
    return static_cast<int>(readLe32(m_image.get() + kBmpHeightAt));
}

int IndexedImage::indexBits() const
{
    return readLe16(m_image.get() + kBmpBitCountAt);
}

Rgb IndexedImage::color(int index) const
{
    const std::uint8_t* entry
        = m_image.get() + kBmpHeadersBytes + static_cast<std::size_t>(index) * kBmpColorEntryBytes;
    // Entries are stored blue first, hence the reversed order.
    return Rgb{entry[2], entry[1], entry[0]};
}

std::size_t IndexedImage::rowBytes() const
{
    return static_cast<std::size_t>(
        bmpRowBytes(static_cast<std::uint64_t>(width()), static_cast<unsigned>(indexBits())));
}

const std::uint8_t* IndexedImage::storedRow(int row) const
{
    // Rows are counted from the header's pixel offset, which need not be where the colour table
    // ends.
    return m_image.get() + readLe32(m_image.get() + kBmpPixelOffsetAt) + static_cast<std::size_t>(row) * rowBytes();
}
