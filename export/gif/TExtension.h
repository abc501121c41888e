#pragma once

// One extension block of a frame: its kind, its fixed part byte for byte as
// written (block size byte first) and its data sub-blocks, one line each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class TExtensionKind : std::uint8_t
{
    ekGraphicControl = 0,
    ekPlainText = 1,
    ekApplication = 2,
    ekComment = 3,
};

struct TExtension
{
    // The fixed part of the kind with its block size byte set, the rest 0.
    explicit TExtension(TExtensionKind kind);

    TExtensionKind Kind;
    std::vector<std::string> Lines;
    std::array<std::uint8_t, 13> BlockRecord{}; // the first BlockRecordBytes(Kind) bytes are used
};

// The GIF label byte and the length of the fixed part (6, 13, 12 or 0) of a
// kind. Both throw EInvalidGraphicOperation with "Ошибка кодировки данных в
// формат GIF" for a value that is not one of the four kinds.
std::uint8_t ExtensionLabel(TExtensionKind kind);
std::size_t BlockRecordBytes(TExtensionKind kind);
