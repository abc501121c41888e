#pragma once

// The subcommands of tarpen-cli. Each takes the arguments that follow its
// name and returns the process exit status; messages go to standard error.

#include <QStringList>

int RunAnalysisCommand(const QStringList& arguments);
int RunScrambleCommand(const QStringList& arguments);
int RunGifCommand(const QStringList& arguments);
int RunExportCommand(const QStringList& arguments);
// The worker processes of the batch export.
int RunExportWorkerCommand(const QStringList& arguments);
