// SPDX-License-Identifier: GPL-3.0-or-later

// The Excel writer of a build without libxlsxwriter (TARPEN_XLSX_TABLES=OFF,
// where the platform lacks it): the export says that this build does not
// write its format.

#include "XlsxWorkbook.h"

void writeXlsxWorkbook(const ResearchTable&, const std::filesystem::path&)
{
    throw WorkbookError("This build of Tarpen does not write Excel files");
}
