// SPDX-License-Identifier: GPL-3.0-or-later

#include "XlsxWorkbook.h"

#include "result/GroupSummary.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Builds an Excel workbook of four sheets from a ResearchTable: a row per record, a row per record
// and task, a summary with level counts, and the files that were refused. Each sheet is filled by
// its own function through a Sheet, which writes cells, turns library errors into WorkbookError
// and remembers how wide the columns need to be. Rows count from 0, the header's, and are written
// strictly downwards, as the constant-memory mode demands; widths are set once the cells are in.
// The workbook owns worksheets and formats, so it is closed last, on an exception too.
constexpr double kNarrowest = 6;
constexpr double kWidest = 60;

// Characters of UTF-8 text, as a column's width counts them.
std::size_t characters(const std::string& text)
{
    // Counts the bytes that start a character, leaving out UTF-8 continuation bytes (10xxxxxx):
    // "Файл" has 8 bytes and counts as 4.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// One worksheet and the widest content seen in each of its columns. The worksheet and formats
// belong to the workbook, so a Sheet must not be used after workbook_close. setWidths comes last,
// as it applies what the cell methods have gathered.
class Sheet
{
public:
    Sheet(lxw_workbook* workbook, const char* name, lxw_format* header)
        : m_sheet(workbook_add_worksheet(workbook, name))
        , m_header(header)
    { }

    void header(lxw_row_t row, const std::vector<std::string>& names)
    {
        for (std::size_t column = 0; column < names.size(); ++column)
            text(row, static_cast<lxw_col_t>(column), names[column], m_header);
    }
    void text(lxw_row_t row, lxw_col_t column, const std::string& value, lxw_format* format = nullptr)
    {
        // An empty text writes no cell, but still registers the column, so that it gets the
        // narrowest width at least.
        if (!value.empty())
            check(worksheet_write_string(m_sheet, row, column, value.c_str(), format));
        fit(column, characters(value));
    }
    void number(lxw_row_t row, lxw_col_t column, std::optional<double> value, lxw_format* format = nullptr)
    {
        if (value) {
            check(worksheet_write_number(m_sheet, row, column, *value, format));
            // A flat 8 characters, whatever the number's length; an unknown value leaves the cell
            // blank.
            fit(column, 8);
        }
    }
    void date(lxw_row_t row, lxw_col_t column, const std::optional<std::chrono::year_month_day>& value,
              lxw_format* format)
    {
        if (!value)
            return;
        lxw_datetime datetime{static_cast<int>(value->year()),
                              static_cast<int>(unsigned(value->month())),
                              static_cast<int>(unsigned(value->day())),
                              0,
                              0,
                              0};
        check(worksheet_write_datetime(m_sheet, row, column, &datetime, format));
        fit(column, 10);
    }
    void freezeHeader() { worksheet_freeze_panes(m_sheet, 1, 0); }
    // A table with a header row: frozen, with an autofilter over its rows.
    void table(lxw_row_t rows, lxw_col_t columns)
    {
        freezeHeader();
        // rows is the index of the last row, the header being row 0: three records give the range
        // 0 to 3. Without columns, columns - 1 would wrap round, as lxw_col_t is unsigned.
        if (columns > 0)
            check(worksheet_autofilter(m_sheet, 0, 0, rows, columns - 1));
    }
    void setWidths()
    {
        for (std::size_t column = 0; column < m_widths.size(); ++column) {
            // Two characters of room, then the limits: 20 becomes 22, 3 becomes 6 and 100 becomes
            // 60.
            const double width = std::clamp(static_cast<double>(m_widths[column]) + 2, kNarrowest, kWidest);
            check(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width,
                                       nullptr));
        }
    }

    static void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            throw WorkbookError(lxw_strerror(error));
    }

private:
    void fit(lxw_col_t column, std::size_t width)
    {
        if (m_widths.size() <= column)
            m_widths.resize(column + 1, 0);
        m_widths[column] = std::max(m_widths[column], width);
    }

    lxw_worksheet* m_sheet;
    lxw_format* m_header;
    std::vector<std::size_t> m_widths;
};

// The formats shared by the sheets. They are created in the workbook and freed with it, so this
// holds plain pointers and frees nothing.
struct Formats
{
    explicit Formats(lxw_workbook* workbook)
        : header(workbook_add_format(workbook))
        , date(workbook_add_format(workbook))
        , whole(workbook_add_format(workbook))
        , twoDecimals(workbook_add_format(workbook))
        , manyDecimals(workbook_add_format(workbook))
    {
        format_set_bold(header);
        format_set_num_format(date, "dd.mm.yyyy");
        format_set_num_format(whole, "0");
        format_set_num_format(twoDecimals, "0.00");
        format_set_num_format(manyDecimals, "0.0000");
    }

    lxw_format* of(const ResearchColumn& column) const { return column.decimals == 0 ? whole : twoDecimals; }

    lxw_format* header;
    lxw_format* date;
    lxw_format* whole;
    lxw_format* twoDecimals;
    lxw_format* manyDecimals;
};

std::vector<std::string> names(const std::vector<ResearchColumn>& columns)
{
    std::vector<std::string> list;
    for (const ResearchColumn& column : columns)
        list.push_back(column.name);
    return list;
}

// The cells of a record's columns, from the first column on.
void writeRecord(Sheet& sheet, const Formats& formats, lxw_row_t row, const std::vector<ResearchColumn>& columns,
                 const StudyRecord& record)
{
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const ResearchColumn& column = columns[index];
        const auto at = static_cast<lxw_col_t>(index);
        switch (column.kind) {
        // Level goes in as its word; the numeric codes are for SPSS.
        case ColumnKind::Text:
        case ColumnKind::Level: sheet.text(row, at, column.text(record)); break;
        case ColumnKind::Number: sheet.number(row, at, column.numberOf(record), formats.of(column)); break;
        case ColumnKind::Date: sheet.date(row, at, record.row.date, formats.date); break;
        }
    }
}

void writeResults(lxw_workbook* workbook, const Formats& formats, const ResearchTable& table)
{
    Sheet sheet(workbook, "Результаты", formats.header);
    const std::vector<ResearchColumn> columns = resultColumns(table.pseudonymised);
    sheet.header(0, names(columns));
    lxw_row_t row = 0;
    for (const StudyRecord& record : table.records)
        writeRecord(sheet, formats, ++row, columns, record);
    // After the loop row is the index of the last record's row, or 0 when there are no records.
    sheet.table(row, static_cast<lxw_col_t>(columns.size()));
    sheet.setWidths();
}

// The long form of the results: each record takes kTaskCount rows, which repeat its person columns
// and differ in the task number and the task's values.
void writeTasks(lxw_workbook* workbook, const Formats& formats, const ResearchTable& table)
{
    Sheet sheet(workbook, "Задания", formats.header);
    const std::vector<ResearchColumn> columns = personColumns(table.pseudonymised);
    std::vector<std::string> header = names(columns);
    header.push_back("task");
    for (const StudyVariable& variable : taskVariables())
        header.push_back(variable.name);
    sheet.header(0, header);
    lxw_row_t row = 0;
    for (const StudyRecord& record : table.records) {
        for (int task = 0; task < ResultLayout::kTaskCount; ++task) {
            writeRecord(sheet, formats, ++row, columns, record);
            // The cells go on after the person columns in the order in which the header was put
            // together; both loops over taskVariables have to stay alike.
            auto column = static_cast<lxw_col_t>(columns.size());
            // Tasks are counted from 0 in the values and shown from 1.
            sheet.number(row, column++, task + 1, formats.whole);
            for (const StudyVariable& variable : taskVariables()) {
                const bool time = variable.name == "time";
                sheet.number(row, column++, variable.value(record.row.values, task),
                             time ? formats.twoDecimals : formats.whole);
            }
        }
    }
    sheet.table(row, static_cast<lxw_col_t>(header.size()));
    sheet.setWidths();
}

void writeSummary(lxw_workbook* workbook, const Formats& formats, const ResearchTable& table)
{
    Sheet sheet(workbook, "Сводка", formats.header);
    std::vector<const ResultRow*> rows;
    for (const StudyRecord& record : table.records)
        rows.push_back(&record.row);
    const GroupSummary summary = summariseGroup(rows);

    sheet.header(0, {"variable", "label", "n", "mean", "sd", "median", "min", "max"});
    lxw_row_t row = 0;
    for (const VariableSummary& variable : summary.variables) {
        ++row;
        sheet.text(row, 0, variable.variable->name);
        sheet.text(row, 1, variable.variable->label);
        sheet.number(row, 2, double(summary.count), formats.whole);
        sheet.number(row, 3, variable.mean, formats.manyDecimals);
        sheet.number(row, 4, variable.sd, formats.manyDecimals);
        sheet.number(row, 5, variable.median, formats.manyDecimals);
        sheet.number(row, 6, variable.minimum, formats.manyDecimals);
        sheet.number(row, 7, variable.maximum, formats.manyDecimals);
    }
    // With no variables to list, a row still says that n is 0.
    if (summary.variables.empty()) {
        sheet.text(++row, 0, "n");
        sheet.number(row, 2, 0, formats.whole);
    }
    // One blank row separates the two blocks: after a last row 5, the level header stands in row 7
    // and the first level in row 8.
    row += 2;
    sheet.text(row, 0, "level", formats.header);
    sheet.text(row, 2, "count", formats.header);
    for (const LevelCount& level : summary.levels) {
        sheet.text(++row, 0, level.word);
        sheet.number(row, 2, double(level.count), formats.whole);
    }
    // Only frozen: one autofilter range would not fit two blocks with different columns.
    sheet.freezeHeader();
    sheet.setWidths();
}

void writeRefused(lxw_workbook* workbook, const Formats& formats, const ResearchTable& table)
{
    Sheet sheet(workbook, "Не прочитано", formats.header);
    if (table.pseudonymised) {
        // The files' names and Open's messages, which name them, stay out.
        sheet.header(0, {"refused"});
        sheet.number(1, 0, double(table.refused.size()), formats.whole);
        sheet.setWidths();
        return;
    }
    sheet.header(0, {"file", "message"});
    lxw_row_t row = 0;
    for (const ResultRow& refused : table.refused) {
        sheet.text(++row, 0, refused.file);
        sheet.text(row, 1, messageLine(refused));
    }
    sheet.table(row, 2);
    sheet.setWidths();
}

} // namespace

void writeXlsxWorkbook(const ResearchTable& table, const std::filesystem::path& fileName)
{
    const std::string name = fileName.string();
    // Each row goes out as it is written (into the library's unnamed
    // temporary files, tmpfile()): for 10,000 results half the peak memory
    // and a little faster (bench/research_tables). It needs the rows in
    // order, as they are written here.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(name.c_str(), &options);
    if (!workbook)
        throw WorkbookError("Cannot create workbook");
    try {
        const Formats formats(workbook);
        writeResults(workbook, formats, table);
        writeTasks(workbook, formats, table);
        writeSummary(workbook, formats, table);
        writeRefused(workbook, formats, table);
    } catch (...) {
        // Closing also frees the workbook, so it is needed on failure too; its result is dropped
        // in favour of the exception on its way.
        workbook_close(workbook);
        throw;
    }
    // The file is put together only on closing, so errors in writing it show up here. This stands
    // outside the try block so that the workbook is not closed twice.
    Sheet::check(workbook_close(workbook));
}
