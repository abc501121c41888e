// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A chart recorded as a picture (QCustomPlot draws only through a painter
// of its own) played into a rectangle of any painter: a PDF page, a printer.

#include <QRectF>
#include <QSizeF>

class QPainter;
class QPicture;

// Draws picture, recorded at `size` in chart pixels, scaled to fill target.
void drawPaperPicture(QPainter& painter, const QPicture& picture, const QSizeF& size, const QRectF& target);
