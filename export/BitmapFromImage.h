// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt edge of the chart export: a QImage (the grab of the chart, or any
// picture read from a file) becomes the bitmap that the GIF writer reduces.

#include "export/colour/Bitmap.h"

#include <QImage>

// A device-dependent 32-bit bitmap, as a copy of the screen is: every pixel
// in direct colour, an indexed or alpha picture first converted to RGB32.
// A null image gives an empty bitmap.
Bitmap bitmapFromImage(const QImage& image);
