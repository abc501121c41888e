// SPDX-License-Identifier: GPL-3.0-or-later

// The SPSS writer of a build without ReadStat (TARPEN_SAV_TABLES=OFF, where
// the platform lacks it): the export says that this build does not write
// its format.

#include "SavFile.h"

void writeSavFile(const ResearchTable&, std::ostream&)
{
    throw SavFileError("This build of Tarpen does not write SPSS files");
}
