// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The report of a result (ReportPage.h): the document's title lines and
// analysis, and its chart drawn as vectors.

#include "ReportPage.h"

class ResultChart;
class ResultDocument;

// Printed on the day of documentTime() (export/PdfBytes.h); the chart
// shows the document and outlives the report.
ReportPage resultReport(const ResultDocument& document, ResultChart& chart);
