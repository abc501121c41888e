// SPDX-License-Identifier: GPL-3.0-or-later

#include "Commands.h"

#include "CommandLine.h"
#include "ResultListTable.h"
#include "SummaryTable.h"
#include "export/FileWriting.h"
#include "result/DecimalSeparator.h"
#include "result/ResultIndex.h"
#include "result/ResultKeySetting.h"

#include <QCoreApplication>

int runListCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("list [--key KEY] [--csv FILE] DIR..."));
    commandLine.addKeyOption();
    const QCommandLineOption csvOption(QStringLiteral("csv"),
                                       QCoreApplication::translate("ListCommand", "Write the list as a CSV table."),
                                       QStringLiteral("FILE"));
    commandLine.parser.addOption(csvOption);
    if (!commandLine.parse(arguments, 1, std::numeric_limits<int>::max()))
        return kUsageError;

    std::string key;
    if (reportingErrors([&] { key = commandLine.key().key(); }) != kSuccess)
        return kFailure;

    // Every folder is listed whatever happens to the others; a refused file
    // or a folder that cannot be listed makes the status 1 at the end.
    ResultIndex index({key, regionalDecimalSeparator(), 0});
    bool anyFailed = false;
    QList<QStringList> table{resultListHeader()};
    for (const QString& folder : commandLine.parser.positionalArguments()) {
        const int status = reportingErrors([&] {
            for (const ResultRow& row : index.scan(fileSystemPath(folder))) {
                table << resultListFields(row);
                anyFailed = anyFailed || row.refused;
            }
        });
        anyFailed = anyFailed || status != kSuccess;
    }

    if (!commandLine.parser.isSet(csvOption)) {
        writeToStandardOutput(alignedTable(table, isNumberColumn));
    } else {
        for (const QStringList& row : table.mid(1)) {
            if (row.constLast() != QLatin1String("ok"))
                printError(row.constFirst() + QStringLiteral(": ") + row.constLast());
        }
        if (reportingErrors([&] { writeWholeFile(commandLine.parser.value(csvOption), csvTable(table)); }) != kSuccess)
            return kFailure;
    }
    return anyFailed ? kFailure : kSuccess;
}
