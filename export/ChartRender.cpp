// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/ChartRender.h"

#include "chart/ResultChart.h"
#include "export/BitmapFromImage.h"

#include <QCoreApplication>
#include <QImage>

#include <bit>

Bitmap renderChart(ResultChart& chart)
{
    QCoreApplication::processEvents();
    if constexpr (std::endian::native == std::endian::little) {
        // An RGB32 pixel is stored as blue, green, red and 0xFF, the bitmap's
        // own layout with its unused byte set: the chart is drawn straight
        // into the bitmap's rows, without a copy.
        Bitmap bitmap;
        bitmap.width = chart.width();
        bitmap.height = chart.height();
        if (bitmap.empty())
            return {};
        bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(bitmap.height));
        QImage picture(bitmap.rows.data(), bitmap.width, bitmap.height, static_cast<qsizetype>(bitmap.rowBytes()),
                       QImage::Format_RGB32);
        chart.renderPicture(picture);
        return bitmap;
    } else {
        QImage picture(chart.size(), QImage::Format_RGB32);
        chart.renderPicture(picture);
        return bitmapFromImage(picture);
    }
}
