// SPDX-License-Identifier: GPL-3.0-or-later

// The frequency reduction of a bitmap to an IndexedImage: table order and
// ties, grey fill, nearest colours, mask narrowing, the BMP layout of the
// result, the source depths and the failures.

#include "BitmapFixtures.h"
#include "base/GraphicErrors.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/ColorCountTable.h"
#include "export/colour/MakeIndexedImage.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <map>

// Builds small bitmaps by hand, reduces them with makeIndexedImage, and compares the colour table,
// the indices and the BMP header bytes with values worked out in the tests. Data functions hand
// bitmaps and colour lists to the tests as variants, which is what these declarations are for.
// Pixels are listed top row first, but the reduction counts them in storage order, bottom row
// first; this decides ties between equally frequent colours and explains the layout of many
// inputs. The helpers turn a result back into top-first indices or colours, so it can be compared
// with its input directly.
Q_DECLARE_METATYPE(Bitmap)
Q_DECLARE_METATYPE(BitmapKind)
Q_DECLARE_METATYPE(std::vector<Rgb>)

char* toString(const Rgb& color)
{
    // QCOMPARE finds this function through the type of its arguments and uses the text in failure
    // messages. The returned array comes from QTest::toString, and QCOMPARE frees it.
    return QTest::toString(QString("(%1, %2, %3)").arg(color.red).arg(color.green).arg(color.blue));
}

namespace {

// Filler expected in the table entries that a reduction leaves unused.
constexpr Rgb kGrey{128, 128, 128};

// Looks each index up in the colour table, giving the picture as it is seen. Two pictures with
// differently ordered tables can therefore still give equal lists.
std::vector<Rgb> shownColors(const IndexedImage& picture)
{
    std::vector<Rgb> colors;
    for (std::uint8_t index : topDownIndices(picture))
        colors.push_back(picture.color(index));
    return colors;
}

int squaredDistance(const Rgb& a, const Rgb& b)
{
    // The bytes are promoted to int before the subtraction, so negative differences are fine. The
    // largest sum is 3 * 255 * 255 = 195,075.
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

IndexedImage reduce(const Bitmap& bitmap)
{
    // This helper never passes null; the failures test calls makeIndexedImage itself to cover that
    // case.
    return makeIndexedImage(&bitmap);
}

// Equal as the GIF writer reads them: headers, colour table and the used
// bytes of every row, not the padding.
bool sameImage(const IndexedImage& a, const IndexedImage& b)
{
    // The offset is read from a alone. The size comparison stands first in the chain, so the same
    // offset is within b too, and the offset field of b is compared as part of the headers.
    const std::size_t pixelOffset = readLe32(&a.bytes()[kBmpPixelOffsetAt]);
    return a.bytes().size() == b.bytes().size()
           && std::ranges::equal(a.bytes().first(pixelOffset), b.bytes().first(pixelOffset))
           && topDownIndices(a) == topDownIndices(b);
}

// The pixels of one row (whose storage order is its own order) in which
// colors[k] covers counts[k] pixels, in runs, in the order given.
std::vector<Rgb> runs(const std::vector<Rgb>& colors, const std::vector<int>& counts)
{
    // counts must have an entry for each colour. For example, colors {a, b} with counts {2, 1}
    // give a, a, b.
    std::vector<Rgb> pixels;
    for (std::size_t k = 0; k < colors.size(); ++k)
        pixels.insert(pixels.end(), static_cast<std::size_t>(counts[k]), colors[k]);
    return pixels;
}

} // namespace

class ColourReductionTest : public QObject
{
    Q_OBJECT

private slots:
    void oneColour_data();
    void oneColour();
    void exactColours_data();
    void exactColours();
    void tableOrder_data();
    void tableOrder();
    void nearestColour_data();
    void nearestColour();
    void colourLimit_data();
    void colourLimit();
    void narrowingSequence();
    void narrowing_data();
    void narrowing();
    void indexedBitmapKeepsIndices_data();
    void indexedBitmapKeepsIndices();
    void sourceDepths_data();
    void sourceDepths();
    void failures_data();
    void failures();
};

void ColourReductionTest::oneColour_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The widths are chosen around the 4-byte row boundary: 1 and 3 leave padding, 4 leaves none,
    // and 5 spills into a second group.
    QTest::newRow("1 x 1 in a 4-byte row") << 1 << 1;
    QTest::newRow("3 x 2, padded rows") << 3 << 2;
    QTest::newRow("4 x 1") << 4 << 1;
    QTest::newRow("5 x 3") << 5 << 3;
}

void ColourReductionTest::oneColour()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const Rgb color{10, 20, 30};
    const IndexedImage picture = reduce(directBitmap(width, height, std::vector<Rgb>(width * height, color)));

    const std::span<const std::uint8_t> bytes = picture.bytes();
    // Rows of 8-bit indices are rounded up to a multiple of 4 bytes: width 3 gives 4, width 4
    // gives 4 and width 5 gives 8.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
    // 1078 is 14 bytes of file header, 40 of info header and 256 table entries of 4 bytes. The 5 x
    // 3 picture adds 3 rows of 8 bytes, 1102 in all.
    QCOMPARE(bytes.size(), 1078 + rowBytes * height);
    QCOMPARE(bytes[0], 'B');
    QCOMPARE(bytes[1], 'M');
    QCOMPARE(readLe32(&bytes[kBmpPixelOffsetAt]), 1078u);
    QCOMPARE(readLe32(&bytes[kBmpInfoSizeAt]), 40u);
    QCOMPARE(readLe32(&bytes[kBmpWidthAt]), static_cast<std::uint32_t>(width));
    QCOMPARE(readLe32(&bytes[kBmpHeightAt]), static_cast<std::uint32_t>(height));
    QCOMPARE(readLe16(&bytes[kBmpPlanesAt]), 1);
    QCOMPARE(readLe16(&bytes[kBmpBitCountAt]), 8);
    QCOMPARE(readLe32(&bytes[kBmpCompressionAt]), 0u);
    QCOMPARE(readLe32(&bytes[kBmpImageSizeAt]), rowBytes * height);

    QCOMPARE(picture.indexBits(), 8);
    QCOMPARE(picture.color(0), color);
    // The black of the row padding is not a colour of the picture.
    for (int i = 1; i < 256; ++i)
        QCOMPARE(picture.color(i), kGrey);
    // The table starts at byte 54 and an entry is blue, green, red and a reserved byte; offset 3
    // is that reserved byte, which must be zero in the filler entries as well.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(bytes[54 + 4 * i + 3], 0);
    const std::vector<std::uint8_t> indices = topDownIndices(picture);
    QVERIFY(std::all_of(indices.begin(), indices.end(), [](std::uint8_t index) { return index == 0; }));
}

void ColourReductionTest::exactColours_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("2 colours") << 2;
    QTest::newRow("17 colours") << 17;
    QTest::newRow("256 colours") << 256;
}

void ColourReductionTest::exactColours()
{
    QFETCH(int, count);
    std::vector<Rgb> pixels;
    for (int i = 0; i < 2 * count; ++i) {
        // 7 has no common factor with 2, 17 or 256, so each row of count pixels holds each colour
        // once, in mixed order. With 17 colours k runs 0, 7, 14, 4 and so on. The colours are then
        // equally frequent and none can be dropped for being rare.
        const int k = i * 7 % count;
        // Red is k itself, so the colours differ even where k * 3 wraps past 255, as 100 * 3 = 300
        // becomes 44.
        pixels.push_back(
            Rgb{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k * 3)});
    }
    const IndexedImage picture = reduce(directBitmap(count, 2, pixels));

    // Two colours would fit in 1 bit, yet a direct-colour source comes out with 8-bit indices.
    QCOMPARE(picture.indexBits(), 8);
    QCOMPARE(shownColors(picture), pixels);
    for (int i = count; i < 256; ++i)
        QCOMPARE(picture.color(i), kGrey);
    // The filler must not be mistaken for a colour of the picture. Red is 128 at k = 128, where
    // green is 127, so no input colour equals the grey.
    for (int i = 0; i < count; ++i)
        QVERIFY(picture.color(i) != kGrey);
}

void ColourReductionTest::tableOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<std::vector<Rgb>>("pixels");
    QTest::addColumn<std::vector<Rgb>>("table");
    const Rgb a{200, 0, 0}, b{0, 200, 0}, c{0, 0, 200}, d{50, 50, 50};
    // Counts are a 3, c 2 and b 1, which gives the order without any tie.
    QTest::newRow("most pixels first") << 3 << std::vector<Rgb>{a, a, b, c, a, c} << std::vector<Rgb>{a, c, b};
    // The four colours occur once each, so the place of first meeting decides. Counting starts
    // with the bottom row c, d and then goes up to a, b.
    QTest::newRow("equal counts: bottom row first")
        << 2 << std::vector<Rgb>{a, b, c, d} << std::vector<Rgb>{c, d, a, b};
    // Both colours have two pixels. The bottom row starts with a, so a leads although b is the
    // first pixel of the list.
    QTest::newRow("equal counts: first met in storage order")
        << 2 << std::vector<Rgb>{b, a, a, b} << std::vector<Rgb>{a, b};
    // A run long enough to be passed over in groups of pixels, running on
    // across rows and ending inside a group, between counts of short runs
    // equal to it and one pixel fewer, met before it in storage order: one
    // pixel miscounted either way changes the order.
    std::vector<Rgb> longRun = runs({a}, {22});
    for (int pair = 0; pair < 10; ++pair)
        longRun.insert(longRun.end(), {b, b, c, c});
    longRun.insert(longRun.end(), {b, b, c});
    longRun.insert(longRun.end(), 7, d);
    QTest::newRow("long run") << 8 << longRun << std::vector<Rgb>{b, a, c, d};
}

void ColourReductionTest::tableOrder()
{
    QFETCH(int, width);
    QFETCH(std::vector<Rgb>, pixels);
    QFETCH(std::vector<Rgb>, table);
    const int height = static_cast<int>(pixels.size()) / width;
    const IndexedImage picture = reduce(directBitmap(width, height, pixels));

    for (std::size_t i = 0; i < table.size(); ++i)
        QCOMPARE(picture.color(static_cast<int>(i)), table[i]);
    // The entry right after the expected colours is filler, so no extra colour has slipped into
    // the table.
    QCOMPARE(picture.color(static_cast<int>(table.size())), kGrey);
    QCOMPARE(shownColors(picture), pixels);
}

void ColourReductionTest::nearestColour_data()
{
    // 256 colours with falling counts fill the table in their own order; the
    // odd colour, met once, is the 257th and takes its nearest entry.
    QTest::addColumn<std::vector<Rgb>>("chosen");
    QTest::addColumn<Rgb>("odd");
    QTest::addColumn<int>("expected");

    // Base table of 256 colours that differ in red alone and lie far from the odd colours tried
    // below; each case replaces the entries that should compete.
    std::vector<Rgb> far;
    for (int k = 0; k < 256; ++k)
        far.push_back(Rgb{static_cast<std::uint8_t>(k), 0, 255});

    std::vector<Rgb> tie = far;
    // Entries 3 and 7 are both at squared distance 1 from (100, 100, 100), one on each side, so
    // the lower index has to win.
    tie[3] = Rgb{99, 100, 100};
    tie[7] = Rgb{101, 100, 100};
    QTest::newRow("equally near: the lower entry") << tie << Rgb{100, 100, 100} << 3;

    std::vector<Rgb> nearer = far;
    // Entry 2 is off by 3 in blue, squared distance 9; entry 9 is off by 2 in green, squared
    // distance 4. A search that stopped at the first close entry would wrongly give 2.
    nearer[2] = Rgb{200, 50, 53};
    nearer[9] = Rgb{200, 52, 50};
    QTest::newRow("the nearer entry, though higher") << nearer << Rgb{200, 50, 50} << 9;

    std::vector<Rgb> last = far;
    // Squared distance to the odd colour is 4 + 1 + 1 = 6. The search has to include the very last
    // entry to find it.
    last[255] = Rgb{10, 200, 10};
    QTest::newRow("the last entry") << last << Rgb{12, 201, 9} << 255;
}

void ColourReductionTest::nearestColour()
{
    QFETCH(std::vector<Rgb>, chosen);
    QFETCH(Rgb, odd);
    QFETCH(int, expected);
    std::vector<Rgb> colors = chosen;
    std::vector<int> counts;
    for (int k = 0; k < 256; ++k)
        counts.push_back(257 - k);
    colors.push_back(odd);
    counts.push_back(1);
    const std::vector<Rgb> pixels = runs(colors, counts);
    const IndexedImage picture = reduce(directBitmap(static_cast<int>(pixels.size()), 1, pixels));

    for (int k = 0; k < 256; ++k)
        QCOMPARE(picture.color(k), chosen[static_cast<std::size_t>(k)]);
    const std::vector<std::uint8_t> indices = topDownIndices(picture);
    // The odd colour was appended last and occurs once, so it is the last pixel of the single row.
    QCOMPARE(static_cast<int>(indices.back()), expected);
    std::vector<Rgb> shown = shownColors(picture);
    QCOMPARE(shown.back(), chosen[static_cast<std::size_t>(expected)]);
    // Putting the odd colour back where it was replaced lets one comparison confirm that the other
    // pixels kept their exact colours.
    shown.back() = odd;
    QCOMPARE(shown, pixels);
}

void ColourReductionTest::colourLimit_data()
{
    // Pairs of colours that differ only in the lowest bit of blue.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("narrowed");
    // The limit itself still passes: 2049 distinct colours are counted unmasked. One more starts
    // the narrowing, and clearing the lowest blue bit merges the pairs, leaving 1025.
    QTest::newRow("2049 colours: counted as they are") << 2049 << false;
    QTest::newRow("2050 colours: blue mask 0xFE") << 2050 << true;
}

void ColourReductionTest::colourLimit()
{
    QFETCH(int, count);
    QFETCH(bool, narrowed);
    std::vector<Rgb> pixels;
    for (int i = 0; i < count; ++i) {
        // Neighbours i = 2n and 2n + 1 share red and green and have blue 0x36 and 0x37, which
        // become equal under the mask 0xFE. Red takes the low byte of the pair number and green
        // the rest, so pairs stay distinct up to 1024, where green reaches 21.
        const int base = i / 2;
        pixels.push_back(Rgb{static_cast<std::uint8_t>(base & 0xFF), static_cast<std::uint8_t>(17 + (base >> 8)),
                             static_cast<std::uint8_t>(0x36 + i % 2)});
    }
    const IndexedImage picture = reduce(directBitmap(count, 1, pixels));

    std::vector<Rgb> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(picture.color(i));
    // An odd blue in the table means the blue mask was still full. An odd red must appear in both
    // cases, since red may not be narrowed before blue has been tried.
    const bool oddBlue = std::any_of(table.begin(), table.end(), [](const Rgb& c) { return c.blue % 2 != 0; });
    const bool oddRed = std::any_of(table.begin(), table.end(), [](const Rgb& c) { return c.red % 2 != 0; });
    QCOMPARE(oddBlue, !narrowed);
    QVERIFY(oddRed);

    // Every pixel shows its own (masked) colour when that is in the table,
    // else the nearest entry, the lowest of equally near ones.
    const std::vector<std::uint8_t> indices = topDownIndices(picture);
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        Rgb color = pixels[p];
        // The comparison colour is masked as the reduction masks it; otherwise half of the pixels
        // would be looked up under a blue value that cannot be in the table.
        if (narrowed)
            color.blue &= 0xFE;
        const auto own = std::find(table.begin(), table.end(), color);
        int expected = static_cast<int>(own - table.begin());
        if (own == table.end()) {
            expected = 0;
            for (int j = 1; j < 256; ++j) {
                // The strict comparison keeps the earlier entry when two are equally near, the
                // same tie rule that nearestColour checks.
                if (squaredDistance(color, table[static_cast<std::size_t>(j)])
                    < squaredDistance(color, table[static_cast<std::size_t>(expected)]))
                    expected = j;
            }
        }
        QCOMPARE(static_cast<int>(indices[p]), expected);
    }
    // The second pixel is (0, 17, 0x37). It shows the outcome in a single value: unchanged at 2049
    // colours, and merged with its neighbour 0x36 at 2050.
    QCOMPARE(shownColors(picture)[1], (Rgb{0, 17, static_cast<std::uint8_t>(narrowed ? 0x36 : 0x37)}));
}

void ColourReductionTest::narrowingSequence()
{
    // Blue, red, green, blue, ... one bit at a time, down to nothing.
    ChannelMasks masks;
    int narrowed[3] = {}; // red, green, blue
    // The numbers are positions in narrowed, so blue comes first, then red, then green. 24 steps
    // take all 8 bits from each channel.
    const int order[3] = {2, 0, 1};
    for (int step = 0; step < 24; ++step) {
        masks.narrow();
        ++narrowed[order[step % 3]];
        // After n steps a channel has lost its n lowest bits: 0xFF << 1 cut to a byte is 0xFE, <<
        // 2 gives 0xFC, and << 8 leaves 0. After four steps in all, blue is 0xFC while red and
        // green are 0xFE.
        QCOMPARE(masks.red, static_cast<std::uint8_t>(0xFF << narrowed[0]));
        QCOMPARE(masks.green, static_cast<std::uint8_t>(0xFF << narrowed[1]));
        QCOMPARE(masks.blue, static_cast<std::uint8_t>(0xFF << narrowed[2]));
    }
    QCOMPARE(masks.packed(), 0u);
}

void ColourReductionTest::narrowing_data()
{
    // Every combination of red, green and blue in 0 .. n - 1: the picture
    // has n^3 colours and is counted until the masked colours fit 2049.
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("redMask");
    QTest::addColumn<int>("greenMask");
    QTest::addColumn<int>("blueMask");
    // 16 levels make 4096 colours; halving blue gives 16 * 16 * 8 = 2048, which fits, so the other
    // channels stay full.
    QTest::newRow("16 levels: blue") << 16 << 0xFF << 0xFF << 0xFE;
    // 8000 colours become 4000 with blue halved, still too many, and 2000 once red is halved as
    // well.
    QTest::newRow("20 levels: blue, red") << 20 << 0xFE << 0xFF << 0xFE;
    // 13,824 colours go to 6912, 3456 and 1728, so all three channels lose a bit.
    QTest::newRow("24 levels: blue, red, green") << 24 << 0xFE << 0xFE << 0xFE;
    // 32,768 colours need four halvings: 16,384, 8192, 4096 and 2048. The fourth falls on blue
    // again, which is why its mask is 0xFC.
    QTest::newRow("32 levels: blue, red, green, blue") << 32 << 0xFE << 0xFE << 0xFC;
}

void ColourReductionTest::narrowing()
{
    QFETCH(int, levels);
    QFETCH(int, redMask);
    QFETCH(int, greenMask);
    QFETCH(int, blueMask);
    // Storage order (bottom row first) runs through blue fastest, then red,
    // then green, so that the first colours met show every kept bit.
    const int width = levels * levels;
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * levels));
    // Green is the row counted from the bottom, because the row index is levels - 1 - g. Within a
    // row x / levels is red and x % levels is blue; with 16 levels, x = 35 gives red 2 and blue 3.
    for (int g = 0; g < levels; ++g) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>((levels - 1 - g) * width + x)]
                = Rgb{static_cast<std::uint8_t>(x / levels), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(x % levels)};
    }
    const IndexedImage picture = reduce(directBitmap(width, levels, pixels));

    int red = 0, green = 0, blue = 0;
    for (int i = 0; i < 256; ++i) {
        const Rgb color = picture.color(i);
        // A bit outside the expected mask would mean the channel was narrowed less than expected.
        // The sums of bits collected below catch the opposite, a channel narrowed too far.
        QCOMPARE(color.red & ~redMask, 0);
        QCOMPARE(color.green & ~greenMask, 0);
        QCOMPARE(color.blue & ~blueMask, 0);
        red |= color.red;
        green |= color.green;
        blue |= color.blue;
    }
    // The lowest kept bit of each channel is in use, so no mask is narrower.
    QVERIFY(red & redMask & -redMask);
    // mask & -mask leaves the lowest set bit: 0xFE gives 2 and 0xFC gives 4. One more narrowing
    // would clear exactly this bit in every table entry.
    QVERIFY(green & greenMask & -greenMask);
    QVERIFY(blue & blueMask & -blueMask);
}

void ColourReductionTest::indexedBitmapKeepsIndices_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("paletteSize");
    QTest::newRow("1 bit") << 1 << 2;
    // A palette of 11 leaves five of the 16 possible entries open, which the last loop of the test
    // looks at.
    QTest::newRow("4 bits, short palette") << 4 << 11;
    QTest::newRow("8 bits") << 8 << 256;
}

void ColourReductionTest::indexedBitmapKeepsIndices()
{
    QFETCH(int, bits);
    QFETCH(int, paletteSize);
    // 13 is a multiple of neither 8 nor 2, so at 1 and 4 bits the last byte of a row is partly
    // used: 13 one-bit pixels take one full byte and 5 bits of the next.
    const int width = 13, height = 3;
    std::vector<Rgb> palette;
    for (int i = 0; i < paletteSize; ++i)
        palette.push_back(
            Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i)});
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < width * height; ++i)
        indices.push_back(static_cast<std::uint8_t>(i * 5 % paletteSize));
    const IndexedImage picture = reduce(indexedBitmap(width, height, bits, indices, palette));

    // A device-independent bitmap with indices is passed on at its own depth and is not recounted,
    // so indices and palette order survive. Device-dependent ones with the same depths are reduced
    // to 8 bits, as sourceDepths shows.
    QCOMPARE(picture.indexBits(), bits);
    // Headers take 54 bytes and the table 4 bytes for each of 2^bits entries, giving offsets 62,
    // 118 and 1078 for 1, 4 and 8 bits.
    QCOMPARE(readLe32(&picture.bytes()[kBmpPixelOffsetAt]), 54u + (4u << bits));
    QCOMPARE(topDownIndices(picture), indices);
    // The table is filled up to its full size even for a short palette. The extra entries are
    // Rgb{} here, not the grey that a reduction puts in.
    for (int i = 0; i < (1 << bits); ++i)
        QCOMPARE(picture.color(i), i < paletteSize ? palette[static_cast<std::size_t>(i)] : Rgb{});
}

void ColourReductionTest::sourceDepths_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<BitmapKind>("kind");
    QTest::addColumn<int>("colors");
    const auto ddb = BitmapKind::DeviceDependent;
    const auto dib = BitmapKind::DeviceIndependent;
    QTest::newRow("24 bits") << 24 << ddb << 16;
    QTest::newRow("32-bit DIB") << 32 << dib << 16;
    QTest::newRow("24-bit DIB") << 24 << dib << 16;
    QTest::newRow("8 bits with palette") << 8 << ddb << 16;
    QTest::newRow("4 bits with palette") << 4 << ddb << 16;
    QTest::newRow("1 bit with palette") << 1 << ddb << 2;
}

void ColourReductionTest::sourceDepths()
{
    // Whatever the depth, a direct-colour or device-dependent bitmap gives
    // the same IndexedImage as the 32-bit copy of the same picture.
    QFETCH(int, bits);
    QFETCH(BitmapKind, kind);
    QFETCH(int, colors);
    const int width = 7, height = 5;
    std::vector<Rgb> palette;
    // With at most 16 colours none of the channels leaves the byte range: the last colour is (240,
    // 120, 225). Red alone keeps them distinct.
    for (int i = 0; i < colors; ++i)
        palette.push_back(Rgb{static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 9),
                              static_cast<std::uint8_t>(i * i)});
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> pixels;
    for (int i = 0; i < width * height; ++i) {
        // The part that depends on the row shifts the pattern from row to row, so rows in the
        // wrong order or read with the wrong length would give another picture.
        indices.push_back(static_cast<std::uint8_t>((i * 3 + i / width * 5) % colors));
        pixels.push_back(palette[indices.back()]);
    }

    Bitmap bitmap;
    if (bits <= 8) {
        bitmap = indexedBitmap(width, height, bits, indices, palette, kind);
    } else {
        bitmap = directBitmap(width, height, pixels);
        bitmap.kind = kind;
        if (bits == 24) {
            bitmap.bitsPerPixel = 24;
            // The depth is changed first, because rowBytes() follows from it. Assigning replaces
            // the 32-bit rows entirely, so their old bytes cannot be read as pixels or padding.
            bitmap.rows.assign(bitmap.rowBytes() * height, 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Rgb& c = pixels[static_cast<std::size_t>(y * width + x)];
                    // Pixels are 3 bytes apart and rowBytes() is the distance between rows; 7
                    // pixels use 21 bytes, and whatever the row holds beyond them stays zero.
                    std::uint8_t* p = bitmap.rows.data() + y * bitmap.rowBytes() + 3 * x;
                    p[0] = c.blue;
                    p[1] = c.green;
                    p[2] = c.red;
                }
        }
    }
    QVERIFY(sameImage(reduce(bitmap), reduce(directBitmap(width, height, pixels))));
}

void ColourReductionTest::failures_data()
{
    QTest::addColumn<Bitmap>("bitmap");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<bool>("invalidGraphic"); // else an invalid operation
    QTest::addColumn<QString>("message");
    const QString noData = kNoGIFDataMessage;
    const QString notValid = kBitmapNotValidMessage;
    // A valid picture from which most cases start. The variable bitmap is reset for each of them,
    // so a case has no damage left from the one before.
    const Bitmap good = directBitmap(2, 2, std::vector<Rgb>(4));

    // The bitmap in this row is a placeholder: the flag makes the test pass a null pointer
    // instead.
    QTest::newRow("absent") << Bitmap{} << true << false << noData;
    Bitmap bitmap = good;
    // The rows keep their bytes, so the width alone makes the picture count as empty. Empty
    // pictures are an invalid operation, while damaged ones are an invalid graphic; each has its
    // own message.
    bitmap.width = 0;
    QTest::newRow("no width") << bitmap << false << false << noData;
    bitmap = good;
    bitmap.height = 0;
    bitmap.rows.clear();
    QTest::newRow("no height") << bitmap << false << false << noData;
    bitmap = good;
    bitmap.hasHandle = false;
    QTest::newRow("no handle") << bitmap << false << true << notValid;
    // Indices that would be passed on without counting still need a handle, so this path may not
    // skip the check.
    bitmap = indexedBitmap(3, 2, 4, std::vector<std::uint8_t>(6), {});
    bitmap.hasHandle = false;
    QTest::newRow("indexed DIB without handle") << bitmap << false << true << notValid;
    bitmap = good;
    // A single missing byte is enough, since the last row would otherwise be read past the end.
    bitmap.rows.pop_back();
    QTest::newRow("rows too short") << bitmap << false << true << notValid;
    bitmap = good;
    bitmap.bitsPerPixel = 16;
    QTest::newRow("16 bits per pixel") << bitmap << false << true << notValid;
    // One bit can address two colours, so a third palette entry has no index.
    bitmap = indexedBitmap(3, 2, 1, std::vector<std::uint8_t>(6), std::vector<Rgb>(3));
    QTest::newRow("palette too long") << bitmap << false << true << notValid;
    bitmap = good;
    // Pixels that carry their colour themselves may not come with a palette, not even one of a
    // single entry.
    bitmap.palette.resize(1);
    QTest::newRow("palette with direct colour") << bitmap << false << true << notValid;
    bitmap = good;
    bitmap.width = kMaxPictureSide + 1;
    QTest::newRow("wider than a GIF") << bitmap << false << true << notValid;
    bitmap = good;
    // A negative width is treated like zero, as an empty picture, and not as a damaged one.
    bitmap.width = -2;
    QTest::newRow("negative width") << bitmap << false << false << noData;
    bitmap = good;
    // 60,000 * 60,000 is 3,600,000,000 pixels, more than a signed 32-bit number holds. The rows
    // stay those of the 2 x 2 picture, so the test itself allocates next to nothing.
    bitmap.width = 60000;
    bitmap.height = 60000;
    QTest::newRow("too large to convert") << bitmap << false << true << notValid;
}

void ColourReductionTest::failures()
{
    QFETCH(Bitmap, bitmap);
    QFETCH(bool, absent);
    QFETCH(bool, invalidGraphic);
    QFETCH(QString, message);
    try {
        // The result is of no interest: if the call returns, the next line fails the test. The
        // class of the exception is checked against the flag and its text against the message, and
        // an exception of another kind is not caught here.
        makeIndexedImage(absent ? nullptr : &bitmap);
        QFAIL("no error");
    } catch (const InvalidGraphicError& error) {
        QVERIFY(invalidGraphic);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    } catch (const InvalidGraphicOperationError& error) {
        QVERIFY(!invalidGraphic);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_APPLESS_MAIN(ColourReductionTest)
#include "ColourReductionTest.moc"
