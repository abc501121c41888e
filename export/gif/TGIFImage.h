#pragma once

// A GIF image: an ordered list of frames over a logical screen, an
// image-wide record (comments, global colour table) and the loop setting.
//
// Assigning a bitmap empties the image and gives it one frame that holds the
// bitmap. Saving encodes every frame that has no encoded data yet (colour
// reduction to an IndexedImage, then LZW), assembles the whole file in memory
// and writes it in one piece; a later save reuses the encoded frames.
//
//     TGIFImage image;
//     image.Assign(std::make_shared<const TBitmap>(bitmap));
//     image.SaveToFile(fileName);

#include "GIFRecords.h"
#include "Progress.h"
#include "TGIFFrame.h"
#include "export/colour/TBitmap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

class TGIFImage
{
public:
    // An image in the image defaults.
    TGIFImage();
    ~TGIFImage();
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    // Empties the image and gives it one frame holding the bitmap, then
    // notifies the change.
    void Assign(std::shared_ptr<const TBitmap> bitmap);
    // The image defaults: a fresh data record, no frames, no current frame,
    // no background colour, no looping (count 1), version undetermined.
    void ResetImage();
    // Appends a frame holding the bitmap and makes it current; the version
    // becomes 87a for the first frame and 89a once there are two. Returns
    // the frame's index.
    int AppendFrame(std::shared_ptr<const TBitmap> bitmap);
    // The logical screen that covers every frame at its position.
    void RecalcLogicalSize();

    int FrameCount() const { return static_cast<int>(FrameList.size()); }
    TGIFFrame& Frame(int index) { return *FrameList.at(static_cast<std::size_t>(index)); }
    const TGIFFrame& Frame(int index) const { return *FrameList.at(static_cast<std::size_t>(index)); }

    // The size follows the frames: both always throw EInvalidGraphicOperation
    // with "Невозможно изменить размер изображения GIF".
    void SetWidth(int width);
    void SetHeight(int height);

    // Writes the GIF file. The file is written under a temporary name in the
    // same folder and replaces fileName only when complete, so a failed save
    // leaves an existing file as it was. Throws EFCreateError when the file
    // cannot be created or replaced, EWriteError when it cannot be written
    // whole, and the writer's own errors (see GIFWriter.h).
    void SaveToFile(const std::filesystem::path& fileName);
    // Writes the GIF file to stream in one write; EWriteError when the
    // stream fails.
    void SaveToStream(std::ostream& stream);

    std::shared_ptr<TGIFData> Data;
    std::uint8_t FormatVersion = 0; // 0 undetermined, kFormatVersion87a, kFormatVersion89a
    std::int32_t CurrentFrame = -1;
    std::uint16_t LogicalWidth = 0;
    std::uint16_t LogicalHeight = 0;
    std::optional<TRGB> BackgroundColor;
    bool LoopEnabled = false;
    std::uint16_t LoopCount = 1;
    // Progress of encoding a frame; no handler by default.
    TProgressSink OnProgress;
    // Called when the image's picture changes; no handler by default.
    std::function<void()> OnChange;

private:
    std::vector<std::unique_ptr<TGIFFrame>> FrameList;
};
