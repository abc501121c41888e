// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli gif IN OUT: writes a picture as Save -> Chart writes the render
// of the chart. The picture is taken in direct colour, as the chart's render
// is, so it is always reduced to 256 colours by pixel frequency.

#include "CommandLine.h"
#include "Commands.h"

#include "export/BitmapFromImage.h"
#include "export/ChartPicture.h"
#include "export/FileWriting.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/PpmBitmap.h"
#include "result/LosslessFileName.h"
#include "result/ResultFileBytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

// Far more than the largest picture a GIF holds in 256 colours needs in PNG,
// and as a 24-bit BMP of 8192 x 8192 pixels.
constexpr std::int64_t kMostPictureBytes = std::int64_t{256} * 1024 * 1024;

constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpAlphaBitFields = 6;
// The red, green and blue masks of BI_BITFIELDS follow the 40 bytes of the
// info header, inside a larger header or after it.
constexpr std::size_t kBmpMasksAt = kBmpHeadersBytes;

std::span<const std::uint8_t> byteSpan(const std::string& bytes)
{
    return std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// A BMP whose colour masks are all zero: Qt's reader leaves its pixels
// unwritten, so that the picture would hold whatever memory held before.
bool hasEmptyBmpMasks(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kBmpMasksAt + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t compression = readLe32(&bytes[kBmpCompressionAt]);
    if (compression != kBmpBitFields && compression != kBmpAlphaBitFields)
        return false;
    return readLe32(&bytes[kBmpMasksAt]) == 0 && readLe32(&bytes[kBmpMasksAt + 4]) == 0
           && readLe32(&bytes[kBmpMasksAt + 8]) == 0;
}

std::uint32_t readBe32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | std::uint32_t{at[3]};
}

// The width and height that a PNG, BMP or PNM picture's header gives, read
// here because Qt's readers refuse a picture of no pixels, or one too large
// for them, without saying which it is.
std::optional<std::pair<std::int64_t, std::int64_t>> declaredSize(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return std::pair{std::int64_t{readBe32(&bytes[16])}, std::int64_t{readBe32(&bytes[20])}};
    if (bytes.size() >= kBmpHeadersBytes && bytes[0] == 'B' && bytes[1] == 'M') {
        const auto height = static_cast<std::int32_t>(readLe32(&bytes[kBmpHeightAt]));
        return std::pair{std::int64_t{static_cast<std::int32_t>(readLe32(&bytes[kBmpWidthAt]))},
                         height < 0 ? -std::int64_t{height} : std::int64_t{height}};
    }
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6') {
        std::int64_t numbers[2] = {};
        std::size_t at = 2;
        for (std::int64_t& number : numbers) {
            while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
                if (bytes[at] == '#') {
                    while (at < bytes.size() && bytes[at] != '\n')
                        ++at;
                } else {
                    ++at;
                }
            }
            if (at == bytes.size() || !std::isdigit(bytes[at]))
                return std::nullopt;
            for (; at < bytes.size() && std::isdigit(bytes[at]) && number <= kMaxPictureSide; ++at)
                number = number * 10 + (bytes[at] - '0');
        }
        return std::pair{numbers[0], numbers[1]};
    }
    return std::nullopt;
}

// The picture's pixels from the file's bytes: a binary PPM, the format
// scripts mostly hand over, straight into a bitmap; any other picture by
// Qt's image readers, first with Qt's built-in image formats alone (PNG, BMP,
// PPM and the like), since while plugins can be found, reading any picture
// loads every image format plugin to ask it, which costs more than reading
// a chart. Only when that fails are the plugins looked for. A picture of no
// pixels gives an empty bitmap, which the GIF writer refuses with its own
// message.
Bitmap readPicture(const QString& fileName)
{
    std::optional<std::string> bytes;
    try {
        bytes = readRegularFileBytes(fileSystemPath(fileName), kMostPictureBytes);
    } catch (const OpenFileError&) {
        // Read as a result file is: a pipe or a device is never waited for.
        const QFileInfo file(fileName);
        refuse(QCoreApplication::translate("GifCommand", "Cannot open file %1: %2")
                   .arg(fileName, !file.exists()  ? QCoreApplication::translate("GifCommand", "File not found")
                                  : file.isFile() ? QCoreApplication::translate("GifCommand", "Permission denied")
                                                  : QCoreApplication::translate("GifCommand", "Not a regular file")));
    }
    if (!bytes)
        refuse(QCoreApplication::translate("GifCommand", "Файл %1 слишком велик для картинки (больше 256 МиБ)")
                   .arg(fileName));
    if (bytes->starts_with("P6")) {
        if (std::optional<Bitmap> picture = bitmapFromPpm(byteSpan(*bytes)))
            return std::move(*picture);
    }
    if (hasEmptyBmpMasks(byteSpan(*bytes)))
        refuse(QCoreApplication::translate("GifCommand",
                                           "Картинка %1 не прочитана: в файле BMP с масками цветов (BI_BITFIELDS) "
                                           "все маски пусты")
                   .arg(fileName));

    if (const auto size = declaredSize(byteSpan(*bytes))) {
        if (size->first > kMaxPictureSide || size->second > kMaxPictureSide)
            refuse(QCoreApplication::translate("GifCommand",
                                               "Картинка %1 больше, чем вмещает GIF: не больше 65535 точек в ширину "
                                               "и в высоту")
                       .arg(fileName));
        if (size->first == 0 || size->second == 0)
            return {};
    }

    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    const auto read = [&](QString* error) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            *error = reader.errorString();
            return std::optional<Bitmap>();
        }
        return std::optional<Bitmap>(bitmapFromImage(picture));
    };
    QString error;
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    std::optional<Bitmap> picture = read(&error);
    QCoreApplication::setLibraryPaths(libraryPaths);
    if (!picture)
        picture = read(&error);
    if (!picture)
        refuse(QCoreApplication::translate("GifCommand", "Cannot open file %1: %2").arg(fileName, error));
    return std::move(*picture);
}

} // namespace

int runGifCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("gif IN OUT"));
    if (!commandLine.parse(arguments, 2, 2))
        return kUsageError;

    const QStringList files = commandLine.parser.positionalArguments();
    return reportingErrors([&] { saveChartPicture(readPicture(files[0]), files[1]); });
}
