// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the batch export passes between the tool and its workers: the jobs
// of files to export, the outcome of each file, and the option --pdf.

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Results that may share a FileStem are exported together, in the order of
// the command line, so the first of them that opens is the one written.
struct ExportJob
{
    QList<int> indices;
    QStringList files;
    QStringList writtenStems; // written already from earlier files of the group
};

struct ExportOutcome
{
    int index = -1;
    bool ok = false;
    QString message; // the error, as the window's box words it
    QStringList summaryRow; // FileStem, SubjectLine, mean, SD, then per task time, N+, N-, Nadd
};

using OutcomeHandler = std::function<void(const ExportOutcome&)>;

// --pdf: each result's report beside its analysis and chart.
inline QCommandLineOption reportOption()
{
    return {QStringLiteral("pdf"),
            QCoreApplication::translate("ExportJob", "Write each result's report as a PDF file too.")};
}
