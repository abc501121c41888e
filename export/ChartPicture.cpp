// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/ChartPicture.h"

#include "export/FileWriting.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"
#include "result/LosslessFileName.h"

#include <memory>
#include <utility>

// Moves the picture into a shared constant bitmap, gives it to a GifImage and saves that as a GIF
// under the converted path.
void saveChartPicture(Bitmap picture, const QString& fileName, LinkAtName links)
{
    GifImage image;
    image.assign(std::make_shared<const Bitmap>(std::move(picture)));
    saveGifFile(image, fileSystemPath(fileName), links);
}
