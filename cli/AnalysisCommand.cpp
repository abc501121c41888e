// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli analysis: the analysis that Open shows in the window's memo, as
// Save -> Analysis writes it, from a result document loaded by Open's own
// steps. No widget, platform or font is started.

#include "CommandLine.h"
#include "Commands.h"
#include "result/LosslessFileName.h"

#include "export/AnalysisText.h"
#include "result/ResultDocument.h"
#include "result/ResultKeySetting.h"

int runAnalysisCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("analysis [--key KEY] FILE"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 1, 1))
        return kUsageError;
    return reportingErrors([&] {
        const ResultKeySetting key = commandLine.key();
        // An unusable key is reported before the file is read, as in the window.
        const std::string& keyBytes = key.key();
        ResultDocument document;
        document.open(absoluteFileName(commandLine.parser.positionalArguments().constFirst()), keyBytes);
        writeToStandardOutput(analysisFileBytes(document.analysis()));
    });
}
