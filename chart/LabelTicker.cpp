// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelTicker.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for the rounding of QCustomPlot's step before it is rounded up.
constexpr double kStepTolerance = 1e-9;

} // namespace

LabelTicker::LabelTicker(int decimals, Grouping grouping, double step)
    : m_decimals(decimals)
    , m_separators(grouping)
    , m_step(step)
{ }

double LabelTicker::getTickStep(const QCPRange& range)
{
    if (m_step > 0.0)
        return m_step;
    // A step that is no whole multiple of the last shown decimal place would
    // give labels that repeat or do not name their tick.
    const double place = std::pow(10.0, -m_decimals);
    const double places = QCPAxisTicker::getTickStep(range) / place;
    return std::max(1.0, std::ceil(places - kStepTolerance)) * place;
}

QString LabelTicker::getTickLabel(double tick, const QLocale&, QChar, int)
{
    QLocale locale;
    if (m_separators == Grouping::None)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(tick, 'f', m_decimals);
}
