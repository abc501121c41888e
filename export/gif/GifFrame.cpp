// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifFrame.h"

#include "GifImage.h"

// Keeps a frame's picture, encoded item and display settings in step: taking a new picture
// discards the old encoding and settings, then has the owner recompute its logical screen.
GifFrame::GifFrame(GifImage& owner)
    : owner(&owner)
    , item(std::make_shared<GifItem>())
{ }

void GifFrame::assign(std::shared_ptr<const Bitmap> picture)
{
    resetFrame();
    if (picture == nullptr || picture->empty()) {
        bitmap.reset();
    } else {
        bitmap = std::move(picture);
        // Read through bitmap, since picture has been moved from; resetFrame has to run earlier,
        // as it clears this colour.
        if (bitmap->transparentColor)
            transparentColor = bitmap->transparentColor;
    }
    owner->recalcLogicalSize();
}

void GifFrame::resetFrame()
{
    item = std::make_shared<GifItem>();
    left = 0;
    top = 0;
    interlaced = false;
    hasLocalTable = false;
    transparentColor.reset();
    delayMs = 0;
    disposal = 0;
}

std::int32_t GifFrame::width() const
{
    return bitmap ? bitmap->width : item->width;
}

std::int32_t GifFrame::height() const
{
    return bitmap ? bitmap->height : item->height;
}
