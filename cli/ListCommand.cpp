// SPDX-License-Identifier: GPL-3.0-or-later

#include "Commands.h"

#include "CommandLine.h"
#include "ResultListTable.h"
#include "StatisticsTable.h"
#include "SummaryTable.h"
#include "app/AppLocations.h"
#include "export/FileWriting.h"
#include "export/table/Pseudonyms.h"
#include "export/table/TableExport.h"
#include "result/DecimalSeparator.h"
#include "result/GroupSummary.h"
#include "result/LosslessFileName.h"
#include "result/ResultIndex.h"
#include "result/ResultKeySetting.h"

#include <QCoreApplication>

#include <filesystem>

namespace {

// Scans the given folders for results and passes what it finds to the outputs asked for: a CSV
// list, the group summary, the Excel and SPSS files, or an aligned table when none of these is
// chosen. The options are checked first, then the key and the pseudonym secret are fetched, so a
// failure there ends the run before any folder is scanned. Each row kept from the scan is held
// twice, as text fields for the lists and as a ResultRow for the statistics and the research
// table. The research table comes last because it takes the rows over.
QCommandLineOption fileOption(const char* name, const char* description)
{
    return {QString::fromLatin1(name), QCoreApplication::translate("ListCommand", description), QStringLiteral("FILE")};
}

} // namespace

int runListCommand(const QStringList& arguments)
{
    CommandLine commandLine(
        QStringLiteral("list [--key KEY] [--csv FILE] [--xlsx FILE] [--sav FILE] [--pseudonymise] [--stats] DIR..."));
    commandLine.addKeyOption();
    const QCommandLineOption csvOption = fileOption("csv", "Write the list as a CSV table; - for standard output.");
    const QCommandLineOption xlsxOption = fileOption("xlsx", "Write the results as an Excel workbook.");
    const QCommandLineOption savOption = fileOption("sav", "Write the results as an SPSS data file.");
    const QCommandLineOption pseudonymiseOption(
        QStringLiteral("pseudonymise"),
        QCoreApplication::translate("ListCommand",
                                    "Leave the names out of the Excel and SPSS files, with pseudonyms."));
    const QCommandLineOption statsOption(QStringLiteral("stats"),
                                         QCoreApplication::translate("ListCommand", "Print the group summary."));
    commandLine.parser.addOptions({csvOption, xlsxOption, savOption, pseudonymiseOption, statsOption});
    if (!commandLine.parse(arguments, 1, std::numeric_limits<int>::max()))
        return kUsageError;
    const QCommandLineParser& parser = commandLine.parser;
    const bool tables = parser.isSet(xlsxOption) || parser.isSet(savOption);
    const bool pseudonymised = parser.isSet(pseudonymiseOption);
    // With --stats alone there is no file for the pseudonyms to go into, so the option is refused;
    // --stats beside --xlsx or --sav is accepted.
    if (pseudonymised && (!tables || parser.isSet(csvOption))) {
        // The CSV list and the printed table keep the names: a pseudonymised
        // export must not sit beside one that names everybody.
        printError(
            QCoreApplication::translate("ListCommand", "--pseudonymise applies to --xlsx and --sav, without --csv"));
        return commandLine.usageError();
    }

    std::string key;
    if (reportingErrors([&] { key = commandLine.key().key(); }) != kSuccess)
        return kFailure;
    // Stays unset without --pseudonymise and reaches researchTable in that state, so a plain
    // export does not depend on the secret being available.
    std::optional<QByteArray> secret;
    if (pseudonymised && reportingErrors([&] {
                             secret = AppLocations::forProgram(QCoreApplication::applicationDirPath()).pseudonymKey();
                         }) != kSuccess)
        return kFailure;

    // Every folder is listed whatever happens to the others; a refused file
    // or a folder that cannot be listed makes the status 1 at the end.
    ResultIndex index({key, regionalDecimalSeparator(), 0});
    bool anyFailed = false;
    QList<QStringList> table{resultListHeader()};
    std::vector<ResultRow> rows;
    for (const QString& folder : parser.positionalArguments()) {
        // Errors are caught folder by folder: rows already added stay in the list and the loop
        // goes on with the next folder.
        const int status = reportingErrors([&] {
            for (ResultRow& row : index.scan(fileSystemPath(folder))) {
                // The index has a row for each folder in the folder, as the
                // Open dialog lists them; a list of results has none.
                std::error_code error;
                // Given an error code, the test does not throw: a path that cannot be examined
                // counts as no folder, and its row stays in the list.
                if (std::filesystem::is_directory(row.path, error))
                    continue;
                // The text fields are made, and refused is read, before the row is moved into
                // rows.
                table << resultListFields(row);
                anyFailed = anyFailed || row.refused;
                rows.push_back(std::move(row));
            }
        });
        anyFailed = anyFailed || status != kSuccess;
    }

    // A refused file shows its message in the status column of this table, so it is not reported
    // separately as it is for the other outputs.
    if (!parser.isSet(csvOption) && !tables && !parser.isSet(statsOption)) {
        if (reportingErrors([&] { writeToStandardOutput(alignedTable(table, isNumberColumn)); }) != kSuccess)
            return kFailure;
        return anyFailed ? kFailure : kSuccess;
    }
    // The header is skipped, as its last field, "status", would otherwise be taken for the message
    // of a refused file.
    for (const QStringList& row : table.mid(1)) {
        if (row.constLast() != QLatin1String("ok"))
            printError(row.constFirst() + QStringLiteral(": ") + row.constLast());
    }
    if (parser.isSet(csvOption)) {
        const QString target = parser.value(csvOption);
        if (target == QLatin1String("-")) {
            if (reportingErrors([&] { writeToStandardOutput(csvTable(table)); }) != kSuccess)
                return kFailure;
        } else if (reportingErrors([&] { writeWholeFile(target, csvTable(table)); }) != kSuccess)
            return kFailure;
    }
    if (parser.isSet(statsOption)) {
        // These are pointers into rows, which must neither grow nor be moved from until the
        // summary has been printed.
        std::vector<const ResultRow*> shown;
        for (const ResultRow& row : rows)
            shown.push_back(&row);
        if (reportingErrors([&] { writeToStandardOutput(statisticsTable(summariseGroup(shown))); }) != kSuccess)
            return kFailure;
    }
    if (tables) {
        // The rows are given away here, so nothing after this may read them. One table serves both
        // formats.
        const ResearchTable research = researchTable(std::move(rows), secret);
        for (const auto& [option, format] :
             {std::pair{&xlsxOption, TableFormat::Xlsx}, {&savOption, TableFormat::Sav}}) {
            // The workbook comes first: if it cannot be saved, the command ends and the SPSS file
            // is not attempted.
            if (parser.isSet(*option)
                && reportingErrors([&] { saveResearchTable(parser.value(*option), format, research); }) != kSuccess)
                return kFailure;
        }
    }
    return anyFailed ? kFailure : kSuccess;
}
