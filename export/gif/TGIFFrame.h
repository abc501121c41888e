#pragma once

// One frame of a GIF image: the picture as a bitmap until the image is
// saved, then also its encoded form (the shared TGIFItem), with its place on
// the logical screen, its display settings and its extension blocks.

#include "GIFRecords.h"
#include "TExtension.h"
#include "export/colour/TBitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TGIFImage;

class TGIFFrame
{
public:
    // A frame in the frame defaults, without bitmap or extensions.
    explicit TGIFFrame(TGIFImage& owner);

    // Makes the frame hold the bitmap's picture, sharing its pixels; an
    // absent or empty bitmap leaves the frame in the defaults without one.
    // The owner's logical size follows.
    void Assign(std::shared_ptr<const TBitmap> bitmap);
    // The frame defaults: a fresh item, position 0, not interlaced, no local
    // table, no transparent colour, no delay, disposal 0. Bitmap and
    // extensions stay.
    void ResetFrame();

    // The size of the bitmap, else of the encoded picture, else 0 x 0.
    std::int32_t Width() const;
    std::int32_t Height() const;

    TGIFImage* Owner; // not owned
    std::shared_ptr<const TBitmap> Bitmap;
    std::shared_ptr<TGIFItem> Item;
    std::vector<TExtension> Extensions;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    bool Interlaced = false;
    std::optional<TRGB> TransparentColor;
    std::uint16_t DelayMs = 0;
    std::uint8_t Disposal = 0; // GIF's disposal method, 0 to 7
    bool HasLocalTable = false;
};
