// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportWorkers.h"

#include "ToolPlatform.h"
#include "WorkerLines.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

// ---- the messages of a file whose worker failed -------------------------

QString notWrittenWhole()
{
    return QCoreApplication::translate("ExportWorkers", "анализ и график этого файла могли не записаться.");
}

QString endedMessage(const QProcess& process)
{
    const QString cause = process.exitStatus() == QProcess::CrashExit
                              ? crashCause(process.exitCode())
                              : QCoreApplication::translate("ExportWorkers", "код выхода %1").arg(process.exitCode());
    return QCoreApplication::translate("ExportWorkers", "Процесс экспорта завершился аварийно (%1); ").arg(cause)
           + notWrittenWhole();
}

QString timeoutMessage(std::chrono::milliseconds limit)
{
    return QCoreApplication::translate("ExportWorkers",
                                       "Процесс экспорта не закончил этот файл за %1 с и был остановлен; ")
               .arg(std::chrono::duration<double>(limit).count())
           + notWrittenWhole();
}

QString notStartedMessage()
{
    return QCoreApplication::translate("ExportWorkers", "Процесс экспорта не запустился; файлы не записаны.");
}

// ---- the tool's side ----------------------------------------------------

// One worker process and the job it is on.
struct Worker
{
    std::unique_ptr<QProcess> process;
    ExportJob job; // the files of its jobs without an outcome yet
    int current = -1; // the file it has begun without an outcome yet, or -1
    bool timedOut = false;
    bool heard = false; // its process has said a word: it got going
    QTimer timer; // the time limit
};

} // namespace

class WorkerPool
{
public:
    // The processes start at once, all together: they load while the tool
    // makes the jobs.
    explicit WorkerPool(const WorkerSettings& settings)
        : m_settings(settings)
        , m_workers(static_cast<std::size_t>(settings.count))
    {
        for (Worker& worker : m_workers) {
            worker.timer.setSingleShot(true);
            QObject::connect(&worker.timer, &QTimer::timeout, &m_loop, [&worker] {
                worker.timedOut = true;
                worker.process->kill();
            });
            launch(worker);
        }
    }

    // Processes that never got to run jobs end when their input does.
    ~WorkerPool()
    {
        for (Worker& worker : m_workers) {
            if (worker.process && worker.process->state() != QProcess::NotRunning) {
                worker.process->disconnect();
                worker.process->closeWriteChannel();
                worker.process->waitForFinished();
            }
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void run(const QList<ExportJob>& jobs, const OutcomeHandler& onOutcome)
    {
        for (const ExportJob& job : jobs)
            queue(job);
        m_onOutcome = &onOutcome;
        for (Worker& worker : m_workers)
            start(worker);
        if (m_running > 0)
            m_loop.exec();
    }

private:
    void launch(Worker& worker)
    {
        worker.process = std::make_unique<QProcess>();
        worker.heard = false;
        QProcess& process = *worker.process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &m_loop, [this, &worker] { readLines(worker); });
        QObject::connect(&process, &QProcess::finished, &m_loop, [this, &worker] { ended(worker); });
        process.start(QCoreApplication::applicationFilePath(), m_settings.arguments);
    }

    // Gives the worker a job, while there are jobs, and a new process when
    // its last one has ended. A process that does not start fails one file
    // and the next process is tried, so that a tool that cannot start
    // workers still reports every file. A process with no job left for it
    // is told so, and ends.
    void start(Worker& worker)
    {
        if (workersCannotStart())
            return failQueuedFiles(notStartedMessage());
        while (!m_queue.empty()) {
            worker.job = takeJob();
            worker.current = -1;
            worker.timedOut = false;
            if (!worker.process)
                launch(worker);
            if (hasStarted(worker)) {
                giveJob(worker, worker.job);
                return;
            }
            failFirstFile(worker, notStartedMessage());
        }
        if (worker.process && hasStarted(worker))
            worker.process->closeWriteChannel();
    }

    // As many processes as run at once have ended without a word, and none
    // has ever said one: the workers cannot get going (they cannot find
    // Qt's platform plugin, say), and a new process would fare no better.
    bool workersCannotStart() const { return !m_anyHeard && m_silentEnds >= m_settings.count; }

    void failQueuedFiles(const QString& message)
    {
        for (const ExportJob& job : m_queue) {
            for (const int index : job.indices)
                (*m_onOutcome)({index, false, message, {}});
        }
        m_queue.clear();
        m_queuedFiles = 0;
    }

    // Waits for the worker's process to start; one that does not is retired.
    bool hasStarted(Worker& worker)
    {
        if (worker.process->waitForStarted()) {
            ++m_running;
            return true;
        }
        worker.process->disconnect();
        retire(worker);
        return false;
    }

    void queue(ExportJob job)
    {
        m_queuedFiles += job.files.size();
        m_queue.push_back(std::move(job));
    }

    // A job taken back from a worker goes first, so that its files keep
    // their place.
    void requeue(ExportJob job)
    {
        m_queuedFiles += job.files.size();
        m_queue.push_front(std::move(job));
    }

    // A worker is given several groups at once, up to 64 files, so that it
    // asks for work less often. The jobs get smaller as the queue empties,
    // so that the workers run out of files at about the same time rather
    // than some of them idling while others finish long jobs.
    qsizetype filesForNextJob() const
    {
        return std::clamp<qsizetype>(m_queuedFiles / (2 * std::max(m_settings.count, 1)), 1, 64);
    }

    ExportJob takeJob()
    {
        const qsizetype size = filesForNextJob();
        ExportJob job = std::move(m_queue.front());
        m_queue.pop_front();
        // Groups never share a FileStem, so joined they export as they would apart.
        while (job.files.size() < size && !m_queue.empty()) {
            join(job, m_queue.front());
            m_queue.pop_front();
        }
        m_queuedFiles -= job.files.size();
        return job;
    }

    void readLines(Worker& worker)
    {
        QProcess& process = *worker.process;
        while (process.canReadLine())
            handleLine(worker, process.readLine());
    }

    static void join(ExportJob& job, const ExportJob& more)
    {
        job.indices += more.indices;
        job.files += more.files;
        job.writtenStems += more.writtenStems;
    }

    // The limit runs while the worker has files: from a job's start to its
    // first file, for each file, and between files.
    void giveJob(Worker& worker, const ExportJob& job)
    {
        worker.process->write(jobLine(job));
        worker.timer.start(m_settings.fileLimit);
    }

    void handleLine(Worker& worker, const QByteArray& line)
    {
        worker.heard = m_anyHeard = true;
        if (line == kReadyLine) {
            // A worker that has ended (its last lines are read after) gets
            // no job: nothing would be done of it. Without a job, a worker
            // ends.
            if (m_queue.empty() || worker.process->state() != QProcess::Running) {
                worker.process->closeWriteChannel();
            } else {
                worker.job = takeJob();
                giveJob(worker, worker.job);
            }
            return;
        }
        worker.timer.start(m_settings.fileLimit);
        const WorkerReport report = reportOf(line);
        if (report.begun) {
            worker.current = *report.begun;
            return;
        }
        const ExportOutcome& outcome = report.outcome;
        if (worker.current == outcome.index)
            worker.current = -1;
        const qsizetype at = worker.job.indices.indexOf(outcome.index);
        if (at < 0)
            return; // not a file of its job: ignored rather than told twice
        worker.job.indices.removeAt(at);
        worker.job.files.removeAt(at);
        if (outcome.ok && !outcome.summaryRow.isEmpty())
            worker.job.writtenStems.append(outcome.summaryRow.first());
        (*m_onOutcome)(outcome);
    }

    void ended(Worker& worker)
    {
        // What it wrote before it ended still counts.
        readLines(worker);
        worker.timer.stop();
        --m_running;
        if (!worker.heard)
            ++m_silentEnds;
        if (!worker.job.indices.isEmpty()) {
            const QString message
                = worker.timedOut ? timeoutMessage(m_settings.fileLimit) : endedMessage(*worker.process);
            failCurrentFile(worker, message);
            if (!worker.job.indices.isEmpty())
                requeue(std::move(worker.job));
            worker.job = {};
        }
        retire(worker);
        start(worker);
        if (m_running == 0)
            m_loop.quit();
    }

    // The file the worker was on fails; when it had not begun one, the
    // first file of its job, so that a worker that cannot get going costs
    // one file and not the run.
    void failCurrentFile(Worker& worker, const QString& message)
    {
        const qsizetype at = std::max<qsizetype>(worker.job.indices.indexOf(worker.current), 0);
        const int index = worker.job.indices.takeAt(at);
        worker.job.files.removeAt(at);
        (*m_onOutcome)({index, false, message, {}});
    }

    void failFirstFile(Worker& worker, const QString& message)
    {
        worker.current = -1;
        failCurrentFile(worker, message);
        if (!worker.job.indices.isEmpty())
            requeue(std::move(worker.job));
        worker.job = {};
    }

    // The process object outlives the signal that is being handled.
    void retire(Worker& worker)
    {
        if (worker.process)
            worker.process.release()->deleteLater();
    }

    const WorkerSettings& m_settings;
    std::deque<ExportJob> m_queue;
    qsizetype m_queuedFiles = 0;
    const OutcomeHandler* m_onOutcome = nullptr;
    QEventLoop m_loop;
    std::vector<Worker> m_workers;
    int m_running = 0;
    int m_silentEnds = 0; // processes that ended without a word
    bool m_anyHeard = false;
};

ExportWorkers::ExportWorkers(const WorkerSettings& settings)
    : m_pool(std::make_unique<WorkerPool>(settings))
{ }

ExportWorkers::~ExportWorkers() = default;

void ExportWorkers::run(const QList<ExportJob>& jobs, const OutcomeHandler& onOutcome)
{
    m_pool->run(jobs, onOutcome);
}
