// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpareRows.h"

std::vector<std::uint8_t> SpareRows::take()
{
    const std::lock_guard lock(m_mutex);
    if (m_spare.empty())
        return {};
    std::vector<std::uint8_t> rows = std::move(m_spare.back());
    m_spare.pop_back();
    return rows;
}

std::shared_ptr<const Bitmap> SpareRows::share(Bitmap picture)
{
    // Made here as a Bitmap that is not const, so its rows may be moved out
    // when it is deleted.
    return std::shared_ptr<const Bitmap>(new Bitmap(std::move(picture)), [this](const Bitmap* shared) {
        std::unique_ptr<Bitmap> owned(const_cast<Bitmap*>(shared));
        const std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(owned->rows));
    });
}
