// SPDX-License-Identifier: GPL-3.0-or-later

// The entry of the module tarpen-cli-window (WindowModule.h): the window
// commands with an application of widgets, on Qt's offscreen platform.

#include "CommandLine.h"
#include "ToolStartup.h"
#include "ToolUsage.h"
#include "WindowCommands.h"
#include "WindowModule.h"

#include <QApplication>

#include <cstdio>
#include <map>

extern "C" Q_DECL_EXPORT int tarpenCliWindowMain(int argc, char* argv[])
{
    prepareToolStart();
    QApplication application(argc, argv);
    setUpToolApplication();

    // Everything after the command is the command's own, as the tool's
    // parser leaves it.
    const std::map<QString, int (*)(const QStringList&)> commands{{"report", runReportCommand},
                                                                  {"export-worker", runExportWorkerCommand}};
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        std::fputs(kToolUsage, stderr);
        return kUsageError;
    }
    return command->second(arguments);
}
