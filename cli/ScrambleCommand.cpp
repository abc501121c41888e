// SPDX-License-Identifier: GPL-3.0-or-later

#include "Commands.h"

#include "CommandLine.h"
#include "export/FileWriting.h"
#include "result/ResultFile.h"
#include "result/ResultKeySetting.h"
#include "result/Scrambling.h"

// Reads IN whole, scrambles its bytes in memory and writes the result to OUT. Unlike the report
// command, it treats a missing --key as a usage error. OUT is written last, so a read that throws
// leaves it untouched.
int runScrambleCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("scramble --key KEY IN OUT"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;
    if (!commandLine.hasKey())
        return commandLine.usageError();

    const QStringList files = commandLine.parser.positionalArguments();
    return reportingErrors([&] {
        const ResultKeySetting key = commandLine.key();
        std::string bytes = readResultFile(files[0]);
        scramble(bytes, key.key());
        writeWholeFile(files[1], QByteArray::fromStdString(bytes));
    });
}
