// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Laying out a GIF file: header, logical screen descriptor, global colour
// table, loop block, each frame (extension blocks, image descriptor, local
// colour table, image data), comment block and trailer, all little-endian.
// The whole file is assembled in memory before any byte of it is written.
// Saving encodes every frame that has no encoded data yet (colour reduction
// to an IndexedImage, then LZW); a later save reuses the encoded frames.

#include "GifImage.h"
#include "base/SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

// The whole GIF file of image, after prepareFrames. Throws
// InvalidGraphicOperationError with "Нет данных для записи в формате GIF" when
// the image has no frames, with "Неверное число цветов; должно быть степенью
// числа 2" when a colour table's count is not a power of 2 from 2 to 256,
// and the errors of prepareFrames.
std::vector<std::uint8_t> assembleGifFile(GifImage& image);

enum class LengthPrefix {
    Without,
    With, // the file's length as a 32-bit little-endian number before it
};

// Assembles the file and writes it to destination in one write. Throws
// WriteError when the stream fails or the length does not fit 32 bits.
void writeGifStream(GifImage& image, std::ostream& destination, LengthPrefix length);

// Writes the GIF file. The file is written under a temporary name in the
// same folder and replaces fileName only when complete, so a failed save
// leaves an existing file as it was. Throws CreateFileError when the file
// cannot be created or replaced, WriteError when it cannot be written whole,
// and the writer's own errors. A link at fileName is followed or replaced
// as links says (SaveFile.h).
void saveGifFile(GifImage& image, const std::filesystem::path& fileName, LinkAtName links = LinkAtName::Follow);
// Writes the GIF file to stream in one write; WriteError when the stream
// fails.
void saveGifStream(GifImage& image, std::ostream& stream);
