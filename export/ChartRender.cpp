// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/ChartRender.h"

#include <QWidget>

QImage renderChart(QWidget& chart)
{
    QImage picture(chart.size(), QImage::Format_RGB32);
    chart.render(&picture);
    return picture;
}
