// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing the GIF encoder: a small bitmap made from the input is assigned to
// a GifImage and saved, and giflib reads the file back. The decoded indices
// and colour table must be the IndexedImage's; a picture of at most 256
// colours must come back pixel for pixel; a transparent colour must be marked
// at its first index. Only an empty bitmap and one that is not valid may be
// refused, each with its own message.
//
// Input: a flags byte (bits 0-2 pick the depth 1, 4, 8, 24 or 32 modulo 5,
// bit 3 a device-independent bitmap, bit 4 a transparent colour, bits 5-7 all
// set a released handle), the width and the height (0 to 15 each, or, for
// one input in 32 (LargeInputs.h), 64 to 127), the palette's length (up to
// one beyond what the depth allows), the palette as red, green and blue, the
// transparent colour, then the pixel rows. Missing bytes are zero; the rows
// repeat the pixel bytes given.

#include "LargeInputs.h"
#include "base/GraphicErrors.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"
#include "tests/export/colour/BitmapFixtures.h"
#include "tests/export/gif/GifDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class InputReader
{
public:
    explicit InputReader(std::span<const std::uint8_t> input)
        : m_input(input)
    { }

    std::uint8_t byte() { return m_at < m_input.size() ? m_input[m_at++] : 0; }
    Rgb color()
    {
        const std::uint8_t red = byte();
        const std::uint8_t green = byte();
        return Rgb{red, green, byte()};
    }
    std::span<const std::uint8_t> rest() const { return m_input.subspan(std::min(m_at, m_input.size())); }

private:
    std::span<const std::uint8_t> m_input;
    std::size_t m_at = 0;
};

// A large side of 64 to 127 pixels is enough for the LZW table to fill and
// start again.
int side(std::uint8_t byte, bool large)
{
    return large ? 64 + (byte & 0x3F) : byte & 0x0F;
}

Bitmap bitmapFrom(InputReader& input, bool large)
{
    constexpr int kDepths[] = {1, 4, 8, 24, 32};
    const std::uint8_t flags = input.byte();
    Bitmap bitmap;
    bitmap.bitsPerPixel = kDepths[(flags & 0x07) % 5];
    bitmap.kind = (flags & 0x08) != 0 ? BitmapKind::DeviceIndependent : BitmapKind::DeviceDependent;
    bitmap.hasHandle = (flags & 0xE0) != 0xE0;
    bitmap.width = side(input.byte(), large);
    bitmap.height = side(input.byte(), large);

    const int paletteLimit = bitmap.isIndexed() ? 1 << bitmap.bitsPerPixel : 0;
    const int paletteLength = input.byte() % (paletteLimit + 2);
    for (int i = 0; i < paletteLength; ++i)
        bitmap.palette.push_back(input.color());
    if ((flags & 0x10) != 0)
        bitmap.transparentColor = input.color();

    const std::span<const std::uint8_t> pixels = input.rest();
    bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(bitmap.height));
    for (std::size_t i = 0; i < bitmap.rows.size() && !pixels.empty(); ++i)
        bitmap.rows[i] = pixels[i % pixels.size()];
    return bitmap;
}

// The colour of a pixel, read from the bitmap by its own rules.
Rgb pixelColor(const Bitmap& bitmap, int x, int y)
{
    const std::uint8_t* row = bitmap.row(y);
    if (!bitmap.isIndexed()) {
        const std::uint8_t* pixel
            = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bitmap.bitsPerPixel / 8);
        return Rgb{pixel[2], pixel[1], pixel[0]};
    }
    const int bits = bitmap.bitsPerPixel;
    const int bit = x * bits;
    const unsigned index = row[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
    return index < bitmap.palette.size() ? bitmap.palette[index] : Rgb{};
}

std::vector<std::uint8_t> save(const Bitmap& bitmap)
{
    GifImage image;
    image.assign(std::make_shared<const Bitmap>(bitmap));
    std::ostringstream stream;
    saveGifStream(image, stream);
    const std::string file = std::move(stream).str();
    return {file.begin(), file.end()};
}

void checkDecoded(const Bitmap& bitmap, const DecodedGif& decoded)
{
    const IndexedImage picture = makeIndexedImage(&bitmap);
    if (decoded.width != bitmap.width || decoded.height != bitmap.height || decoded.frames.size() != 1)
        fail("the file's screen or frames differ from the bitmap");
    const DecodedFrame& frame = decoded.frames[0];
    if (frame.left != 0 || frame.top != 0 || frame.width != bitmap.width || frame.height != bitmap.height
        || !frame.localColors.empty())
        fail("the frame differs from the bitmap");

    const std::size_t colorCount = std::size_t{1} << picture.indexBits();
    if (decoded.globalColors.size() != colorCount)
        fail("the colour table has the wrong length");
    for (std::size_t i = 0; i < colorCount; ++i) {
        if (decoded.globalColors[i] != picture.color(static_cast<int>(i)))
            fail("the colour table differs from the indexed picture's");
    }
    if (frame.indices != topDownIndices(picture))
        fail("the decoded indices differ from the indexed picture's");

    std::unordered_set<std::uint32_t> colors;
    for (int y = 0; y < bitmap.height && colors.size() <= 256; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Rgb color = pixelColor(bitmap, x, y);
            colors.insert(std::uint32_t{color.red} << 16 | std::uint32_t{color.green} << 8 | color.blue);
        }
    }
    if (colors.size() <= 256) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const std::uint8_t index
                    = frame.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width)
                                    + static_cast<std::size_t>(x)];
                if (decoded.globalColors[index] != pixelColor(bitmap, x, y))
                    fail("a picture of few colours lost a colour");
            }
        }
    }

    // giflib tells an unmarked frame by index -1, with or without a graphic control block.
    int transparentIndex = -1;
    for (std::size_t i = 0; bitmap.transparentColor && i < colorCount && transparentIndex < 0; ++i) {
        if (decoded.globalColors[i] == *bitmap.transparentColor)
            transparentIndex = static_cast<int>(i);
    }
    if (frame.transparentIndex.value_or(-1) != transparentIndex)
        fail("the transparent colour is not marked at its first index");
}

template <typename Error>
void expectRefusal(const Bitmap& bitmap, const char* message)
{
    try {
        save(bitmap);
    } catch (const Error& error) {
        if (std::strcmp(error.what(), message) != 0)
            fail("the encoder refused with the wrong message");
        return;
    }
    fail("the encoder took a bitmap it must refuse");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader input(std::span(data, size));
    const Bitmap bitmap = bitmapFrom(input, isLargeInput(std::span(data, size), 32));
    const std::size_t paletteLimit = bitmap.isIndexed() ? std::size_t{1} << bitmap.bitsPerPixel : 0;
    if (bitmap.empty())
        expectRefusal<InvalidGraphicOperationError>(bitmap, kNoGIFDataMessage);
    else if (!bitmap.hasHandle || bitmap.palette.size() > paletteLimit)
        expectRefusal<InvalidGraphicError>(bitmap, kBitmapNotValidMessage);
    else
        checkDecoded(bitmap, decodeGif(save(bitmap)));
    return 0;
}
