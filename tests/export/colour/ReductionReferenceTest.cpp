// SPDX-License-Identifier: GPL-3.0-or-later

// The frequency reduction against the one that counted the pixels again in
// every narrowing pass (the reference): colour table and indices must be the
// same bytes for the colour counts where the passes change (1, 256, 257,
// 2049, 2050 and more than 100,000 colours), with the colours met in runs,
// in random order, late in the picture, and as smooth shades; and the same
// from 32-bit rows.

#include "export/colour/BmpLayout.h"
#include "export/colour/ReduceByFrequency.h"
#include "tests/reference/ReferenceReduction.h"
#include "tests/reference/ThirtyTwoBitRows.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

enum Order { Shuffled, InRuns, Late, Shades };

std::size_t rowStride(int width)
{
    return static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), 24));
}

// A pixel area of width x height with exactly `colours` distinct colours
// (all of them when colours is 0, for the shades), padding bytes random.
std::vector<std::uint8_t> makePixels(int width, int height, int colours, Order order)
{
    std::mt19937 random(static_cast<unsigned>(colours * 7 + order));
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> sequence(count);
    if (order == Shades) {
        // Neighbouring colours differ in their low bits: they merge as the
        // masks narrow.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t x = static_cast<std::uint32_t>(i % static_cast<std::size_t>(width));
            const std::uint32_t y = static_cast<std::uint32_t>(i / static_cast<std::size_t>(width));
            sequence[i]
                = packColor((x + random() % 9) & 0xFF, (y * 2 + random() % 5) & 0xFF, (x + y + random() % 17) & 0xFF);
        }
    } else {
        // Distinct colours from a bijection of 24-bit numbers, then every
        // colour once and the rest of the pixels from the first colours,
        // with many equal counts.
        std::vector<std::uint32_t> palette(static_cast<std::size_t>(colours));
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = static_cast<std::uint32_t>(i * 0x9E3779u + 12345u) & 0xFFFFFF;
        for (std::size_t i = 0; i < count; ++i)
            sequence[i] = palette[i < palette.size() ? i : random() % std::min<std::size_t>(palette.size(), 300)];
        if (order == Shuffled)
            std::shuffle(sequence.begin(), sequence.end(), random);
        else if (order == InRuns)
            std::sort(sequence.begin(), sequence.end());
        else // Late: the distinct colours at the end, after many repeats
            std::reverse(sequence.begin(), sequence.end());
    }
    const std::size_t stride = rowStride(width);
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    for (std::uint8_t& byte : pixels)
        byte = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* pixel
            = pixels.data() + i / static_cast<std::size_t>(width) * stride + i % static_cast<std::size_t>(width) * 3;
        pixel[0] = static_cast<std::uint8_t>(sequence[i]);
        pixel[1] = static_cast<std::uint8_t>(sequence[i] >> 8);
        pixel[2] = static_cast<std::uint8_t>(sequence[i] >> 16);
    }
    return pixels;
}

int countDistinct(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel
                = pixels.data() + static_cast<std::size_t>(y) * rowStride(width) + 3 * static_cast<std::size_t>(x);
            colours.push_back(packColor(pixel[2], pixel[1], pixel[0]));
        }
    }
    std::sort(colours.begin(), colours.end());
    return static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

} // namespace

class ReductionReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void sameResult_data();
    void sameResult();
};

void ReductionReferenceTest::sameResult_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("order");
    const struct
    {
        const char* name;
        Order order;
    } orders[] = {{"shuffled", Shuffled}, {"in runs", InRuns}, {"late", Late}};
    for (const auto& order : orders) {
        for (const int colours : {1, 256, 257, 2049, 2050, 5000}) {
            QTest::newRow(qPrintable(QString("%1 colours %2").arg(colours).arg(order.name)))
                << 97 << 211 << colours << int(order.order);
        }
        QTest::newRow(qPrintable(QString("100,003 colours %1").arg(order.name)))
            << 401 << 301 << 100003 << int(order.order);
    }
    QTest::newRow("one pixel") << 1 << 1 << 1 << int(Shuffled);
    QTest::newRow("one column") << 1 << 3000 << 2050 << int(Shuffled);
    QTest::newRow("shades") << 1023 << 369 << 0 << int(Shades);
    QTest::newRow("small shades") << 64 << 48 << 0 << int(Shades);
}

void ReductionReferenceTest::sameResult()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(int, order);
    std::vector<std::uint8_t> ours = makePixels(width, height, colours, static_cast<Order>(order));
    if (colours > 0)
        QCOMPARE(countDistinct(ours, width, height), colours);
    std::vector<std::uint8_t> theirs = ours;
    std::mt19937 random(static_cast<unsigned>(width * height));
    const ThirtyTwoBitRows rows(ours.data(), width, height, [&random](std::size_t) { return std::uint8_t(random()); });
    std::array<std::uint8_t, kReducedColors * 4> ourTable{}, theirTable{}, rowsTable{};
    reduceByFrequency(PixelArea{ours.data(), width, height}, ourTable);
    reference::reduceByFrequency(PixelArea{theirs.data(), width, height}, theirTable);
    QVERIFY2(ourTable == theirTable, "colour table");
    QVERIFY2(ours == theirs, "indices");

    // The same from 32-bit rows, which are read where they are.
    const std::size_t indexStride = static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), 8));
    std::vector<std::uint8_t> indices(indexStride * static_cast<std::size_t>(height));
    reduceByFrequency(rows.pixels(), indices.data(), rowsTable);
    QVERIFY2(rowsTable == theirTable, "colour table from 32-bit rows");
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y) * indexStride;
        QVERIFY2(std::equal(indices.begin() + row, indices.begin() + row + width, theirs.begin() + row),
                 "indices from 32-bit rows");
        QVERIFY2(std::all_of(indices.begin() + row + width, indices.begin() + row + indexStride,
                             [](std::uint8_t byte) { return byte == 0; }),
                 "padding from 32-bit rows");
    }
}

QTEST_APPLESS_MAIN(ReductionReferenceTest)
#include "ReductionReferenceTest.moc"
