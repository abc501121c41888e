// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the grab
// of the chart. The picture is taken in direct colour, as a copy of the
// screen is, so it is always reduced to 256 colours by pixel frequency.

#include "Commands.h"

#include "export/BitmapFromImage.h"
#include "export/gif/TGIFImage.h"

#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

int RunGifCommand(const QStringList& arguments)
{
    if (arguments.size() != 2) {
        std::fputs("Usage: tarpen-cli gif IN OUT\n", stderr);
        return 2;
    }
    const QString& input = arguments[0];
    QImageReader reader(input);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "Cannot open file %s: %s\n", qUtf8Printable(input), qUtf8Printable(reader.errorString()));
        return 1;
    }
    try {
        TGIFImage image;
        image.Assign(std::make_shared<const TBitmap>(BitmapFromImage(picture)));
        image.SaveToFile(std::filesystem::path(arguments[1].toStdU16String()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
