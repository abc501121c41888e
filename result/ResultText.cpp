#include "ResultText.h"

#include <algorithm>

void ResultText::setText(std::string text)
{
    m_content = std::move(text);
    m_lineStarts.clear();
    m_lineEnds.clear();

    const std::string_view content = m_content;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lineBreak = content.find("\r\n", start);
        m_lineStarts.push_back(start);
        if (lineBreak == std::string_view::npos) {
            m_lineEnds.push_back(content.size());
            break;
        }
        m_lineEnds.push_back(lineBreak);
        start = lineBreak + 2;
    }
}

std::string_view ResultText::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const std::size_t start = m_lineStarts[index];
    const std::size_t length = std::min(m_lineEnds[index] - start, kMaxLineLength);
    return std::string_view(m_content).substr(start, length);
}
