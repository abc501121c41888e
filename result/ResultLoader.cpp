// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultLoader.h"

#include "Conversions.h"
#include "Windows1251.h"

#include <algorithm>
#include <string>

namespace {

using namespace ResultLayout;

// A field of a task row by its 1-based first column and width; a field that
// runs past the end of the row is shorter, one that starts past it is empty.
struct Column
{
    // Must be at least 1: for 0 the subtraction in of() wraps round and the field would read as
    // empty in every row.
    std::size_t first;
    std::size_t width;

    std::string_view of(std::string_view row) const
    {
        // The test is needed because substr throws for a start past the end, though it shortens
        // the width by itself. In a row of 18 characters kNMinus gets the 3 characters from column
        // 16, and kTime is empty.
        return first - 1 < row.size() ? row.substr(first - 1, width) : std::string_view();
    }
};

// The four fields adjoin: columns 11 to 15, 16 to 20, 21 to 27 and 28 to 32. Widening one means
// moving those after it.
constexpr Column kNPlus{11, 5};
constexpr Column kNMinus{16, 5};
constexpr Column kTime{21, 7};
constexpr Column kNAdd{28, 5};

const std::string& titlePrefix()
{
    // Converted on first use and then kept. The result is dereferenced untested, so each character
    // of this text must have a Windows-1251 byte.
    static const std::string prefix
        = *Windows1251::fromUtf8("График выполнения заданий теста \"Оперативная память на числа\". ");
    return prefix;
}

AnalysisLines analysisLines(const ResultText& text)
{
    AnalysisLines analysis;
    analysis.head = {text.line(0), {}, text.line(kSubjectLine), {}};
    for (int i = kTitleLine; i <= kSubtitleLine; ++i)
        analysis.head.push_back(text.line(i));
    analysis.head.push_back({});
    analysis.hasRest = text.lineCount() > kFirstTrailingAnalysisLine;
    analysis.rest = text.linesFrom(kFirstTrailingAnalysisLine);
    return analysis;
}

std::string taskLabel(std::string_view row)
{
    std::string label = "N+ ";
    label += trim(kNPlus.of(row));
    label += ", N- ";
    label += trim(kNMinus.of(row));
    label += ", Nadd ";
    label += trim(kNAdd.of(row));
    return label;
}

} // namespace

void loadResult(const ResultText& text, char decimalSeparator, ResultSink& sink)
{
    sink.clearSeries();
    sink.setFileStem(text.line(kFileStemLine));
    sink.setSubjectLine(text.line(kSubjectLine));

    // Both numbers are converted before either is told, so a bad SD withholds the mean as well;
    // the file stem and subject line have been told by then.
    const double mean = strToFloat(text.line(kMeanLine), decimalSeparator);
    const double sd = strToFloat(text.line(kSdLine), decimalSeparator);
    // The bounds are computed in extended precision, then stored as doubles.
    const double upperBound = static_cast<double>(2.0L * sd + mean);
    const double lowerBound = static_cast<double>(static_cast<long double>(mean) - 2.0L * sd);

    // With a mean of 10 and an SD of 1.5 the bounds are 13 and 7; they are the same for all tasks
    // and reach the sink only as points.
    sink.setStatistics(mean, sd);
    sink.setAnalysis(analysisLines(text));

    for (int task = 1; task <= kTaskCount; ++task) {
        const std::string_view row = text.line(kFirstTaskRow - 1 + task);
        const double x = task;
        // Converted before the task's first point, so a bad time adds none for this task, whereas
        // a bad N+ field fails after four points were added.
        const double time = strToFloat(kTime.of(row), decimalSeparator);
        sink.addPoint(TaskSeries::Time, x, time, taskLabel(row));
        sink.addPoint(TaskSeries::Mean, x, mean, {});
        sink.addPoint(TaskSeries::UpperBound, x, upperBound, {});
        sink.addPoint(TaskSeries::LowerBound, x, lowerBound, {});
        sink.addPoint(TaskSeries::Correct, x, strToInt(kNPlus.of(row)), {});
        sink.addPoint(TaskSeries::Wrong, x, strToInt(kNMinus.of(row)), {});
        sink.addPoint(TaskSeries::Extra, x, strToInt(kNAdd.of(row)), {});
    }

    // The sink receives a view of this local string, and of a temporary for each label, so it must
    // copy whatever it keeps beyond the call.
    const std::string title = titlePrefix() + std::string(text.line(kTitleLine));
    sink.setTitle({title, text.line(kSubtitleLine)});
    sink.setFoot(text.line(kSubjectLine));
}

std::vector<std::string_view> AnalysisLines::lines() const
{
    std::vector<std::string_view> all = head;
    if (!hasRest)
        return all;
    // Adds a line even when nothing follows the last break, so an empty rest gives one empty line;
    // hasRest is what tells that from no lines.
    for (std::size_t start = 0;;) {
        const std::size_t lineBreak = rest.find("\r\n", start);
        const std::size_t end = lineBreak == std::string_view::npos ? rest.size() : lineBreak;
        all.push_back(rest.substr(start, std::min(end - start, ResultText::kMaxLineLength)));
        if (lineBreak == std::string_view::npos)
            return all;
        // Continues after the break, not after the cut: the tail of an overlong line is dropped
        // rather than becoming a line of its own.
        start = lineBreak + 2;
    }
}
