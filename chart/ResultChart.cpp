// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultChart.h"

#include "ChartPlot.h"
#include "PaperPicture.h"
#include "PointHitTest.h"
#include "SeriesPoints.h"
#include "result/ResultDocument.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>

#include <cmath>

namespace {

// Holds the chart's points, title and foot and feeds them to the plot that draws them. Title, foot
// and bottom caption go to the plot at once and queue a drawing; points wait in m_seriesList until
// replot() hands them over, so the plot can lag behind the series until the event loop runs.
// m_replotQueued merges a burst of changes into one queued call, and m_pointsChanged spares the
// hand-over when only text changed. Hovering turns the cursor position into a point index of the
// time line, whose label becomes the caption.
constexpr QSize kChartSize(1023, 369);

// The caption of the task axis when no point is under the mouse.
QString taskAxisCaption()
{
    return ResultChart::tr("Номер задания");
}

const QChar kLineBreak = u'\n';

// There is no default case, so a new TaskSeries value needs a case here and an entry in
// kTaskSeries; a value without a case would run into Q_UNREACHABLE, which is undefined behaviour.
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

// showResult clears and refills just the series listed here; one left out would keep the points of
// the previous result.
constexpr TaskSeries kTaskSeries[]
    = {TaskSeries::Wrong,      TaskSeries::Correct,    TaskSeries::Extra, TaskSeries::Mean,
       TaskSeries::LowerBound, TaskSeries::UpperBound, TaskSeries::Time};

} // namespace

ResultChart::ResultChart(QWidget* parent)
    : QWidget(parent)
    , m_plot(new ChartPlot(kChartSize, this))
{
    setFixedSize(kChartSize);
    setMouseTracking(true);
    // The plot only draws; mouse moves reach the chart itself.
    m_plot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The index ties two lists together: replot() hands series i of this list to series i of the
    // plot, and SeriesIndex names the same positions in both.
    for (int i = 0; i < m_plot->seriesCount(); ++i)
        m_seriesList.push_back(std::make_unique<SeriesPoints>(m_plot->seriesTitle(i), [this] { seriesChanged(); }));
    m_plot->setBottomAxisCaption(taskAxisCaption());
    scheduleReplot();
}

// Defined here, where SeriesPoints is a complete type, because unique_ptr needs that to delete it.
ResultChart::~ResultChart() = default;

int ResultChart::seriesCount() const
{
    return int(m_seriesList.size());
}

ChartSeries& ResultChart::series(int index)
{
    // A negative index turns into a huge unsigned one, so at() throws for it just as for one past
    // the end.
    return *m_seriesList.at(index);
}

const ChartSeries& ResultChart::series(int index) const
{
    return *m_seriesList.at(index);
}

void ResultChart::showResult(const ResultDocument& document)
{
    for (const TaskSeries taskSeries : kTaskSeries) {
        ChartSeries& points = series(chartSeriesOf(taskSeries));
        points.clear();
        for (const ChartPoint& point : document.points(taskSeries))
            points.addXY(point.x, point.y, point.label);
    }
    resetBottomAxisCaption();
    setTitle(document.title());
    setFoot(document.foot());
}

void ResultChart::setTitle(const QStringList& lines)
{
    if (lines == m_titleLines)
        return;
    m_titleLines = lines;
    m_plot->setTitleText(lines.join(kLineBreak));
    scheduleReplot();
}

QStringList ResultChart::title() const
{
    return m_titleLines;
}

void ResultChart::setFoot(const QStringList& lines)
{
    if (lines == m_footLines)
        return;
    m_footLines = lines;
    showFoot();
    scheduleReplot();
}

QStringList ResultChart::foot() const
{
    return m_footLines;
}

QString ResultChart::offChartNote() const
{
    // A gap (no value) is not off the chart; a value too large for the axis,
    // or one that overflowed to infinity, is.
    for (const int index : {MeanSeries, LowerBoundSeries, UpperBoundSeries}) {
        for (const double y : m_seriesList[index]->yValues()) {
            if (!std::isnan(y) && !ChartPlot::withinSpan(y))
                return tr("Линии Mean +/- 2SD не показаны: их значения вне пределов графика");
        }
    }
    return QString();
}

void ResultChart::showFoot()
{
    // A copy, so that the note never enters m_footLines: foot() returns the caller's lines alone,
    // and setFoot compares against them.
    QStringList lines = m_footLines;
    if (const QString note = offChartNote(); !note.isEmpty())
        lines << note;
    m_plot->setFootText(lines.join(kLineBreak));
}

QString ResultChart::bottomAxisCaption() const
{
    return m_plot->bottomAxisCaption();
}

void ResultChart::resetBottomAxisCaption()
{
    setBottomAxisCaption(taskAxisCaption());
}

void ResultChart::setBottomAxisCaption(const QString& caption)
{
    if (caption == m_plot->bottomAxisCaption())
        return;
    m_plot->setBottomAxisCaption(caption);
    scheduleReplot();
}

QRect ResultChart::plotRect() const
{
    return m_plot->plotRect();
}

QPointF ResultChart::dataPointPosition(int index) const
{
    const ChartSeries& points = series(TimeSeries);
    return m_plot->pixelOf(TimeSeries, points.xValue(index), points.yValue(index));
}

int ResultChart::dataPointAtCursor() const
{
    return dataPointAt(cursorPosition());
}

int ResultChart::dataPointAt(QPoint position) const
{
    QList<QPointF> pixels;
    for (int i = 0; i < series(TimeSeries).count(); ++i)
        pixels.append(dataPointPosition(i));
    return hitPolylinePoint(pixels, position);
}

void ResultChart::hoverAt(int x, int y)
{
    // x and y decide only whether the move counts; the point is then looked up at the cursor's
    // position as this runs, which may differ from that of the event.
    if (!plotRect().contains(x, y))
        return;
    const int point = dataPointAtCursor();
    setBottomAxisCaption(point < 0 ? taskAxisCaption() : series(TimeSeries).label(point));
}

void ResultChart::renderPicture(QImage& picture)
{
    // The axis labels are drawn through pixmaps made at the plot's buffer
    // ratio, the screen's: at 1 for the picture, and back for the screen.
    const double screenRatio = m_plot->bufferDevicePixelRatio();
    m_plot->setBufferDevicePixelRatio(1.0);
    // The plot covers the chart and paints every pixel of it: the window's
    // background under it would be painted over at once.
    render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    m_plot->setBufferDevicePixelRatio(screenRatio);
}

void ResultChart::drawOnPaper(QPainter& painter, const QRectF& target)
{
    // Pending points must reach the plot before it is recorded. The queued call still arrives
    // later and draws once more, with no points to hand over unless they changed again.
    if (m_replotQueued)
        replot();

    drawPaperPicture(painter, m_plot->paperPicture(taskAxisCaption()), kChartSize, target);
}

void ResultChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    hoverAt(position.x(), position.y());
}

QPoint ResultChart::cursorPosition() const
{
    return mapFromGlobal(QCursor::pos());
}

void ResultChart::seriesChanged()
{
    m_pointsChanged = true;
    scheduleReplot();
}

void ResultChart::scheduleReplot()
{
    if (m_replotQueued)
        return;
    m_replotQueued = true;
    // With the chart as its context, the queued call is dropped by Qt if the chart is destroyed
    // first.
    QMetaObject::invokeMethod(this, &ResultChart::replot, Qt::QueuedConnection);
}

void ResultChart::replot()
{
    // Cleared first, so that a change made by a receiver of replotted() queues a new call instead
    // of being taken for one already queued.
    m_replotQueued = false;
    if (m_pointsChanged) {
        for (int i = 0; i < seriesCount(); ++i)
            m_plot->setPoints(i, m_seriesList[i]->xValues(), m_seriesList[i]->yValues());
        // The off-chart note depends on the points, so the foot is rebuilt even when its own lines
        // are unchanged.
        showFoot();
        m_pointsChanged = false;
    }
    m_plot->redraw();
    emit replotted();
}
