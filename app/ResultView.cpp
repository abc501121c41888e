#include "ResultView.h"

#include "chart/ChartTime.h"
#include "result/Windows1251Text.h"

#include <QPlainTextEdit>

namespace {

ChartTime::SeriesIndex ChartSeriesOf(TaskSeries series)
{
    switch (series) {
    case TaskSeries::BarNm: return ChartTime::SeriesBarNm;
    case TaskSeries::BarNp: return ChartTime::SeriesBarNp;
    case TaskSeries::BarNadd: return ChartTime::SeriesBarNadd;
    case TaskSeries::TMean: return ChartTime::SeriesTMean;
    case TaskSeries::T2SDm: return ChartTime::SeriesT2SDm;
    case TaskSeries::T2SDp: return ChartTime::SeriesT2SDp;
    case TaskSeries::TData: return ChartTime::SeriesTData;
    }
    Q_UNREACHABLE();
}

QStringList DecodeLines(const std::vector<std::string_view>& lines)
{
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string_view line : lines)
        decoded.append(DecodeWindows1251(line));
    return decoded;
}

} // namespace

ResultView::ResultView(QPlainTextEdit& memo, ChartTime& chart, QString& fileStem, QString& subjectLine)
    : Memo(memo)
    , Chart(chart)
    , FileStem(fileStem)
    , SubjectLine(subjectLine)
{
}

ResultView::~ResultView()
{
    if (MemoLocked)
        Memo.setUpdatesEnabled(true);
}

void ResultView::ClearSeries()
{
    for (int i = 0; i < Chart.SeriesCount(); ++i)
        Chart.Series(i).Clear();
}

void ResultView::SetFileStem(std::string_view line)
{
    FileStem = DecodeWindows1251(line);
}

void ResultView::SetSubjectLine(std::string_view line)
{
    SubjectLine = DecodeWindows1251(line);
}

void ResultView::SetAnalysis(const std::vector<std::string_view>& lines)
{
    Memo.setUpdatesEnabled(false);
    MemoLocked = true;
    // Every line is stored with its line break, as one appended line by line,
    // so the saved analysis ends each line with CR LF.
    QString text;
    for (const QString& line : DecodeLines(lines))
        text += line + QLatin1Char('\n');
    Memo.setPlainText(text);
}

void ResultView::AddPoint(TaskSeries series, double x, double y, std::string_view label)
{
    Chart.Series(ChartSeriesOf(series)).AddXY(x, y, DecodeWindows1251(label));
}

void ResultView::SetTitle(const std::vector<std::string_view>& lines)
{
    Chart.SetTitle(DecodeLines(lines));
}

void ResultView::SetFoot(std::string_view line)
{
    Chart.SetFoot({DecodeWindows1251(line)});
}
