// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the grab
// of the chart. The picture is taken in direct colour, as a copy of the
// screen is, so it is always reduced to 256 colours by pixel frequency.

#include "Commands.h"

#include "CommandLine.h"
#include "app/ErrorReport.h"
#include "export/BitmapFromImage.h"
#include "export/gif/TGIFImage.h"

#include <QImage>
#include <QImageReader>

#include <exception>
#include <filesystem>
#include <memory>

int RunGifCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.Parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.Parser.positionalArguments();
    QImageReader reader(files[0]);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        PrintError(QStringLiteral("Cannot open file %1: %2.").arg(files[0], reader.errorString()));
        return kFailure;
    }
    try {
        TGIFImage image;
        image.Assign(std::make_shared<const TBitmap>(BitmapFromImage(picture)));
        image.SaveToFile(std::filesystem::path(files[1].toStdU16String()));
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kFailure;
    }
    return kSuccess;
}
