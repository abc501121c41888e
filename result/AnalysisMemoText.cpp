// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnalysisMemoText.h"

#include "Windows1251.h"

namespace {

// An analysis of up to kMaxOneLineParagraphs lines has one memo paragraph
// per line; a longer one has kLinesPerParagraph lines in each paragraph.
constexpr std::size_t kMaxOneLineParagraphs = 150000;
constexpr std::size_t kLinesPerParagraph = 256;

} // namespace

// The analysis as one text for the memo, built in place. Every line is
// stored with its line break, as one appended line by line, so the saved
// analysis ends each line with CR LF. A paragraph of the memo costs far more
// than its characters, so in a very long analysis the lines are kept in
// paragraphs of kLinesPerParagraph, held apart by line separators: they show,
// wrap, edit and save as the same lines, and millions of them fill the memo
// in well under a second.
QString analysisMemoText(const std::vector<std::string_view>& lines)
{
    std::size_t length = 0;
    for (const std::string_view line : lines)
        length += line.size() + 1;
    const bool grouped = lines.size() > kMaxOneLineParagraphs;

    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const char byte : lines[i])
            *out++ = QChar(static_cast<char16_t>(Windows1251::byteToChar(static_cast<unsigned char>(byte))));
        const bool paragraphEnds = !grouped || (i + 1) % kLinesPerParagraph == 0 || i + 1 == lines.size();
        *out++ = paragraphEnds ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
    }
    return text;
}
