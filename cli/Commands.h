// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The light subcommands of tarpen-cli, which start no widgets. Each takes the
// arguments that follow its name and returns the process exit status;
// messages go to standard error. The ones that draw are in WindowCommands.h.

#include <QStringList>

int runAnalysisCommand(const QStringList& arguments);
int runScrambleCommand(const QStringList& arguments);
int runGifCommand(const QStringList& arguments);
int runListCommand(const QStringList& arguments);
// The batch export: its worker processes run the window's code
// (runExportWorkerCommand, WindowCommands.h), the command itself does not.
int runExportCommand(const QStringList& arguments);
