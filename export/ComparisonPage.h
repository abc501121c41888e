// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The comparison of a person's results as a document to file: one A4 page
// in landscape with a title (the person, the first and the last date, the
// number of tests, or that they are of different persons), the chart as
// vectors across the page, without the title it shows on screen, and under it a
// table of the compared results, and a foot with the program and the date
// of printing.

#include <QByteArray>
#include <QDate>

class CompareChart;

// The PDF bytes of the chart as it stands, the same bytes for the same
// comparison (export/PdfBytes.h).
QByteArray comparisonPdf(const CompareChart& chart, const QDate& printDate);
