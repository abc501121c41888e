// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultText.h"

#include <algorithm>
#include <stdexcept>

// Takes over a text and records where each line starts; line() then cuts views out of it on
// demand, using lineEnd() for the far edge. The views point into m_content, so the next setText
// makes them invalid. A text that is too long is refused before anything is changed.
void ResultText::setText(std::string text)
{
    if (text.size() > kMaxTextSize)
        throw std::length_error("result text too long for its line offsets");
    m_content = std::move(text);
    m_lineStarts.clear();
    m_lastLineEnded = false;

    const std::string_view content = m_content;
    // One pass to count the lines, so that the offsets take exactly their
    // room and are not reallocated on the way.
    std::size_t breaks = 0;
    for (std::size_t at = content.find("\r\n"); at != std::string_view::npos; at = content.find("\r\n", at + 2))
        ++breaks;
    m_lastLineEnded = content.ends_with("\r\n");
    // A last line without CR LF needs one offset more: "a\r\nb" has one break but two lines.
    m_lineStarts.reserve(breaks + (m_lastLineEnded ? 0 : 1));

    std::size_t start = 0;
    while (start < content.size()) {
        m_lineStarts.push_back(static_cast<std::uint32_t>(start));
        const std::size_t lineBreak = content.find("\r\n", start);
        if (lineBreak == std::string_view::npos)
            break;
        // After a final CR LF start equals the size and the loop ends, so the empty rest gets no
        // offset.
        start = lineBreak + 2;
    }
}

std::size_t ResultText::lineEnd(std::size_t index) const
{
    if (index + 1 < m_lineStarts.size())
        return m_lineStarts[index + 1] - 2;
    return m_content.size() - (m_lastLineEnded ? 2 : 0);
}

std::string_view ResultText::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const std::size_t start = m_lineStarts[static_cast<std::size_t>(index)];
    const std::size_t length = std::min(lineEnd(static_cast<std::size_t>(index)) - start, kMaxLineLength);
    return std::string_view(m_content).substr(start, length);
}
