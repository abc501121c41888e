// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A GIF image: an ordered list of frames over a logical screen, an
// image-wide record (comments, global colour table) and the loop setting.
//
// Assigning a bitmap empties the image and gives it one frame that holds the
// bitmap. The writer (GifWriter.h) saves it.
//
//     GifImage image;
//     image.assign(std::make_shared<const Bitmap>(bitmap));
//     saveGifFile(image, fileName);

#include "GifFrame.h"
#include "GifRecords.h"
#include "base/Progress.h"
#include "export/colour/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

class GifImage
{
public:
    // An image in the image defaults.
    GifImage();
    ~GifImage();
    GifImage(const GifImage&) = delete;
    GifImage& operator=(const GifImage&) = delete;

    // Empties the image and gives it one frame holding the bitmap, then
    // notifies the change.
    void assign(std::shared_ptr<const Bitmap> bitmap);
    // The image defaults: a fresh data record, no frames, no current frame,
    // no background colour, no looping (count 1), version undetermined.
    void resetImage();
    // Appends a frame holding the bitmap and makes it current; the version
    // becomes 87a for the first frame and 89a once there are two. Returns
    // the frame's index.
    int appendFrame(std::shared_ptr<const Bitmap> bitmap);
    // The logical screen that covers every frame at its position.
    void recalcLogicalSize();

    int frameCount() const { return static_cast<int>(m_frameList.size()); }
    GifFrame& frame(int index) { return *m_frameList.at(static_cast<std::size_t>(index)); }
    const GifFrame& frame(int index) const { return *m_frameList.at(static_cast<std::size_t>(index)); }

    // The size follows the frames: both always throw InvalidGraphicOperationError
    // with "Невозможно изменить размер изображения GIF".
    void setWidth(int width);
    void setHeight(int height);

    std::shared_ptr<GifData> data;
    std::uint8_t formatVersion = 0; // 0 undetermined, kFormatVersion87a, kFormatVersion89a
    std::int32_t currentFrame = -1;
    std::uint16_t logicalWidth = 0;
    std::uint16_t logicalHeight = 0;
    std::optional<Rgb> backgroundColor;
    bool loopEnabled = false;
    std::uint16_t loopCount = 1;
    // Progress of encoding a frame; no handler by default.
    ProgressSink onProgress;
    // Called when the image's picture changes; no handler by default.
    std::function<void()> onChange;

private:
    std::vector<std::unique_ptr<GifFrame>> m_frameList;
};
