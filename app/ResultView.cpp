#include "ResultView.h"

#include "chart/ResultChart.h"
#include "result/Windows1251.h"
#include "result/Windows1251Text.h"

#include <QPlainTextEdit>

namespace {

// An analysis of up to kMaxOneLineParagraphs lines has one memo paragraph
// per line; a longer one has kLinesPerParagraph lines in each paragraph.
constexpr std::size_t kMaxOneLineParagraphs = 150000;
constexpr std::size_t kLinesPerParagraph = 256;

ResultChart::SeriesIndex chartSeriesOf(TaskSeries series)
{
    switch (series) {
    case TaskSeries::Wrong: return ResultChart::WrongSeries;
    case TaskSeries::Correct: return ResultChart::CorrectSeries;
    case TaskSeries::Extra: return ResultChart::ExtraSeries;
    case TaskSeries::Mean: return ResultChart::MeanSeries;
    case TaskSeries::LowerBound: return ResultChart::LowerBoundSeries;
    case TaskSeries::UpperBound: return ResultChart::UpperBoundSeries;
    case TaskSeries::Time: return ResultChart::TimeSeries;
    }
    Q_UNREACHABLE();
}

QStringList decodeLines(const std::vector<std::string_view>& lines)
{
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string_view line : lines)
        decoded.append(decodeWindows1251(line));
    return decoded;
}

// The analysis as one text for the memo, built in place. Every line is
// stored with its line break, as one appended line by line, so the saved
// analysis ends each line with CR LF. A paragraph of the memo costs far more
// than its characters, so in a very long analysis the lines are kept in
// paragraphs of kLinesPerParagraph, held apart by line separators: they show,
// wrap, edit and save as the same lines, and millions of them fill the memo
// in well under a second.
QString memoText(const std::vector<std::string_view>& lines)
{
    std::size_t length = 0;
    for (const std::string_view line : lines)
        length += line.size() + 1;
    const bool grouped = lines.size() > kMaxOneLineParagraphs;

    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const char byte : lines[i])
            *out++ = QChar(static_cast<char16_t>(Windows1251::byteToChar(static_cast<unsigned char>(byte))));
        const bool paragraphEnds = !grouped || (i + 1) % kLinesPerParagraph == 0 || i + 1 == lines.size();
        *out++ = paragraphEnds ? QChar(QLatin1Char('\n')) : QChar(QChar::LineSeparator);
    }
    return text;
}

} // namespace

ResultView::ResultView(QPlainTextEdit& memo, ResultChart& chart, QString& fileStem, QString& subjectLine,
                       ResultValues& values)
    : m_memo(memo)
    , m_chart(chart)
    , m_fileStem(fileStem)
    , m_subjectLine(subjectLine)
    , m_values(values)
{ }

ResultView::~ResultView()
{
    if (m_memoLocked)
        m_memo.setUpdatesEnabled(true);
}

void ResultView::clearSeries()
{
    for (int i = 0; i < m_chart.seriesCount(); ++i)
        m_chart.series(i).clear();
    // The caption may name the counts of a point of the previous result,
    // which are gone now: it must not show them with another person's chart
    // (nor put them into the exported picture).
    m_chart.resetBottomAxisCaption();
}

void ResultView::setFileStem(std::string_view line)
{
    m_fileStem = decodeWindows1251(line);
}

void ResultView::setSubjectLine(std::string_view line)
{
    m_subjectLine = decodeWindows1251(line);
}

void ResultView::setStatistics(double mean, double sd)
{
    m_values.mean = mean;
    m_values.sd = sd;
}

void ResultView::setAnalysis(const std::vector<std::string_view>& lines)
{
    m_memo.setUpdatesEnabled(false);
    m_memoLocked = true;
    m_memo.setPlainText(memoText(lines));
}

void ResultView::addPoint(TaskSeries series, double x, double y, std::string_view label)
{
    m_chart.series(chartSeriesOf(series)).addXY(x, y, decodeWindows1251(label));
    m_values.takePoint(series, x, y);
}

void ResultView::setTitle(const std::vector<std::string_view>& lines)
{
    m_chart.setTitle(decodeLines(lines));
}

void ResultView::setFoot(std::string_view line)
{
    m_chart.setFoot({decodeWindows1251(line)});
}
