#include "Commands.h"

#include "CommandLine.h"
#include "HeadlessWindow.h"

int runAnalysisCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("analysis [--key KEY] FILE"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 1, 1))
        return kUsageError;

    return reportingErrors([&] {
        HeadlessWindow window(commandLine.key());
        window.open(commandLine.parser.positionalArguments().constFirst());
        writeToStandardOutput(window.window().analysisBytes());
    });
}
