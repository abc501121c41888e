// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving the results table as an Excel workbook (XlsxWorkbook.h) or an SPSS
// data file (SavFile.h), atomically and durably (base/SaveFile.h): the file
// appears complete or not at all.

#include "ResearchTable.h"

#include <QString>

#include <stdexcept>

// The name ends in neither .xlsx nor .sav.
class TableFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TableFormat { Xlsx, Sav };

// The format that the name's extension (.xlsx, .sav, in any letter case)
// stands for; TableFormatError for another.
TableFormat tableFormatOf(const QString& fileName);

// Throws CreateFileError, WriteError, or the writer's error.
void saveResearchTable(const QString& fileName, TableFormat format, const ResearchTable& table);
