#pragma once

// Pictures for the GIF benchmarks, drawn procedurally so that every run
// measures the same pixels: 32-bit device-dependent bitmaps as a copy of the
// screen gives them.

#include "export/colour/TBitmap.h"

// The result chart as the window shows it, 1023 x 369 at scale 1: grid,
// bars, antialiased lines, a legend and antialiased text.
TBitmap ChartPicture(int scale);
// Smooth gradients with grain, more than 100,000 colours.
TBitmap PhotoPicture(int width, int height);
// A few flat areas.
TBitmap FlatPicture(int width, int height);

int CountColours(const TBitmap& bitmap);
