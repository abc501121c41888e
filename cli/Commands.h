// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The light subcommands of tarpen-cli, which need Qt's core library alone.
// Each takes the arguments that follow its name and returns the process exit
// status; messages go to standard error. The others are in GuiCommands.h and
// WindowCommands.h.

#include <QStringList>

int runScrambleCommand(const QStringList& arguments);
// Any picture but a binary PPM is handed to the GUI module's gif.
int runGifCommand(const QStringList& arguments);
int runListCommand(const QStringList& arguments);
// The batch export: its worker processes run the window's code
// (runExportWorkerCommand, WindowCommands.h), the command itself does not.
int runExportCommand(const QStringList& arguments);
