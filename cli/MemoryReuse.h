// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keeps the memory that a batch frees for its next files. Every exported
// file allocates and frees the same large blocks (the chart's picture, the
// bitmap, the working copies of the colour reduction); by default the C
// library hands blocks that large back to the system at once, and each file
// then pays for fresh pages again. Does nothing where the C library offers
// no such setting.
void keepFreedMemoryForReuse();
