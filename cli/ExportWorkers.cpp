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

QByteArray JobLine(const ExportJob& job)
{
    QJsonArray indices;
    for (const int index : job.Indices)
        indices.append(index);
    const QJsonObject object{{"indices", indices}, {"files", QJsonArray::fromStringList(job.Files)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

ExportJob JobOf(const QJsonObject& object)
{
    ExportJob job;
    for (const QJsonValue index : object.value("indices").toArray())
        job.Indices.append(index.toInt());
    for (const QJsonValue file : object.value("files").toArray())
        job.Files.append(file.toString());
    return job;
}

QByteArray OutcomeLine(const ExportOutcome& outcome)
{
    const QJsonObject object{{"index", outcome.Index},
                             {"ok", outcome.Ok},
                             {"message", outcome.Message},
                             {"row", QJsonArray::fromStringList(outcome.SummaryRow)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

ExportOutcome OutcomeOf(const QJsonObject& object)
{
    ExportOutcome outcome;
    outcome.Index = object.value("index").toInt(-1);
    outcome.Ok = object.value("ok").toBool();
    outcome.Message = object.value("message").toString();
    for (const QJsonValue field : object.value("row").toArray())
        outcome.SummaryRow.append(field.toString());
    return outcome;
}

const QByteArray kJobDone = "{\"done\":true}\n";

// One worker process and the job it is doing.
struct Worker {
    std::unique_ptr<QProcess> Process;
    QList<int> Pending; // indices of the current job not reported yet
};

} // namespace

void RunExportWorkers(int count, const QStringList& workerArguments, const QList<ExportJob>& jobs,
                      const OutcomeHandler& onOutcome)
{
    QEventLoop loop;
    qsizetype nextJob = 0;
    int running = 0;
    std::vector<Worker> workers(static_cast<std::size_t>(count));

    const auto giveNextJob = [&](Worker& worker) {
        if (nextJob == jobs.size()) {
            worker.Process->closeWriteChannel();
            return;
        }
        worker.Pending = jobs[nextJob].Indices;
        worker.Process->write(JobLine(jobs[nextJob++]));
    };

    for (Worker& worker : workers) {
        worker.Process = std::make_unique<QProcess>();
        QProcess& process = *worker.Process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                if (line == kJobDone) {
                    giveNextJob(worker);
                    continue;
                }
                const ExportOutcome outcome = OutcomeOf(QJsonDocument::fromJson(line).object());
                worker.Pending.removeOne(outcome.Index);
                onOutcome(outcome);
            }
        });
        QObject::connect(&process, &QProcess::finished, &loop, [&] {
            // A worker that ends in the middle of a job fails that job's rest.
            for (const int index : std::as_const(worker.Pending))
                onOutcome({index, false, QStringLiteral("Процесс экспорта завершился аварийно; файлы не записаны."), {}});
            worker.Pending.clear();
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
            for (const int index : jobs[nextJob].Indices)
                onOutcome({index, false, QStringLiteral("Процесс экспорта не запустился; файлы не записаны."), {}});
        }
        return;
    }
    loop.exec();
}

int RunExportWorker(BatchExporter& exporter)
{
    for (std::string line; std::getline(std::cin, line);) {
        const QJsonObject job = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        for (const ExportOutcome& outcome : exporter.Export(JobOf(job)))
            std::fputs(OutcomeLine(outcome).constData(), stdout);
        std::fputs(kJobDone.constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
