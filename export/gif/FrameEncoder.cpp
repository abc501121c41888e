// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrameEncoder.h"

#include "GifFormat.h"
#include "LzwEncoder.h"
#include "base/GraphicErrors.h"
#include "export/colour/MakeIndexedImage.h"

#include <algorithm>

namespace {

// Graphic control delays count hundredths of a second; the division drops the remainder, so 125 ms
// is stored as 12.
constexpr unsigned kCentisecondMs = 10;

// The smallest t >= 1 with 2^t >= count.
std::uint8_t tableBitsFor(std::int32_t count)
{
    // Counts of 2, 16 and 256 give 1, 4 and 8.
    std::uint8_t bits = 1;
    while (bits < 8 && (1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace

void prepareFrames(GifImage& image)
{
    for (int i = 0; i < image.frameCount(); ++i) {
        GifFrame& frame = image.frame(i);
        if (frame.item->encodedData.empty())
            encodeFrame(image, frame);
        // Has to follow the encoding, which fills the colour table that the transparent colour is
        // looked up in.
        updateGraphicControl(image, frame);
    }
}

void encodeFrame(GifImage& image, GifFrame& frame)
{
    storeIndexedImage(image, frame, makeIndexedImage(frame.bitmap.get()));
}

void storeIndexedImage(GifImage& image, GifFrame& frame, const IndexedImage& picture)
{
    // Checked before anything is changed, so a picture of another depth leaves the frame as it
    // was.
    const int indexBits = picture.indexBits();
    if (indexBits != 1 && indexBits != 4 && indexBits != 8)
        throw InvalidGraphicOperationError(kGIFEncodingErrorMessage);
    frame.interlaced = false;

    GifItem& item = *frame.item;
    item.localColors = GifColorTable{};
    item.localColors.count = 1 << indexBits;
    for (int i = 0; i < item.localColors.count; ++i)
        item.localColors.entries[static_cast<std::size_t>(i)] = picture.color(i);

    item.encodedData.clear();
    try {
        compressIndices(item.encodedData, picture, false, image.onProgress);
    } catch (const Aborted&) {
        // The reset may replace the record that item refers to, so nothing after it touches item.
        frame.resetFrame();
        throw;
    } catch (...) {
        // Partial data would otherwise be written unchanged by the next save.
        item.encodedData.clear();
        throw;
    }

    item.tableBits = tableBitsFor(item.localColors.count);
    GifData& data = *image.data;
    // A count of 0 means that no frame has defined the global table yet. This frame's colours then
    // serve as both tables and no local one is written; later frames get a local table even if
    // their colours are the same.
    if (data.globalColors.count == 0) {
        data.globalColors = item.localColors;
        data.tableBits = item.tableBits;
        frame.hasLocalTable = false;
    } else {
        frame.hasLocalTable = true;
    }

    item.width = picture.width();
    // The logical screen only grows here: with a logical width of 90, a picture 100 wide at left
    // 20 makes it 120. The sum is formed in 64 bits so that it cannot overflow.
    item.height = picture.height();
    image.logicalWidth
        = static_cast<std::uint16_t>(std::max<std::int64_t>(image.logicalWidth, std::int64_t{item.width} + frame.left));
    image.logicalHeight = static_cast<std::uint16_t>(
        std::max<std::int64_t>(image.logicalHeight, std::int64_t{item.height} + frame.top));
}

// An existing control block is brought up to date even when all settings are at their defaults,
// which clears old values from it; a new block is added only when some setting needs one.
void updateGraphicControl(GifImage& image, GifFrame& frame)
{
    auto& extensions = frame.extensions;
    const auto isControl = [](const GifExtension& e) { return e.kind == GifExtensionKind::GraphicControl; };
    // Searched from the back, so with several control blocks the last one, nearest the image, is
    // updated and the earlier ones stay unchanged.
    auto control = std::find_if(extensions.rbegin(), extensions.rend(), isControl);
    GifExtension* block = control == extensions.rend() ? nullptr : &*control;
    if (block == nullptr && (frame.delayMs > 0 || frame.transparentColor || frame.disposal != 0))
        block = &extensions.emplace_back(GifExtensionKind::GraphicControl);

    if (block != nullptr) {
        std::uint8_t* record = block->blockRecord.data();
        // Stored low byte first: 3000 ms is 300 hundredths, written as 44 and 1.
        const unsigned delay = frame.delayMs / kCentisecondMs;
        record[kGraphicControlDelayAt] = static_cast<std::uint8_t>(delay);
        record[kGraphicControlDelayAt + 1] = static_cast<std::uint8_t>(delay >> 8);
        std::uint8_t flags = record[kGraphicControlFlagsAt];
        // A colour that is unset or absent from the table gives -1, which clears the flag and
        // leaves the old index byte in place.
        if (const int index = frame.item->localColors.indexOf(frame.transparentColor); index >= 0) {
            record[kGraphicControlTransparentAt] = static_cast<std::uint8_t>(index);
            flags |= kTransparentFlag;
        } else {
            flags &= static_cast<std::uint8_t>(~kTransparentFlag);
        }
        // The old disposal bits are cleared first, since OR alone would mix them with the new
        // value. Flag bits outside both fields survive.
        flags &= static_cast<std::uint8_t>(~(kDisposalMask << kDisposalShift));
        flags |= static_cast<std::uint8_t>((frame.disposal & kDisposalMask) << kDisposalShift);
        record[kGraphicControlFlagsAt] = flags;
    }

    // Erasing can move the remaining elements, so it waits until block is no longer needed. It
    // also precedes the version test, so that a dropped comment does not by itself call for 89a.
    std::erase_if(extensions,
                  [](const GifExtension& e) { return e.kind == GifExtensionKind::Comment && e.lines.empty(); });
    if (!extensions.empty())
        image.formatVersion = kFormatVersion89a;
}
