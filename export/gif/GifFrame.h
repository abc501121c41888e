// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One frame of a GIF image: the picture as a bitmap until the image is
// saved, then also its encoded form (the shared GifItem), with its place on
// the logical screen, its display settings and its extension blocks.

#include "GifExtension.h"
#include "GifRecords.h"
#include "export/colour/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GifImage;

class GifFrame
{
public:
    // A frame in the frame defaults, without bitmap or extensions.
    explicit GifFrame(GifImage& owner);

    // Makes the frame hold the bitmap's picture, sharing its pixels; an
    // absent or empty bitmap leaves the frame in the defaults without one.
    // The owner's logical size follows.
    void assign(std::shared_ptr<const Bitmap> bitmap);
    // The frame defaults: a fresh item, position 0, not interlaced, no local
    // table, no transparent colour, no delay, disposal 0. Bitmap and
    // extensions stay.
    void resetFrame();

    // The size of the bitmap, else of the encoded picture, else 0 x 0.
    std::int32_t width() const;
    std::int32_t height() const;

    GifImage* owner; // not owned
    std::shared_ptr<const Bitmap> bitmap;
    std::shared_ptr<GifItem> item;
    std::vector<GifExtension> extensions;
    std::int32_t left = 0;
    std::int32_t top = 0;
    bool interlaced = false;
    std::optional<Rgb> transparentColor;
    std::uint16_t delayMs = 0;
    std::uint8_t disposal = 0; // GIF's disposal method, 0 to 7
    bool hasLocalTable = false;
};
