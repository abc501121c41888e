// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultReport.h"

#include "AnalysisText.h"
#include "chart/ResultChart.h"
#include "result/ResultDocument.h"

#include <QFileInfo>

ReportPage resultReport(const ResultDocument& document, ResultChart& chart, const QDate& printDate)
{
    ReportContent content;
    content.titleLines = document.title();
    content.analysisLines = analysisLines(document.analysis());
    content.resultFileName = QFileInfo(document.fileName()).fileName();
    content.printDate = printDate;
    content.chartSize = chart.size();
    content.drawChart = [&chart](QPainter& painter, const QRectF& target) { chart.drawOnPaper(painter, target); };
    return ReportPage(std::move(content));
}
