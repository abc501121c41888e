// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's picture for Save -> Chart: the chart's own pixels at its
// client size, written as a GIF file of 256 colours.

#include <QImage>
#include <QString>

class QWidget;

// The chart rendered at its client size, as it shows now. It is drawn from
// the widget, not copied from the screen, so no other window and nothing
// beyond the main window's edge gets into the picture.
QImage renderChart(QWidget& chart);

void saveChartPicture(const QImage& picture, const QString& fileName);
