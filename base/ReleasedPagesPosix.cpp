// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReleasedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

const char* releasePages(const char* begin, const char* end)
{
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(pageSize - 1);
    if (last <= first)
        return begin;
    // Only advice: where the system declines, the pages stay as they were.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return reinterpret_cast<const char*>(last);
}
