// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The subcommands of tarpen-cli that need Qt's GUI library but no widgets.
// They live in the module tarpen-cli-gui (cli/GuiModule.h) and run in the
// tool's application; like the others each takes the arguments that follow
// its name and returns the process exit status.

#include <QStringList>

int runAnalysisCommand(const QStringList& arguments);
// gif for a picture that is not a binary PPM, read by Qt's image readers.
int runGifFromImageCommand(const QStringList& arguments);
