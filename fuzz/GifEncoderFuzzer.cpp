// Fuzzing the GIF encoder: a small bitmap made from the input is assigned to
// a TGIFImage and saved, and giflib reads the file back. The decoded indices
// and colour table must be the IndexedImage's; a picture of at most 256
// colours must come back pixel for pixel; a transparent colour must be marked
// at its first index. Only an empty bitmap and one that is not valid may be
// refused, each with its own message.
//
// Input: a flags byte (bits 0-2 pick the depth 1, 4, 8, 24 or 32 modulo 5,
// bit 3 a device-independent bitmap, bit 4 a transparent colour, bits 5-7 all
// set a released handle), the width and the height (0 to 127 each, the high
// bit ignored), the palette's length (up to one beyond what the depth
// allows), the palette as red, green and blue, the transparent colour, then
// the pixel rows. Missing bytes are zero; the rows repeat the pixel bytes
// given.

#include "export/colour/GraphicErrors.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/TGIFImage.h"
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

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class InputReader
{
public:
    explicit InputReader(std::span<const std::uint8_t> input) : Input(input) {}

    std::uint8_t Byte() { return At < Input.size() ? Input[At++] : 0; }
    TRGB Color()
    {
        const std::uint8_t red = Byte();
        const std::uint8_t green = Byte();
        return TRGB{red, green, Byte()};
    }
    std::span<const std::uint8_t> Rest() const { return Input.subspan(std::min(At, Input.size())); }

private:
    std::span<const std::uint8_t> Input;
    std::size_t At = 0;
};

TBitmap BitmapFrom(InputReader& input)
{
    constexpr int kDepths[] = {1, 4, 8, 24, 32};
    const std::uint8_t flags = input.Byte();
    TBitmap bitmap;
    bitmap.BitsPerPixel = kDepths[(flags & 0x07) % 5];
    bitmap.Kind = (flags & 0x08) != 0 ? TBitmapKind::DeviceIndependent : TBitmapKind::DeviceDependent;
    bitmap.HasHandle = (flags & 0xE0) != 0xE0;
    // Up to 127 x 127: enough pixels for the LZW table to fill and start
    // again, few enough for hundreds of runs a second.
    bitmap.Width = input.Byte() & 0x7F;
    bitmap.Height = input.Byte() & 0x7F;

    const int paletteLimit = bitmap.IsIndexed() ? 1 << bitmap.BitsPerPixel : 0;
    const int paletteLength = input.Byte() % (paletteLimit + 2);
    for (int i = 0; i < paletteLength; ++i)
        bitmap.Palette.push_back(input.Color());
    if ((flags & 0x10) != 0)
        bitmap.TransparentColor = input.Color();

    const std::span<const std::uint8_t> pixels = input.Rest();
    bitmap.Rows.resize(bitmap.RowBytes() * static_cast<std::size_t>(bitmap.Height));
    for (std::size_t i = 0; i < bitmap.Rows.size() && !pixels.empty(); ++i)
        bitmap.Rows[i] = pixels[i % pixels.size()];
    return bitmap;
}

// The colour of a pixel, read from the bitmap by its own rules.
TRGB PixelColor(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* row = bitmap.Row(y);
    if (!bitmap.IsIndexed()) {
        const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bitmap.BitsPerPixel / 8);
        return TRGB{pixel[2], pixel[1], pixel[0]};
    }
    const int bits = bitmap.BitsPerPixel;
    const int bit = x * bits;
    const unsigned index = row[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1);
    return index < bitmap.Palette.size() ? bitmap.Palette[index] : TRGB{};
}

std::vector<std::uint8_t> Save(const TBitmap& bitmap)
{
    TGIFImage image;
    image.Assign(std::make_shared<const TBitmap>(bitmap));
    std::ostringstream stream;
    image.SaveToStream(stream);
    const std::string file = std::move(stream).str();
    return {file.begin(), file.end()};
}

void CheckDecoded(const TBitmap& bitmap, const DecodedGif& decoded)
{
    const IndexedImage picture = MakeIndexedImage(&bitmap);
    if (decoded.Width != bitmap.Width || decoded.Height != bitmap.Height || decoded.Frames.size() != 1)
        Fail("the file's screen or frames differ from the bitmap");
    const DecodedFrame& frame = decoded.Frames[0];
    if (frame.Left != 0 || frame.Top != 0 || frame.Width != bitmap.Width || frame.Height != bitmap.Height
        || !frame.LocalColors.empty())
        Fail("the frame differs from the bitmap");

    const std::size_t colorCount = std::size_t{1} << picture.IndexBits();
    if (decoded.GlobalColors.size() != colorCount)
        Fail("the colour table has the wrong length");
    for (std::size_t i = 0; i < colorCount; ++i) {
        if (decoded.GlobalColors[i] != picture.Color(static_cast<int>(i)))
            Fail("the colour table differs from the indexed picture's");
    }
    if (frame.Indices != TopDownIndices(picture))
        Fail("the decoded indices differ from the indexed picture's");

    std::unordered_set<std::uint32_t> colors;
    for (int y = 0; y < bitmap.Height && colors.size() <= 256; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            const TRGB color = PixelColor(bitmap, x, y);
            colors.insert(std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | color.Blue);
        }
    }
    if (colors.size() <= 256) {
        for (int y = 0; y < bitmap.Height; ++y) {
            for (int x = 0; x < bitmap.Width; ++x) {
                const std::uint8_t index = frame.Indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width)
                                                         + static_cast<std::size_t>(x)];
                if (decoded.GlobalColors[index] != PixelColor(bitmap, x, y))
                    Fail("a picture of few colours lost a colour");
            }
        }
    }

    // giflib tells an unmarked frame by index -1, with or without a graphic control block.
    int transparentIndex = -1;
    for (std::size_t i = 0; bitmap.TransparentColor && i < colorCount && transparentIndex < 0; ++i) {
        if (decoded.GlobalColors[i] == *bitmap.TransparentColor)
            transparentIndex = static_cast<int>(i);
    }
    if (frame.TransparentIndex.value_or(-1) != transparentIndex)
        Fail("the transparent colour is not marked at its first index");
}

template <typename Error>
void ExpectRefusal(const TBitmap& bitmap, const char* message)
{
    try {
        Save(bitmap);
    } catch (const Error& error) {
        if (std::strcmp(error.what(), message) != 0)
            Fail("the encoder refused with the wrong message");
        return;
    }
    Fail("the encoder took a bitmap it must refuse");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader input(std::span(data, size));
    const TBitmap bitmap = BitmapFrom(input);
    const std::size_t paletteLimit = bitmap.IsIndexed() ? std::size_t{1} << bitmap.BitsPerPixel : 0;
    if (bitmap.Empty())
        ExpectRefusal<EInvalidGraphicOperation>(bitmap, kNoGIFDataMessage);
    else if (!bitmap.HasHandle || bitmap.Palette.size() > paletteLimit)
        ExpectRefusal<EInvalidGraphic>(bitmap, kBitmapNotValidMessage);
    else
        CheckDecoded(bitmap, DecodeGif(Save(bitmap)));
    return 0;
}
