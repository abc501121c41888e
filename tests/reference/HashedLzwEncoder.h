// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The LZW encoder as it was before the exact dictionary: strings found
// through a hash table of 17777 slots with linear probing (LzwStringTable.h).
// Kept as the slow reference that the tests and the fuzzers compare the
// product's encoder with, byte for byte; the product does not link it.

#include "base/Progress.h"
#include "export/colour/IndexedImage.h"

#include <cstdint>
#include <vector>

namespace reference {

// The same contract as compressIndices.
void compressIndicesHashed(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                           const ProgressSink& progress);

} // namespace reference
