// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures for the GIF benchmarks, drawn procedurally so that every run
// measures the same pixels: 32-bit device-dependent bitmaps as a copy of the
// screen gives them.

#include "export/colour/Bitmap.h"

// The result chart as the window shows it, 1023 x 369 at scale 1: grid,
// bars, antialiased lines, a legend and antialiased text.
Bitmap chartPicture(int scale);
// Smooth gradients with grain, more than 100,000 colours.
Bitmap photoPicture(int width, int height);
// A few flat areas.
Bitmap flatPicture(int width, int height);

// One colour everywhere: the longest runs the LZW encoder can meet.
Bitmap solidPicture(int width, int height);
// 8-bit indices without any order, as an indexed bitmap of 256 greys.
Bitmap noisePicture(int width, int height);

int countColours(const Bitmap& bitmap);
