// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The result chart: the time of each of the five tasks against the mean and
// the mean +/- 2 SD band (left axis), and the task's three counts as bars
// (right axis). The layout is fixed when the chart is created; Open fills the
// series and sets the title and foot; moving the mouse over a point of the
// time line shows that point's label in the bottom axis title.
//
// Callers speak only to this class and ChartSeries: the plotting component
// behind them is an implementation detail. Changes to points, title, foot
// and bottom axis title are drawn once, when the event loop next runs, so
// that filling all series at once costs a single drawing.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class ChartPlot;
class QImage;
class QPainter;
class ResultDocument;
class SeriesPoints;

class ChartSeries
{
public:
    virtual ~ChartSeries() = default;

    virtual QString title() const = 0;
    virtual int count() const = 0;
    virtual void clear() = 0;
    // Adds a point drawn in the series' colour; label may be empty. The x
    // values stay in ascending order, each point keeping its y and label.
    virtual void addXY(double x, double y, const QString& label) = 0;
    // Indexes outside 0 .. count() - 1 throw std::out_of_range.
    virtual double xValue(int index) const = 0;
    virtual double yValue(int index) const = 0;
    virtual QString label(int index) const = 0;
};

class ResultChart : public QWidget
{
    Q_OBJECT

public:
    // The series in the chart's own order, which is also the order of drawing.
    enum SeriesIndex {
        WrongSeries,
        CorrectSeries,
        ExtraSeries,
        MeanSeries,
        LowerBoundSeries,
        UpperBoundSeries,
        TimeSeries,
    };

    explicit ResultChart(QWidget* parent = nullptr);
    ~ResultChart() override;

    int seriesCount() const;
    // Indexes outside 0 .. seriesCount() - 1 throw std::out_of_range.
    ChartSeries& series(int index);
    const ChartSeries& series(int index) const;

    // Shows the document's series, title and foot, and resets the bottom
    // axis title: the counts it may name belong to the points replaced.
    void showResult(const ResultDocument& document);

    void setTitle(const QStringList& lines);
    QStringList title() const;
    // The lines under the chart; offChartNote follows them when it is not empty.
    void setFoot(const QStringList& lines);
    QStringList foot() const;
    // A note when the mean or its band lies beyond what the time axis can
    // span and is not drawn; empty for every other chart.
    QString offChartNote() const;

    // The bottom axis title, "Номер задания" at first. Setting the text it
    // already holds changes nothing; a different text redraws the chart.
    QString bottomAxisCaption() const;
    void setBottomAxisCaption(const QString& caption);
    // Back to "Номер задания", as before any hover.
    void resetBottomAxisCaption();

    // The rectangle enclosed by the axes as last drawn, in client
    // coordinates. The left axis and the top frame lie on its first column
    // and row; the right and bottom axis lines lie just outside it, so
    // contains() takes left <= x < left + width, top <= y < top + height.
    QRect plotRect() const;
    // Where a point of TimeSeries lies in client coordinates, in whole
    // pixels, by the axis ranges of the last drawing.
    QPointF dataPointPosition(int index) const;

    // The point hit test of TimeSeries: the index of the point under the
    // mouse cursor, read at the moment of the call, or -1.
    int dataPointAtCursor() const;
    // The same test at a client position.
    int dataPointAt(QPoint position) const;

    // The hover, run for every mouse move over the chart (mouse tracking is
    // on): inside the plotting rectangle, the bottom axis title becomes the
    // label of the TimeSeries point under the cursor, or "Номер задания"
    // when there is none; outside it nothing changes.
    void hoverAt(int x, int y);

    // Draws the chart at its client size into picture (of that size, at a
    // device-pixel ratio of 1) as an unscaled screen shows it, whatever the
    // screen's scale, so that its pixels are the same on every screen.
    void renderPicture(QImage& picture);

    // Draws the chart as vectors into target on any painter (a PDF page, a
    // printer), scaled from its client size, with changes not yet drawn on
    // the screen included. On paper it stands on white and its bottom axis
    // title reads "Номер задания" whatever the hover last set; the widget
    // itself is left as it was.
    void drawOnPaper(QPainter& painter, const QRectF& target);

signals:
    // Emitted once for a burst of changes, when the chart has taken them in
    // and is laid out for its next paint.
    void replotted();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void seriesChanged();
    void scheduleReplot();
    void replot();
    QPoint cursorPosition() const;
    void showFoot();

    ChartPlot* m_plot;
    std::vector<std::unique_ptr<SeriesPoints>> m_seriesList;
    QStringList m_titleLines;
    QStringList m_footLines;
    bool m_pointsChanged = false;
    bool m_replotQueued = false;
};
