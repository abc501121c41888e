// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the grab
// of the chart. The picture is taken in direct colour, as a copy of the
// screen is, so it is always reduced to 256 colours by pixel frequency.

#include "Commands.h"

#include "CommandLine.h"
#include "export/ChartPicture.h"

#include <QImage>
#include <QImageReader>

int runGifCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    QImageReader reader(files[0]);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        printError(QStringLiteral("Cannot open file %1: %2.").arg(files[0], reader.errorString()));
        return kFailure;
    }
    return reportingErrors([&] { saveChartPicture(picture, files[1]); });
}
