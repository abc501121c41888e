// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZeroedPages.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// A private anonymous mapping of whole large pages, starting on one, with
// the kernel asked to back it with large pages. Fresh anonymous pages are
// zero. Null when there is no mapping to be had.
void* mapLargePages(std::size_t bytes)
{
    // Mapped a large page longer than needed, so that a range starting on a
    // large page lies inside; the rest at either end is given back.
    const std::size_t spared = bytes + kLargePage;
    void* mapping = mmap(nullptr, spared, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    auto* const first = static_cast<std::byte*>(mapping);
    const std::size_t head = (kLargePage - reinterpret_cast<std::uintptr_t>(first) % kLargePage) % kLargePage;
    std::byte* const table = first + head;
    if (head > 0)
        munmap(first, head);
    if (const std::size_t tail = spared - head - bytes; tail > 0)
        munmap(table + bytes, tail);
    // Only advice: refused, or with no large page free, the table lies on
    // ordinary pages and works the same.
    madvise(table, bytes, MADV_HUGEPAGE);
    return table;
}
#endif

} // namespace

ZeroedPages::ZeroedPages(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= kLargePage) {
        const std::size_t whole = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if ((m_data = mapLargePages(whole)) != nullptr) {
            m_mapped = whole;
            return;
        }
    }
#endif
    m_data = std::calloc(bytes, 1);
    if (m_data == nullptr)
        throw std::bad_alloc();
}

ZeroedPages::~ZeroedPages()
{
#if defined(__linux__)
    if (m_mapped > 0) {
        munmap(m_data, m_mapped);
        return;
    }
#endif
    std::free(m_data);
}
