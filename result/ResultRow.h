// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One result file as the results list shows it: what Open reads from it, or,
// for a file that Open refuses, Open's message. Texts are UTF-8 (the result's
// Windows-1251 bytes by the lossless mapping of Windows1251.h).

#include "ResultValues.h"
#include "StudyValues.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct ResultRow
{
    // The file as the caller named its folder, joined with the file's name:
    // for showing. path is the absolute name that Open is given.
    std::string file;
    std::string fileName;
    std::filesystem::path path;

    bool refused = false;
    // For a refused file: the message as Open's message box shows it, its
    // hint on a second line.
    std::string message;

    std::string fileStem; // line 2
    std::string subjectLine; // line 1
    std::string subject; // line 3, the test person
    TestPerson person; // the name and age in line 3
    std::string dateLine; // line 4
    std::optional<std::chrono::year_month_day> date; // parsed from line 4
    std::string level; // line 8
    std::string levelWord; // its own word ("средний")
    ResultValues values;
};

// A refused file's message on one line, the hint after a blank: a cell of a
// table.
inline std::string messageLine(const ResultRow& row)
{
    std::string line = row.message;
    std::ranges::replace(line, '\n', ' ');
    return line;
}
