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

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b"; the other
    // way round would double the outer pair too.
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
