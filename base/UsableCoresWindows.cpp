// SPDX-License-Identifier: GPL-3.0-or-later

#include "UsableCores.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>

#include <windows.h>

// Counts the set bits of the process's affinity mask, so 0b1011 gives 3; a failed call or an empty
// mask falls back to the hardware thread count, at least 1.
unsigned usableCores()
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) && processMask != 0)
        return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(processMask)));
    return std::max(1u, std::thread::hardware_concurrency());
}
