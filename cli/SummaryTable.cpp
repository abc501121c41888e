// SPDX-License-Identifier: GPL-3.0-or-later

#include "SummaryTable.h"

// Builds CSV text from rows of strings. summaryTable puts the summary's header before the rows and
// hands them to csvTable, which passes each field through csvField, joins them with commas and
// ends the row with CR LF.
QStringList summaryHeader()
{
    QStringList header{"file", "FileStem", "SubjectLine", "mean", "SD"};
    for (int task = 1; task <= 5; ++task) {
        const QString prefix = QStringLiteral("task%1 ").arg(task);
        header << prefix + "time" << prefix + "N+" << prefix + "N-" << prefix + "Nadd";
    }
    return header;
}

namespace {

// A spreadsheet runs a cell that starts with = + - @ as a formula (and some
// drop a leading tab or carriage return first): a FileStem "=HYPERLINK(...)"
// from a result file would run on the reader's machine. Such a field is
// written with a leading apostrophe, which spreadsheets take as "this is
// text"; a plain number such as -1.5 stays a number.
bool mayRunAsFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('@') || first == QLatin1Char('\t')
        || first == QLatin1Char('\r'))
        return true;
    if (first != QLatin1Char('+') && first != QLatin1Char('-'))
        return false;
    bool number = false;
    text.toDouble(&number);
    return !number;
}

QString csvField(QString text)
{
    if (mayRunAsFormula(text))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray summaryTable(const QList<QStringList>& rows)
{
    return csvTable(QList<QStringList>{summaryHeader()} + rows);
}

QByteArray csvTable(const QList<QStringList>& rows)
{
    QByteArray table;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row)
            fields << csvField(field);
        table += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return table;
}
