// SPDX-License-Identifier: GPL-3.0-or-later

// The LZW encoder against the hashed encoder it replaced (the reference):
// the image data must be the same bytes for every kind of picture, in both
// row orders, and through table resets. And the reference's string hash
// against its plain formula.

#include "export/colour/MakeIndexedImage.h"
#include "export/gif/LzwEncoder.h"
#include "tests/export/colour/BitmapFixtures.h"
#include "tests/reference/HashedLzwEncoder.h"
#include "tests/reference/LzwStringTable.h"

#include <QTest>

#include <random>

namespace {

enum Pattern { Noise, Solid, Gradient, Runs, LongRuns, RunsOfNineToTwelve, Stripes };

std::vector<std::uint8_t> makeIndices(int width, int height, int bits, Pattern pattern)
{
    std::mt19937 random(4711);
    const unsigned limit = 1u << bits;
    std::vector<std::uint8_t> indices;
    unsigned value = 0;
    int runLeft = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            switch (pattern) {
            case Noise: value = random(); break;
            case Solid: value = limit - 1; break;
            case Gradient: value = static_cast<unsigned>(x / 3 + y); break;
            case Runs:
            case LongRuns:
            case RunsOfNineToTwelve:
                if (runLeft-- <= 0) {
                    value = random();
                    // Past 609 pixels a run of one colour defeated the old
                    // hash. Runs of more than eight pixels are passed a
                    // string at a time, and with runs of 9 to 12 the table
                    // resets fall inside them, some at a run's last pixel.
                    runLeft = pattern == Runs       ? static_cast<int>(random() % 40)
                              : pattern == LongRuns ? static_cast<int>(random() % 3000)
                                                    : 8 + static_cast<int>(random() % 4);
                }
                break;
            case Stripes: value = (x / 7 + y / 5) % 3; break;
            }
            indices.push_back(static_cast<std::uint8_t>(value % limit));
        }
    }
    return indices;
}

IndexedImage makePicture(int width, int height, int bits, Pattern pattern)
{
    std::vector<Rgb> palette;
    for (int i = 0; i < 1 << bits; ++i)
        palette.push_back(Rgb{static_cast<std::uint8_t>(i), 0, 0});
    const Bitmap bitmap = indexedBitmap(width, height, bits, makeIndices(width, height, bits, pattern), palette);
    return makeIndexedImage(&bitmap);
}

} // namespace

class LzwReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void sameBytes_data();
    void sameBytes();
    void stringHash_data();
    void stringHash();
};

void LzwReferenceTest::sameBytes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("pattern");
    for (const int bits : {1, 4, 8}) {
        const QByteArray b = QByteArray::number(bits) + "-bit ";
        QTest::newRow(b + "one pixel") << 1 << 1 << bits << int(Solid);
        QTest::newRow(b + "noise") << 300 << 200 << bits << int(Noise);
        QTest::newRow(b + "solid") << 2000 << 120 << bits << int(Solid);
        QTest::newRow(b + "gradient") << 513 << 77 << bits << int(Gradient);
        QTest::newRow(b + "short runs") << 640 << 300 << bits << int(Runs);
        QTest::newRow(b + "long runs") << 1500 << 200 << bits << int(LongRuns);
        QTest::newRow(b + "stripes") << 999 << 101 << bits << int(Stripes);
    }
    QTest::newRow("8-bit runs of 9 to 12") << 2000 << 300 << 8 << int(RunsOfNineToTwelve);
    QTest::newRow("8-bit one column of noise") << 1 << 5000 << 8 << int(Noise);
}

void LzwReferenceTest::sameBytes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(int, pattern);
    const IndexedImage picture = makePicture(width, height, bits, static_cast<Pattern>(pattern));
    for (const bool interlaced : {false, true}) {
        std::vector<std::uint8_t> ours, reference;
        compressIndices(ours, picture, interlaced, {});
        reference::compressIndicesHashed(reference, picture, interlaced, {});
        QCOMPARE(ours.size(), reference.size());
        QVERIFY2(ours == reference, interlaced ? "interlaced" : "in row order");
    }
}

// The reference's hash only decides where a string is kept, so the image
// data cannot show a wrong one, and the pictures above grow no string past a
// few hundred pixels: the carried hash, with its remainder by a reciprocal,
// is checked against the plain formula up to the longest strings and the
// largest pixel values, where an inexact remainder could fall outside the
// table.
void LzwReferenceTest::stringHash_data()
{
    QTest::addColumn<unsigned>("largestPixel");
    QTest::addColumn<bool>("constant");
    QTest::newRow("1-bit noise") << 1u << false;
    QTest::newRow("1-bit ones") << 1u << true;
    QTest::newRow("8-bit noise") << 255u << false;
    QTest::newRow("8-bit 255s") << 255u << true;
}

void LzwReferenceTest::stringHash()
{
    QFETCH(unsigned, largestPixel);
    QFETCH(bool, constant);
    std::mt19937 random(7);
    std::uniform_int_distribution<unsigned> pixels(0, largestPixel);
    const auto next = [&] { return constant ? largestPixel : pixels(random); };
    for (int string = 0; string < 20; ++string) {
        unsigned pixel = next();
        LzwStringHash hash;
        hash.start(pixel);
        unsigned expected = (pixel + 3) * 301;
        QCOMPARE(hash.value(), expected);
        // A string is at most one pixel longer than the 4096 codes.
        for (unsigned length = 2; length <= 4097; ++length) {
            pixel = next();
            hash.extend(pixel);
            expected = (pixel + length + 4) * expected % kLzwHashSlots;
            if (hash.value() != expected)
                QFAIL(qPrintable(QString("string %1, length %2: %3 instead of %4")
                                     .arg(string)
                                     .arg(length)
                                     .arg(hash.value())
                                     .arg(expected)));
        }
    }
}

QTEST_APPLESS_MAIN(LzwReferenceTest)
#include "LzwReferenceTest.moc"
