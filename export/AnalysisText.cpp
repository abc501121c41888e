// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnalysisText.h"

#include "result/Windows1251.h"
#include "result/Windows1251Text.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

// An analysis of up to kMaxOneLineParagraphs lines has one memo paragraph
// per line; a longer one has kLinesPerParagraph lines in each paragraph.
constexpr std::size_t kMaxOneLineParagraphs = 150000;
constexpr std::size_t kLinesPerParagraph = 256;

} // namespace

QByteArray analysisFileBytes(const QTextDocument& memo)
{
    QByteArray bytes;
    int lineNumber = 0;
    for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
        // A line break typed with Shift+Enter stays inside the block.
        const QStringList lines = block.text().split(QChar::LineSeparator);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ++lineNumber;
            const QString& line = lines[i];
            qsizetype unencodable = -1;
            bytes += encodeWindows1251(line, &unencodable);
            if (unencodable >= 0) {
                const QString character = line.mid(unencodable, line.at(unencodable).isHighSurrogate() ? 2 : 1);
                throw UnencodableTextError(QStringLiteral("Символ «%1» в строке %2 анализа нельзя записать в кодировке "
                                                          "Windows-1251; анализ не записан")
                                               .arg(character)
                                               .arg(lineNumber)
                                               .toStdString());
            }
            if (i + 1 < lines.size() || block.next().isValid())
                bytes += kLineBreak;
        }
    }
    return bytes;
}

QStringList analysisLines(const QTextDocument& memo)
{
    QStringList lines;
    for (QTextBlock block = memo.begin(); block.isValid(); block = block.next())
        lines += block.text().split(QChar::LineSeparator);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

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
