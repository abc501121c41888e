#pragma once

// Laying out a GIF file: header, logical screen descriptor, global colour
// table, loop block, each frame (extension blocks, image descriptor, local
// colour table, image data), comment block and trailer, all little-endian.
// The whole file is assembled in memory before any byte of it is written.

#include "TGIFImage.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

// The whole GIF file of image, after PrepareFrames. Throws
// EInvalidGraphicOperation with "Нет данных для записи в формате GIF" when
// the image has no frames, with "Неверное число цветов; должно быть степенью
// числа 2" when a colour table's count is not a power of 2 from 2 to 256,
// and the errors of PrepareFrames.
std::vector<std::uint8_t> AssembleGIFFile(TGIFImage& image);

enum class TLengthPrefix
{
    Without,
    With, // the file's length as a 32-bit little-endian number before it
};

// Assembles the file and writes it to destination in one write. Throws
// EWriteError when the stream fails or the length does not fit 32 bits.
void WriteGIFStream(TGIFImage& image, std::ostream& destination, TLengthPrefix length);
