#include "FrameEncoder.h"

#include "GIFFormat.h"
#include "LzwEncoder.h"
#include "export/colour/GraphicErrors.h"
#include "export/colour/MakeIndexedImage.h"

#include <algorithm>

namespace {

constexpr unsigned kCentisecondMs = 10;

// The smallest t >= 1 with 2^t >= count.
std::uint8_t TableBitsFor(std::int32_t count)
{
    std::uint8_t bits = 1;
    while (bits < 8 && (1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace

void PrepareFrames(TGIFImage& image)
{
    for (int i = 0; i < image.FrameCount(); ++i) {
        TGIFFrame& frame = image.Frame(i);
        if (frame.Item->EncodedData.empty())
            EncodeFrame(image, frame);
        UpdateGraphicControl(image, frame);
    }
}

void EncodeFrame(TGIFImage& image, TGIFFrame& frame)
{
    StoreIndexedImage(image, frame, MakeIndexedImage(frame.Bitmap.get()));
}

void StoreIndexedImage(TGIFImage& image, TGIFFrame& frame, const IndexedImage& picture)
{
    const int indexBits = picture.IndexBits();
    if (indexBits != 1 && indexBits != 4 && indexBits != 8)
        throw EInvalidGraphicOperation(kGIFEncodingErrorMessage);
    frame.Interlaced = false;

    TGIFItem& item = *frame.Item;
    item.LocalColors = TGIFRGBTable{};
    item.LocalColors.Count = 1 << indexBits;
    for (int i = 0; i < item.LocalColors.Count; ++i)
        item.LocalColors.Entries[static_cast<std::size_t>(i)] = picture.Color(i);

    item.EncodedData.clear();
    try {
        CompressIndices(item.EncodedData, picture, false, image.OnProgress);
    } catch (const EAbort&) {
        frame.ResetFrame();
        throw;
    } catch (...) {
        // Partial data would otherwise be written unchanged by the next save.
        item.EncodedData.clear();
        throw;
    }

    item.TableBits = TableBitsFor(item.LocalColors.Count);
    TGIFData& data = *image.Data;
    if (data.GlobalColors.Count == 0) {
        data.GlobalColors = item.LocalColors;
        data.TableBits = item.TableBits;
        frame.HasLocalTable = false;
    } else {
        frame.HasLocalTable = true;
    }

    item.Width = picture.Width();
    item.Height = picture.Height();
    image.LogicalWidth = static_cast<std::uint16_t>(std::max<std::int64_t>(image.LogicalWidth, std::int64_t{item.Width} + frame.Left));
    image.LogicalHeight = static_cast<std::uint16_t>(std::max<std::int64_t>(image.LogicalHeight, std::int64_t{item.Height} + frame.Top));
}

void UpdateGraphicControl(TGIFImage& image, TGIFFrame& frame)
{
    auto& extensions = frame.Extensions;
    const auto isControl = [](const TExtension& e) { return e.Kind == TExtensionKind::ekGraphicControl; };
    auto control = std::find_if(extensions.rbegin(), extensions.rend(), isControl);
    TExtension* block = control == extensions.rend() ? nullptr : &*control;
    if (block == nullptr && (frame.DelayMs > 0 || frame.TransparentColor || frame.Disposal != 0))
        block = &extensions.emplace_back(TExtensionKind::ekGraphicControl);

    if (block != nullptr) {
        std::uint8_t* record = block->BlockRecord.data();
        const unsigned delay = frame.DelayMs / kCentisecondMs;
        record[kGraphicControlDelayAt] = static_cast<std::uint8_t>(delay);
        record[kGraphicControlDelayAt + 1] = static_cast<std::uint8_t>(delay >> 8);
        std::uint8_t flags = record[kGraphicControlFlagsAt];
        if (const int index = frame.Item->LocalColors.IndexOf(frame.TransparentColor); index >= 0) {
            record[kGraphicControlTransparentAt] = static_cast<std::uint8_t>(index);
            flags |= kTransparentFlag;
        } else {
            flags &= static_cast<std::uint8_t>(~kTransparentFlag);
        }
        flags &= static_cast<std::uint8_t>(~(kDisposalMask << kDisposalShift));
        flags |= static_cast<std::uint8_t>((frame.Disposal & kDisposalMask) << kDisposalShift);
        record[kGraphicControlFlagsAt] = flags;
    }

    std::erase_if(extensions, [](const TExtension& e) { return e.Kind == TExtensionKind::ekComment && e.Lines.empty(); });
    if (!extensions.empty())
        image.FormatVersion = kFormatVersion89a;
}
