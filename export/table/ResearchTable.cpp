// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResearchTable.h"

#include "result/StudyValues.h"

#include <set>

namespace {

// Describes the table's columns as data, so that the writers can share one list: a column carries
// its name, label and kind and, except for the date, a function or a study variable that yields a
// record's value. personColumns gives the leading columns, and resultColumns appends one for each
// study variable. levelCodes numbers the level words for a table, and daysSinceEpoch turns a date
// into a plain number for formats that count time.
constexpr int kTimeDecimals = 2;

} // namespace

std::vector<ResearchColumn> personColumns(bool pseudonymised)
{
    std::vector<ResearchColumn> columns;
    if (pseudonymised) {
        columns.push_back(
            {"pseudonym", "Псевдоним испытуемого", ColumnKind::Text, [](const StudyRecord& r) { return r.pseudonym; }});
    } else {
        columns.push_back({"file", "Файл", ColumnKind::Text, [](const StudyRecord& r) { return r.row.file; }});
        columns.push_back(
            {"stem", "Шифр (FileStem)", ColumnKind::Text, [](const StudyRecord& r) { return r.row.fileStem; }});
        columns.push_back({"subject", "Строка испытуемого (SubjectLine)", ColumnKind::Text,
                           [](const StudyRecord& r) { return r.row.subjectLine; }});
        columns.push_back(
            {"name", "Испытуемый", ColumnKind::Text, [](const StudyRecord& r) { return r.row.person.name; }});
    }
    ResearchColumn age{"age", "Возраст, лет", ColumnKind::Number};
    age.number = [](const StudyRecord& r) {
        return r.row.person.age ? std::optional(double(*r.row.person.age)) : std::nullopt;
    };
    columns.push_back(age);
    // No text or number function here: the writers read row.date themselves for this kind.
    columns.push_back({"date", "Дата обследования", ColumnKind::Date});
    columns.push_back({"level", "Уровень оперативной зрительной памяти", ColumnKind::Level,
                       [](const StudyRecord& r) { return r.row.levelWord; }});
    return columns;
}

std::vector<ResearchColumn> resultColumns(bool pseudonymised)
{
    std::vector<ResearchColumn> columns = personColumns(pseudonymised);
    for (const StudyVariable& variable : studyVariables()) {
        ResearchColumn column{variable.name, variable.label, ColumnKind::Number};
        // Only the address is kept, so the variable has to outlive the columns.
        column.variable = &variable;
        // Variables that are not a task's value, and names such as t1_time, get two decimals; a
        // task value such as t5_nadd gets none.
        const bool time = !variable.taskValue || variable.name.ends_with("_time");
        column.decimals = time ? kTimeDecimals : 0;
        columns.push_back(column);
    }
    return columns;
}

std::map<std::string, int> levelCodes(const ResearchTable& table)
{
    std::map<std::string, int> codes{{"низкий", 1}, {"средний", 2}, {"высокий", 3}};
    std::set<std::string> others;
    for (const StudyRecord& record : table.records) {
        if (!record.row.levelWord.empty() && levelRank(record.row.levelWord) == kOtherLevelRank)
            others.insert(record.row.levelWord);
    }
    // Counting goes on from the three fixed codes, so the first other word gets 4; the set has
    // already put the words in byte order without duplicates.
    int code = static_cast<int>(codes.size());
    for (const std::string& word : others)
        codes[word] = ++code;
    return codes;
}

double daysSinceEpoch(const std::chrono::year_month_day& date)
{
    return static_cast<double>(std::chrono::sys_days(date).time_since_epoch().count());
}
