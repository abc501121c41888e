// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing the PPM reader of tarpen-cli gif with any bytes: a bitmap it gives
// must hold its width × height pixels of 32 bits with the unused byte clear,
// and the sanitizers stop any read beyond the input.

#include "export/colour/PpmBitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Bitmap> bitmap = bitmapFromPpm(std::span(data, size));
    if (!bitmap)
        return 0;
    const std::size_t pixels = static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height);
    if (bitmap->width <= 0 || bitmap->height <= 0 || bitmap->bitsPerPixel != 32 || bitmap->rows.size() != pixels * 4) {
        std::fputs("the bitmap's size does not match its pixels\n", stderr);
        std::abort();
    }
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        if (bitmap->rows[pixel * 4 + 3] != 0) {
            std::fputs("the unused byte of a pixel is set\n", stderr);
            std::abort();
        }
    }
    return 0;
}
