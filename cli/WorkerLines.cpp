// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkerLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns jobs, begin notes and outcomes into JSON lines and reads them back. The writers pass their
// objects through lineOf, and jobOf and reportOf look up the same key names, so a key has to
// change on both sides together.
QByteArray lineOf(const QJsonObject& object)
{
    // Compact form has no line breaks and JSON escapes those inside strings, so the final \n is
    // the sole one, even for a message of several lines.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// A value that is no array gives an empty list.
QStringList stringsOf(const QJsonValue& array)
{
    QStringList strings;
    for (const QJsonValue string : array.toArray())
        strings.append(string.toString());
    return strings;
}

} // namespace

QByteArray jobLine(const ExportJob& job)
{
    QJsonArray indices;
    for (const int index : job.indices)
        indices.append(index);
    return lineOf({{"indices", indices},
                   {"files", QJsonArray::fromStringList(job.files)},
                   {"written", QJsonArray::fromStringList(job.writtenStems)}});
}

ExportJob jobOf(const QByteArray& line)
{
    // A line that does not parse gives an empty object, and so an empty job.
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    ExportJob job;
    for (const QJsonValue index : object.value("indices").toArray())
        job.indices.append(index.toInt());
    job.files = stringsOf(object.value("files"));
    job.writtenStems = stringsOf(object.value("written"));
    return job;
}

QByteArray beginLine(int index)
{
    return lineOf({{"begin", index}});
}

QByteArray outcomeLine(const ExportOutcome& outcome)
{
    return lineOf({{"index", outcome.index},
                   {"ok", outcome.ok},
                   {"message", outcome.message},
                   {"row", QJsonArray::fromStringList(outcome.summaryRow)}});
}

WorkerReport reportOf(const QByteArray& line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    WorkerReport report;
    // The key alone tells the two kinds of line apart: {"begin":3} sets begun to 3 and leaves the
    // outcome at its defaults.
    if (object.contains("begin")) {
        report.begun = object.value("begin").toInt(-1);
        return report;
    }
    // Without a whole number under "index" the result is -1, which is no list position.
    report.outcome.index = object.value("index").toInt(-1);
    report.outcome.ok = object.value("ok").toBool();
    report.outcome.message = object.value("message").toString();
    report.outcome.summaryRow = stringsOf(object.value("row"));
    return report;
}
