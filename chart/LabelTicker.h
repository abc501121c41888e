// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Axis tick labels as a number picture: a fixed count of decimals, with or
// without thousands separators, and the separators of the application's
// default locale (set from the user's regional settings at start-up).

#include <qcustomplot.h>

class LabelTicker : public QCPAxisTicker
{
public:
    enum class Grouping { None, Thousands };

    // A step above 0 fixes the distance between labels; 0 leaves the choice
    // of a readable step to QCustomPlot, made a whole multiple of the last
    // shown decimal place.
    LabelTicker(int decimals, Grouping grouping, double step = 0.0);

protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    int m_decimals;
    Grouping m_separators;
    double m_step;
};
