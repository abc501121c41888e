#include "ResultText.h"

#include <algorithm>

void ResultText::SetText(std::string text)
{
    Content = std::move(text);
    LineStarts.clear();
    LineEnds.clear();

    const std::string_view content = Content;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lineBreak = content.find("\r\n", start);
        LineStarts.push_back(start);
        if (lineBreak == std::string_view::npos) {
            LineEnds.push_back(content.size());
            break;
        }
        LineEnds.push_back(lineBreak);
        start = lineBreak + 2;
    }
}

std::string_view ResultText::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        return {};
    const std::size_t start = LineStarts[index];
    const std::size_t length = std::min(LineEnds[index] - start, kMaxLineLength);
    return std::string_view(Content).substr(start, length);
}
