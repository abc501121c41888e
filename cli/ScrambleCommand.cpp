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
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("The scrambling key."), QStringLiteral("KEY"));
    commandLine.Parser.addOption(keyOption);
    if (!commandLine.Parse(arguments, 2, 2))
        return kUsageError;
    if (!commandLine.Parser.isSet(keyOption))
        return commandLine.UsageError();

    const QStringList files = commandLine.Parser.positionalArguments();
    try {
        const ResultKeySetting key =
            ResultKeySetting::FromText(commandLine.Parser.value(keyOption), QStringLiteral("параметре --key"));
        std::string bytes = ReadResultFile(files[0]);
        Scramble(bytes, key.Key());
        WriteWholeFile(files[1], QByteArray::fromStdString(bytes));
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kFailure;
    }
    return kSuccess;
}
