#include "TExtension.h"

#include "GIFFormat.h"
#include "export/colour/GraphicErrors.h"

namespace {

struct TKindLayout
{
    std::uint8_t Label;
    std::size_t RecordBytes;
    std::uint8_t BlockSize; // the first byte of the record
};

// In the order of TExtensionKind.
constexpr TKindLayout kKindLayouts[] = {
    {kGraphicControlLabel, 6, 4}, // size, flags, delay (2), transparent index, terminator
    {kPlainTextLabel, 13, 12},    // size, text grid and colours (12)
    {kApplicationLabel, 12, 11},  // size, identifier (8), authentication code (3)
    {kCommentLabel, 0, 0},
};

const TKindLayout& Layout(TExtensionKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    if (index >= std::size(kKindLayouts))
        throw EInvalidGraphicOperation(kGIFEncodingErrorMessage);
    return kKindLayouts[index];
}

} // namespace

TExtension::TExtension(TExtensionKind kind)
    : Kind(kind)
{
    BlockRecord[0] = Layout(kind).BlockSize;
}

std::uint8_t ExtensionLabel(TExtensionKind kind)
{
    return Layout(kind).Label;
}

std::size_t BlockRecordBytes(TExtensionKind kind)
{
    return Layout(kind).RecordBytes;
}
