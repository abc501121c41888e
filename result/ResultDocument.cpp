// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultDocument.h"

#include "AnalysisMemoText.h"
#include "DecimalSeparator.h"
#include "OpenFailureHint.h"
#include "ResultFile.h"
#include "Windows1251Text.h"

#include <utility>

// The memo is filled once the lines are loaded and, on a failure, its hint
// found: nothing reads the text after that, so the fill gives back its pages
// as it goes, and a large result is not held beside the whole memo.
void ResultDocument::open(const QString& fileName, const std::string& key)
{
    const ResultText lines = readResultLines(fileName, key);
    m_fileName = fileName;
    m_whole = false;
    m_opening = true;
    try {
        loadResultExplained(lines, key, regionalDecimalSeparator(), *this);
    } catch (...) {
        showOpenedAnalysis();
        throw;
    }
    showOpenedAnalysis();
    m_whole = true;
}

void ResultDocument::showOpenedAnalysis()
{
    m_opening = false;
    const std::optional<AnalysisLines> analysis = std::exchange(m_openedAnalysis, std::nullopt);
    if (analysis)
        fillAnalysisMemo(m_analysis, *analysis, ShownBytes::Released);
}

void ResultDocument::load(const QString& fileName, const ResultText& lines, char decimalSeparator)
{
    m_fileName = fileName;
    m_whole = false;
    loadResult(lines, decimalSeparator, *this);
    m_whole = true;
}

void ResultDocument::clearSeries()
{
    for (std::vector<ChartPoint>& points : m_points)
        points.clear();
}

void ResultDocument::setFileStem(std::string_view line)
{
    m_fileStem = decodeWindows1251(line);
}

void ResultDocument::setSubjectLine(std::string_view line)
{
    m_subjectLine = decodeWindows1251(line);
}

void ResultDocument::setStatistics(double mean, double sd)
{
    m_values.mean = mean;
    m_values.sd = sd;
}

void ResultDocument::setAnalysis(const AnalysisLines& analysis)
{
    if (m_opening)
        m_openedAnalysis = analysis;
    else
        fillAnalysisMemo(m_analysis, analysis);
}

void ResultDocument::addPoint(TaskSeries series, double x, double y, std::string_view label)
{
    m_points[static_cast<std::size_t>(series)].push_back({x, y, decodeWindows1251(label)});
    m_values.takePoint(series, x, y);
}

void ResultDocument::setTitle(const std::vector<std::string_view>& lines)
{
    m_title.clear();
    for (const std::string_view line : lines)
        m_title.append(decodeWindows1251(line));
}

void ResultDocument::setFoot(std::string_view line)
{
    m_foot = QStringList{decodeWindows1251(line)};
}
