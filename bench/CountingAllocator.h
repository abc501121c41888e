// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every operator new of the benchmark binary is counted, so that a
// benchmark can report the allocations of one iteration. giflib and cgif
// allocate with malloc and are not counted.

#include <cstdint>

std::uint64_t allocationCount();
