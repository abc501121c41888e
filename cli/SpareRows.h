// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pixel rows of a batch's charts whose saves have ended, kept for the
// next charts: a chart is drawn into rows of its size as they are, without
// a fresh allocation and without clearing them first. The save threads
// hand rows back, the window takes them; as many are kept as are in use at
// once.

#include "export/colour/Bitmap.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class SpareRows
{
public:
    // Rows to draw the next chart into; empty when none are spare.
    std::vector<std::uint8_t> take();
    // The picture, shared, handing its rows back here once the last owner
    // lets go of it. This object must outlive every such picture.
    std::shared_ptr<const Bitmap> share(Bitmap picture);

private:
    std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_spare;
};
