// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReduceByFrequency.h"

#include "BmpLayout.h"
#include "ColorCensus.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint8_t kGreyLevel = 128;
// The first colour of a pass never equals this: packed colours leave the top byte 0.
constexpr std::uint32_t kNoColor = 0xFFFFFFFF;
// A squared distance (at most 3 * 255^2 < 2^18) above an entry number (8 bits).
constexpr unsigned kDistanceShift = 8;

// The packed colour of the pixel at pixel (blue, green, red), read as four
// bytes: in 24-bit rows the fourth is the next pixel's and must lie inside
// the pixel area, in 32-bit rows it is the pixel's own unused byte.
std::uint32_t colorFromFourBytes(const std::uint8_t* pixel)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t bytes;
        std::memcpy(&bytes, pixel, sizeof bytes);
        return bytes & 0x00FFFFFF;
    } else {
        return packColor(pixel[2], pixel[1], pixel[0]);
    }
}

std::uint32_t color(const std::uint8_t* pixel)
{
    return packColor(pixel[2], pixel[1], pixel[0]);
}

std::size_t rowBytes(int width, unsigned bits)
{
    return static_cast<std::size_t>(bmpRowBytes(static_cast<std::uint64_t>(width), bits));
}

// Where the indices go: row y begins at first + y * stride.
struct IndexRows
{
    std::uint8_t* first;
    std::size_t stride;

    std::uint8_t* row(int y) const { return first + static_cast<std::size_t>(y) * stride; }
};

// Every function below that reads pixels takes their size, kPixelBytes:
// 3 for 24-bit rows, 4 for 32-bit ones.

// Calls visit(masked colour, x) for every pixel of a row, left to right.
// visit returns how many of the pixels after x it has dealt with itself.
template <unsigned kPixelBytes, typename Visit>
void forEachPixel(const std::uint8_t* row, int width, std::uint32_t mask, Visit&& visit)
{
    // Pixels are read four bytes at a time, but for the last pixel of a
    // 24-bit row, whose fourth byte would lie past the row.
    const int fourByteReads = kPixelBytes == 4 ? width : width - 1;
    int x = 0;
    while (x < fourByteReads) {
        const int done = 1 + visit(colorFromFourBytes(row) & mask, x);
        x += done;
        row += kPixelBytes * static_cast<unsigned>(done);
    }
    if (x == width - 1)
        visit(color(row) & mask, x);
}

// A run of one colour this long is taken to go on, as a chart's background
// does; each such guess is tried once more after this many more pixels.
constexpr int kLongRun = 4;

// How many of the first `limit` pixels after pixel have the same colour
// bytes, found in whole groups of four up to the first group that does not.
template <unsigned kPixelBytes>
int copiesAfter(const std::uint8_t* pixel, int limit)
{
    int count = 0;
    if constexpr (kPixelBytes == 3) {
        std::array<std::uint8_t, 12> copies; // four pixels
        for (std::size_t i = 0; i < copies.size(); i += 3)
            std::memcpy(copies.data() + i, pixel, 3);
        for (pixel += 3; count + 4 <= limit && std::memcmp(pixel, copies.data(), copies.size()) == 0; count += 4)
            pixel += copies.size();
    } else {
        // Two pixels at a time; their unused fourth bytes may differ.
        const std::uint32_t colour = colorFromFourBytes(pixel);
        const auto differ = [colour](const std::uint8_t* two) -> bool {
            if constexpr (std::endian::native == std::endian::little) {
                const std::uint64_t twice = std::uint64_t{colour} << 32 | colour;
                std::uint64_t bytes;
                std::memcpy(&bytes, two, sizeof bytes);
                return ((bytes ^ twice) & 0x00FFFFFF00FFFFFF) != 0;
            } else {
                return colorFromFourBytes(two) != colour || colorFromFourBytes(two + 4) != colour;
            }
        };
        for (pixel += 4; count + 4 <= limit && !differ(pixel) && !differ(pixel + 8); count += 4)
            pixel += 16;
    }
    return count;
}

// The pixel at pixel continues a run of one colour, now run pixels long;
// limit pixels of the row follow it. Once the run has reached nextTry
// pixels, the following ones are compared four at a time with this one.
// Returns how many of them continue the run, which run then includes.
template <unsigned kPixelBytes>
int continueRun(int& run, int& nextTry, const std::uint8_t* pixel, int limit)
{
    if (run < nextTry) [[likely]]
        return 0;
    const int more = copiesAfter<kPixelBytes>(pixel, limit);
    run += more;
    nextTry = run + kLongRun;
    return more;
}

void putTableEntry(ColorTableBytes colorTable, std::size_t index, std::uint32_t color)
{
    std::uint8_t* entry = colorTable.data() + index * 4;
    entry[0] = static_cast<std::uint8_t>(color);
    entry[1] = static_cast<std::uint8_t>(color >> 8);
    entry[2] = static_cast<std::uint8_t>(color >> 16);
    entry[3] = 0;
}

// Every pixel into the census, a run of one colour at a time. The colours
// are compared under the census's masks as they were when the row began.
template <unsigned kPixelBytes>
void countAllColors(const PixelRows& pixels, ColorCensus& census)
{
    std::uint32_t runColor = kNoColor;
    std::int32_t* runCount = nullptr;
    std::int32_t run = 0;
    int nextTry = kLongRun;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = pixels.row(y);
        forEachPixel<kPixelBytes>(row, pixels.width, census.packedMask(), [&](std::uint32_t color, int x) {
            if (color == runColor) [[likely]] {
                ++run;
                return continueRun<kPixelBytes>(run, nextTry, row + kPixelBytes * static_cast<std::size_t>(x),
                                                pixels.width - 1 - x);
            }
            // Added before countOf, which may move the counts.
            if (runCount != nullptr)
                *runCount += run;
            runColor = color;
            runCount = &census.countOf(color);
            run = 1;
            nextTry = kLongRun;
            return 0;
        });
        // The masks may have narrowed within the row.
        runColor &= census.packedMask();
    }
    if (runCount != nullptr)
        *runCount += run;
}

// A counting pass with the table's masks, which keep no more bits than the
// census's, over the census rather than the pixels. False when the colours
// are more than the table holds.
bool countCensus(const ColorCensus& census, ColorCountTable& table)
{
    const std::uint32_t mask = table.masks.packed();
    for (const ColorCensus::Entry& colour : census.entries()) {
        const int entry = table.findOrAdd(colour.color & mask);
        if (entry == ColorCountTable::kNotFound)
            return false;
        table[entry].count += colour.count;
    }
    return true;
}

// With masks of at most this many bits, a masked colour's palette index is
// looked up directly: the kept bits of its channels side by side.
constexpr int kDirectMapBits = 16;

unsigned droppedBits(std::uint8_t mask)
{
    return mask == 0 ? 8 : static_cast<unsigned>(std::countr_zero(mask));
}

// mapPixels through a table of the palette index of every masked colour, in
// place of a search for every change of colour.
template <unsigned kPixelBytes>
void mapPixelsDirectly(const PixelRows& pixels, const IndexRows& indices, const ColorCountTable& table)
{
    const ChannelMasks& masks = table.masks;
    const std::uint32_t mask = masks.packed();
    const unsigned redShift = 16 + droppedBits(masks.red);
    const unsigned greenShift = 8 + droppedBits(masks.green);
    const unsigned blueShift = droppedBits(masks.blue);
    const unsigned blueBits = 8 - blueShift;
    const unsigned redAt = (16 - greenShift) + blueBits;
    const auto indexOf = [=](std::uint32_t color) {
        return (color >> redShift) << redAt | (color >> greenShift & 0xFF) << blueBits | (color & 0xFF) >> blueShift;
    };
    std::vector<std::uint8_t> paletteIndex(std::size_t{1} << std::popcount(mask));
    for (int entry = 0; entry < table.size(); ++entry)
        paletteIndex[indexOf(table[entry].color)] = table[entry].paletteIndex;

    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* target = indices.row(y);
        forEachPixel<kPixelBytes>(pixels.row(y), pixels.width, mask, [&](std::uint32_t color, int x) {
            target[x] = paletteIndex[indexOf(color)];
            return 0;
        });
    }
}

// The runs of one colour in each row, as the first counting pass meets
// them: a row's runs, left to right, add up to its width. When that pass
// counts the whole picture, the indices are written from these runs rather
// than from the pixels, read once more. Given up for a picture of runs so
// short that the list would outgrow a byte a pixel.
class RowRuns
{
public:
    explicit RowRuns(const PixelRows& pixels)
        : m_limit(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) / sizeof(Run))
    {
        // Enough for a chart's runs at once.
        m_runs.reserve(std::min(m_limit, kFirstRuns));
    }

    void add(int entry, int length)
    {
        if (m_runs.size() == m_limit) [[unlikely]] {
            m_complete = false;
            return;
        }
        m_runs.push_back(Run{static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(entry)});
    }

    bool complete() const { return m_complete; }

    // Writes the palette index of every pixel: that of its run's entry.
    void writeIndices(const IndexRows& indices, int width, const ColorCountTable& table) const
    {
        std::uint8_t* target = indices.first;
        int x = 0;
        for (const Run& run : m_runs) {
            std::memset(target + x, table[static_cast<int>(run.entry)].paletteIndex, run.length);
            x += static_cast<int>(run.length);
            if (x == width) {
                target += indices.stride;
                x = 0;
            }
        }
    }

private:
    struct Run
    {
        std::uint32_t length;
        std::uint32_t entry;
    };

    static constexpr std::size_t kFirstRuns = 32768;

    std::vector<Run> m_runs;
    std::size_t m_limit;
    bool m_complete = true;
};

// One counting pass with the table's masks. False when the picture has more
// colours than the table holds. Records the runs it meets in runs.
template <unsigned kPixelBytes>
bool countColors(const PixelRows& pixels, ColorCountTable& table, RowRuns& runs)
{
    // Neighbouring pixels mostly share their colour: a run of one colour is
    // counted first and added to its entry when the colour changes.
    const std::uint32_t mask = table.masks.packed();
    std::uint32_t runColor = kNoColor;
    std::int32_t* runEntryCount = nullptr;
    std::int32_t run = 0;
    int nextTry = kLongRun;
    // The run's entry, and where it began in this row.
    int runEntry = 0;
    int runStart = 0;
    bool overflow = false;
    for (int y = 0; y < pixels.height && !overflow; ++y) {
        const std::uint8_t* row = pixels.row(y);
        forEachPixel<kPixelBytes>(row, pixels.width, mask, [&](std::uint32_t color, int x) {
            if (color == runColor) [[likely]] {
                ++run;
                return continueRun<kPixelBytes>(run, nextTry, row + kPixelBytes * static_cast<std::size_t>(x),
                                                pixels.width - 1 - x);
            }
            if (overflow)
                return 0;
            if (runEntryCount != nullptr)
                *runEntryCount += run;
            if (x > runStart)
                runs.add(runEntry, x - runStart);
            runEntry = table.findOrAdd(color);
            runStart = x;
            overflow = runEntry == ColorCountTable::kNotFound;
            runColor = overflow ? kNoColor : color;
            runEntryCount = overflow ? nullptr : &table[runEntry].count;
            run = 1;
            nextTry = kLongRun;
            return 0;
        });
        if (!overflow)
            runs.add(runEntry, pixels.width - runStart);
        runStart = 0;
    }
    if (runEntryCount != nullptr)
        *runEntryCount += run;
    return !overflow;
}

void choosePalette(ColorCountTable& table, ColorTableBytes colorTable)
{
    const int entries = table.size();
    const int chosen = std::min(entries, static_cast<int>(kReducedColors));

    // Repeatedly taking the largest count, the first entry among equals,
    // is the order of this sort: count descending, then entry number.
    std::array<std::uint16_t, ColorCountTable::kMaxEntries> order;
    std::iota(order.begin(), order.begin() + entries, std::uint16_t{0});
    std::partial_sort(order.begin(), order.begin() + chosen, order.begin() + entries,
                      [&table](std::uint16_t a, std::uint16_t b) {
                          return table[a].count > table[b].count || (table[a].count == table[b].count && a < b);
                      });

    // Channels and their differences fit 16 bits, and so does a squared
    // difference (at most 255^2 = 65025): kept that narrow, the search
    // below handles twice as many table entries at a time.
    std::array<std::int16_t, kReducedColors> red{}, green{}, blue{};
    for (int i = 0; i < chosen; ++i) {
        ColorCountTable::Entry& entry = table[order[static_cast<std::size_t>(i)]];
        putTableEntry(colorTable, static_cast<std::size_t>(i), entry.color);
        entry.paletteIndex = static_cast<std::uint8_t>(i);
        entry.count = 0;
        red[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.color >> 16);
        green[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.color >> 8 & 0xFF);
        blue[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.color & 0xFF);
    }
    for (std::size_t i = static_cast<std::size_t>(chosen); i < kReducedColors; ++i)
        putTableEntry(colorTable, i, packColor(kGreyLevel, kGreyLevel, kGreyLevel));

    // Only with more than 256 colours are there entries left; each takes the
    // nearest table entry, the lowest one among equally near. With the entry
    // number below the distance, the smallest key is exactly that entry.
    for (int e = chosen; e < entries; ++e) {
        ColorCountTable::Entry& entry = table[order[static_cast<std::size_t>(e)]];
        const auto r = static_cast<std::int16_t>(entry.color >> 16);
        const auto g = static_cast<std::int16_t>(entry.color >> 8 & 0xFF);
        const auto b = static_cast<std::int16_t>(entry.color & 0xFF);
        std::uint32_t best = UINT32_MAX;
        for (std::uint32_t j = 0; j < kReducedColors; ++j) {
            const auto dr = static_cast<std::int16_t>(r - red[j]);
            const auto dg = static_cast<std::int16_t>(g - green[j]);
            const auto db = static_cast<std::int16_t>(b - blue[j]);
            const std::uint32_t distance = std::uint32_t{static_cast<std::uint16_t>(dr * dr)}
                                           + static_cast<std::uint16_t>(dg * dg) + static_cast<std::uint16_t>(db * db);
            best = std::min(best, distance << kDistanceShift | j);
        }
        entry.paletteIndex = static_cast<std::uint8_t>(best & 0xFF);
    }
}

// Writes the palette index of every pixel.
template <unsigned kPixelBytes>
void mapPixels(const PixelRows& pixels, const IndexRows& indices, const ColorCountTable& table)
{
    const std::uint32_t mask = table.masks.packed();
    std::uint32_t lastColor = kNoColor;
    std::uint8_t lastIndex = 0;
    int run = 0;
    int nextTry = kLongRun;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* source = pixels.row(y);
        std::uint8_t* target = indices.row(y);
        forEachPixel<kPixelBytes>(source, pixels.width, mask, [&](std::uint32_t color, int x) {
            if (color != lastColor) [[unlikely]] {
                lastColor = color;
                lastIndex = table[table.find(color)].paletteIndex;
                run = 1;
                nextTry = kLongRun;
                target[x] = lastIndex;
                return 0;
            }
            const int more = continueRun<kPixelBytes>(
                ++run, nextTry, source + kPixelBytes * static_cast<std::size_t>(x), pixels.width - 1 - x);
            target[x] = lastIndex;
            if (more > 0)
                std::fill_n(target + x + 1, more, lastIndex);
            return more;
        });
    }
}

template <unsigned kPixelBytes>
void reduce(const PixelRows& pixels, const IndexRows& indices, ColorTableBytes colorTable)
{
    // One table for the whole conversion, cleared in place between passes.
    const auto table = std::make_unique<ColorCountTable>();
    // A picture of few colours is counted straight into the table. With
    // more, that pass stops at the first colour too many, and the pixels are
    // counted once more, into a census of their colours; the narrower passes
    // count those colours.
    RowRuns runs(pixels);
    const bool counted = countColors<kPixelBytes>(pixels, *table, runs);
    if (!counted) {
        ColorCensus census;
        countAllColors<kPixelBytes>(pixels, census);
        table->masks = census.masks();
        table->clear();
        while (!countCensus(census, *table)) {
            table->masks.narrow();
            table->clear();
        }
    }
    choosePalette(*table, colorTable);
    if (counted && runs.complete())
        runs.writeIndices(indices, pixels.width, *table);
    else if (std::popcount(table->masks.packed()) <= kDirectMapBits)
        mapPixelsDirectly<kPixelBytes>(pixels, indices, *table);
    else
        mapPixels<kPixelBytes>(pixels, indices, *table);
}

} // namespace

void reduceByFrequency(PixelArea area, ColorTableBytes colorTable)
{
    const PixelRows pixels{area.pixels, static_cast<std::ptrdiff_t>(rowBytes(area.width, 24)), area.width, area.height};
    // Index x of a row is written after pixel x has been read, and below
    // every byte of the pixels after it.
    reduce<3>(pixels, IndexRows{area.pixels, rowBytes(area.width, 8)}, colorTable);
}

void reduceByFrequency(const PixelRows& pixels, std::uint8_t* indices, ColorTableBytes colorTable)
{
    const IndexRows rows{indices, rowBytes(pixels.width, 8)};
    const std::size_t used = static_cast<std::size_t>(pixels.width);
    for (int y = 0; y < pixels.height; ++y)
        std::memset(rows.row(y) + used, 0, rows.stride - used);
    reduce<4>(pixels, rows, colorTable);
}
