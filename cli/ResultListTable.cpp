// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultListTable.h"

#include "SummaryTable.h"
#include "result/ResultDate.h"

#include <QLocale>

#include <algorithm>

namespace {

// Turns index rows into text fields and lays any rows of fields out as an aligned table. The
// header and the fields follow one column order, which isNumberColumn relies on to tell which
// columns go to the right. A refused file gets as many fields as any other row, so the status can
// be found in the last field.
QString number(double value)
{
    // Gives the fewest digits that read back as the same value, so 0.1 stays "0.1" and 12.0
    // becomes "12".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Characters as a terminal counts them; the mapping of result bytes gives
// one character for each byte, none of them wide.
qsizetype width(const QString& text)
{
    // A character outside the basic plane takes two QChars but counts once here, where size()
    // would count it twice.
    return text.toUcs4().size();
}

// file, FileStem, SubjectLine, then the mean, SD and 5 x 4 task numbers.
constexpr qsizetype kFirstNumberColumn = 3;
// 2 + 20 = 22 columns, so the numbers fill columns 3 to 24 and the date follows at 25.
constexpr qsizetype kNumberColumnCount = 2 + 5 * 4;

} // namespace

QStringList resultListHeader()
{
    return summaryHeader() << "date"
                           << "level"
                           << "status";
}

QStringList resultListFields(const ResultRow& row)
{
    QStringList fields{text(row.file)};
    if (row.refused) {
        // The header has 25 + 3 = 28 fields: blanks fill the row up to 27, and the message becomes
        // the 28th, under "status".
        while (fields.size() < resultListHeader().size() - 1)
            fields << QString();
        return fields << text(messageLine(row));
    }
    fields << text(row.fileStem) << text(row.subjectLine) << number(row.values.mean) << number(row.values.sd);
    for (const TaskValues& task : row.values.tasks)
        fields << number(task.time) << number(task.correct) << number(task.wrong) << number(task.extra);
    fields << (row.date ? QString::fromStdString(formatIsoDate(*row.date)) : QString()) << text(row.level)
           << QStringLiteral("ok");
    return fields;
}

bool isNumberColumn(qsizetype column)
{
    return column >= kFirstNumberColumn && column < kFirstNumberColumn + kNumberColumnCount;
}

QByteArray alignedTable(const QList<QStringList>& rowsWithHeader, bool (*rightAligned)(qsizetype column))
{
    // The first pass finds the widest field of each column. Rows may differ in length, so the list
    // grows with the longest row seen.
    QList<qsizetype> widths;
    for (const QStringList& row : rowsWithHeader) {
        widths.resize(std::max(widths.size(), row.size()));
        for (qsizetype column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], width(row[column]));
    }
    QByteArray table;
    for (qsizetype index = 0; index < rowsWithHeader.size(); ++index) {
        const QStringList& row = rowsWithHeader[index];
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            QString field = row[column];
            // A tab counts as one character in the widths but would jump further on a terminal;
            // one blank in its place keeps the measured width true.
            field.replace(QLatin1Char('\t'), QLatin1Char(' '));
            const QString padding(widths[column] - width(field), QLatin1Char(' '));
            if (column > 0)
                line += QStringLiteral("  ");
            // The header stays to the left even over number columns. A last field that is not a
            // number gets no padding, so lines do not end in blanks.
            if (index > 0 && rightAligned(column))
                line += padding + field;
            else if (column + 1 < row.size())
                line += field + padding;
            else
                line += field;
        }
        table += line.toUtf8() + '\n';
    }
    return table;
}
