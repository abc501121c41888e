// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The chart's own pixels for Save -> Chart (export/ChartPicture.h writes
// them), taken from the widget. Apart from the rest of the Save commands'
// work, because only this part needs the widgets.

#include "export/colour/Bitmap.h"

#include <cstdint>
#include <vector>

class QWidget;

// The chart rendered at its client size, as it shows now, as a 32-bit
// bitmap. It is drawn from the widget, not copied from the screen, so no
// other window and nothing beyond the main window's edge gets into the
// picture. A chart of no size gives an empty bitmap. The bitmap takes over
// rows, which a chart of the same size is drawn into as they are: a batch
// passes the rows of its earlier charts.
Bitmap renderChart(QWidget& chart, std::vector<std::uint8_t> rows = {});
