// tarpen-cli export: opens each result with the window's own Open and writes
// its analysis and chart with the window's own Save commands, in several
// processes at once. A bad file is reported and the batch goes on.

#include "BatchExporter.h"
#include "CommandLine.h"
#include "Commands.h"
#include "ExportWorkers.h"
#include "SummaryTable.h"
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
QList<ExportJob> GroupByFileStem(const QStringList& files, const ResultKeySetting& key)
{
    QList<ExportJob> jobs;
    QHash<QString, qsizetype> jobOfStem;
    for (int index = 0; index < files.size(); ++index) {
        const std::optional<QString> stem = PeekFileStem(files[index], key);
        const QString group = stem ? stem->toCaseFolded() : QString();
        if (stem && jobOfStem.contains(group)) {
            ExportJob& job = jobs[jobOfStem.value(group)];
            job.Indices.append(index);
            job.Files.append(files[index]);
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
        : Total(total)
        , Shown(isatty(fileno(stderr)) != 0)
    {
        Show();
    }

    void Advance()
    {
        ++Done;
        Show();
    }

    void Finish()
    {
        if (Shown)
            std::fputs("\n", stderr);
    }

private:
    void Show() const
    {
        if (Shown)
            std::fprintf(stderr, "\rExported %lld / %lld files", static_cast<long long>(Done), static_cast<long long>(Total));
    }

    qsizetype Done = 0;
    qsizetype Total;
    bool Shown;
};

} // namespace

int RunExportCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export [--key KEY] [--out DIR] [--jobs N] [--summary FILE.csv] FILE..."));
    commandLine.AddKeyOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The output folder."), QStringLiteral("DIR"),
                                       QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Results")));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Processes at once."), QStringLiteral("N"),
                                        QString::number(QThread::idealThreadCount()));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QStringLiteral("A CSV table of the batch."),
                                           QStringLiteral("FILE.csv"));
    commandLine.Parser.addOptions({outOption, jobsOption, summaryOption});
    if (!commandLine.Parse(arguments, 1, std::numeric_limits<int>::max()))
        return kUsageError;
    bool jobCountValid = false;
    const int jobCount = commandLine.Parser.value(jobsOption).toInt(&jobCountValid);
    if (!jobCountValid || jobCount < 1)
        return commandLine.UsageError();

    const QStringList files = commandLine.Parser.positionalArguments();
    const QString outputFolder = QDir(commandLine.Parser.value(outOption)).absolutePath();
    if (!QDir().mkpath(outputFolder)) {
        PrintError(QStringLiteral("Cannot create folder %1.").arg(QDir::toNativeSeparators(outputFolder)));
        return kFailure;
    }
    const ResultKeySetting key = commandLine.Key();
    const QList<ExportJob> jobs = GroupByFileStem(files, key);

    QList<ExportOutcome> outcomes(files.size());
    Progress progress(files.size());
    const auto collect = [&](const ExportOutcome& outcome) {
        if (outcome.Index >= 0 && outcome.Index < outcomes.size())
            outcomes[outcome.Index] = outcome;
        progress.Advance();
    };
    const int workerCount = static_cast<int>(std::min<qsizetype>(jobCount, jobs.size()));
    if (workerCount <= 1) {
        BatchExporter exporter(outputFolder, key);
        for (const ExportJob& job : jobs) {
            for (const ExportOutcome& outcome : exporter.Export(job))
                collect(outcome);
        }
    } else {
        QStringList workerArguments{QStringLiteral("export-worker"), QStringLiteral("--out"), outputFolder};
        if (commandLine.HasKey())
            workerArguments << QStringLiteral("--key") << commandLine.Parser.value(QStringLiteral("key"));
        RunExportWorkers(workerCount, workerArguments, jobs, collect);
    }
    progress.Finish();

    bool anyFailed = false;
    QList<QStringList> summary;
    for (int index = 0; index < files.size(); ++index) {
        const ExportOutcome& outcome = outcomes[index];
        if (outcome.Ok) {
            summary.append(QStringList{files[index]} + outcome.SummaryRow);
        } else {
            anyFailed = true;
            PrintError(files[index] + QStringLiteral(": ") + outcome.Message);
        }
    }
    if (commandLine.Parser.isSet(summaryOption)) {
        try {
            WriteWholeFile(commandLine.Parser.value(summaryOption), SummaryTable(summary));
        } catch (const std::exception& error) {
            PrintError(ErrorText(error));
            return kFailure;
        }
    }
    return anyFailed ? kFailure : kSuccess;
}

int RunExportWorkerCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("export-worker [--key KEY] --out DIR"));
    commandLine.AddKeyOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The output folder."), QStringLiteral("DIR"));
    commandLine.Parser.addOption(outOption);
    if (!commandLine.Parse(arguments, 0, 0) || !commandLine.Parser.isSet(outOption))
        return kUsageError;
    BatchExporter exporter(commandLine.Parser.value(outOption), commandLine.Key());
    return RunExportWorker(exporter);
}
