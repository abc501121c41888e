#include "ResultLoader.h"

#include "Conversions.h"
#include "Windows1251.h"

#include <string>

namespace {

using namespace ResultLayout;

// A field of a task row by its 1-based first column and width; a field that
// runs past the end of the row is shorter, one that starts past it is empty.
struct Column {
    std::size_t First;
    std::size_t Width;

    std::string_view Of(std::string_view row) const
    {
        return First - 1 < row.size() ? row.substr(First - 1, Width) : std::string_view();
    }
};

constexpr Column kNPlus{11, 5};
constexpr Column kNMinus{16, 5};
constexpr Column kTime{21, 7};
constexpr Column kNAdd{28, 5};

const std::string& TitlePrefix()
{
    static const std::string prefix =
        *Windows1251::FromUtf8("График выполнения заданий теста \"Оперативная память на числа\". ");
    return prefix;
}

std::vector<std::string_view> AnalysisLines(const ResultText& text)
{
    std::vector<std::string_view> lines{text.Line(0), {}, text.Line(kSubjectLine), {}};
    for (int i = kTitleLine; i <= kSubtitleLine; ++i)
        lines.push_back(text.Line(i));
    lines.push_back({});
    for (int i = kFirstTrailingAnalysisLine; i < text.LineCount(); ++i)
        lines.push_back(text.Line(i));
    return lines;
}

std::string TaskLabel(std::string_view row)
{
    std::string label = "N+ ";
    label += Trim(kNPlus.Of(row));
    label += ", N- ";
    label += Trim(kNMinus.Of(row));
    label += ", Nadd ";
    label += Trim(kNAdd.Of(row));
    return label;
}

} // namespace

void LoadResult(const ResultText& text, char decimalSeparator, ResultSink& sink)
{
    sink.ClearSeries();
    sink.SetFileStem(text.Line(kFileStemLine));
    sink.SetSubjectLine(text.Line(kSubjectLine));

    const double mean = StrToFloat(text.Line(kMeanLine), decimalSeparator);
    const double sd = StrToFloat(text.Line(kSdLine), decimalSeparator);
    // The bounds are computed in extended precision, then stored as doubles.
    const double upperBound = static_cast<double>(2.0L * sd + mean);
    const double lowerBound = static_cast<double>(static_cast<long double>(mean) - 2.0L * sd);

    sink.SetAnalysis(AnalysisLines(text));

    for (int task = 1; task <= kTaskCount; ++task) {
        const std::string_view row = text.Line(kFirstTaskRow - 1 + task);
        const double x = task;
        const double time = StrToFloat(kTime.Of(row), decimalSeparator);
        sink.AddPoint(TaskSeries::TData, x, time, TaskLabel(row));
        sink.AddPoint(TaskSeries::TMean, x, mean, {});
        sink.AddPoint(TaskSeries::T2SDp, x, upperBound, {});
        sink.AddPoint(TaskSeries::T2SDm, x, lowerBound, {});
        sink.AddPoint(TaskSeries::BarNp, x, StrToInt(kNPlus.Of(row)), {});
        sink.AddPoint(TaskSeries::BarNm, x, StrToInt(kNMinus.Of(row)), {});
        sink.AddPoint(TaskSeries::BarNadd, x, StrToInt(kNAdd.Of(row)), {});
    }

    const std::string title = TitlePrefix() + std::string(text.Line(kTitleLine));
    sink.SetTitle({title, text.Line(kSubtitleLine)});
    sink.SetFoot(text.Line(kSubjectLine));
}
