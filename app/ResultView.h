#pragma once

// Shows what Open reads from a result in the window's widgets: the analysis
// in the memo, the points, title and foot in the chart, and the run-wide
// FileStem and SubjectLine. The memo stays locked against repainting from the
// moment its text is replaced until the view is destroyed, so a refill is
// drawn once, and the lock is released however Open ends.

#include "result/ResultLoader.h"

#include <QString>

class ChartTime;
class QPlainTextEdit;

class ResultView final : public ResultSink
{
public:
    ResultView(QPlainTextEdit& memo, ChartTime& chart, QString& fileStem, QString& subjectLine);
    ~ResultView() override;

    ResultView(const ResultView&) = delete;
    ResultView& operator=(const ResultView&) = delete;

    void ClearSeries() override;
    void SetFileStem(std::string_view line) override;
    void SetSubjectLine(std::string_view line) override;
    void SetAnalysis(const std::vector<std::string_view>& lines) override;
    void AddPoint(TaskSeries series, double x, double y, std::string_view label) override;
    void SetTitle(const std::vector<std::string_view>& lines) override;
    void SetFoot(std::string_view line) override;

private:
    QPlainTextEdit& Memo;
    ChartTime& Chart;
    QString& FileStem;
    QString& SubjectLine;
    bool MemoLocked = false;
};
