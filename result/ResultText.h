#pragma once

// The plain text of a result divided into lines. Only CR LF ends a line: a
// lone CR or LF is an ordinary character. When the text ends with CR LF the
// empty line after it is not counted (only that one). A line is seen up to its
// first kMaxLineLength characters, and a line past the end is empty.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ResultText
{
public:
    static constexpr std::size_t kMaxLineLength = 4096;

    void setText(std::string text);
    const std::string& text() const { return m_content; }

    int lineCount() const { return static_cast<int>(m_lineStarts.size()); }
    std::string_view line(int index) const;

private:
    std::string m_content;
    std::vector<std::size_t> m_lineStarts;
    std::vector<std::size_t> m_lineEnds;
};
