#pragma once

// Batch export in several processes: each worker is this tool run as
// "export-worker", with a window of its own on its own GUI thread. Jobs go to
// a worker's standard input and outcomes come back on its standard output,
// one JSON object per line; a worker gets its next job when it has finished
// one, so the work spreads evenly.

#include "BatchExporter.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

using OutcomeHandler = std::function<void(const ExportOutcome&)>;

// Runs the jobs in `count` worker processes started with workerArguments.
void runExportWorkers(int count, const QStringList& workerArguments, const QList<ExportJob>& jobs,
                      const OutcomeHandler& onOutcome);

// The worker's side: reads jobs from standard input until it ends.
int runExportWorker(BatchExporter& exporter);
