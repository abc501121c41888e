// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultDocument.h"

#include "AnalysisMemoText.h"
#include "DecimalSeparator.h"
#include "OpenFailureHint.h"
#include "ResultFile.h"
#include "Windows1251Text.h"

void ResultDocument::open(const QString& fileName, const std::string& key)
{
    const ResultText lines = readResultLines(fileName, key);
    m_fileName = fileName;
    m_whole = false;
    loadResultExplained(lines, key, regionalDecimalSeparator(), *this);
    m_whole = true;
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
