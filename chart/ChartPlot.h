#pragma once

// The drawing surface behind ChartTime: a QCustomPlot laid out once as the
// result chart. Rows from top to bottom: the title, the legend of the three
// bar series, the axis rect with the bottom, left and right axes, the foot.
// The seven series are its plottables in the chart's series order. Ranges
// are fitted to the points before every drawing: the left axis needs the
// axis rect's pixel height for its marker room, so it is fitted after a
// layout pass.

#include <qcustomplot.h>

#include <optional>
#include <vector>

class ChartPlot : public QCustomPlot
{
    Q_OBJECT

public:
    ChartPlot(QSize size, QWidget* parent);

    int SeriesCount() const;
    QString SeriesTitle(int series) const;
    // Points with a non-finite x are left out; a non-finite y is drawn as a gap.
    void SetPoints(int series, const std::vector<double>& xs, const std::vector<double>& ys);
    // Whole-pixel client position of (x, y) on the axes of a series.
    QPointF PixelOf(int series, double x, double y) const;

    void SetTitleText(const QString& text);
    void SetFootText(const QString& text);
    QString BottomAxisCaption() const;
    void SetBottomAxisCaption(const QString& caption);

    // The area enclosed by the axes as last laid out: the left axis and the
    // top frame line lie on its first column and row, the right and bottom
    // axis lines just outside it.
    QRect PlotRect() const;

    // Fits the axis ranges to the points and draws the chart.
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUpAxes();
    void SetUpSeries();
    void SetUpLayout();
    QCPLayoutGrid* LegendRow(int chartWidth, int rowLeft);
    enum class Dimension { Keys, Values };
    // The lowest and highest finite key or value of the series, of those on
    // valueAxis only when it is given; none without such points.
    std::optional<QCPRange> Extent(Dimension dimension, const QCPAxis* valueAxis) const;
    void FitKeyRange();
    void FitTimeRange();

    QList<QCPAbstractPlottable*> Plottables;
    QCPTextElement* TitleText;
    QCPTextElement* FootText;
};
