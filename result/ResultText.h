// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The plain text of a result divided into lines. Only CR LF ends a line: a
// lone CR or LF is an ordinary character. When the text ends with CR LF the
// empty line after it is not counted (only that one). A line is seen up to its
// first kMaxLineLength characters, and a line past the end is empty.
//
// Only the lines that Open reads one by one (0 to kIndexedLines - 1) have
// their start kept; the rest of the text is counted, not indexed, and is read
// in order through linesFrom(), so that a result of millions of short lines
// costs no more than its text.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class ResultText
{
public:
    static constexpr std::size_t kMaxLineLength = 4096;
    // Lines 0 to 18: the result's fixed lines and task rows.
    static constexpr int kIndexedLines = 19;

    void setText(std::string text);
    const std::string& text() const { return m_content; }

    int lineCount() const { return m_lineCount; }
    // Direct for the indexed lines; a later line is searched for from the
    // last indexed one.
    std::string_view line(int index) const;

    // Lines from index to the last counted line as the text holds them, whole
    // and with CR LF between them (none after the last); empty when there are
    // none, or when they are a single empty line.
    std::string_view linesFrom(int index) const;

private:
    // Where line index starts, for index up to the line count.
    std::size_t lineStart(int index) const;
    std::size_t textEnd() const { return m_content.size() - (m_lastLineEnded ? 2 : 0); }

    std::string m_content;
    // The starts of the lines 0 to kIndexedLines, as far as there are lines.
    std::array<std::size_t, kIndexedLines + 1> m_lineStarts{};
    int m_lineCount = 0;
    // Whether the last line is ended by CR LF.
    bool m_lastLineEnded = false;
};
