// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The subcommands of tarpen-cli that lay out or draw widgets. They live in
// the module tarpen-cli-window (cli/WindowModule.h), with an application of
// widgets; like the others each takes the arguments that follow its name and
// returns the process exit status.

#include <QStringList>

int runReportCommand(const QStringList& arguments);
// A worker process of the batch export (ExportWorkers.h).
//
// For tests, the environment variable TARPEN_TEST_WORKER_FAULT makes the
// worker fail on purpose when it begins a file: "kill:NAME" kills it with
// SIGKILL, "hang:NAME" makes it wait forever; NAME is the file's name
// without its folder, or * for every file.
int runExportWorkerCommand(const QStringList& arguments);
