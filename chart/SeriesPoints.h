#pragma once

// The points of one chart series as Open adds them: x values kept in
// ascending order, each point's y value and label kept beside its x. The
// series tells its owner about every change, so that the chart can redraw
// once for many changes.

#include "ChartTime.h"

#include <functional>
#include <vector>

class SeriesPoints final : public ChartSeries
{
public:
    SeriesPoints(QString title, std::function<void()> changed);

    QString Title() const override;
    int Count() const override;
    void Clear() override;
    void AddXY(double x, double y, const QString& label) override;
    double XValue(int index) const override;
    double YValue(int index) const override;
    QString Label(int index) const override;

    const std::vector<double>& XValues() const;
    const std::vector<double>& YValues() const;

private:
    QString SeriesTitle;
    std::function<void()> Changed;
    std::vector<double> Xs;
    std::vector<double> Ys;
    std::vector<QString> Labels;
};
