// SPDX-License-Identifier: GPL-3.0-or-later

// Binary PPM pictures read straight into a bitmap: the same bitmap as Qt's
// reader and bitmapFromImage make of them, and nothing for what they leave
// to Qt.

#include "export/colour/PpmBitmap.h"
#include "export/BitmapFromImage.h"

#include <QTest>

#include <cstdint>
#include <span>

namespace {

// A header followed by the samples of width × height pixels, in a pattern
// with every sample value, and then extra bytes.
QByteArray ppm(const QByteArray& header, int width, int height, const QByteArray& extra = {})
{
    // Sample i is i * 37 modulo 256, giving 0, 37, 74 and so on up to 222, then 259 - 256 = 3. The
    // first sample is therefore always byte 0, and neighbouring samples differ, so a swapped
    // channel or a shifted row shows.
    QByteArray file = header;
    for (int i = 0; i < width * height * 3; ++i)
        file.append(static_cast<char>(i * 37 % 256));
    return file + extra;
}

std::optional<Bitmap> read(const QByteArray& file)
{
    // The span only points into file, which has to stay alive during the call. An empty optional
    // means the picture is left to Qt.
    return bitmapFromPpm(
        std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), static_cast<std::size_t>(file.size())));
}

} // namespace

class PpmBitmapTest : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQt_data();
    void sameAsQt();
    void leftToQt_data();
    void leftToQt();
};

void PpmBitmapTest::sameAsQt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("plain") << ppm("P6\n4 3\n255\n", 4, 3);
    QTest::newRow("odd width") << ppm("P6 7 5 255 ", 7, 5);
    QTest::newRow("one pixel") << ppm("P6\n1 1\n255\n", 1, 1);
    // A lone CR ends this header, so the samples start right after it.
    QTest::newRow("comments, tabs, CR LF") << ppm("P6\r\n# a script's grab\r\n5\t# wide\r\n 3\r\n255\r", 5, 3);
    // The header is 11 bytes long, so byte 11 is the first sample. Turned into a newline, it must
    // still count as a sample: just one whitespace byte may be skipped after the maximum.
    QTest::newRow("first pixel looks like space") << ppm("P6\n2 2\n255\n", 2, 2).replace(11, 1, "\n");
    QTest::newRow("bytes after the picture") << ppm("P6\n3 2\n255\n", 3, 2, "P6\n1 1\n255\nxyz");
}

void PpmBitmapTest::sameAsQt()
{
    QFETCH(QByteArray, file);
    const QImage image = QImage::fromData(file, "PPM");
    QVERIFY(!image.isNull());
    const Bitmap expected = bitmapFromImage(image);
    const std::optional<Bitmap> bitmap = read(file);
    // QVERIFY returns from the function on failure, so an empty optional is not dereferenced
    // below.
    QVERIFY(bitmap);
    QCOMPARE(bitmap->kind, expected.kind);
    QCOMPARE(bitmap->bitsPerPixel, expected.bitsPerPixel);
    QCOMPARE(bitmap->width, expected.width);
    QCOMPARE(bitmap->height, expected.height);
    QVERIFY(bitmap->rows == expected.rows);
}

void PpmBitmapTest::leftToQt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text samples") << QByteArray("P3\n1 1\n255\n1 2 3\n");
    // Four 8-bit pixels are 12 bytes, just what two pixels of 16-bit samples need, so the data is
    // complete and the maximum alone decides.
    QTest::newRow("16-bit samples") << ppm("P6\n2 1\n65535\n", 4, 1);
    QTest::newRow("other maximum") << ppm("P6\n2 1\n100\n", 2, 1);
    QTest::newRow("zero width") << ppm("P6\n0 1\n255\n", 0, 1);
    QTest::newRow("too wide") << QByteArray("P6\n65536 1\n255\n");
    QTest::newRow("no space after the maximum") << ppm("P6\n1 1\n255", 1, 1);
    QTest::newRow("header cut short") << QByteArray("P6\n4 3\n25");
    // Leaves 35 of the 36 sample bytes.
    QTest::newRow("pixels cut short") << ppm("P6\n4 3\n255\n", 4, 3).chopped(1);
    QTest::newRow("comment to the end") << QByteArray("P6\n4 # no more");
}

void PpmBitmapTest::leftToQt()
{
    QFETCH(QByteArray, file);
    QVERIFY(!read(file));
}

QTEST_GUILESS_MAIN(PpmBitmapTest)
#include "PpmBitmapTest.moc"
