// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The batch's summary: one row per result that opened, for comparing test
// persons in a spreadsheet. RFC 4180 CSV in UTF-8 with a header row; numbers
// with a full stop whatever the regional settings. A text field that a
// spreadsheet would run as a formula (one that starts with = + - @, a tab or
// a carriage return, and is not a plain number) starts with an apostrophe.

#include <QByteArray>
#include <QList>
#include <QStringList>

QByteArray summaryTable(const QList<QStringList>& rows);

// The summary's header row, and any table of rows in the summary's CSV
// (the first row being the header).
QStringList summaryHeader();
QByteArray csvTable(const QList<QStringList>& rows);
