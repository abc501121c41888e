// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A ResultSink that keeps only the numbers of a result, as Open reads them,
// and its FileStem and SubjectLine: what a list of results shows without
// building an analysis or a chart.

#include "ResultLoader.h"
#include "ResultValues.h"

#include <string>

class ResultValuesSink final : public ResultSink
{
public:
    explicit ResultValuesSink(ResultValues& values)
        : m_values(values)
    { }

    // Windows-1251 bytes of lines 2 and 1.
    const std::string& fileStem() const { return m_fileStem; }
    const std::string& subjectLine() const { return m_subjectLine; }

    void clearSeries() override;
    void setFileStem(std::string_view line) override;
    void setSubjectLine(std::string_view line) override;
    void setStatistics(double mean, double sd) override;
    void setAnalysis(const AnalysisLines& analysis) override;
    void addPoint(TaskSeries series, double x, double y, std::string_view label) override;
    void setTitle(const std::vector<std::string_view>& lines) override;
    void setFoot(std::string_view line) override;

private:
    ResultValues& m_values;
    std::string m_fileStem;
    std::string m_subjectLine;
};
