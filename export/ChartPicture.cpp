// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/ChartPicture.h"

#include "export/FileWriting.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"

#include <memory>
#include <utility>

// Moving the bitmap into a shared pointer to const selects the overload below, so both forms share
// one writing path and the pixel rows are not copied.
void saveChartPicture(Bitmap picture, const QString& fileName)
{
    saveChartPicture(std::make_shared<const Bitmap>(std::move(picture)), fileName);
}

void saveChartPicture(std::shared_ptr<const Bitmap> picture, const QString& fileName)
{
    GifImage image;
    image.assign(std::move(picture));
    saveGifFile(image, fileSystemPath(fileName));
}

QByteArray chartPictureFile(std::shared_ptr<const Bitmap> picture)
{
    GifImage image;
    image.assign(std::move(picture));
    // GIF data can hold zero bytes, so the length goes along with the pointer below; QByteArray
    // takes its own copy before the vector is destroyed.
    const std::vector<std::uint8_t> bytes = assembleGifFile(image);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
