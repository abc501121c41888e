// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The subcommands of tarpen-cli that lay out or draw widgets. They live in
// the module tarpen-cli-window (cli/WindowModule.h), with an application of
// widgets; like the others each takes the arguments that follow its name and
// returns the process exit status.

#include <QStringList>

int runReportCommand(const QStringList& arguments);
int runExportCommand(const QStringList& arguments);
// The worker processes of the batch export.
int runExportWorkerCommand(const QStringList& arguments);
