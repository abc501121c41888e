// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results table as an Excel workbook (libxlsxwriter), in four sheets:
// "Результаты", one row a result (numbers as numbers, dates as dates, the
// header row frozen, an autofilter, widths that fit the contents);
// "Задания", one row a result and task, the long form that statistics tools
// want; "Сводка", the group summary; "Не прочитано", the files that did not
// open with Open's message (in a pseudonymised table only their number).

#include "ResearchTable.h"

#include <filesystem>
#include <stdexcept>

class WorkbookError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// libxlsxwriter writes the file by its name: fileName is a scratch file
// that no one else can have prepared (the caller's private folder); the
// caller gives the finished bytes their real name. WorkbookError with the
// library's message when writing fails.
void writeXlsxWorkbook(const ResearchTable& table, const std::filesystem::path& fileName);
