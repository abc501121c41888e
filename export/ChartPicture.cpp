// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/ChartPicture.h"

#include "export/BitmapFromImage.h"
#include "export/FileWriting.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"

#include <memory>

void saveChartPicture(const QImage& picture, const QString& fileName)
{
    GifImage image;
    image.assign(std::make_shared<const Bitmap>(bitmapFromImage(picture)));
    saveGifFile(image, fileSystemPath(fileName));
}
