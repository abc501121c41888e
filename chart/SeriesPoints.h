// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The points of one chart series as Open adds them: x values kept in
// ascending order, each point's y value and label kept beside its x. The
// series tells its owner about every change, so that the chart can redraw
// once for many changes.

#include "ResultChart.h"

#include <functional>
#include <vector>

class SeriesPoints final : public ChartSeries
{
public:
    SeriesPoints(QString title, std::function<void()> changed);

    QString title() const override;
    int count() const override;
    void clear() override;
    void addXY(double x, double y, const QString& label) override;
    double xValue(int index) const override;
    double yValue(int index) const override;
    QString label(int index) const override;

    const std::vector<double>& xValues() const;
    const std::vector<double>& yValues() const;

private:
    QString m_seriesTitle;
    std::function<void()> m_changed;
    std::vector<double> m_xs;
    std::vector<double> m_ys;
    std::vector<QString> m_labels;
};
