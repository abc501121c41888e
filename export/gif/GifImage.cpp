// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifImage.h"

#include "GifFormat.h"
#include "base/GraphicErrors.h"

#include <algorithm>

// Manages the frame list with the current index, format version and logical screen size that go
// with it. An appended frame takes the bitmap and calls back to recompute the screen. Direct
// resizing is refused with an exception.
GifImage::GifImage()
{
    resetImage();
}

GifImage::~GifImage() = default;

void GifImage::assign(std::shared_ptr<const Bitmap> bitmap)
{
    resetImage();
    appendFrame(std::move(bitmap));
    if (onChange)
        onChange();
}

void GifImage::resetImage()
{
    data = std::make_shared<GifData>();
    m_frameList.clear();
    currentFrame = -1;
    backgroundColor.reset();
    loopEnabled = false;
    loopCount = 1;
    formatVersion = 0;
}

int GifImage::appendFrame(std::shared_ptr<const Bitmap> bitmap)
{
    // The frame must be in the list before its assign runs, because that calls recalcLogicalSize,
    // which walks the list.
    m_frameList.push_back(std::make_unique<GifFrame>(*this));
    currentFrame = frameCount() - 1;
    m_frameList.back()->assign(std::move(bitmap));
    if (formatVersion == 0)
        formatVersion = kFormatVersion87a;
    if (m_frameList.size() > 1)
        formatVersion = kFormatVersion89a;
    return currentFrame;
}

void GifImage::recalcLogicalSize()
{
    // Wide arithmetic: a position may be anywhere in 32 bits. The sizes are
    // stored in the file's 16 bits.
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (const auto& frame : m_frameList) {
        // A frame 100 wide at left 20 and one 50 wide at left 90 need max(120, 140) = 140;
        // starting from 0 keeps the result from going negative.
        width = std::max(width, std::int64_t{frame->width()} + frame->left);
        height = std::max(height, std::int64_t{frame->height()} + frame->top);
    }
    logicalWidth = static_cast<std::uint16_t>(width);
    logicalHeight = static_cast<std::uint16_t>(height);
}

void GifImage::setWidth(int)
{
    throw InvalidGraphicOperationError(kGIFResizeMessage);
}

void GifImage::setHeight(int)
{
    throw InvalidGraphicOperationError(kGIFResizeMessage);
}
