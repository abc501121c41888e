// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultReport.h"

#include "AnalysisText.h"
#include "PdfBytes.h"
#include "chart/ResultChart.h"
#include "result/ResultDocument.h"

#include <QFileInfo>

namespace {

// More lines than the longest report can show (no A4 page holds 100 rows of
// the analysis): a longer analysis is not copied whole.
constexpr qsizetype kMostLines = qsizetype{ReportPage::kMostPages} * 100;

} // namespace

ReportPage resultReport(const ResultDocument& document, ResultChart& chart)
{
    ReportContent content;
    content.titleLines = document.title();
    content.analysisLines = analysisLines(document.analysis(), kMostLines, &content.omittedLines);
    content.subjectLine = document.subjectLine();
    content.resultFileName = QFileInfo(document.fileName()).fileName();
    content.printDate = documentTime().date();
    content.chartSize = chart.size();
    content.drawChart = [&chart](QPainter& painter, const QRectF& target) { chart.drawOnPaper(painter, target); };
    return ReportPage(std::move(content));
}
