// SPDX-License-Identifier: GPL-3.0-or-later

#include "SeriesPoints.h"

SeriesPoints::SeriesPoints(QString title, std::function<void()> changed)
    : m_seriesTitle(std::move(title))
    , m_changed(std::move(changed))
{ }

QString SeriesPoints::title() const
{
    return m_seriesTitle;
}

int SeriesPoints::count() const
{
    return int(m_xs.size());
}

void SeriesPoints::clear()
{
    if (m_xs.empty())
        return;
    m_xs.clear();
    m_ys.clear();
    m_labels.clear();
    m_changed();
}

void SeriesPoints::addXY(double x, double y, const QString& label)
{
    // After every point whose x is not greater, so equal x values keep their
    // insertion order. A linear search needs no ordering of NaN values.
    std::size_t at = 0;
    while (at < m_xs.size() && !(x < m_xs[at]))
        ++at;
    m_xs.insert(m_xs.begin() + at, x);
    m_ys.insert(m_ys.begin() + at, y);
    m_labels.insert(m_labels.begin() + at, label);
    m_changed();
}

double SeriesPoints::xValue(int index) const
{
    return m_xs.at(index);
}

double SeriesPoints::yValue(int index) const
{
    return m_ys.at(index);
}

QString SeriesPoints::label(int index) const
{
    return m_labels.at(index);
}

const std::vector<double>& SeriesPoints::xValues() const
{
    return m_xs;
}

const std::vector<double>& SeriesPoints::yValues() const
{
    return m_ys;
}
