#pragma once

// Turning a frame's bitmap into the IndexedImage that the GIF writer encodes.

#include "IndexedImage.h"
#include "TBitmap.h"

// The IndexedImage of a frame's bitmap, which may be absent (nullptr).
// A device-independent bitmap of 1, 4 or 8 bits gives its own indices and
// palette; every other bitmap goes through ConvertToIndexed.
// Throws EInvalidGraphicOperation with "Нет данных для записи в формате GIF"
// for an absent or empty bitmap, before anything is allocated.
IndexedImage MakeIndexedImage(const TBitmap* bitmap);

// Reduces the bitmap to 8-bit indices and 256 colours chosen by pixel
// frequency. Throws EInvalidGraphic with "Bitmap image is not valid" for a
// bitmap without a handle or one that does not describe a picture.
IndexedImage ConvertToIndexed(const TBitmap& bitmap);
