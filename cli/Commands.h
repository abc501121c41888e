// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The subcommands of tarpen-cli. Each takes the arguments that follow its
// name and returns the process exit status; messages go to standard error.
// Those of drawsWidgets() run in an application of widgets, the others in
// Qt's core application.

#include <QStringList>

int runAnalysisCommand(const QStringList& arguments);
int runScrambleCommand(const QStringList& arguments);
int runGifCommand(const QStringList& arguments);
int runListCommand(const QStringList& arguments);
// The batch export: it runs the worker processes (ExportWorkers.h) and
// collects their outcomes; the workers export the files.
int runExportCommand(const QStringList& arguments);
int runReportCommand(const QStringList& arguments);
// A worker process of the batch export.
int runExportWorkerCommand(const QStringList& arguments);
// Called by a worker as it begins each file, before exporting it: tests
// make a worker fail on a file of their choice with it.
using WorkerBeginHook = void (*)(const QString& file);
void setWorkerBeginHook(WorkerBeginHook hook);

// Whether the command draws widgets (report, export-worker).
bool drawsWidgets(const QString& command);
