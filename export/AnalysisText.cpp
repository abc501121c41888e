// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnalysisText.h"

#include "result/Windows1251Text.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Turns the memo's document into Windows-1251 file bytes or into a list of lines. Both functions
// walk the text blocks and split each at Qt's line separator, so a block can yield several lines.
const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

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
            // Stays -1 unless the encoder reports the position of a character it cannot store.
            qsizetype unencodable = -1;
            bytes += encodeWindows1251(line, &unencodable);
            if (unencodable >= 0) {
                // A surrogate pair is taken whole, so the message shows the complete character.
                const QString character = line.mid(unencodable, line.at(unencodable).isHighSurrogate() ? 2 : 1);
                throw UnencodableTextError(
                    QCoreApplication::translate("AnalysisText",
                                                "Символ «%1» в строке %2 анализа нельзя записать в кодировке "
                                                "Windows-1251; анализ не записан")
                        .arg(character)
                        .arg(lineNumber)
                        .toStdString());
            }
            // The break goes between lines: blocks "a" and "b" give a, CR LF, b, and an empty last
            // block leaves the text ending in CR LF.
            if (i + 1 < lines.size() || block.next().isValid())
                bytes += kLineBreak;
        }
    }
    return bytes;
}

QStringList analysisLines(const QTextDocument& memo, qsizetype mostLines, qsizetype* omittedLines)
{
    QStringList lines;
    qsizetype omitted = 0;
    for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // Once the list is full, further blocks are just counted, as separators plus one.
        if (lines.size() >= mostLines) {
            omitted += text.count(QChar::LineSeparator) + 1;
            continue;
        }
        lines += text.split(QChar::LineSeparator);
        // With mostLines 3 and two lines kept, a block of three makes five: two are omitted.
        if (lines.size() > mostLines) {
            omitted += lines.size() - mostLines;
            lines.resize(mostLines);
        }
    }
    // The empty end is the last line, whether it was kept or not.
    const QString last = memo.lastBlock().text();
    if (last.isEmpty() || last.endsWith(QChar::LineSeparator)) {
        // If anything was omitted, the empty end is among it, so the count drops instead of the
        // list.
        if (omitted > 0)
            --omitted;
        else if (!lines.isEmpty())
            lines.removeLast();
    }
    if (omittedLines)
        *omittedLines = omitted;
    return lines;
}
