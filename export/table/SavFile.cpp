// SPDX-License-Identifier: GPL-3.0-or-later

#include "SavFile.h"

#include "base/StreamErrors.h"

#include <readstat.h>

#include <algorithm>
#include <memory>

namespace {

// Days from the start of the Gregorian calendar (14 October 1582), where SPSS
// counts its dates from, to 1970-01-01.
constexpr double kSpssEpochDays = 141428;
// SPSS keeps a date as seconds, so the day count is multiplied by this.
constexpr double kSecondsPerDay = 86400;
// The widest string variable SPSS keeps.
constexpr std::size_t kWidestString = 32767;

// ReadStat's output callback; context is the stream that writeSavFile hands to
// readstat_begin_writing_sav. A return of -1 tells ReadStat that the bytes were not written, and
// the error it then reports is thrown by check.
ssize_t writeBytes(const void* data, size_t length, void* context)
{
    auto& out = *static_cast<std::ostream*>(context);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
    return out ? static_cast<ssize_t>(length) : -1;
}

void check(readstat_error_t error)
{
    if (error != READSTAT_OK)
        throw SavFileError(readstat_error_message(error));
}

// Frees the writer on each way out of writeSavFile, including the exceptions that check throws.
// Variables and label sets belong to the writer and go with it.
struct WriterDeleter
{
    void operator()(readstat_writer_t* writer) const { readstat_writer_free(writer); }
};

// The width in bytes of UTF-8, not in letters: "Файл" needs 8. It is at least 1, so a column whose
// texts are all empty, or a table without records, still gets a string variable of some width. The
// column must have a text function.
std::size_t widestText(const ResearchTable& table, const ResearchColumn& column)
{
    std::size_t width = 1;
    for (const StudyRecord& record : table.records)
        width = std::max(width, column.text(record).size());
    return std::min(width, kWidestString);
}

} // namespace

void writeSavFile(const ResearchTable& table, std::ostream& out)
{
    const std::unique_ptr<readstat_writer_t, WriterDeleter> owner(readstat_writer_init());
    readstat_writer_t* writer = owner.get();
    check(readstat_set_data_writer(writer, writeBytes));
    check(readstat_writer_set_file_label(writer, "Оперативная память на числа"));

    const std::map<std::string, int> codes = levelCodes(table);
    readstat_label_set_t* levels = readstat_add_label_set(writer, READSTAT_TYPE_INT32, "levels");
    // The map is ordered by word, which puts высокий (3) before низкий (1); sorting pairs with the
    // code first restores the order of the levels.
    std::vector<std::pair<int, std::string>> byCode;
    for (const auto& [word, code] : codes)
        byCode.emplace_back(code, word);
    std::ranges::sort(byCode);
    for (const auto& [code, word] : byCode)
        readstat_label_int32_value(levels, code, word.c_str());

    const std::vector<ResearchColumn> columns = resultColumns(table.pseudonymised);
    // Runs parallel to columns: variables[i] belongs to columns[i], which the row loop relies on.
    std::vector<readstat_variable_t*> variables;
    for (const ResearchColumn& column : columns) {
        readstat_variable_t* variable = nullptr;
        switch (column.kind) {
        case ColumnKind::Text:
            variable
                = readstat_add_variable(writer, column.name.c_str(), READSTAT_TYPE_STRING, widestText(table, column));
            readstat_variable_set_measure(variable, READSTAT_MEASURE_NOMINAL);
            break;
        case ColumnKind::Level:
            variable = readstat_add_variable(writer, column.name.c_str(), READSTAT_TYPE_INT32, 0);
            readstat_variable_set_label_set(variable, levels);
            readstat_variable_set_format(variable, "F2.0");
            readstat_variable_set_measure(variable, READSTAT_MEASURE_ORDINAL);
            break;
        case ColumnKind::Date:
            variable = readstat_add_variable(writer, column.name.c_str(), READSTAT_TYPE_DOUBLE, 0);
            readstat_variable_set_format(variable, "EDATE10");
            readstat_variable_set_measure(variable, READSTAT_MEASURE_SCALE);
            break;
        case ColumnKind::Number:
            variable = readstat_add_variable(writer, column.name.c_str(), READSTAT_TYPE_DOUBLE, 0);
            // The format sets only how the number is shown; the double itself is stored unrounded.
            readstat_variable_set_format(variable, column.decimals == 0 ? "F8.0" : "F8.2");
            readstat_variable_set_measure(variable, READSTAT_MEASURE_SCALE);
            break;
        }
        readstat_variable_set_label(variable, column.label.c_str());
        variables.push_back(variable);
    }

    // The variables have to be complete before this call, and the number of cases is declared
    // here, so the loop below must write exactly one row for each record.
    check(readstat_begin_writing_sav(writer, &out, static_cast<long>(table.records.size())));
    check(readstat_validate_metadata(writer));
    for (const StudyRecord& record : table.records) {
        check(readstat_begin_row(writer));
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const ResearchColumn& column = columns[index];
            readstat_variable_t* variable = variables[index];
            switch (column.kind) {
            case ColumnKind::Text:
                check(readstat_insert_string_value(writer, variable, column.text(record).c_str()));
                break;
            case ColumnKind::Level:
                // levelCodes leaves out the empty word, so a record without a level finds no code
                // and gets a missing value.
                if (const auto code = codes.find(record.row.levelWord); code != codes.end())
                    check(readstat_insert_int32_value(writer, variable, code->second));
                else
                    check(readstat_insert_missing_value(writer, variable));
                break;
            case ColumnKind::Date:
                if (record.row.date) {
                    // 1970-01-02 is day 1, hence 141429 in SPSS's count, and is stored as
                    // 12219465600 seconds.
                    const double days = daysSinceEpoch(*record.row.date) + kSpssEpochDays;
                    check(readstat_insert_double_value(writer, variable, days * kSecondsPerDay));
                } else {
                    check(readstat_insert_missing_value(writer, variable));
                }
                break;
            case ColumnKind::Number:
                if (const auto value = column.numberOf(record))
                    check(readstat_insert_double_value(writer, variable, *value));
                else
                    check(readstat_insert_missing_value(writer, variable));
                break;
            }
        }
        check(readstat_end_row(writer));
    }
    check(readstat_end_writing(writer));
    // Bytes may still sit in the stream's buffer; flushing brings a late failure to light before
    // the caller commits the file.
    out.flush();
    if (!out)
        throw WriteError();
}
