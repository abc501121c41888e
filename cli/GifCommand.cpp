// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the grab
// of the chart. The picture is taken in direct colour, as a copy of the
// screen is, so it is always reduced to 256 colours by pixel frequency.

#include "Commands.h"

#include "CommandLine.h"
#include "GuiModule.h"
#include "export/ChartPicture.h"
#include "export/colour/PpmBitmap.h"

#include <QFile>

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

} // namespace

int runGifCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    if (std::optional<Bitmap> picture = readPpm(files[0]))
        return reportingErrors([&] { saveChartPicture(std::move(*picture), files[1]); });
    // Anything else is left to Qt's image readers, in the GUI library.
    return runGuiModule(QStringLiteral("gif"), arguments);
}
