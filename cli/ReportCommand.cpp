// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli report FILE OUT.pdf: opens a result with the window's own Open
// and writes its report with the window's own Save -> Report, dated today.

#include "WindowCommands.h"

#include "CommandLine.h"
#include "HeadlessWindow.h"

int runReportCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("report [--key KEY] FILE OUT.pdf"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    return reportingErrors([&] {
        HeadlessWindow window(commandLine.key());
        window.open(files[0]);
        window.saveReport(files[1]);
    });
}
