// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The plain text of a result divided into lines. Only CR LF ends a line: a
// lone CR or LF is an ordinary character. When the text ends with CR LF the
// empty line after it is not counted (only that one). A line is seen up to its
// first kMaxLineLength characters, and a line past the end is empty.
//
// The lines are kept as one 32-bit start offset each into the text (a line
// ends two bytes before the next one starts), so a result of millions of
// short lines costs four bytes a line beside its text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ResultText
{
public:
    static constexpr std::size_t kMaxLineLength = 4096;
    // The longest text the offsets can address; setText refuses a longer one
    // with std::length_error.
    static constexpr std::size_t kMaxTextSize = UINT32_MAX;

    void setText(std::string text);
    const std::string& text() const { return m_content; }

    int lineCount() const { return static_cast<int>(m_lineStarts.size()); }
    std::string_view line(int index) const;

private:
    std::size_t lineEnd(std::size_t index) const;

    std::string m_content;
    std::vector<std::uint32_t> m_lineStarts;
    // Whether the last line is ended by CR LF.
    bool m_lastLineEnded = false;
};
