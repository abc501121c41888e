// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What Open makes of a result's lines, step by step, told to a ResultSink:
// the chart series are emptied, FileStem and SubjectLine stored, the mean and
// SD converted, the analysis filled, then per task the seven chart points
// added, and finally the chart's title and foot set. A failing conversion
// raises ConversionError at once, so the sink keeps exactly what was told
// before it; nothing is undone (OpenFailureHint.h says why it failed).
//
// All texts are Windows-1251 bytes of the result.

#include "ResultText.h"

#include <string_view>
#include <vector>

enum class TaskSeries { Wrong, Correct, Extra, Mean, LowerBound, UpperBound, Time };

// The analysis as Open shows it, without a view of every line: its first
// lines one by one (line 0, an empty line, line 1, an empty line, lines 3 to
// 8, an empty line), then lines 11 to the last counted line as the text holds
// them (ResultText::linesFrom), each to be read up to its first
// ResultText::kMaxLineLength characters.
struct AnalysisLines
{
    std::vector<std::string_view> head;
    std::string_view rest;
    // Whether rest holds lines at all: an empty rest may be one empty line.
    bool hasRest = false;

    // Every line in order, as read.
    std::vector<std::string_view> lines() const;
};

class ResultSink
{
public:
    virtual ~ResultSink() = default;

    virtual void clearSeries() = 0;
    virtual void setFileStem(std::string_view line) = 0;
    virtual void setSubjectLine(std::string_view line) = 0;
    // The converted mean and SD, before the analysis is shown.
    virtual void setStatistics(double /*mean*/, double /*sd*/) { }
    virtual void setAnalysis(const AnalysisLines& analysis) = 0;
    virtual void addPoint(TaskSeries series, double x, double y, std::string_view label) = 0;
    virtual void setTitle(const std::vector<std::string_view>& lines) = 0;
    virtual void setFoot(std::string_view line) = 0;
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

void loadResult(const ResultText& text, char decimalSeparator, ResultSink& sink);
