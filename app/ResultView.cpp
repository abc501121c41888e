// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultView.h"

#include "chart/ResultChart.h"
#include "export/AnalysisText.h"
#include "result/Windows1251Text.h"

#include <QPlainTextEdit>

namespace {

// Passes the parts of a loaded result on to widgets, strings and values that belong to the caller;
// the view holds only references, so they must outlive it. Names, titles and labels are decoded
// from Windows-1251 on the way, and a point goes both to the chart and to the shared values. The
// repaint lock on the memo spans two methods: setAnalysis() takes it and the destructor gives it
// back.
ResultChart::SeriesIndex chartSeriesOf(TaskSeries series)
{
    switch (series) {
    case TaskSeries::Wrong: return ResultChart::WrongSeries;
    case TaskSeries::Correct: return ResultChart::CorrectSeries;
    case TaskSeries::Extra: return ResultChart::ExtraSeries;
    case TaskSeries::Mean: return ResultChart::MeanSeries;
    case TaskSeries::LowerBound: return ResultChart::LowerBoundSeries;
    case TaskSeries::UpperBound: return ResultChart::UpperBoundSeries;
    case TaskSeries::Time: return ResultChart::TimeSeries;
    }
    // Reaching this point is undefined behaviour, so a new TaskSeries value needs its own case
    // above.
    Q_UNREACHABLE();
}

QStringList decodeLines(const std::vector<std::string_view>& lines)
{
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string_view line : lines)
        decoded.append(decodeWindows1251(line));
    return decoded;
}

} // namespace

ResultView::ResultView(QPlainTextEdit& memo, ResultChart& chart, QString& fileStem, QString& subjectLine,
                       ResultValues& values)
    : m_memo(memo)
    , m_chart(chart)
    , m_fileStem(fileStem)
    , m_subjectLine(subjectLine)
    , m_values(values)
{ }

ResultView::~ResultView()
{
    // If setAnalysis() was not called, the memo's update state is left as it was found.
    if (m_memoLocked)
        m_memo.setUpdatesEnabled(true);
}

void ResultView::clearSeries()
{
    for (int i = 0; i < m_chart.seriesCount(); ++i)
        m_chart.series(i).clear();
    // The caption may name the counts of a point of the previous result,
    // which are gone now: it must not show them with another person's chart
    // (nor put them into the exported picture).
    m_chart.resetBottomAxisCaption();
}

void ResultView::setFileStem(std::string_view line)
{
    m_fileStem = decodeWindows1251(line);
}

void ResultView::setSubjectLine(std::string_view line)
{
    m_subjectLine = decodeWindows1251(line);
}

void ResultView::setStatistics(double mean, double sd)
{
    m_values.mean = mean;
    m_values.sd = sd;
}

void ResultView::setAnalysis(const std::vector<std::string_view>& lines)
{
    // Updates go off before the text changes, and the flag tells the destructor to turn them on
    // again.
    m_memo.setUpdatesEnabled(false);
    m_memoLocked = true;
    m_memo.setPlainText(analysisMemoText(lines));
}

void ResultView::addPoint(TaskSeries series, double x, double y, std::string_view label)
{
    // The chart gets the point with its decoded label, the values get the same coordinates without
    // it.
    m_chart.series(chartSeriesOf(series)).addXY(x, y, decodeWindows1251(label));
    m_values.takePoint(series, x, y);
}

void ResultView::setTitle(const std::vector<std::string_view>& lines)
{
    m_chart.setTitle(decodeLines(lines));
}

void ResultView::setFoot(std::string_view line)
{
    m_chart.setFoot({decodeWindows1251(line)});
}
