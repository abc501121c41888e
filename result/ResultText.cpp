// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultText.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// The number of CR LF pairs in text: a comparison of every byte with its
// neighbour, which the compiler turns into wide instructions.
std::size_t countLineBreaks(std::string_view text)
{
    std::size_t count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Starting at 1 and looking back lets an empty or one-byte text give 0 without computing
    // size() - 1, which would wrap for an empty one.
    for (std::size_t i = 1; i < text.size(); ++i)
        count += static_cast<std::size_t>((bytes[i - 1] == '\r') & (bytes[i] == '\n'));
    return count;
}

} // namespace

void ResultText::setText(std::string text)
{
    m_content = std::move(text);
    m_lastLineEnded = m_content.ends_with("\r\n");

    const std::string_view content = m_content;
    int indexed = 0;
    std::size_t start = 0;
    // A line begins only where a character follows, so a final CR LF adds none: "a\r\nb\r\n" has 2
    // lines, and an empty text has 0.
    while (start < content.size() && indexed <= kIndexedLines) {
        m_lineStarts[static_cast<std::size_t>(indexed++)] = start;
        const std::size_t lineBreak = content.find("\r\n", start);
        if (lineBreak == std::string_view::npos) {
            start = content.size();
            break;
        }
        start = lineBreak + 2;
    }
    // Either the text ran out within the table or it ended just as the table filled; in both cases
    // the lines indexed are all there are.
    if (indexed <= kIndexedLines || start >= content.size()) {
        m_lineCount = indexed;
        return;
    }
    // A line starts at start, and one more after each later CR LF but a final
    // one.
    const std::size_t count
        = static_cast<std::size_t>(indexed) + 1 + countLineBreaks(content.substr(start)) - (m_lastLineEnded ? 1 : 0);
    // Counted as size_t and tested before narrowing, because line numbers are int throughout.
    if (count > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("result text has too many lines");
    m_lineCount = static_cast<int>(count);
}

// The index must be below lineCount(), which both callers test first: past the last break find()
// gives npos and the sum wraps. Lines beyond the table are reached by searching on from its last
// entry, so the cost grows with the index.
std::size_t ResultText::lineStart(int index) const
{
    if (index <= kIndexedLines)
        return m_lineStarts[static_cast<std::size_t>(index)];
    std::size_t start = m_lineStarts[kIndexedLines];
    for (int i = kIndexedLines; i < index; ++i)
        start = m_content.find("\r\n", start) + 2;
    return start;
}

std::string_view ResultText::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const std::size_t start = lineStart(index);
    const std::size_t lineBreak = std::string_view(m_content).substr(0, textEnd()).find("\r\n", start);
    const std::size_t end = lineBreak == std::string_view::npos ? textEnd() : lineBreak;
    // An overlong line is cut, not wrapped, so later line numbers do not shift. The view points
    // into m_content and ends with the next setText.
    return std::string_view(m_content).substr(start, std::min(end - start, kMaxLineLength));
}

std::string_view ResultText::linesFrom(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const std::size_t start = lineStart(index);
    // Unlike line(), this keeps the CR LF pairs between lines and cuts no overlong ones; the
    // reader has to do both, as AnalysisLines::lines does.
    return std::string_view(m_content).substr(start, textEnd() - start);
}
