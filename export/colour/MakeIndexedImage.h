// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turning a frame's bitmap into the IndexedImage that the GIF writer encodes.

#include "Bitmap.h"
#include "IndexedImage.h"

// The IndexedImage of a frame's bitmap, which may be absent (nullptr).
// A device-independent bitmap of 1, 4 or 8 bits gives its own indices and
// palette; every other bitmap goes through convertToIndexed.
// Throws InvalidGraphicOperationError with "Нет данных для записи в формате GIF"
// for an absent or empty bitmap, before anything is allocated.
IndexedImage makeIndexedImage(const Bitmap* bitmap);

// Reduces the bitmap to 8-bit indices and 256 colours chosen by pixel
// frequency. Throws InvalidGraphicError with "Bitmap image is not valid" for a
// bitmap without a handle or one that does not describe a picture.
IndexedImage convertToIndexed(const Bitmap& bitmap);
