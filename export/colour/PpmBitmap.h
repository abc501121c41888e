// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Binary PPM pictures (P6) of 8-bit samples, read straight into a bitmap.
// Scripts hand tarpen-cli gif their screen grabs in this plain format; read
// here in one pass it costs a fraction of a general image reader's work.

#include "Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>

// The first picture of file as a device-dependent 32-bit bitmap, the one
// bitmapFromImage makes of it. Empty when file does not start with such a
// picture in full (another format, samples above 8 bits, a header this
// reader does not take, too few pixels), so that a general reader decides.
std::optional<Bitmap> bitmapFromPpm(std::span<const std::uint8_t> file);
