#include "Commands.h"

#include "CommandLine.h"
#include "app/ErrorReport.h"
#include "export/FileWriting.h"
#include "result/ResultFile.h"
#include "result/ResultKeySetting.h"
#include "result/Scrambling.h"

int RunScrambleCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("scramble --key KEY IN OUT"));
    commandLine.AddKeyOption();
    if (!commandLine.Parse(arguments, 2, 2))
        return kUsageError;
    if (!commandLine.HasKey())
        return commandLine.UsageError();

    const QStringList files = commandLine.Parser.positionalArguments();
    try {
        const ResultKeySetting key = commandLine.Key();
        std::string bytes = ReadResultFile(files[0]);
        Scramble(bytes, key.Key());
        WriteWholeFile(files[1], QByteArray::fromStdString(bytes));
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kFailure;
    }
    return kSuccess;
}
