// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shows what Open reads from a result in the window's widgets: the analysis
// in the memo, the points, title and foot in the chart, and the run-wide
// FileStem and SubjectLine. The memo stays locked against repainting from the
// moment its text is replaced until the view is destroyed, so a refill is
// drawn once, and the lock is released however Open ends.

#include "result/ResultLoader.h"
#include "result/ResultValues.h"

#include <QString>

class ResultChart;
class QPlainTextEdit;

class ResultView final : public ResultSink
{
public:
    ResultView(QPlainTextEdit& memo, ResultChart& chart, QString& fileStem, QString& subjectLine, ResultValues& values);
    ~ResultView() override;

    ResultView(const ResultView&) = delete;
    ResultView& operator=(const ResultView&) = delete;

    void clearSeries() override;
    void setFileStem(std::string_view line) override;
    void setSubjectLine(std::string_view line) override;
    void setStatistics(double mean, double sd) override;
    void setAnalysis(const std::vector<std::string_view>& lines) override;
    void addPoint(TaskSeries series, double x, double y, std::string_view label) override;
    void setTitle(const std::vector<std::string_view>& lines) override;
    void setFoot(std::string_view line) override;

private:
    QPlainTextEdit& m_memo;
    ResultChart& m_chart;
    QString& m_fileStem;
    QString& m_subjectLine;
    ResultValues& m_values;
    bool m_memoLocked = false;
};
