// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The subcommands of tarpen-cli. Each takes the arguments that follow its
// name and returns the process exit status; messages go to standard error.

#include <QStringList>

int runAnalysisCommand(const QStringList& arguments);
int runScrambleCommand(const QStringList& arguments);
int runGifCommand(const QStringList& arguments);
int runReportCommand(const QStringList& arguments);
int runExportCommand(const QStringList& arguments);
int runListCommand(const QStringList& arguments);
// The worker processes of the batch export.
int runExportWorkerCommand(const QStringList& arguments);
