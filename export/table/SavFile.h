// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results table as an SPSS data file (.sav, ReadStat): one case a
// result, with the variables of resultColumns (ASCII names, Russian labels),
// strings in UTF-8, the date as an SPSS date (dd.mm.yyyy), the level as a
// number with value labels in the order of the levels, and the numbers as
// numbers (missing where a value is unknown).

#include "ResearchTable.h"

#include <ostream>
#include <stdexcept>

class SavFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the whole file to out; SavFileError with ReadStat's message when it
// cannot, WriteError when out fails.
void writeSavFile(const ResearchTable& table, std::ostream& out);
