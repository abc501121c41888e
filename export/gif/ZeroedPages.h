// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Zeroed memory for a large table that is read at random, as the LZW
// encoder's string table is. On Linux it is mapped on large pages where the
// kernel has them to give (transparent huge pages, 2 MB each): a table of a
// few megabytes then needs two or three address translations instead of a
// thousand, which a batch of pictures, each one meeting the table cold,
// otherwise pays for again and again. Elsewhere, and whenever large pages
// are not given, it is ordinary zeroed memory.

#include <cstddef>

class ZeroedPages
{
public:
    // bytes of zeroed memory; throws std::bad_alloc when there is none.
    explicit ZeroedPages(std::size_t bytes);
    ~ZeroedPages();

    ZeroedPages(const ZeroedPages&) = delete;
    ZeroedPages& operator=(const ZeroedPages&) = delete;

    void* data() const { return m_data; }

private:
    void* m_data = nullptr;
    // The length of the mapping; 0 when the memory came from calloc.
    std::size_t m_mapped = 0;
};
