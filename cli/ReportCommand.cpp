// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli report FILE OUT.pdf: the report of a result as Save -> Report
// writes it, dated today, with a chart laid out as in the window.

#include "CommandLine.h"
#include "Commands.h"
#include "result/LosslessFileName.h"

#include "chart/ResultChart.h"
#include "export/FileWriting.h"
#include "export/ResultReport.h"
#include "result/ResultDocument.h"
#include "result/ResultKeySetting.h"

int runReportCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("report [--key KEY] FILE OUT.pdf"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    return reportingErrors([&] {
        const ResultKeySetting key = commandLine.key();
        ResultDocument document;
        document.open(absoluteFileName(files[0]), key.key());
        ResultChart chart;
        chart.showResult(document);
        writeWholeFile(files[1], resultReport(document, chart).pdf());
    });
}
