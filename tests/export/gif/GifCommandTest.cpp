// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli gif IN OUT, run as a program, and the QImage edge beneath it:
// any picture Qt reads is written as Save -> Chart writes the grab.

#include "GifDecoder.h"
#include "TestFiles.h"
#include "export/BitmapFromImage.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

#include <sys/stat.h>

namespace {

// Starts the command-line program as a child process on pictures built here and checks its exit
// code, its error lines and the files it leaves behind. A written GIF is compared byte for byte
// with what saveInProcess() makes of the same picture, and writesPicture() also decodes it through
// giflib and compares the colours shown. The command tests make a fresh temporary folder for each
// data row, so rows share no files. The two bitmapFromImage tests and nullImage() start no process
// and test the conversion from QImage directly.
struct Result
{
    int exitCode;
    QStringList errorLines;
};

// Gives exit code -1 and no lines when the child cannot be started or is still running after 60
// seconds. No row expects -1, so a hang or a missing program shows up as a failed comparison of
// exit codes.
Result runGif(const QStringList& arguments)
{
    QProcess process;
    process.start(TARPEN_CLI, QStringList{"gif"} + arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}};
    // Splitting at line ends leaves an empty piece after the last one, which SkipEmptyParts drops.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
}

// Broad areas of five colours, like the chart, 37 x 23.
QImage fewColours()
{
    QImage picture(37, 23, QImage::Format_RGB32);
    const QRgb colors[] = {qRgb(255, 255, 255), qRgb(0, 0, 128), qRgb(0, 170, 0), qRgb(200, 30, 30), qRgb(90, 90, 90)};
    // Cells are 5 pixels wide and 4 high, and each row of cells shifts the colours by two. Pixel
    // (12, 9) gives 12 / 5 = 2 and 9 / 4 * 2 = 4, so 6 % 5 = 1, the dark blue. Five colours fit a
    // GIF table, so rows made from this picture can demand exact pixels.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, colors[(x / 5 + y / 4 * 2) % 5]);
    return picture;
}

// Lines and antialiased text: several hundred colours.
QImage chartLike()
{
    QImage picture(1023, 369, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.drawLine(40, 300, 980, 60);
    painter.setPen(QPen(Qt::red, 1.5));
    painter.drawEllipse(QPointF(500, 180), 120, 80);
    painter.setPen(Qt::black);
    painter.setFont(QFont("Liberation Sans", 11));
    painter.drawText(QRect(20, 10, 980, 40), Qt::AlignCenter, QString::fromUtf8("Время решения задач, с"));
    return picture;
}

// A file that cannot be opened gives an empty vector, which then fails the caller's comparison
// with the expected bytes, so no separate check is needed there.
std::vector<std::uint8_t> readFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Goes the way the command's result is measured against: QImage to Bitmap, Bitmap into a GifImage,
// GifImage to a stream in memory. The string is copied by its length, so zero bytes in the GIF do
// not cut it short.
std::vector<std::uint8_t> saveInProcess(const QImage& picture)
{
    GifImage image;
    image.assign(std::make_shared<const Bitmap>(bitmapFromImage(picture)));
    std::ostringstream stream;
    saveGifStream(image, stream);
    const std::string bytes = stream.str();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

class GifCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void writesPicture_data();
    void writesPicture();
    void readsByContent_data();
    void readsByContent();
    void errors_data();
    void errors();
    void bitmapFromImage_data();
    void bitmapFromImage();
    void nullImage();
};

void GifCommandTest::writesPicture_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // False for a picture with more colours than a GIF table holds, whose pixels cannot all come
    // back unchanged.
    QTest::addColumn<bool>("exact");
    QTest::newRow("PNG") << fewColours() << "in.png"
                         << "chart.gif" << true;
    QTest::newRow("indexed PNG") << fewColours().convertToFormat(QImage::Format_Indexed8) << "in.png"
                                 << "chart.gif" << true;
    QTest::newRow("BMP") << fewColours() << "in.bmp"
                         << "chart.gif" << true;
    QTest::newRow("binary PPM") << fewColours() << "in.ppm"
                                << "chart.gif" << true;
    // The name must be used as given: writesPicture() lists the folder, so a suffix added to
    // "chart" would fail this row, as a change of case would fail the next.
    QTest::newRow("OUT without extension") << fewColours() << "in.png"
                                           << "chart" << true;
    QTest::newRow("OUT in capitals") << fewColours() << "in.png"
                                     << "chart.GIF" << true;
    QTest::newRow("antialiased chart") << chartLike() << "in.png"
                                       << "chart.gif" << false;
}

void GifCommandTest::writesPicture()
{
    QFETCH(QImage, picture);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, exact);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(picture.save(dir.filePath(input)));
    // The picture is read back from disk so that the command and saveInProcess() start from the
    // same pixels, whatever the input format did to them.
    const QImage read(dir.filePath(input));
    QCOMPARE(read.size(), picture.size());

    const Result result = runGif({dir.filePath(input), dir.filePath(output)});
    QCOMPARE(result.exitCode, 0);
    // The folder must hold the input and the output and no other file that the listing shows. Both
    // lists are sorted the same way because the listing has an order of its own.
    QStringList files = dir.entryList(QDir::Files);
    files.sort();
    QStringList expected{input, output};
    expected.sort();
    QCOMPARE(files, expected);

    const std::vector<std::uint8_t> file = readFile(dir.filePath(output));
    QCOMPARE(file, saveInProcess(read));
    const DecodedGif decoded = decodeGif(file);
    QCOMPARE(decoded.version, std::string("87a"));
    // The table has all 256 entries even for a picture of five colours.
    QCOMPARE(decoded.globalColors.size(), 256u);
    QCOMPARE(decoded.frames.size(), 1u);
    QCOMPARE(decoded.width, picture.width());
    QCOMPARE(decoded.height, picture.height());
    if (!exact) {
        // Proves that the source really has more than 256 colours. Without this the row could pass
        // on a picture that needed no reduction, for instance if the text or the antialiasing were
        // missing.
        QSet<QRgb> colors;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colors.insert(picture.pixel(x, y));
        QVERIFY2(colors.size() > 256, qPrintable(QString("%1 colours").arg(colors.size())));
    } else {
        const std::vector<std::uint8_t>& indices = decoded.frames[0].indices;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Looks the colour up through the index, so the test does not fix the order of the
                // table. Indices run row by row from the top: pixel (3, 2) of a picture 37 wide is
                // at 2 * 37 + 3 = 77.
                const Rgb& shown = decoded.globalColors[indices[static_cast<std::size_t>(y * picture.width() + x)]];
                QCOMPARE(qRgb(shown.red, shown.green, shown.blue), picture.pixel(x, y));
            }
    }
}

// The command tries the built-in format its suffix names first; a file whose
// suffix does not say what it holds, or a format of an image plugin, is
// still read by its content, as a reader that guesses reads it.
void GifCommandTest::readsByContent_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("input");
    QTest::newRow("PNG named .ppm") << QByteArray("PNG") << "in.ppm";
    QTest::newRow("PNG named .dat") << QByteArray("PNG") << "in.dat";
    QTest::newRow("JPEG through its plugin") << QByteArray("JPEG") << "in.jpg";
    QTest::newRow("JPEG named .png") << QByteArray("JPEG") << "in.png";
}

// The expected GIF is made from the file as read back, not from fewColours(), because JPEG changes
// the pixels.
void GifCommandTest::readsByContent()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, input);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The explicit format overrides the one the suffix would choose, which is how a file gets a
    // misleading name.
    QVERIFY(fewColours().save(dir.filePath(input), format.constData()));
    QImageReader guessing(dir.filePath(input));
    // Makes the reader ignore the suffix and go by the bytes alone.
    guessing.setDecideFormatFromContent(true);
    const QImage read = guessing.read();
    QVERIFY(!read.isNull());

    const Result result = runGif({dir.filePath(input), dir.filePath("chart.gif")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(dir.filePath("chart.gif")), saveInProcess(read));
}

void GifCommandTest::errors_data()
{
    QTest::addColumn<QStringList>("arguments"); // relative to a folder holding good.png and old.gif
    // 1 when a file or picture is refused, 2 for a wrong number of arguments, which also prints
    // the usage line.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // a line of standard error, "%1" the folder
    QTest::newRow("missing input") << QStringList{"none.png", "out.gif"} << 1
                                   << "Cannot open file %1/none.png: File not found.";
    QTest::newRow("not a picture") << QStringList{"text.png", "out.gif"} << 1
                                   << "Cannot open file %1/text.png: Unsupported image format.";
    QTest::newRow("output folder missing")
        << QStringList{"good.png", "missing/out.gif"} << 1 << "Cannot create file %1/missing/out.gif.";
    QTest::newRow("read-only output kept")
        << QStringList{"good.png", "old.gif"} << 1 << "Cannot create file %1/old.gif.";
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would wait until
    // runGif() gives up after 60 seconds.
    QTest::newRow("FIFO is not waited for")
        << QStringList{"fifo", "out.gif"} << 1 << "Cannot open file %1/fifo: Not a regular file.";
    QTest::newRow("picture of no pixels")
        << QStringList{"empty.ppm", "out.gif"} << 1 << "Нет данных для записи в формате GIF.";
    // One more than the 65535 that the 16-bit size fields of a GIF can hold.
    QTest::newRow("wider than a GIF holds")
        << QStringList{"wide.ppm", "out.gif"} << 1
        << "Картинка %1/wide.ppm больше, чем вмещает GIF: не больше 65535 точек в ширину и в высоту.";
    QTest::newRow("BMP with empty colour masks")
        << QStringList{"masks.bmp", "out.gif"} << 1
        << "Картинка %1/masks.bmp не прочитана: в файле BMP с масками цветов (BI_BITFIELDS) все маски пусты.";
    QTest::newRow("one argument") << QStringList{"good.png"} << 2 << "Usage: tarpen-cli gif IN OUT";
    QTest::newRow("three arguments") << QStringList{"good.png", "a.gif", "b.gif"} << 2
                                     << "Usage: tarpen-cli gif IN OUT";
}

// Builds the same set of good and bad files for each row, runs the command on the row's arguments,
// then checks that the folder is as it was before.
void GifCommandTest::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(fewColours().save(dir.filePath("good.png")));
    QFile text(dir.filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QFile old(dir.filePath("old.gif"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner));
    // Pictures that no reader may take as they stand.
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600) == 0);
    TestFiles::write(dir.filePath("empty.ppm"), "P6\n0 0\n255\n");
    // The header promises 65536 * 3 = 196608 bytes of pixels and 30 follow. The row still expects
    // the message about the size, not one about missing data.
    TestFiles::write(dir.filePath("wide.ppm"), "P6\n65536 1\n255\n" + QByteArray(30, '\0'));
    // A 1 x 1 BMP of 32 bits with BI_BITFIELDS and masks of zero.
    QByteArray bmp = QByteArray::fromHex("424d4600000000000000420000002800000001000000010000000100200003000000"
                                         "04000000130b0000130b00000000000000000000");
    // The 54 bytes of headers are followed by 12 for the three masks and 4 for the single pixel,
    // 70 in all.
    bmp += QByteArray(12, '\0') + QByteArray::fromHex("ff00ff00");
    TestFiles::write(dir.filePath("masks.bmp"), bmp);

    QStringList paths;
    for (const QString& argument : arguments)
        paths << dir.filePath(argument);
    const Result result = runGif(paths);
    QCOMPARE(result.exitCode, exitCode);
    // QString::arg() warns when the text has no place marker, and some messages name no file.
    const QString line = message.contains("%1") ? message.arg(folder.path()) : message;
    QVERIFY2(result.errorLines.contains(line), qPrintable(result.errorLines.join('\n')));
    // No out.gif may be left, not even a partial one. The FIFO is missing from the list because
    // QDir::Files does not include FIFOs unless QDir::System is added.
    QCOMPARE(dir.entryList(QDir::Files),
             (QStringList{"empty.ppm", "good.png", "masks.bmp", "old.gif", "text.png", "wide.ppm"}));
    // These are the bytes written to old.gif above, so the refused output was neither truncated
    // nor replaced.
    QCOMPARE(readFile(dir.filePath("old.gif")), (std::vector<std::uint8_t>{'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ',
                                                                           'p', 'i', 'c', 't', 'u', 'r', 'e'}));
}

void GifCommandTest::bitmapFromImage_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("RGB32") << fewColours();
    QTest::newRow("ARGB32") << fewColours().convertToFormat(QImage::Format_ARGB32);
    QTest::newRow("indexed") << fewColours().convertToFormat(QImage::Format_Indexed8);
    // A row of 37 pixels takes 111 bytes, which QImage pads to 112. A conversion that took the
    // rows as packed would drift by a byte per row.
    QTest::newRow("RGB888, odd width") << fewColours().convertToFormat(QImage::Format_RGB888);
    // Reducing to two colours changes the picture, so the test compares with the converted picture
    // and not with fewColours().
    QTest::newRow("monochrome") << fewColours().convertToFormat(QImage::Format_Mono);
}

void GifCommandTest::bitmapFromImage()
{
    // Whatever the format, a device-dependent 32-bit bitmap in direct colour.
    QFETCH(QImage, picture);
    // The leading :: is needed because the test slot has the same name and would be found first.
    const Bitmap bitmap = ::bitmapFromImage(picture);
    QCOMPARE(bitmap.kind, BitmapKind::DeviceDependent);
    QCOMPARE(bitmap.bitsPerPixel, 32);
    QVERIFY(bitmap.palette.empty());
    QCOMPARE(bitmap.width, picture.width());
    QCOMPARE(bitmap.height, picture.height());
    bitmap.checkValid();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Four bytes a pixel in the order blue, green, red, so the dark blue (0, 0, 128) is
            // stored as 128, 0, 0. The fourth byte is not checked.
            const std::uint8_t* pixel = bitmap.row(y) + 4 * x;
            // qRgb() gives an opaque value, so the alpha of the source pixel is set as well before
            // the two are compared.
            QCOMPARE(qRgb(pixel[2], pixel[1], pixel[0]), picture.pixel(x, y) | 0xFF000000u);
        }
}

void GifCommandTest::nullImage()
{
    // A null QImage gives an empty bitmap rather than an error.
    QVERIFY(::bitmapFromImage(QImage()).empty());
}

// Needs the form with an application object: chartLike() draws text, and Qt's fonts require a
// QGuiApplication.
QTEST_MAIN(GifCommandTest)
#include "GifCommandTest.moc"
