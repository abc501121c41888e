// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The module of the commands that need Qt's GUI library but no widgets,
// tarpen-cli-gui (CommandModule.h). Its one entry runs a command of
// GuiCommands.h in the tool's own application and returns the exit status.

#include "CommandModule.h"

#include <QStringList>
#include <QtGlobal>

extern "C" {
using GuiModuleEntry = int(const QString& command, const QStringList& arguments);
// The module's entry (cli/GuiModuleEntry.cpp).
Q_DECL_EXPORT GuiModuleEntry tarpenCliGuiCommand;
}

// The tool's side (the tool alone defines it): loads the module and runs
// command with the arguments that follow its name. A module that cannot be
// loaded is reported with exit status 1.
int runGuiModule(const QString& command, const QStringList& arguments);
