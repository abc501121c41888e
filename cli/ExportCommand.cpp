// tarpen-cli export: opens each result with the window's own Open and writes
// its analysis and chart with the window's own Save commands, in several
// processes at once. A bad file is reported and the batch goes on.

#include "BatchExporter.h"
#include "CommandLine.h"
#include "Commands.h"
#include "ExportWorkers.h"
#include "SummaryTable.h"
#include "app/AppLocations.h"
#include "app/ErrorReport.h"
#include "export/FileWriting.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QThread>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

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
        jobs.append({{index}, {files[index]}});
    }
    return jobs;
}

// "done / total" on one line of the terminal, only when standard error is one.
class Progress
{
public:
    explicit Progress(qsizetype total)
        : m_total(total)
        , shown(isatty(fileno(stderr)) != 0)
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
        if (shown)
            std::fputs("\n", stderr);
    }

private:
    void show() const
    {
        if (shown)
            std::fprintf(stderr, "\rExported %lld / %lld files", static_cast<long long>(m_done),
                         static_cast<long long>(m_total));
    }

    qsizetype m_done = 0;
    qsizetype m_total;
    bool shown;
};

} // namespace

int runExportCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export [--key KEY] [--out DIR] [--jobs N] [--summary FILE.csv] FILE..."));
    commandLine.addKeyOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("The output folder."), QStringLiteral("DIR"),
        AppLocations::forProgram(QApplication::applicationDirPath()).folder() + QStringLiteral("Results"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Processes at once."),
                                        QStringLiteral("N"), QString::number(QThread::idealThreadCount()));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QStringLiteral("A CSV table of the batch."),
                                           QStringLiteral("FILE.csv"));
    commandLine.parser.addOptions({outOption, jobsOption, summaryOption});
    if (!commandLine.parse(arguments, 1, std::numeric_limits<int>::max()))
        return kUsageError;
    bool jobCountValid = false;
    const int jobCount = commandLine.parser.value(jobsOption).toInt(&jobCountValid);
    if (!jobCountValid || jobCount < 1)
        return commandLine.usageError();

    const QStringList files = commandLine.parser.positionalArguments();
    const QString outputFolder = QDir(commandLine.parser.value(outOption)).absolutePath();
    if (!QDir().mkpath(outputFolder)) {
        printError(QStringLiteral("Cannot create folder %1.").arg(QDir::toNativeSeparators(outputFolder)));
        return kFailure;
    }
    const ResultKeySetting key = commandLine.key();
    const QList<ExportJob> jobs = groupByFileStem(files, key);

    QList<ExportOutcome> outcomes(files.size());
    Progress progress(files.size());
    const auto collect = [&](const ExportOutcome& outcome) {
        if (outcome.index >= 0 && outcome.index < outcomes.size())
            outcomes[outcome.index] = outcome;
        progress.advance();
    };
    const int workerCount = static_cast<int>(std::min<qsizetype>(jobCount, jobs.size()));
    if (workerCount <= 1) {
        BatchExporter exporter(outputFolder, key);
        for (const ExportJob& job : jobs) {
            for (const ExportOutcome& outcome : exporter.exportJob(job))
                collect(outcome);
        }
    } else {
        QStringList workerArguments{QStringLiteral("export-worker"), QStringLiteral("--out"), outputFolder};
        if (commandLine.hasKey())
            workerArguments << QStringLiteral("--key") << commandLine.parser.value(QStringLiteral("key"));
        runExportWorkers(workerCount, workerArguments, jobs, collect);
    }
    progress.finish();

    bool anyFailed = false;
    QList<QStringList> summary;
    for (int index = 0; index < files.size(); ++index) {
        const ExportOutcome& outcome = outcomes[index];
        if (outcome.ok) {
            summary.append(QStringList{files[index]} + outcome.summaryRow);
        } else {
            anyFailed = true;
            printError(files[index] + QStringLiteral(": ") + outcome.message);
        }
    }
    if (commandLine.parser.isSet(summaryOption)
        && reportingErrors([&] { writeWholeFile(commandLine.parser.value(summaryOption), summaryTable(summary)); })
               != kSuccess)
        return kFailure;
    return anyFailed ? kFailure : kSuccess;
}

int runExportWorkerCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export-worker [--key KEY] --out DIR"));
    commandLine.addKeyOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The output folder."),
                                       QStringLiteral("DIR"));
    commandLine.parser.addOption(outOption);
    if (!commandLine.parse(arguments, 0, 0) || !commandLine.parser.isSet(outOption))
        return kUsageError;
    BatchExporter exporter(commandLine.parser.value(outOption), commandLine.key());
    return runExportWorker(exporter);
}
