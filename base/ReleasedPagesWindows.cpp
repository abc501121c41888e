// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReleasedPages.h"

#include <cstdint>

#include <windows.h>

// Discards only pages wholly inside the range, rounding begin up and end down, so bytes sharing a
// page with neighbouring data survive.
const char* releasePages(const char* begin, const char* end)
{
    static const std::uintptr_t pageSize = [] {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        return static_cast<std::uintptr_t>(system.dwPageSize);
    }();
    // The mask needs a power-of-two page size; with 4096, 5000 to 13000 becomes 8192 to 12288.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(pageSize - 1);
    // Within one page last falls below first, and the unsigned size would wrap.
    if (last <= first)
        return begin;
    // Only advice: where the system declines, the pages stay as they were.
    DiscardVirtualMemory(reinterpret_cast<void*>(first), last - first);
    return reinterpret_cast<const char*>(last);
}
