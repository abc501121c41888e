#include "IndexedImage.h"

#include "BmpLayout.h"
#include "GraphicErrors.h"

namespace {

bool IsBmpBitCount(std::uint32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

IndexedImage::IndexedImage(std::vector<std::uint8_t> bmpImage)
    : Image(std::move(bmpImage))
{
    const std::uint8_t* bytes = Image.data();
    if (Image.size() < kBmpHeadersBytes || bytes[0] != 'B' || bytes[1] != 'M'
        || ReadLE32(bytes + kBmpInfoSizeAt) != kBmpInfoHeaderBytes)
        throw EInvalidGraphic(kBitmapNotValidMessage);
    const std::uint32_t width = ReadLE32(bytes + kBmpWidthAt);
    const std::uint32_t height = ReadLE32(bytes + kBmpHeightAt);
    const std::uint32_t bits = ReadLE16(bytes + kBmpBitCountAt);
    if (width < 1 || width > kMaxPictureSide || height < 1 || height > kMaxPictureSide || !IsBmpBitCount(bits))
        throw EInvalidGraphic(kBitmapNotValidMessage);
    const std::uint64_t tableEnd = kBmpHeadersBytes + (bits <= 8 ? kBmpColorEntryBytes << bits : 0);
    const std::uint64_t offset = ReadLE32(bytes + kBmpPixelOffsetAt);
    const std::uint64_t pixelEnd = offset + BmpRowBytes(width, bits) * height;
    if (tableEnd > Image.size() || offset < kBmpHeadersBytes || pixelEnd > Image.size())
        throw EInvalidGraphic(kBitmapNotValidMessage);
}

int IndexedImage::Width() const
{
    return static_cast<int>(ReadLE32(Image.data() + kBmpWidthAt));
}

int IndexedImage::Height() const
{
    return static_cast<int>(ReadLE32(Image.data() + kBmpHeightAt));
}

int IndexedImage::IndexBits() const
{
    return ReadLE16(Image.data() + kBmpBitCountAt);
}

TRGB IndexedImage::Color(int index) const
{
    const std::uint8_t* entry = Image.data() + kBmpHeadersBytes + static_cast<std::size_t>(index) * kBmpColorEntryBytes;
    return TRGB{entry[2], entry[1], entry[0]};
}

std::size_t IndexedImage::RowBytes() const
{
    return static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(Width()), static_cast<unsigned>(IndexBits())));
}

const std::uint8_t* IndexedImage::StoredRow(int row) const
{
    return Image.data() + ReadLE32(Image.data() + kBmpPixelOffsetAt) + static_cast<std::size_t>(row) * RowBytes();
}
