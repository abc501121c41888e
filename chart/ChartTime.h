#pragma once

// The result chart: the time of each of the five tasks against the mean and
// the mean +/- 2 SD band (left axis), and the task's three counts as bars
// (right axis). The layout is fixed when the chart is created; Open fills the
// series and sets the title and foot; moving the mouse over a point of the
// time line shows that point's label in the bottom axis title.
//
// Callers speak only to this class and ChartSeries: the plotting component
// behind them is an implementation detail.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChartSeries
{
public:
    virtual ~ChartSeries() = default;

    virtual QString Title() const = 0;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    // Adds a point drawn in the series' colour; label may be empty.
    virtual void AddXY(double x, double y, const QString& label) = 0;
    virtual double XValue(int index) const = 0;
    virtual double YValue(int index) const = 0;
    virtual QString Label(int index) const = 0;
};

class ChartTime : public QWidget
{
    Q_OBJECT

public:
    // The series in the chart's own order, which is also the order of drawing.
    enum SeriesIndex {
        SeriesBarNm,
        SeriesBarNp,
        SeriesBarNadd,
        SeriesTMean,
        SeriesT2SDm,
        SeriesT2SDp,
        SeriesTData,
    };

    explicit ChartTime(QWidget* parent = nullptr);
    ~ChartTime() override;

    int SeriesCount() const;
    ChartSeries& Series(int index);
    const ChartSeries& Series(int index) const;

    void SetTitle(const QStringList& lines);
    QStringList Title() const;
    void SetFoot(const QStringList& lines);
    QStringList Foot() const;
};
