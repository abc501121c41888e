// SPDX-License-Identifier: GPL-3.0-or-later

#include "UsableCores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

// Counts the CPUs in the calling thread's affinity mask; without Linux, or when that call fails,
// it takes the hardware thread count, raising 0 to 1.
unsigned usableCores()
{
#if defined(__linux__)
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&mask)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}
