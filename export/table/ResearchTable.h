// SPDX-License-Identifier: GPL-3.0-or-later

// The results table as statistics tools take it: one record per result that
// opened, the files that did not, and the columns that the Excel and SPSS
// files share. In a pseudonymised table the records hold nothing that names
// the test person or the file (the file's name, FileStem, SubjectLine, the
// subject line and the name are empty) and a pseudonym in their place; age,
// date, level and the values stay.

#pragma once

#include "result/ResultRow.h"
#include "result/StudyVariables.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct StudyRecord
{
    ResultRow row;
    std::string pseudonym;
};

struct ResearchTable
{
    bool pseudonymised = false;
    std::vector<StudyRecord> records;
    std::vector<ResultRow> refused;
};

enum class ColumnKind { Text, Number, Date, Level };

struct ResearchColumn
{
    std::string name; // ASCII, fit for SPSS and R
    std::string label; // Russian
    ColumnKind kind = ColumnKind::Text;
    std::string (*text)(const StudyRecord& record) = nullptr; // Text and Level
    std::optional<double> (*number)(const StudyRecord& record) = nullptr; // Number without a variable
    const StudyVariable* variable = nullptr; // Number of a study variable
    int decimals = 0; // of a Number, as shown

    std::optional<double> numberOf(const StudyRecord& record) const
    {
        return variable ? std::optional(variable->of(record.row.values)) : number(record);
    }
};

// Who and when: file, stem, subject, name (or pseudonym alone), age, date,
// level.
std::vector<ResearchColumn> personColumns(bool pseudonymised);
// personColumns, then the study variables (mean, sd, t1_time, …, t5_nadd).
std::vector<ResearchColumn> resultColumns(bool pseudonymised);

// The level's code for SPSS: 1 низкий, 2 средний, 3 высокий, then the other
// words of the table from 4 on, in byte order. A record without a word has
// none.
std::map<std::string, int> levelCodes(const ResearchTable& table);

// Days from 1970-01-01.
double daysSinceEpoch(const std::chrono::year_month_day& date);
