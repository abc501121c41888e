// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the render
// of the chart. The picture is taken in direct colour, as the chart's render
// is, so it is always reduced to 256 colours by pixel frequency.

#include "CommandLine.h"
#include "Commands.h"

#include "export/BitmapFromImage.h"
#include "export/ChartPicture.h"
#include "export/colour/PpmBitmap.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace {

// A binary PPM picture, the format scripts mostly hand over, goes straight
// into a bitmap.
std::optional<Bitmap> readPpm(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.peek(2) != "P6")
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return bitmapFromPpm(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

// Any other picture by Qt's image readers: first with Qt's built-in image
// formats alone (PNG, BMP, PPM and the like), since while plugins can be
// found, reading any picture loads every image format plugin to ask it,
// which costs more than reading a chart. Only when that fails are the
// plugins looked for. A null image once the reason has been reported.
QImage readImage(const QString& fileName)
{
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QImage picture = QImageReader(fileName).read();
    if (picture.isNull()) {
        QCoreApplication::setLibraryPaths(libraryPaths);
        QImageReader reader(fileName);
        picture = reader.read();
        if (picture.isNull())
            printError(QCoreApplication::translate("GifCommand", "Cannot open file %1: %2.")
                           .arg(fileName, reader.errorString()));
    }
    return picture;
}

} // namespace

int runGifCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    if (std::optional<Bitmap> picture = readPpm(files[0]))
        return reportingErrors([&] { saveChartPicture(std::move(*picture), files[1]); });
    const QImage picture = readImage(files[0]);
    if (picture.isNull())
        return kFailure;
    return reportingErrors([&] { saveChartPicture(bitmapFromImage(picture), files[1]); });
}
