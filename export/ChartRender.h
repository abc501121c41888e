// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's own pixels for Save -> Chart (export/ChartPicture.h writes
// them), taken from the widget. Apart from the rest of the Save commands'
// work, because only this part needs the widgets.

#include "export/colour/Bitmap.h"

class ResultChart;

// The chart rendered at its client size, as it shows now, as a 32-bit
// bitmap. Whatever is waiting (a repaint, a last mouse move over the chart,
// a change not yet drawn) is handled first, so the picture shows the chart
// as it stands. It is drawn from the widget, not copied from the screen, so
// no other window and nothing beyond the main window's edge gets into the
// picture, and it is the same on every screen, scaled or not. A chart of no
// size gives an empty bitmap.
Bitmap renderChart(ResultChart& chart);
