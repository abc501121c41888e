// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli export-worker: one worker process of the batch export
// (ExportWorkers.h). It reads jobs from standard input until it ends and
// exports their files one after another.

#include "CommandLine.h"
#include "Commands.h"
#include "ResultExporter.h"
#include "WorkerLines.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Null means no hook; otherwise it gets each file's name after the begin line is sent and before
// the export.
WorkerBeginHook beginHook = nullptr;

void send(const QByteArray& line)
{
    // Adds no newline, so the line must bring its own: the pool reads whole lines only.
    std::fputs(line.constData(), stdout);
    // Output to a pipe is buffered; unflushed, a begin line would be lost in a crash and the wrong
    // file could be failed.
    std::fflush(stdout);
}

} // namespace

void setWorkerBeginHook(WorkerBeginHook hook)
{
    beginHook = hook;
}

int runExportWorkerCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export-worker [--key KEY] --out DIR [--pdf]"));
    commandLine.addKeyOption();
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QCoreApplication::translate("ExportWorkerCommand", "The output folder."),
                                       QStringLiteral("DIR"));
    commandLine.parser.addOptions({outOption, reportOption()});
    if (!commandLine.parse(arguments, 0, 0) || !commandLine.parser.isSet(outOption))
        return kUsageError;
    ResultExporter exporter(commandLine.parser.value(outOption), commandLine.key(),
                            commandLine.parser.isSet(reportOption()));

    // Blocks between jobs, and ends once the pool closes the write channel.
    for (std::string line; std::getline(std::cin, line);) {
        const ExportJob job = jobOf(QByteArray::fromStdString(line));
        QStringList writtenStems = job.writtenStems;
        for (qsizetype i = 0; i < job.files.size(); ++i) {
            // Sent before the export, so that if this process dies the pool fails this file and
            // requeues the rest.
            send(beginLine(job.indices[i]));
            if (beginHook)
                beginHook(job.files[i]);
            const ExportOutcome outcome = exporter.exportFile(job.indices[i], job.files[i], writtenStems);
            // A failed file claims no stem, leaving it to a later file of the group.
            if (outcome.ok)
                writtenStems.append(outcome.summaryRow.constFirst());
            send(outcomeLine(outcome));
        }
        // Follows the job's last outcome; the pool answers with another job or closes the input.
        send(kReadyLine);
    }
    return kSuccess;
}
