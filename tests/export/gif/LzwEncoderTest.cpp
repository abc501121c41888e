// SPDX-License-Identifier: GPL-3.0-or-later

// The LZW encoder: the image data bytes, code widths and table resets as a
// GIF decoder reads them, sub-block boundaries, interlaced order, progress,
// and giflib reading back every picture.

#include "export/gif/LzwEncoder.h"
#include "GifDecoder.h"
#include "base/GraphicErrors.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/MakeIndexedImage.h"
#include "tests/export/colour/BitmapFixtures.h"

#include <QTest>

#include <random>

// Feeds small and large index pictures to compressIndices() and checks the result at three depths:
// exact bytes for tiny pictures, the sequence of codes for pictures built to reach the table's
// limits, and the pixels giflib decodes. The usual path is indices to picture(), then encode(),
// then wrapImageData(), which adds what a GIF file needs around the image data so that decodeGif()
// can read it. readCodes() is a second, independent way into the same data. The remaining tests
// cover row order, progress reports, abort and refusal of unsuitable pictures.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

enum Pattern { Noise, Constant, Gradient };

// Gives each index a grey of its own, so no two palette entries are alike. The tests compare
// decoded indices with the ones passed in here, so they rely on makeIndexedImage() keeping the
// index numbers.
IndexedImage picture(int width, int height, int bits, const std::vector<std::uint8_t>& indices)
{
    std::vector<Rgb> palette;
    for (int i = 0; i < 1 << bits; ++i)
        palette.push_back(
            Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    const Bitmap bitmap = indexedBitmap(width, height, bits, indices, palette);
    return makeIndexedImage(&bitmap);
}

std::vector<std::uint8_t> patternIndices(int width, int height, int bits, Pattern pattern)
{
    // A fixed seed makes the noise the same on each run, which the minimum reset counts in
    // roundTrip_data() rely on.
    std::mt19937 random(12345);
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned value = pattern == Noise      ? random()
                                   : pattern == Gradient ? static_cast<unsigned>(x / 3 + y)
                                                         : 5u;
            // Keeps the low bits that fit the depth: with 4 bits the mask is 15, with 1 bit the
            // constant 5 becomes 1.
            indices.push_back(static_cast<std::uint8_t>(value & ((1u << bits) - 1)));
        }
    }
    return indices;
}

// 8-bit indices whose neighbouring pairs are all different, so that every
// pixel after the first adds a code: runs of 256 values stepping by the odd
// numbers 1, 3, 5, ... (up to 32768 pixels).
std::vector<std::uint8_t> distinctPairs(int count)
{
    // An odd step visits all 256 values once before it repeats, so a pair cannot recur within a
    // run, and pairs of different runs differ by their step. This holds across the seam too: the
    // run with step 3 ends on 255 * 3 = 765, stored as 253, and 253 + 3 wraps to the 0 that starts
    // the next run.
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < count; ++i)
        indices.push_back(static_cast<std::uint8_t>(i % 256 * (2 * (i / 256) + 1)));
    return indices;
}

std::vector<std::uint8_t> encode(const IndexedImage& picture, bool interlaced = false,
                                 const ProgressSink& progress = {})
{
    std::vector<std::uint8_t> data;
    compressIndices(data, picture, interlaced, progress);
    return data;
}

// A one-frame GIF file around image data, with a global table of greys.
std::vector<std::uint8_t> wrapImageData(const std::vector<std::uint8_t>& data, int width, int height, int bits,
                                        bool interlaced)
{
    std::vector<std::uint8_t> file{'G', 'I', 'F', '8', '9', 'a'};
    // GIF stores 16-bit numbers low byte first: 301 is 0x012D and is written as 0x2D, 0x01.
    const auto word = [&file](int value) {
        file.push_back(static_cast<std::uint8_t>(value));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    word(width);
    word(height);
    // The top bit announces a global table and the low three bits give its size as a power of two
    // less one: 8 bits give 0x87, a table of 256 entries.
    file.push_back(static_cast<std::uint8_t>(0x80 | (bits - 1)));
    file.push_back(0);
    file.push_back(0);
    for (int i = 0; i < 1 << bits; ++i)
        file.insert(file.end(), 3, static_cast<std::uint8_t>(i));
    file.push_back(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    // The flag must agree with the order in which the rows were encoded, or the decoder puts them
    // in the wrong places.
    file.push_back(interlaced ? 0x40 : 0);
    // The data already begins with the minimum code size and ends with the empty sub-block, so
    // just the trailer byte is left to add.
    file.insert(file.end(), data.begin(), data.end());
    file.push_back(0x3B);
    return file;
}

// The codes of image data, read as a GIF decoder reads them: the width
// grows when the next code to be defined reaches the width's limit, and a
// clear code starts again at the initial width.
std::vector<int> readCodes(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes;
    // Starts after the minimum code size byte. The sub-blocks are joined first because a code may
    // begin in one and end in the next.
    std::size_t at = 1;
    while (at < data.size() && data[at] != 0) {
        bytes.insert(bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                     data.begin() + static_cast<std::ptrdiff_t>(at + 1 + data[at]));
        at += 1 + data[at];
    }
    const int minimum = data[0];
    const int clear = 1 << minimum;
    const int end = clear + 1;
    // Codes start one bit wider than the minimum so that the clear and end codes fit. With a
    // minimum of 8 these are 256 and 257, codes are 9 bits wide and the first free code is 258.
    int width = minimum + 1;
    int next = end + 1;
    bool first = true;
    std::vector<int> codes;
    // Stops when fewer bits are left than a code needs, so data without an end code cannot be read
    // past its end.
    for (std::size_t bit = 0; bit + width <= bytes.size() * 8;) {
        int code = 0;
        // Codes are packed from the lowest bit up. With 3-bit codes the byte 0x44 yields 4, then
        // 0, and its top two bits begin the third code.
        for (int k = 0; k < width; ++k, ++bit)
            code |= (bytes[bit / 8] >> (bit % 8) & 1) << k;
        codes.push_back(code);
        if (code == end)
            break;
        if (code == clear) {
            width = minimum + 1;
            next = end + 1;
            first = true;
            continue;
        }
        // The first code after a clear has no predecessor to extend, so it defines no table entry.
        if (!first)
            ++next;
        first = false;
        // With a minimum of 2, the codes 4, 0, 1, 1 take next from 6 to 8, which is 1 << 3, so the
        // code after them is read with 4 bits. At 12 bits, the widest GIF allows, the width stays.
        if (next == 1 << width && width < 12)
            ++width;
    }
    return codes;
}

struct report
{
    ProgressStage stage;
    int percent;
    std::string message;
    friend bool operator==(const report&, const report&) = default;
};

// QCOMPARE finds this by argument-dependent lookup and prints both reports when they differ.
// QTest::toString() allocates the text, and the caller frees it.
char* toString(const report& report)
{
    return QTest::toString(QString("(%1, %2, %3)")
                               .arg(static_cast<int>(report.stage))
                               .arg(report.percent)
                               .arg(QString::fromStdString(report.message)));
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, and before
// roundTrip_data(), which uses Pattern as a column type.
Q_DECLARE_METATYPE(Pattern)

class LzwEncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void imageData_data();
    void imageData();
    void roundTrip_data();
    void roundTrip();
    void codeStream_data();
    void codeStream();
    void exactSubBlockMultiple();
    void interlacedOrder_data();
    void interlacedOrder();
    void interlacedRoundTrip_data();
    void interlacedRoundTrip();
    void progress();
    void abortFromProgress();
    void otherIndexBits();
};

void LzwEncoderTest::imageData_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bits");
    QTest::addColumn<std::vector<std::uint8_t>>("indices");
    QTest::addColumn<std::vector<std::uint8_t>>("expected");
    // Three codes of 9 bits are 27 bits, so 4 bytes. Around them stand the minimum code size 8,
    // the sub-block length 4 and the terminator 0.
    QTest::newRow("1 x 1, 8 bits: codes 256, 0, 257")
        << 1 << 8 << std::vector<std::uint8_t>{0}
        << std::vector<std::uint8_t>{0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00};
    // GIF allows no minimum code size below 2, so 1-bit pictures use 2, and the clear and end
    // codes are 4 and 5. Packed, 4 + (1 << 3) + (5 << 6) = 0x14C, stored as 0x4C, 0x01.
    QTest::newRow("1 x 1, 1 bit: codes 4, 1, 5")
        << 1 << 1 << std::vector<std::uint8_t>{1} << std::vector<std::uint8_t>{0x02, 0x02, 0x4C, 0x01, 0x00};
    // Code 18 is used as soon as it is defined: it stands for the pair 5, 5, which the decoder has
    // to build from the code before it. The pixels are covered as 1 + 2 + 1.
    QTest::newRow("4 x 1, 4 bits: codes 16, 5, 18, 5, 17")
        << 4 << 4 << std::vector<std::uint8_t>(4, 5)
        << std::vector<std::uint8_t>{0x04, 0x04, 0xB0, 0xC8, 0x12, 0x01, 0x00};
    // Codes 6, 7 and 8 are assigned; after 8 the codes are 4 bits wide.
    QTest::newRow("4 x 1, 1 bit: codes 4, 0, 1, 1 (3 bits), 0, 5 (4 bits)")
        << 4 << 1 << std::vector<std::uint8_t>{0, 1, 1, 0}
        << std::vector<std::uint8_t>{0x02, 0x03, 0x44, 0x02, 0x05, 0x00};
}

void LzwEncoderTest::imageData()
{
    QFETCH(int, width);
    QFETCH(int, bits);
    QFETCH(std::vector<std::uint8_t>, indices);
    QFETCH(std::vector<std::uint8_t>, expected);
    const std::vector<std::uint8_t> data = encode(picture(width, 1, bits, indices));
    QCOMPARE(data, expected);
    QCOMPARE(decodeGif(wrapImageData(data, width, 1, bits, false)).frames.at(0).indices, indices);
}

void LzwEncoderTest::roundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<Pattern>("pattern");
    // A lower bound for the clear codes after the first, so that the noise rows cannot pass
    // without the table having filled up.
    QTest::addColumn<int>("minResets");
    QTest::newRow("1 x 1, 8 bits") << 1 << 1 << 8 << Noise << 0;
    QTest::newRow("1 x 1, 4 bits") << 1 << 1 << 4 << Noise << 0;
    QTest::newRow("1 x 1, 1 bit") << 1 << 1 << 1 << Noise << 0;
    QTest::newRow("7 x 5, 8 bits") << 7 << 5 << 8 << Noise << 0;
    QTest::newRow("13 x 3, 4 bits") << 13 << 3 << 4 << Noise << 0;
    QTest::newRow("9 x 7, 1 bit") << 9 << 7 << 1 << Noise << 0;
    QTest::newRow("301 x 203, 8 bits, many resets") << 301 << 203 << 8 << Noise << 10;
    QTest::newRow("517 x 301, 4 bits, resets") << 517 << 301 << 4 << Noise << 10;
    QTest::newRow("1023 x 369, 1 bit, resets") << 1023 << 369 << 1 << Noise << 5;
    // Each code covers one pixel more than the one before, so about 1414 codes cover the million
    // pixels (1414 * 1415 / 2 = 1000405). The table does not fill, hence no resets are demanded.
    QTest::newRow("1000 x 1000, one colour: long strings") << 1000 << 1000 << 8 << Constant << 0;
    QTest::newRow("641 x 480, 8-bit gradient") << 641 << 480 << 8 << Gradient << 1;
}

void LzwEncoderTest::roundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(Pattern, pattern);
    QFETCH(int, minResets);
    const std::vector<std::uint8_t> indices = patternIndices(width, height, bits, pattern);
    const std::vector<std::uint8_t> data = encode(picture(width, height, bits, indices));

    const DecodedGif decoded = decodeGif(wrapImageData(data, width, height, bits, false));
    QCOMPARE(decoded.frames.at(0).indices, indices);
    const std::vector<int> codes = readCodes(data);
    const int clear = 1 << data[0];
    // The data opens with a clear code, which is not a reset, so one is taken off.
    const auto resets = std::count(codes.begin(), codes.end(), clear) - 1;
    QVERIFY2(resets >= minResets, qPrintable(QString("%1 resets").arg(resets)));
    // The table is started again before code 4095 could be used.
    QVERIFY(*std::max_element(codes.begin(), codes.end()) < 4095);
    // Every sub-block but the last is full.
    std::size_t at = 1;
    while (data[at] != 0) {
        const std::size_t next = at + 1 + data[at];
        // A further non-empty sub-block follows, so this one has to carry the full 255 bytes.
        if (data[next] != 0)
            QCOMPARE(static_cast<int>(data[at]), 255);
        at = next;
    }
    // The walk stopped at the terminator, which must be the last byte: nothing may follow it.
    QCOMPARE(at, data.size() - 1);
}

void LzwEncoderTest::codeStream_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1 pixel") << 1;
    QTest::newRow("2 pixels") << 2;
    QTest::newRow("256 pixels: last 9-bit codes") << 256;
    QTest::newRow("257 pixels: first 10-bit code") << 257;
    QTest::newRow("1000 pixels") << 1000;
    // Pixel i, counted from 0, assigns 257 + i. The last pixel here is 3836 and assigns 4093, one
    // short of the limit. One pixel more assigns 4094 and brings the clear code.
    QTest::newRow("3837 pixels: no reset") << 3837;
    QTest::newRow("3838 pixels: code 4094 at the last pixel") << 3838;
    QTest::newRow("3839 pixels: one pixel after the reset") << 3839;
    QTest::newRow("8000 pixels: two resets") << 8000;
    QTest::newRow("32768 pixels") << 32768;
}

void LzwEncoderTest::codeStream()
{
    // Every pixel after the first assigns code 257 + i until code 4094;
    // then the pixel's code and the clear code follow, and the next string
    // starts with the pixel after them.
    QFETCH(int, count);
    const std::vector<std::uint8_t> indices = distinctPairs(count);
    // Built from the table rules alone, without calling the encoder. Since no pair repeats, each
    // pixel is sent as its own code.
    std::vector<int> expected{256};
    int assigned = 257;
    for (int i = 0; i < count; ++i) {
        expected.push_back(indices[static_cast<std::size_t>(i)]);
        // The counter is still 257 at the second pixel of a string, so it cannot tell the first
        // from the second. The code before the pixel decides: 256 is a clear code and cannot be a
        // pixel value.
        const bool startsString = assigned == 257 && (i == 0 || expected[expected.size() - 2] == 256);
        // The counter moves on just for pixels that do not start a string, because the || and &&
        // leave the increment out otherwise.
        if (!startsString && ++assigned == 4094) {
            expected.push_back(256);
            assigned = 257;
        }
    }
    expected.push_back(257);

    const std::vector<std::uint8_t> data = encode(picture(count, 1, 8, indices));
    QCOMPARE(readCodes(data), expected);
    QCOMPARE(decodeGif(wrapImageData(data, count, 1, 8, false)).frames.at(0).indices, indices);
}

void LzwEncoderTest::exactSubBlockMultiple()
{
    // Some picture of this family ends its codes exactly at the end of a
    // sub-block: it gets no partial block, only the terminator after it.
    for (int count = 1; count <= 32768; ++count) {
        const std::vector<std::uint8_t> indices = distinctPairs(count);
        const std::vector<std::uint8_t> data = encode(picture(count, 1, 8, indices));
        // One byte of minimum code size, one terminator and full blocks of 256 bytes, counting the
        // length byte, make up such data: a single full block gives 1 + 256 + 1 = 258.
        if ((data.size() - 2) % 256 != 0)
            continue;
        // The length byte of the last block lies 256 bytes before the terminator: index 1 when the
        // data has 258 bytes.
        QCOMPARE(static_cast<int>(data[data.size() - 257]), 255);
        QCOMPARE(static_cast<int>(data.back()), 0);
        QCOMPARE(decodeGif(wrapImageData(data, count, 1, 8, false)).frames.at(0).indices, indices);
        return;
    }
    // Reached when no count fits, so the test cannot pass without having checked a case.
    QFAIL("no picture ends on a sub-block boundary");
}

// The four GIF passes take rows 0, 8, 16...; then 4, 12...; then 2, 6, 10...; then 1, 3, 5.... Low
// pictures have passes without rows, which must be skipped: with height 3 row 0 is followed by 2,
// since row 4 does not exist.
void LzwEncoderTest::interlacedOrder_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<std::vector<int>>("rows");
    QTest::newRow("1") << 1 << std::vector<int>{0};
    QTest::newRow("2") << 2 << std::vector<int>{0, 1};
    QTest::newRow("3") << 3 << std::vector<int>{0, 2, 1};
    QTest::newRow("4") << 4 << std::vector<int>{0, 2, 1, 3};
    QTest::newRow("5") << 5 << std::vector<int>{0, 4, 2, 1, 3};
    QTest::newRow("8") << 8 << std::vector<int>{0, 4, 2, 6, 1, 3, 5, 7};
    QTest::newRow("10") << 10 << std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    QTest::newRow("17") << 17 << std::vector<int>{0, 8, 16, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
}

void LzwEncoderTest::interlacedOrder()
{
    QFETCH(int, height);
    QFETCH(std::vector<int>, rows);
    std::vector<int> visited;
    int pass = 0;
    // The same pass variable goes into each call of the walk, starting at 0 together with row 0. A
    // returned row at or beyond the height ends it.
    for (int y = 0; y < height; y = nextInterlacedRow(y, height, pass))
        visited.push_back(y);
    QCOMPARE(visited, rows);
}

void LzwEncoderTest::interlacedRoundTrip_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("1 row") << 1;
    QTest::newRow("2 rows") << 2;
    QTest::newRow("5 rows") << 5;
    QTest::newRow("13 rows") << 13;
    QTest::newRow("40 rows") << 40;
}

// The indices go in with the top row first and the decoder puts the rows back in that order, so
// the input itself is the expected result.
void LzwEncoderTest::interlacedRoundTrip()
{
    QFETCH(int, height);
    const int width = 11;
    const std::vector<std::uint8_t> indices = patternIndices(width, height, 4, Noise);
    const std::vector<std::uint8_t> data = encode(picture(width, height, 4, indices), true);
    const DecodedFrame frame = decodeGif(wrapImageData(data, width, height, 4, true)).frames.at(0);
    QVERIFY(frame.interlaced);
    QCOMPARE(frame.indices, indices);
}

void LzwEncoderTest::progress()
{
    std::vector<report> reports;
    encode(picture(2, 3, 8, std::vector<std::uint8_t>(6)), false,
           [&reports](ProgressStage stage, int percent, const std::string& message) {
               reports.push_back({stage, percent, message});
           });
    // One Running report for each of the three rows, with the percentage rounded down: 1/3 gives
    // 33, 2/3 gives 66. The Ending report comes after the last row.
    const std::vector<report> expected{
        {ProgressStage::Starting, 0, ""},  {ProgressStage::Running, 33, ""}, {ProgressStage::Running, 66, ""},
        {ProgressStage::Running, 100, ""}, {ProgressStage::Ending, 100, ""},
    };
    QCOMPARE(reports, expected);
}

void LzwEncoderTest::abortFromProgress()
{
    std::vector<report> reports;
    const auto abortAtFirstRow = [&reports](ProgressStage stage, int percent, const std::string& message) {
        reports.push_back({stage, percent, message});
        // Throws for Running alone, so the Ending report that follows while the exception is on
        // its way out is still recorded.
        if (stage == ProgressStage::Running)
            throw Aborted();
    };
    QVERIFY_THROWS_EXCEPTION(Aborted, encode(picture(2, 3, 8, std::vector<std::uint8_t>(6)), false, abortAtFirstRow));
    QCOMPARE(reports.size(), 3u);
    // An abort is closed with an Ending report too, but at 0 percent and with a message, unlike
    // the 100 and empty text of a finished run.
    QCOMPARE(reports.back(), (report{ProgressStage::Ending, 0, "Operation aborted"}));
}

void LzwEncoderTest::otherIndexBits()
{
    // A 24-bit BMP image is a valid picture but no GIF can hold its pixels.
    std::vector<std::uint8_t> bmp(54 + 4);
    // The headers take 54 bytes. The one pixel needs 3 bytes, and BMP pads the row to 4.
    writeBmpHeaders(bmp.data(), 1, 1, 24, 54, 4);
    const IndexedImage picture{bmp};
    std::vector<std::uint8_t> data;
    try {
        compressIndices(data, picture, false, {});
        QFAIL("no error");
    } catch (const InvalidGraphicOperationError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QString(kGIFEncodingErrorMessage));
    }
    // The picture must be refused before the first byte is appended, so the caller's buffer holds
    // no half-written image data.
    QVERIFY(data.empty());
}

QTEST_APPLESS_MAIN(LzwEncoderTest)
#include "LzwEncoderTest.moc"
