// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drawing surface behind ResultChart: a QCustomPlot laid out once as the
// result chart. Rows from top to bottom: the title, the legend of the three
// bar series, the axis rect with the bottom, left and right axes, the foot.
// The seven series are its plottables in the chart's series order. Ranges
// are fitted to the points before every drawing: the left axis needs the
// axis rect's pixel height for its marker room, so it is fitted after a
// layout pass.
//
// Every paint draws the layers straight onto the painter's device, the
// screen's or a picture's, instead of QCustomPlot's way of drawing them into
// a buffer of their own at each replot and blending that onto the device.
// The pixels are the same: the title and the foot, whose glyph edges would
// round differently, are blended as the buffer blended them. The buffer,
// the size of the chart, is never cleared, drawn into or read, which in a
// batch of charts was a good part of each chart's memory traffic. For the
// same reason the chart's background is painted around the axis rect only,
// which paints its own over it.

#include <qcustomplot.h>

#include <QPicture>

#include <optional>
#include <vector>

class ChartPlot : public QCustomPlot
{
    Q_OBJECT

public:
    ChartPlot(QSize size, QWidget* parent);

    // Whether the axes can take the value into their range: a finite value
    // short of what an axis can span. Points beyond stay off the chart.
    static bool withinSpan(double value);

    int seriesCount() const;
    QString seriesTitle(int series) const;
    // Points with a non-finite x are left out; a non-finite y is drawn as a gap.
    void setPoints(int series, const std::vector<double>& xs, const std::vector<double>& ys);
    // Whole-pixel client position of (x, y) on the axes of a series.
    QPointF pixelOf(int series, double x, double y) const;

    void setTitleText(const QString& text);
    void setFootText(const QString& text);
    QString bottomAxisCaption() const;
    void setBottomAxisCaption(const QString& caption);

    // The area enclosed by the axes as last laid out: the left axis and the
    // top frame line lie on its first column and row, the right and bottom
    // axis lines just outside it.
    QRect plotRect() const;

    // Fits the axis ranges to the points and lays the chart out; the next
    // paint draws it.
    void redraw();

    // The chart at its size as vector drawing commands, on white and with
    // the given bottom axis title; the widget's own drawing is unchanged.
    QPicture paperPicture(const QString& bottomAxisCaption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Background;

    void setUpAxes();
    void setUpSeries();
    void setUpLayout();
    QCPLayoutGrid* legendRow(int chartWidth, int rowLeft);
    enum class Dimension { Keys, Values };
    // The lowest and highest finite key or value of the series that an axis
    // can show, of those on valueAxis only when it is given; none without
    // such points.
    std::optional<QCPRange> extent(Dimension dimension, const QCPAxis* valueAxis) const;
    void fitKeyRange();
    void fitTimeRange();

    QCPLayer* m_backgroundLayer;
    QList<QCPAbstractPlottable*> m_plottables;
    QCPTextElement* m_titleText;
    QCPTextElement* m_footText;
};
