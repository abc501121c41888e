// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Batch export in several processes: each worker is this tool run as
// "export-worker", which exports one file after another: open, render,
// encode, save. Jobs go to a worker's standard input and its reports come
// back on its standard output (WorkerLines.h). A worker gets its next job
// when it has told every file of its last one, so the work spreads evenly.
//
// A worker that dies (a crash, a kill) or spends longer than the limit on
// one file (it is killed then) is replaced by a new one. The file it was on
// fails with a message that says what happened; the rest of its job goes to
// the next worker. Every file thus gets exactly one outcome, and the run
// ends: each death costs a file. Workers that cannot get going at all are
// not started again and again: once as many as run at once have ended
// without a word, the files left fail at once.

#include "ExportJob.h"

#include <QList>
#include <QStringList>

#include <chrono>
#include <memory>

struct WorkerSettings
{
    int count = 1; // processes at once
    QStringList arguments; // of the tool, to run a worker
    std::chrono::milliseconds fileLimit{60'000}; // longest time on one file
};

class WorkerPool;

// The worker processes of one batch. They start when this is made, so that
// their start overlaps whatever the tool does before it has the jobs.
class ExportWorkers
{
public:
    explicit ExportWorkers(const WorkerSettings& settings);
    ~ExportWorkers();
    ExportWorkers(const ExportWorkers&) = delete;
    ExportWorkers& operator=(const ExportWorkers&) = delete;

    // Runs the jobs, once; onOutcome hears once of every file.
    void run(const QList<ExportJob>& jobs, const OutcomeHandler& onOutcome);

private:
    std::unique_ptr<WorkerPool> m_pool;
};
