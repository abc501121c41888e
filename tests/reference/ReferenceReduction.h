// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frequency reduction as it was before it counted the pixels once: every
// narrowing of the channel masks counts the pixels again. Kept as the slow
// reference that the tests and the fuzzers compare the product's reduction
// with (colour table and indices); the product does not link it.

#include "export/colour/ReduceByFrequency.h"

namespace reference {

// The same contract as reduceByFrequency.
void reduceByFrequency(PixelArea area, ColorTableBytes colorTable);

} // namespace reference
