/*
 * Ties the chart's data and texts to the child plot that draws them. A change to a series, the
 * title, the foot or the bottom caption queues one Replot on the event loop, so a burst of changes
 * ends in a single redraw. Replot hands the points over only when a series has reported a change,
 * then redraws the plot. A mouse move inside the axes runs the hit test on the pixel positions of
 * SeriesTData and puts the label of the point hit, or the default caption, on the bottom axis.
 */
#include "ChartTime.h"

#include "ChartPlot.h"
#include "PointHitTest.h"
#include "SeriesPoints.h"

#include <QCursor>
#include <QMouseEvent>

namespace {

constexpr QSize kChartSize(1023, 369);
constexpr QStringView kBottomAxisCaption = u"Номер задания";
const QChar kLineBreak = u'\n';

} // namespace

ChartTime::ChartTime(QWidget* parent)
    : QWidget(parent)
    , Plot(new ChartPlot(kChartSize, this))
{
    setFixedSize(kChartSize);
    setMouseTracking(true);
    // The plot only draws; mouse moves reach the chart itself.
    Plot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One SeriesPoints for each series of the plot, in the plot's order, so an index means the
    // same series on both sides.
    for (int i = 0; i < Plot->SeriesCount(); ++i)
        SeriesList.push_back(std::make_unique<SeriesPoints>(Plot->SeriesTitle(i), [this] { SeriesChanged(); }));
    Plot->SetBottomAxisCaption(kBottomAxisCaption.toString());
    connect(Plot, &QCustomPlot::afterReplot, this, &ChartTime::Replotted);
    ScheduleReplot();
}

ChartTime::~ChartTime() = default;

int ChartTime::SeriesCount() const
{
    return int(SeriesList.size());
}

// An index outside the list throws std::out_of_range.
ChartSeries& ChartTime::Series(int index)
{
    return *SeriesList.at(index);
}

const ChartSeries& ChartTime::Series(int index) const
{
    return *SeriesList.at(index);
}

void ChartTime::SetTitle(const QStringList& lines)
{
    if (lines == TitleLines)
        return;
    TitleLines = lines;
    Plot->SetTitleText(lines.join(kLineBreak));
    ScheduleReplot();
}

QStringList ChartTime::Title() const
{
    return TitleLines;
}

void ChartTime::SetFoot(const QStringList& lines)
{
    if (lines == FootLines)
        return;
    FootLines = lines;
    Plot->SetFootText(lines.join(kLineBreak));
    ScheduleReplot();
}

QStringList ChartTime::Foot() const
{
    return FootLines;
}

QString ChartTime::BottomAxisCaption() const
{
    return Plot->BottomAxisCaption();
}

void ChartTime::SetBottomAxisCaption(const QString& caption)
{
    if (caption == Plot->BottomAxisCaption())
        return;
    Plot->SetBottomAxisCaption(caption);
    ScheduleReplot();
}

QRect ChartTime::PlotRect() const
{
    return Plot->PlotRect();
}

QPointF ChartTime::DataPointPosition(int index) const
{
    const ChartSeries& points = Series(SeriesTData);
    return Plot->PixelOf(SeriesTData, points.XValue(index), points.YValue(index));
}

int ChartTime::DataPointAtCursor() const
{
    return DataPointAt(CursorPosition());
}

int ChartTime::DataPointAt(QPoint position) const
{
    QList<QPointF> pixels;
    for (int i = 0; i < Series(SeriesTData).Count(); ++i)
        pixels.append(DataPointPosition(i));
    return HitPolylinePoint(pixels, position);
}

void ChartTime::ChartTimeMouseMove(int x, int y)
{
    // Outside the axes the caption stays as it was last set.
    if (!PlotRect().contains(x, y))
        return;
    const int point = DataPointAtCursor();
    // A miss brings the default caption back. Moving on along the same point gives the same text,
    // which SetBottomAxisCaption drops without a redraw.
    SetBottomAxisCaption(point < 0 ? kBottomAxisCaption.toString() : Series(SeriesTData).Label(point));
}

void ChartTime::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    ChartTimeMouseMove(position.x(), position.y());
}

QPoint ChartTime::CursorPosition() const
{
    return mapFromGlobal(QCursor::pos());
}

void ChartTime::SeriesChanged()
{
    PointsChanged = true;
    ScheduleReplot();
}

void ChartTime::ScheduleReplot()
{
    if (ReplotQueued)
        return;
    ReplotQueued = true;
    QMetaObject::invokeMethod(this, &ChartTime::Replot, Qt::QueuedConnection);
}

void ChartTime::Replot()
{
    // Cleared before the work, so that a change made during the redraw queues another one.
    ReplotQueued = false;
    if (PointsChanged) {
        for (int i = 0; i < SeriesCount(); ++i)
            Plot->SetPoints(i, SeriesList[i]->XValues(), SeriesList[i]->YValues());
        PointsChanged = false;
    }
    Plot->Redraw();
}
