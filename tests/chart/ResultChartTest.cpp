// SPDX-License-Identifier: GPL-3.0-or-later

// The result chart on real widgets: the hover label driven by the cursor,
// the legend and the three axes, the marker room of the left axis, the
// drawing once per batch of changes, and the series' points.

#include "chart/ResultChart.h"

#include <qcustomplot.h>

#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cmath>
#include <optional>

// Where the cursor goes in a hover case.
enum class Spot {
    Point, // a data point, moved by the row's offset
    SegmentMiddle, // the middle of the segment from the row's point to the next
    SegmentNearEnd, // on that segment, 2 pixels in x before the next point
    Bar, // inside the N+ bar of the row's task
    MeanLine, // on the mean line between the row's task and the next
    UpperBoundLine, // on the mean + 2 SD line between the row's task and the next
    RightEdge, // on the right edge line of the plotting rectangle
    InsideRightEdge, // one pixel left of it
    BottomEdge, // on the bottom edge line
    InsideBottomEdge, // one pixel above it
    AboveRect, // one pixel above the plotting rectangle, over the row's point
    Legend, // over the legend, outside the plotting rectangle
};
Q_DECLARE_METATYPE(Spot)

namespace {

const QString kDefaultCaption = QStringLiteral("Номер задания");
constexpr int kDefault = -1; // expected: the default caption
constexpr int kUnchanged = -2; // expected: the caption left by the first move
constexpr int kEmptyArea = -1; // first move: into the plot area away from the data line
constexpr int kMarkerRoom = 5;

struct Task
{
    double time;
    int np;
    int nm;
    int nadd;
};

// Point 3 is the highest time, point 4 the lowest; the mean + 2 SD line
// runs above the data line between tasks 4 and 5, and task 5 has a count
// above the right axis' top.
const std::array<Task, 5> kTasks{{{17.6, 5, 1, 0}, {12.3, 4, 2, 1}, {21.4, 7, 0, 2}, {9.8, 3, 3, 0}, {15.1, 6, 1, 12}}};
constexpr double kMean = 14.2;
constexpr double kSd = 3.1;

QString taskLabel(const Task& task)
{
    return QStringLiteral("N+ %1, N- %2, Nadd %3").arg(task.np).arg(task.nm).arg(task.nadd);
}

// What Open does: every series emptied, one point per task in each series,
// then the title and the foot.
void fill(ResultChart& chart, const std::array<Task, 5>& tasks, double mean, double sd)
{
    for (int i = 0; i < chart.seriesCount(); ++i)
        chart.series(i).clear();
    for (int i = 0; i < int(tasks.size()); ++i) {
        const Task& task = tasks[i];
        const double x = i + 1;
        chart.series(ResultChart::TimeSeries).addXY(x, task.time, taskLabel(task));
        chart.series(ResultChart::MeanSeries).addXY(x, mean, QString());
        chart.series(ResultChart::UpperBoundSeries).addXY(x, 2 * sd + mean, QString());
        chart.series(ResultChart::LowerBoundSeries).addXY(x, mean - 2 * sd, QString());
        chart.series(ResultChart::CorrectSeries).addXY(x, task.np, QString());
        chart.series(ResultChart::WrongSeries).addXY(x, task.nm, QString());
        chart.series(ResultChart::ExtraSeries).addXY(x, task.nadd, QString());
    }
    chart.setTitle({QStringLiteral("График выполнения заданий теста \"Оперативная память на числа\". Иванова М.С."),
                    QStringLiteral("Норма: среднее время 14,2 сек")});
    chart.setFoot({QStringLiteral("17. Петров П.П. 12.03.2004")});
}

std::array<Task, 5> withTimes(const QList<double>& times)
{
    std::array<Task, 5> tasks = kTasks;
    for (int i = 0; i < int(tasks.size()); ++i)
        tasks[i].time = times.at(i);
    return tasks;
}

void moveCursor(ResultChart& chart, QPoint position)
{
    QCursor::setPos(chart.mapToGlobal(position));
    QCoreApplication::processEvents();
}

QPoint dataPoint(const ResultChart& chart, int index)
{
    return chart.dataPointPosition(index).toPoint();
}

// Left of the first point, where no segment arrives.
QPoint emptyArea(const ResultChart& chart)
{
    return dataPoint(chart, 0) - QPoint(40, 0);
}

// A pixel in the middle of a horizontal stretch of the colour, at least 5
// pixels wide (a piece of a bar or of a horizontal line, not of a sloping
// one), searched from the top of the columns, one column after the other.
std::optional<QPoint> findColour(const QImage& image, QRect area, int fromX, int toX, QRgb colour)
{
    const auto stretch = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (image.pixel(x + dx, y) != colour)
                return false;
        }
        return true;
    };
    for (int x = fromX; x <= toX; ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (!stretch(x, y))
                continue;
            int end = y;
            while (end + 1 <= area.bottom() && stretch(x, end + 1))
                ++end;
            return QPoint(x, (y + end) / 2);
        }
    }
    return std::nullopt;
}

std::optional<QPoint> spotPosition(const ResultChart& chart, Spot spot, int point, QPoint offset)
{
    const QRect plot = chart.plotRect();
    const QPoint middle = plot.center();
    const QImage image = const_cast<ResultChart&>(chart).grab().toImage();
    switch (spot) {
    case Spot::Point: return dataPoint(chart, point) + offset;
    case Spot::SegmentMiddle: return (dataPoint(chart, point) + dataPoint(chart, point + 1)) / 2;
    case Spot::SegmentNearEnd: {
        const QPointF from = chart.dataPointPosition(point);
        const QPointF to = chart.dataPointPosition(point + 1);
        const QPointF along = from - to;
        return (to + along * (2.0 / std::abs(along.x()))).toPoint();
    }
    case Spot::Bar: {
        const int x = dataPoint(chart, point).x();
        return findColour(image, plot, x, x, qRgb(0, 128, 0));
    }
    case Spot::MeanLine:
    case Spot::UpperBoundLine: {
        const int x = (dataPoint(chart, point).x() + dataPoint(chart, point + 1).x()) / 2;
        const QRgb colour = spot == Spot::MeanLine ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        return findColour(image, plot, x - 12, x + 12, colour);
    }
    case Spot::RightEdge: return QPoint(plot.left() + plot.width(), middle.y());
    case Spot::InsideRightEdge: return QPoint(plot.left() + plot.width() - 1, middle.y());
    case Spot::BottomEdge: return QPoint(middle.x(), plot.top() + plot.height());
    case Spot::InsideBottomEdge: return QPoint(middle.x(), plot.top() + plot.height() - 1);
    case Spot::AboveRect: return QPoint(dataPoint(chart, point).x(), plot.top() - 1);
    case Spot::Legend: return QPoint(middle.x(), plot.top() - 10);
    }
    return std::nullopt;
}

// Shows the chart filled with the sample, drawn and ready for the cursor.
bool showSample(ResultChart& chart)
{
    fill(chart, kTasks, kMean, kSd);
    chart.show();
    if (!QTest::qWaitForWindowExposed(&chart))
        return false;
    QCoreApplication::processEvents();
    return true;
}

QCustomPlot* plotOf(ResultChart& chart)
{
    return chart.findChild<QCustomPlot*>();
}

// The text drawn under the chart.
QString footText(ResultChart& chart)
{
    const auto* text = qobject_cast<QCPTextElement*>(plotOf(chart)->plotLayout()->element(3, 0));
    return text ? text->text() : QString();
}

class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale)
        : m_saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

class ResultChartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void hover_data();
    void hover();
    void rectangleTestTakesEventPositionHitTestTakesCursor();
    void captionSurvivesLaterOpens();
    void legendHoldsTheBarSeries();
    void axisLabels_data();
    void axisLabels();
    void markerRoom_data();
    void markerRoom();
    void timesShownBesideHugeStatistics_data();
    void timesShownBesideHugeStatistics();
    void drawingMatchesPositions();
    void drawsOncePerChange();
    void screenShowsEveryChange();
    void seriesKeepPointsInOrder();
};

void ResultChartTest::init()
{
    // Away from every window, so that each test's first move is a move.
    QCursor::setPos(-100, -100);
    QCoreApplication::processEvents();
}

void ResultChartTest::hover_data()
{
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("point");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    for (int i = 0; i < 5; ++i)
        QTest::addRow("on point %d", i + 1) << Spot::Point << i << QPoint() << kEmptyArea << i;
    QTest::newRow("3 px down-right of point 3") << Spot::Point << 2 << QPoint(3, 3) << kEmptyArea << 2;
    QTest::newRow("3 px up-left of point 3") << Spot::Point << 2 << QPoint(-3, -3) << kEmptyArea << 2;
    QTest::newRow("3 px right of point 4") << Spot::Point << 3 << QPoint(3, 0) << kEmptyArea << 3;
    QTest::newRow("4 px above point 3") << Spot::Point << 2 << QPoint(0, -4) << 0 << kDefault;
    QTest::newRow("4 px left of point 1") << Spot::Point << 0 << QPoint(-4, 0) << 2 << kDefault;
    QTest::newRow("4 px below point 4") << Spot::Point << 3 << QPoint(0, 4) << 2 << kDefault;
    QTest::newRow("segment 2-3, middle") << Spot::SegmentMiddle << 1 << QPoint() << kEmptyArea << 1;
    QTest::newRow("segment 4-5, middle") << Spot::SegmentMiddle << 3 << QPoint() << kEmptyArea << 3;
    QTest::newRow("segment 2-3, in point 3's square") << Spot::SegmentNearEnd << 1 << QPoint() << kEmptyArea << 2;
    QTest::newRow("over a bar") << Spot::Bar << 3 << QPoint() << 0 << kDefault;
    QTest::newRow("on the mean line") << Spot::MeanLine << 0 << QPoint() << 0 << kDefault;
    QTest::newRow("on the mean + 2 SD line") << Spot::UpperBoundLine << 3 << QPoint() << 0 << kDefault;
    QTest::newRow("on the right edge line") << Spot::RightEdge << 0 << QPoint() << 0 << kUnchanged;
    QTest::newRow("inside the right edge") << Spot::InsideRightEdge << 0 << QPoint() << 0 << kDefault;
    QTest::newRow("on the bottom edge line") << Spot::BottomEdge << 0 << QPoint() << 0 << kUnchanged;
    QTest::newRow("inside the bottom edge") << Spot::InsideBottomEdge << 0 << QPoint() << 0 << kDefault;
    QTest::newRow("above the rectangle over point 3") << Spot::AboveRect << 2 << QPoint() << 0 << kUnchanged;
    QTest::newRow("over the legend after a hit") << Spot::Legend << 0 << QPoint() << 2 << kUnchanged;
}

void ResultChartTest::hover()
{
    QFETCH(Spot, spot);
    QFETCH(int, point);
    QFETCH(QPoint, offset);
    QFETCH(int, start);
    QFETCH(int, expected);

    ResultChart chart;
    QVERIFY(showSample(chart));
    const std::optional<QPoint> target = spotPosition(chart, spot, point, offset);
    QVERIFY2(target, "the spot is not drawn where the test looks for it");

    moveCursor(chart, start == kEmptyArea ? emptyArea(chart) : dataPoint(chart, start));
    const QString first = chart.bottomAxisCaption();
    QCOMPARE(first, start == kEmptyArea ? kDefaultCaption : taskLabel(kTasks[start]));
    moveCursor(chart, *target);

    const QString caption = expected == kUnchanged ? first
                            : expected == kDefault ? kDefaultCaption
                                                   : taskLabel(kTasks[expected]);
    QCOMPARE(chart.bottomAxisCaption(), caption);
}

void ResultChartTest::rectangleTestTakesEventPositionHitTestTakesCursor()
{
    ResultChart chart;
    QVERIFY(showSample(chart));
    const QPoint third = dataPoint(chart, 2);
    // With tracking off the cursor's moves reach no handler; the handler is
    // called by hand with other positions than the cursor's.
    chart.setMouseTracking(false);
    moveCursor(chart, third);
    QCOMPARE(chart.bottomAxisCaption(), kDefaultCaption);
    QCOMPARE(chart.dataPointAtCursor(), 2);

    chart.hoverAt(third.x(), chart.plotRect().top() - 1);
    QCOMPARE(chart.bottomAxisCaption(), kDefaultCaption);

    const QPoint empty = emptyArea(chart);
    chart.hoverAt(empty.x(), empty.y());
    QCOMPARE(chart.bottomAxisCaption(), taskLabel(kTasks[2]));
}

void ResultChartTest::captionSurvivesLaterOpens()
{
    ResultChart chart;
    QVERIFY(showSample(chart));
    moveCursor(chart, dataPoint(chart, 2));
    const QString label = taskLabel(kTasks[2]);
    QCOMPARE(chart.bottomAxisCaption(), label);

    fill(chart, withTimes({10, 11, 12, 13, 14}), 12, 1);
    QCoreApplication::processEvents();
    QCOMPARE(chart.bottomAxisCaption(), label);

    // An Open that failed after emptying the series: no point to hit.
    for (int i = 0; i < chart.seriesCount(); ++i)
        chart.series(i).clear();
    QCoreApplication::processEvents();
    moveCursor(chart, chart.plotRect().center());
    QCOMPARE(chart.bottomAxisCaption(), kDefaultCaption);

    // A point without a label gives an empty title.
    chart.series(ResultChart::TimeSeries).addXY(3, 12, QString());
    QCoreApplication::processEvents();
    moveCursor(chart, dataPoint(chart, 0));
    QCOMPARE(chart.bottomAxisCaption(), QString());
}

void ResultChartTest::legendHoldsTheBarSeries()
{
    ResultChart chart;
    QVERIFY(showSample(chart));
    QCustomPlot* plot = plotOf(chart);
    QVERIFY(plot);

    QStringList entries;
    for (int i = 0; i < plot->legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i));
        QVERIFY(item);
        entries << item->plottable()->name();
    }
    QCOMPARE(entries, QStringList({"N-", "N+", "Nadd"}));

    // A row of its own between the title and the plotting area, centred and
    // then moved right by 2 % of the room left beside it.
    const QRect box = plot->legend->outerRect();
    const int room = chart.width() - box.width();
    QCOMPARE(box.left(), room / 2 + qRound(room * 0.02));
    QVERIFY(box.bottom() < chart.plotRect().top());
    QCOMPARE(plot->legend->item(0)->outerRect().top(), plot->legend->item(2)->outerRect().top());
}

void ResultChartTest::axisLabels_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");

    const QList<double> sample{17.6, 12.3, 21.4, 9.8, 15.1};
    QTest::newRow("sample, C") << QLocale::c() << sample << kMean << kSd;
    QTest::newRow("sample, Russian") << QLocale(QLocale::Russian, QLocale::Russia) << sample << kMean << kSd;
    QTest::newRow("sample, German") << QLocale(QLocale::German, QLocale::Germany) << sample << kMean << kSd;
    QTest::newRow("narrow band") << QLocale::c() << QList<double>{13.98, 14.0, 14.03, 14.01, 13.99} << 14.0 << 0.01;
    QTest::newRow("band of about one second")
        << QLocale::c() << QList<double>{13.6, 14.2, 14.4, 13.9, 14.1} << 14.0 << 0.2;
    QTest::newRow("band of about three seconds") << QLocale::c() << QList<double>{13, 14, 15.5, 14, 14} << 14.0 << 0.6;
    QTest::newRow("long times") << QLocale::c() << QList<double>{400, 1200, 2500, 900, 1500} << 1300.0 << 300.0;
}

void ResultChartTest::axisLabels()
{
    QFETCH(QLocale, locale);
    QFETCH(QList<double>, times);
    QFETCH(double, mean);
    QFETCH(double, sd);

    const DefaultLocale defaultLocale(locale);
    ResultChart chart;
    fill(chart, withTimes(times), mean, sd);
    QCoreApplication::processEvents();
    QCustomPlot* plot = plotOf(chart);
    QVERIFY(plot);

    QCOMPARE(plot->xAxis->tickVectorLabels(), QList<QString>({"1", "2", "3", "4", "5"}));

    // Fixed from 0 to 10 with a label per count, although task 5 has 12.
    QCOMPARE(plot->yAxis2->range().lower, 0.0);
    QCOMPARE(plot->yAxis2->range().upper, 10.0);
    QList<QString> counts;
    for (int i = 0; i <= 10; ++i)
        counts << QString::number(i);
    QCOMPARE(plot->yAxis2->tickVectorLabels(), counts);

    // One decimal, the locale's separator, no thousands separator, and each
    // label exactly its tick: steps finer than a tenth would repeat labels.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QList<double> ticks = plot->yAxis->tickVector();
    const QList<QString> labels = plot->yAxis->tickVectorLabels();
    QVERIFY(!ticks.isEmpty());
    for (int i = 0; i < ticks.size(); ++i) {
        QCOMPARE(labels[i], plain.toString(ticks[i], 'f', 1));
        QVERIFY2(std::abs(ticks[i] * 10 - std::round(ticks[i] * 10)) < 1e-6, qPrintable(labels[i]));
        QVERIFY(i == 0 || labels[i] != labels[i - 1]);
    }
}

void ResultChartTest::markerRoom_data()
{
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<bool>("exact");

    QTest::newRow("sample") << QList<double>{17.6, 12.3, 21.4, 9.8, 15.1} << kMean << kSd << true;
    QTest::newRow("times beyond the band") << QList<double>{30, 5, 14, 14, 14} << 14.0 << 1.0 << true;
    QTest::newRow("negative SD") << QList<double>{17.6, 12.3, 21.4, 9.8, 15.1} << kMean << -kSd << true;
    QTest::newRow("times not finite") << QList<double>{17.6, qQNaN(), 21.4, qInf(), -qInf()} << kMean << kSd << true;
    QTest::newRow("everything equal") << QList<double>{14, 14, 14, 14, 14} << 14.0 << 0.0 << false;
}

void ResultChartTest::markerRoom()
{
    QFETCH(QList<double>, times);
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(bool, exact);

    // Never shown, as in the window before the first Open completes.
    ResultChart chart;
    fill(chart, withTimes(times), mean, sd);
    QCustomPlot* plot = plotOf(chart);
    QVERIFY(plot);
    double lowest = std::min(mean - 2 * sd, mean + 2 * sd);
    double highest = std::max(mean - 2 * sd, mean + 2 * sd);
    for (const double time : times) {
        if (std::isfinite(time)) {
            lowest = std::min(lowest, time);
            highest = std::max(highest, time);
        }
    }

    // A title of another height changes the height of the plotting area.
    for (const int titleLines : {2, 3, 1}) {
        chart.setTitle(QStringList(titleLines, QStringLiteral("Заголовок")));
        QCoreApplication::processEvents();
        const QRect rect = chart.plotRect();
        const int above = int(std::round(plot->yAxis->coordToPixel(highest))) - rect.top();
        const int below = rect.top() + rect.height() - int(std::round(plot->yAxis->coordToPixel(lowest)));
        if (exact) {
            QCOMPARE(above, kMarkerRoom);
            QCOMPARE(below, kMarkerRoom);
        } else {
            QVERIFY2(above >= kMarkerRoom && below >= kMarkerRoom, qPrintable(QString("%1 %2").arg(above).arg(below)));
        }
    }
}

void ResultChartTest::timesShownBesideHugeStatistics_data()
{
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<bool>("offChart");
    QTest::newRow("mean = SD = 1e308") << 1e308 << 1e308 << true; // the upper bound is infinite
    QTest::newRow("SD of 1e300") << kMean << 1e300 << true;
    QTest::newRow("mean of -1e308") << -1e308 << kSd << true;
    QTest::newRow("ordinary") << kMean << kSd << false;
}

// A mean or SD beyond what an axis can span stays off the chart, which says
// so under its foot; the times are still drawn, with their room above and
// below.
void ResultChartTest::timesShownBesideHugeStatistics()
{
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(bool, offChart);
    const QList<double> times{17.6, 12.3, 21.4, 9.8, 15.1};
    ResultChart chart;
    fill(chart, withTimes(times), mean, sd);
    QCoreApplication::processEvents();
    const QCPRange range = plotOf(chart)->yAxis->range();
    QVERIFY2(range.lower < 9.8 && range.upper > 21.4, qPrintable(QString("%1 %2").arg(range.lower).arg(range.upper)));
    QVERIFY(range.size() < 100);
    const QString note = QStringLiteral("Линии Mean +/- 2SD не показаны: их значения вне пределов графика");
    QCOMPARE(chart.offChartNote(), offChart ? note : QString());
    const QString foot = chart.foot().join(u'\n');
    QCOMPARE(footText(chart), offChart ? foot + u'\n' + note : foot);
}

void ResultChartTest::drawingMatchesPositions()
{
    ResultChart chart;
    QVERIFY(showSample(chart));
    const QImage image = chart.grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);

    // The left axis and the top frame on the rectangle's first column and
    // row, the right and bottom axis lines just beyond it.
    const QRect rect = chart.plotRect();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    const int y = rect.top() + 3; // above the grid lines and the points
    const int x = rect.left() + 3;
    QCOMPARE(image.pixel(rect.left(), y), black);
    QCOMPARE(image.pixel(rect.left() + 1, y), white);
    QCOMPARE(image.pixel(right, y), black);
    QCOMPARE(image.pixel(right - 1, y), white);
    QCOMPARE(image.pixel(x, rect.top()), black);
    QCOMPARE(image.pixel(x, rect.top() + 1), white);
    QCOMPARE(image.pixel(x, bottom), black);
    QCOMPARE(image.pixel(x, bottom - 1), white);

    // The raised bevel on the outermost pixels: lit top and left, shaded
    // bottom and right.
    const QRgb light = chart.palette().color(QPalette::Light).rgb();
    const QRgb dark = chart.palette().color(QPalette::Dark).rgb();
    QCOMPARE(image.pixel(0, y), light);
    QCOMPARE(image.pixel(x, 0), light);
    QCOMPARE(image.pixel(chart.width() - 1, y), dark);
    QCOMPARE(image.pixel(x, chart.height() - 1), dark);

    for (int i = 0; i < 5; ++i) {
        const QPoint p = dataPoint(chart, i);
        QCOMPARE(image.pixel(p), red);
        // Squares of half-size 4, framed in black.
        for (const QPoint corner : {QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4), QPoint(4, 4)})
            QCOMPARE(image.pixel(p + corner), black);
        QCOMPARE(image.pixel(p + QPoint(3, 3)), red);
    }
}

// The screen is repainted after every change, with the very pixels that a
// picture of the chart gets.
void ResultChartTest::screenShowsEveryChange()
{
    ResultChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const auto rgb32 = [](const QPixmap& pixels) { return pixels.toImage().convertToFormat(QImage::Format_RGB32); };
    const auto onScreen = [&] { return rgb32(chart.screen()->grabWindow(chart.winId())); };
    const auto pictured = [&] { return rgb32(chart.grab()); };
    const QImage empty = pictured();
    QTRY_COMPARE(onScreen(), empty);

    fill(chart, kTasks, kMean, kSd);
    QCoreApplication::processEvents();
    const QImage filled = pictured();
    QVERIFY(filled != empty);
    QTRY_COMPARE(onScreen(), filled);

    chart.setBottomAxisCaption(QStringLiteral("N+ 1, N- 2, Nadd 3"));
    QCoreApplication::processEvents();
    const QImage captioned = pictured();
    QVERIFY(captioned != filled);
    QTRY_COMPARE(onScreen(), captioned);
}

void ResultChartTest::drawsOncePerChange()
{
    ResultChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QCoreApplication::processEvents();
    QSignalSpy replots(&chart, &ResultChart::replotted);

    // 35 points, the title and the foot, as Open adds them.
    fill(chart, kTasks, kMean, kSd);
    QCoreApplication::processEvents();
    QCOMPARE(replots.count(), 1);

    const QString caption = QStringLiteral("N+ 1, N- 2, Nadd 3");
    chart.setBottomAxisCaption(caption);
    QCoreApplication::processEvents();
    chart.setBottomAxisCaption(caption);
    QCoreApplication::processEvents();
    QCOMPARE(replots.count(), 2);
    chart.setTitle(chart.title());
    chart.setFoot(chart.foot());
    QCoreApplication::processEvents();
    QCOMPARE(replots.count(), 2);

    // Moving around one point, along a segment, over empty plot area: the
    // caption changes at most once for each.
    const QPoint third = dataPoint(chart, 2);
    for (const QPoint offset : {QPoint(0, 0), QPoint(1, 1), QPoint(-2, 2), QPoint(3, -3)})
        moveCursor(chart, third + offset);
    QCOMPARE(replots.count(), 3);
    const QPoint from = dataPoint(chart, 3);
    const QPoint to = dataPoint(chart, 4);
    for (const double t : {0.3, 0.4, 0.5, 0.6})
        moveCursor(chart, (QPointF(from) + (QPointF(to) - QPointF(from)) * t).toPoint());
    QCOMPARE(replots.count(), 4);
    for (const int dx : {0, 5, 10, 15})
        moveCursor(chart, emptyArea(chart) + QPoint(dx, 0));
    QCOMPARE(replots.count(), 5);
}

void ResultChartTest::seriesKeepPointsInOrder()
{
    ResultChart chart;
    QStringList titles;
    for (int i = 0; i < chart.seriesCount(); ++i)
        titles << chart.series(i).title();
    QCOMPARE(titles, QStringList({"N-", "N+", "Nadd", "SeriesTMean", "SeriesTSDm", "SeriesTSDp", "SeriesTData"}));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, chart.series(chart.seriesCount()));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, chart.series(-1));

    ChartSeries& series = chart.series(ResultChart::TimeSeries);
    series.addXY(3, 30, "c");
    series.addXY(1, 10, "a");
    series.addXY(3, 31, "d");
    series.addXY(2, 20, QString());
    QCOMPARE(series.count(), 4);
    const QList<double> xs{1, 2, 3, 3};
    const QList<double> ys{10, 20, 30, 31};
    const QStringList labels{"a", "", "c", "d"};
    for (int i = 0; i < series.count(); ++i) {
        QCOMPARE(series.xValue(i), xs[i]);
        QCOMPARE(series.yValue(i), ys[i]);
        QCOMPARE(series.label(i), labels[i]);
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, series.label(4));

    series.clear();
    QCOMPARE(series.count(), 0);
    QCOMPARE(chart.series(ResultChart::MeanSeries).count(), 0);
}

QTEST_MAIN(ResultChartTest)
#include "ResultChartTest.moc"
