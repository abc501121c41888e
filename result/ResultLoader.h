#pragma once

// What Open makes of a result's lines, step by step, told to a ResultSink:
// the chart series are emptied, FileStem and SubjectLine stored, the mean and
// SD converted, the analysis filled, then per task the seven chart points
// added, and finally the chart's title and foot set. A failing conversion
// raises EConvertError at once, so the sink keeps exactly what was told
// before it; nothing is undone.
//
// All texts are Windows-1251 bytes of the result.

#include "ResultText.h"

#include <string_view>
#include <vector>

enum class TaskSeries { BarNm, BarNp, BarNadd, TMean, T2SDm, T2SDp, TData };

class ResultSink
{
public:
    virtual ~ResultSink() = default;

    virtual void ClearSeries() = 0;
    virtual void SetFileStem(std::string_view line) = 0;
    virtual void SetSubjectLine(std::string_view line) = 0;
    virtual void SetAnalysis(const std::vector<std::string_view>& lines) = 0;
    virtual void AddPoint(TaskSeries series, double x, double y, std::string_view label) = 0;
    virtual void SetTitle(const std::vector<std::string_view>& lines) = 0;
    virtual void SetFoot(std::string_view line) = 0;
};

// The lines of a result: which line holds what, and the task rows' columns.
namespace ResultLayout {
constexpr int kSubjectLine = 1;
constexpr int kFileStemLine = 2;
constexpr int kTitleLine = 3;
constexpr int kSubtitleLine = 8;
constexpr int kMeanLine = 9;
constexpr int kSdLine = 10;
constexpr int kFirstTrailingAnalysisLine = 11;
constexpr int kFirstTaskRow = 14;
constexpr int kTaskCount = 5;
} // namespace ResultLayout

void LoadResult(const ResultText& text, char decimalSeparator, ResultSink& sink);
