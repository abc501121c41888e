// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli export-worker: one worker process of the batch export
// (ExportWorkers.h). It reads jobs from standard input until it ends and
// exports their files with a window of its own.

#include "BatchExporter.h"
#include "CommandLine.h"
#include "WindowCommands.h"
#include "WorkerLines.h"

#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// The test hook: the fault asked for by TARPEN_TEST_WORKER_FAULT, if this
// file is the one it names.
void injectFault(const QString& file)
{
    static const QString fault = qEnvironmentVariable("TARPEN_TEST_WORKER_FAULT");
    const qsizetype colon = fault.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    const QString name = fault.mid(colon + 1);
    if (name != QLatin1String("*") && name != file.section(QLatin1Char('/'), -1))
        return;
    const QString kind = fault.left(colon);
    if (kind == QLatin1String("kill")) {
#ifdef Q_OS_UNIX
        std::raise(SIGKILL);
#endif
        std::abort();
    }
    if (kind == QLatin1String("hang")) {
        for (;;)
            QThread::sleep(3600);
    }
}

void send(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int runExportWorkerCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export-worker [--key KEY] --out DIR [--pdf] [--encode-in-window]"));
    commandLine.addKeyOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The output folder."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption encodeInWindowOption(QStringLiteral("encode-in-window"),
                                                  QStringLiteral("Encode each chart on the window's thread."));
    commandLine.parser.addOptions({outOption, reportOption(), encodeInWindowOption});
    if (!commandLine.parse(arguments, 0, 0) || !commandLine.parser.isSet(outOption))
        return kUsageError;
    BatchExporter exporter(commandLine.parser.value(outOption), commandLine.key());
    exporter.setWritingReports(commandLine.parser.isSet(reportOption()));
    exporter.setEncodingInWindow(commandLine.parser.isSet(encodeInWindowOption));

    const auto onBegin = [](int index, const QString& file) {
        send(beginLine(index));
        injectFault(file);
    };
    const auto onOutcome = [](const ExportOutcome& outcome) { send(outcomeLine(outcome)); };
    for (std::string line; std::getline(std::cin, line);) {
        exporter.exportJob(jobOf(QByteArray::fromStdString(line)), onBegin, onOutcome);
        // The next job comes while the last saves of this one run.
        send(kReadyLine);
    }
    exporter.finishSaves(onOutcome);
    return kSuccess;
}
