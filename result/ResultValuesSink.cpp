// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultValuesSink.h"

// Fills the caller's ResultValues from the calls a loader makes on it. clearSeries zeroes the
// whole of it, mean and SD included, so it has to come before setStatistics and addPoint; the two
// text lines outlive it.
void ResultValuesSink::clearSeries()
{
    m_values = ResultValues();
}

void ResultValuesSink::setFileStem(std::string_view line)
{
    m_fileStem = line;
}

void ResultValuesSink::setSubjectLine(std::string_view line)
{
    m_subjectLine = line;
}

void ResultValuesSink::setStatistics(double mean, double sd)
{
    m_values.mean = mean;
    m_values.sd = sd;
}

void ResultValuesSink::setAnalysis(const AnalysisLines& /*analysis*/)
{ }

void ResultValuesSink::addPoint(TaskSeries series, double x, double y, std::string_view /*label*/)
{
    m_values.takePoint(series, x, y);
}

void ResultValuesSink::setTitle(const std::vector<std::string_view>& /*lines*/)
{ }

void ResultValuesSink::setFoot(std::string_view /*line*/)
{ }
