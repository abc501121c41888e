// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One extension block of a frame: its kind, its fixed part byte for byte as
// written (block size byte first) and its data sub-blocks, one line each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class GifExtensionKind : std::uint8_t {
    GraphicControl = 0,
    PlainText = 1,
    Application = 2,
    Comment = 3,
};

struct GifExtension
{
    // The fixed part of the kind with its block size byte set, the rest 0.
    explicit GifExtension(GifExtensionKind kind);

    GifExtensionKind kind;
    std::vector<std::string> lines;
    std::array<std::uint8_t, 13> blockRecord{}; // the first blockRecordBytes(Kind) bytes are used
};

// The GIF label byte and the length of the fixed part (6, 13, 12 or 0) of a
// kind. Both throw InvalidGraphicOperationError with "Ошибка кодировки данных в
// формат GIF" for a value that is not one of the four kinds.
std::uint8_t extensionLabel(GifExtensionKind kind);
std::size_t blockRecordBytes(GifExtensionKind kind);
