// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli gif for a picture that is not a binary PPM (GifCommand.cpp):
// Qt's image readers read it.

#include "GuiCommands.h"

#include "CommandLine.h"
#include "export/BitmapFromImage.h"
#include "export/ChartPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

int runGifFromImageCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    // First with Qt's built-in image formats alone (PNG, BMP, PPM and the
    // like): while plugins can be found, reading any picture loads every
    // image format plugin to ask it, which costs more than reading a chart.
    // Only when that fails are the plugins looked for.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QImage picture = QImageReader(files[0]).read();
    if (picture.isNull()) {
        QCoreApplication::setLibraryPaths(libraryPaths);
        QImageReader reader(files[0]);
        picture = reader.read();
        if (picture.isNull()) {
            printError(QStringLiteral("Cannot open file %1: %2.").arg(files[0], reader.errorString()));
            return kFailure;
        }
    }
    return reportingErrors([&] { saveChartPicture(bitmapFromImage(picture), files[1]); });
}
