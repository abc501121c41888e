// SPDX-License-Identifier: GPL-3.0-or-later

// The table writers of a build without libxlsxwriter and ReadStat
// (TARPEN_RESEARCH_TABLES=OFF, where the platform lacks them): each export
// says that this build does not write its format.

#include "SavFile.h"
#include "XlsxWorkbook.h"

void writeXlsxWorkbook(const ResearchTable&, const std::filesystem::path&)
{
    throw WorkbookError("This build of Tarpen does not write Excel files");
}

void writeSavFile(const ResearchTable&, std::ostream&)
{
    throw SavFileError("This build of Tarpen does not write SPSS files");
}
