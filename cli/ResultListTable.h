// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rows of the results index as tarpen-cli list shows them: the columns
// of the batch summary (SummaryTable.h), then the date (yyyy-mm-dd, when the
// date line holds one), the level line and the status ("ok", or the message
// of a refused file, as the window's message box words it).

#include "result/ResultRow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

QStringList resultListHeader();
QStringList resultListFields(const ResultRow& row);

// The columns of resultListFields that hold numbers.
bool isNumberColumn(qsizetype column);

// An aligned table in UTF-8: columns two blanks apart, the fields of the
// number columns to the right.
QByteArray alignedTable(const QList<QStringList>& rowsWithHeader, bool (*rightAligned)(qsizetype column));
