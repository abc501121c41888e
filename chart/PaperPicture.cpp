// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaperPicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

void drawPaperPicture(QPainter& painter, const QPicture& picture, const QSizeF& size, const QRectF& target)
{
    // A picture plays back scaled by the painter's resolution against its
    // own; that is taken out again, so that the chart fills target exactly.
    const QPaintDevice* device = painter.device();
    const double xResolution = device ? double(picture.logicalDpiX()) / device->logicalDpiX() : 1.0;
    const double yResolution = device ? double(picture.logicalDpiY()) / device->logicalDpiY() : 1.0;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(xResolution * target.width() / size.width(), yResolution * target.height() / size.height());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}
