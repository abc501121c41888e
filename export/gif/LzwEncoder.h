// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GIF's variable-width LZW compression of an IndexedImage's colour indices.
//
// The output is the image data that follows a GIF image descriptor: the LZW
// minimum code size byte, the codes in data sub-blocks and the block
// terminator. Codes start one bit wider than the indices (three bits for
// 1-bit indices), grow by a bit after the code equal to the current limit
// has been assigned, and the table is reset (current code, clear code) when
// code 4094 has been assigned, so that codes never exceed 12 bits.
//
// Strings are found in an exact dictionary indexed by prefix code and pixel
// index (LzwDictionary.h): one lookup a pixel, whatever the picture. Where a
// string of 8-bit indices starts a run of more than eight pixels of one
// colour, the run is passed a string at a time, from the codes of the runs
// that the dictionary keeps; the codes are the same.

#include "base/Progress.h"
#include "export/colour/IndexedImage.h"

#include <cstdint>
#include <vector>

// Appends the image data of picture to output, top row first, or in GIF's
// interlaced row order. Reports to progress (which may be empty): starting
// at 0 %, after each row the share of rows done, and ending at 100 %, or at
// 0 % with the error's message when an error (an Aborted from progress
// included) ends the encoding; the error then goes on to the caller.
// Throws InvalidGraphicOperationError with "Ошибка кодировки данных в формат
// GIF" when the picture's indexBits is not 1, 4 or 8.
void compressIndices(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                     const ProgressSink& progress);

// The row after y in GIF's interlaced order, where pass (0 to 3) is updated
// as the passes change: rows 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
// A result of height or more ends the rows.
int nextInterlacedRow(int y, int height, int& pass);
