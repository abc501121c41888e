// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifExtension.h"

#include "GifFormat.h"
#include "base/GraphicErrors.h"

namespace {

struct KindLayout
{
    std::uint8_t label;
    std::size_t recordBytes;
    std::uint8_t blockSize; // the first byte of the record
};

// In the order of GifExtensionKind.
constexpr KindLayout kKindLayouts[] = {
    {kGraphicControlLabel, 6, 4}, // size, flags, delay (2), transparent index, terminator
    {kPlainTextLabel, 13, 12}, // size, text grid and colours (12)
    {kApplicationLabel, 12, 11}, // size, identifier (8), authentication code (3)
    {kCommentLabel, 0, 0},
};

const KindLayout& layout(GifExtensionKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    if (index >= std::size(kKindLayouts))
        throw InvalidGraphicOperationError(kGIFEncodingErrorMessage);
    return kKindLayouts[index];
}

} // namespace

GifExtension::GifExtension(GifExtensionKind kind)
    : kind(kind)
{
    blockRecord[0] = layout(kind).blockSize;
}

std::uint8_t extensionLabel(GifExtensionKind kind)
{
    return layout(kind).label;
}

std::size_t blockRecordBytes(GifExtensionKind kind)
{
    return layout(kind).recordBytes;
}
