#include "ExportWorkers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

QByteArray jobLine(const ExportJob& job)
{
    QJsonArray indices;
    for (const int index : job.indices)
        indices.append(index);
    const QJsonObject object{{"indices", indices}, {"files", QJsonArray::fromStringList(job.files)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

ExportJob jobOf(const QJsonObject& object)
{
    ExportJob job;
    for (const QJsonValue index : object.value("indices").toArray())
        job.indices.append(index.toInt());
    for (const QJsonValue file : object.value("files").toArray())
        job.files.append(file.toString());
    return job;
}

QByteArray outcomeLine(const ExportOutcome& outcome)
{
    const QJsonObject object{{"index", outcome.index},
                             {"ok", outcome.ok},
                             {"message", outcome.message},
                             {"row", QJsonArray::fromStringList(outcome.summaryRow)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

ExportOutcome outcomeOf(const QJsonObject& object)
{
    ExportOutcome outcome;
    outcome.index = object.value("index").toInt(-1);
    outcome.ok = object.value("ok").toBool();
    outcome.message = object.value("message").toString();
    for (const QJsonValue field : object.value("row").toArray())
        outcome.summaryRow.append(field.toString());
    return outcome;
}

const QByteArray kJobDone = "{\"done\":true}\n";

// One worker process and the job it is doing.
struct Worker
{
    std::unique_ptr<QProcess> process;
    QList<int> pending; // indices of the current job not reported yet
};

} // namespace

void runExportWorkers(int count, const QStringList& workerArguments, const QList<ExportJob>& jobs,
                      const OutcomeHandler& onOutcome)
{
    QEventLoop loop;
    qsizetype nextJob = 0;
    int running = 0;
    std::vector<Worker> workers(static_cast<std::size_t>(count));

    const auto giveNextJob = [&](Worker& worker) {
        if (nextJob == jobs.size()) {
            worker.process->closeWriteChannel();
            return;
        }
        worker.pending = jobs[nextJob].indices;
        worker.process->write(jobLine(jobs[nextJob++]));
    };

    for (Worker& worker : workers) {
        worker.process = std::make_unique<QProcess>();
        QProcess& process = *worker.process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                if (line == kJobDone) {
                    giveNextJob(worker);
                    continue;
                }
                const ExportOutcome outcome = outcomeOf(QJsonDocument::fromJson(line).object());
                worker.pending.removeOne(outcome.index);
                onOutcome(outcome);
            }
        });
        QObject::connect(&process, &QProcess::finished, &loop, [&] {
            // A worker that ends in the middle of a job fails that job's rest.
            for (const int index : std::as_const(worker.pending))
                onOutcome(
                    {index, false, QStringLiteral("Процесс экспорта завершился аварийно; файлы не записаны."), {}});
            worker.pending.clear();
            if (--running == 0)
                loop.quit();
        });
        process.start(QCoreApplication::applicationFilePath(), workerArguments);
        if (!process.waitForStarted())
            continue;
        ++running;
        giveNextJob(worker);
    }
    if (running == 0) {
        for (; nextJob < jobs.size(); ++nextJob) {
            for (const int index : jobs[nextJob].indices)
                onOutcome({index, false, QStringLiteral("Процесс экспорта не запустился; файлы не записаны."), {}});
        }
        return;
    }
    loop.exec();
}

int runExportWorker(BatchExporter& exporter)
{
    for (std::string line; std::getline(std::cin, line);) {
        const QJsonObject job = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        for (const ExportOutcome& outcome : exporter.exportJob(jobOf(job)))
            std::fputs(outcomeLine(outcome).constData(), stdout);
        std::fputs(kJobDone.constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
