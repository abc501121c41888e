// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli export: opens each result with Open's own steps and writes its
// analysis and chart as the window's Save commands write them, in several
// processes at once. A bad file is reported and the batch goes on.
//
// This side only groups the files, runs the worker processes and collects
// their outcomes, in Qt's core application; only the workers draw.

#include "CommandLine.h"
#include "Commands.h"
#include "ExportWorkers.h"
#include "SummaryTable.h"
#include "app/AppLocations.h"
#include "export/FileWriting.h"
#include "result/ResultFile.h"
#include "result/ResultLoader.h"
#include "result/Windows1251Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// The FileStem that Open will find in a result, for grouping; nothing when
// the file cannot be read (Open then reports why).
std::optional<QString> peekFileStem(const QString& file, const ResultKeySetting& key)
{
    try {
        return decodeWindows1251(readResultLines(file, key.key()).line(ResultLayout::kFileStemLine));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Results whose FileStem may be the same go into one job, in command-line
// order; every other result is a job of its own.
QList<ExportJob> groupByFileStem(const QStringList& files, const ResultKeySetting& key)
{
    QList<ExportJob> jobs;
    QHash<QString, qsizetype> jobOfStem;
    for (int index = 0; index < files.size(); ++index) {
        const std::optional<QString> stem = peekFileStem(files[index], key);
        const QString group = stem ? stem->toCaseFolded() : QString();
        if (stem && jobOfStem.contains(group)) {
            ExportJob& job = jobs[jobOfStem.value(group)];
            job.indices.append(index);
            job.files.append(files[index]);
            continue;
        }
        if (stem)
            jobOfStem.insert(group, jobs.size());
        jobs.append({{index}, {files[index]}, {}});
    }
    return jobs;
}

// "done / total" on one line of the terminal, only when standard error is one.
class Progress
{
public:
    explicit Progress(qsizetype total)
        : m_total(total)
        , m_shown(isatty(fileno(stderr)) != 0)
    {
        show();
    }

    void advance()
    {
        ++m_done;
        show();
    }

    void finish()
    {
        if (m_shown)
            std::fputs("\n", stderr);
    }

private:
    void show() const
    {
        if (m_shown)
            std::fputs(
                (QLatin1Char('\r')
                 + QCoreApplication::translate("ExportCommand", "Exported %1 / %2 files").arg(m_done).arg(m_total))
                    .toUtf8()
                    .constData(),
                stderr);
    }

    qsizetype m_done = 0;
    qsizetype m_total;
    bool m_shown;
};

} // namespace

int runExportCommand(const QStringList& arguments)
{
    CommandLine commandLine(
        QStringLiteral("export [--key KEY] [--out DIR] [--jobs N] [--timeout SECONDS] [--summary FILE.csv] [--pdf] "
                       "FILE..."));
    commandLine.addKeyOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QCoreApplication::translate("ExportCommand", "The output folder."),
        QStringLiteral("DIR"),
        AppLocations::forProgram(QCoreApplication::applicationDirPath()).folder() + QStringLiteral("Results"));
    // More workers than the cores the process may run on (its affinity, as
    // taskset or a container sets it) only cost memory: the speed-up peaks there.
    const int usableCores = QThread::idealThreadCount();
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                        QCoreApplication::translate("ExportCommand", "Processes at once."),
                                        QStringLiteral("N"), QString::number(usableCores));
    const QCommandLineOption summaryOption(QStringLiteral("summary"),
                                           QCoreApplication::translate("ExportCommand", "A CSV table of the batch."),
                                           QStringLiteral("FILE.csv"));
    const QCommandLineOption timeoutOption(
        QStringLiteral("timeout"),
        QCoreApplication::translate("ExportCommand", "Longest time on one file before its process is stopped."),
        QStringLiteral("SECONDS"), QStringLiteral("60"));
    commandLine.parser.addOptions({outOption, jobsOption, summaryOption, timeoutOption, reportOption()});
    if (!commandLine.parse(arguments, 1, std::numeric_limits<int>::max()))
        return kUsageError;
    bool jobCountValid = false;
    const int jobCount = commandLine.parser.value(jobsOption).toInt(&jobCountValid);
    if (!jobCountValid || jobCount < 1)
        return commandLine.usageError();
    bool timeoutValid = false;
    const double timeout = commandLine.parser.value(timeoutOption).toDouble(&timeoutValid);
    // Up to a day: a longer limit is none, and the timer counts int milliseconds.
    if (!timeoutValid || !(timeout > 0) || timeout > 86400)
        return commandLine.usageError();

    // An empty folder name would silently mean the current folder.
    if (commandLine.parser.value(outOption).isEmpty())
        return commandLine.usageError();

    const QStringList files = commandLine.parser.positionalArguments();
    const QString outputFolder = QDir(commandLine.parser.value(outOption)).absolutePath();
    if (!QDir().mkpath(outputFolder)) {
        printError(QCoreApplication::translate("ExportCommand", "Cannot create folder %1.")
                       .arg(QDir::toNativeSeparators(outputFolder)));
        return kFailure;
    }
    // Even one worker runs in a process of its own: a file that crashes or
    // hangs it is reported, and the batch goes on with the others. The
    // workers start loading before the files are grouped.
    WorkerSettings settings;
    settings.count = static_cast<int>(std::min<qsizetype>(std::min(jobCount, usableCores), files.size()));
    settings.arguments = QStringList{QStringLiteral("export-worker"), QStringLiteral("--out"), outputFolder};
    if (commandLine.hasKey())
        settings.arguments << QStringLiteral("--key") << commandLine.parser.value(QStringLiteral("key"));
    if (commandLine.parser.isSet(reportOption()))
        settings.arguments << QStringLiteral("--pdf");
    // Whole milliseconds, at least one: the limit that the messages name.
    settings.fileLimit = std::chrono::milliseconds(static_cast<long long>(std::ceil(timeout * 1000)));
    ExportWorkers workers(settings);

    const QList<ExportJob> jobs = groupByFileStem(files, commandLine.key());
    QList<ExportOutcome> outcomes(files.size());
    Progress progress(files.size());
    const auto collect = [&](const ExportOutcome& outcome) {
        if (outcome.index >= 0 && outcome.index < outcomes.size())
            outcomes[outcome.index] = outcome;
        progress.advance();
    };
    workers.run(jobs, collect);
    progress.finish();

    bool anyFailed = false;
    QList<QStringList> summary;
    for (int index = 0; index < files.size(); ++index) {
        const ExportOutcome& outcome = outcomes[index];
        if (outcome.ok) {
            summary.append(QStringList{files[index]} + outcome.summaryRow);
        } else {
            anyFailed = true;
            // Every file gets an outcome; should one ever be missing, the
            // file is named all the same.
            const QString message = outcome.message.isEmpty() ? QCoreApplication::translate(
                                        "ExportCommand", "Файл не экспортирован: процесс экспорта не сообщил о нём.")
                                                              : outcome.message;
            printError(files[index] + QStringLiteral(": ") + message);
        }
    }
    if (commandLine.parser.isSet(summaryOption)
        && reportingErrors([&] { writeWholeFile(commandLine.parser.value(summaryOption), summaryTable(summary)); })
               != kSuccess)
        return kFailure;
    return anyFailed ? kFailure : kSuccess;
}
