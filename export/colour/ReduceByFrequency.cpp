#include "ReduceByFrequency.h"

#include "BmpLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

constexpr std::uint8_t kGreyLevel = 128;
// The first colour of a pass never equals this: packed colours leave the top byte 0.
constexpr std::uint32_t kNoColor = 0xFFFFFFFF;
// A squared distance (at most 3 * 255^2 < 2^18) above an entry number (8 bits).
constexpr unsigned kDistanceShift = 8;

// The packed colour of the pixel at pixel (blue, green, red). Reads the
// byte after the pixel too, which must lie inside the pixel area.
std::uint32_t ColorWithNextByte(const std::uint8_t* pixel)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t bytes;
        std::memcpy(&bytes, pixel, sizeof bytes);
        return bytes & 0x00FFFFFF;
    } else {
        return PackColor(pixel[2], pixel[1], pixel[0]);
    }
}

std::uint32_t Color(const std::uint8_t* pixel)
{
    return PackColor(pixel[2], pixel[1], pixel[0]);
}

std::size_t Stride24(int width)
{
    return static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(width), 24));
}

// Calls visit(masked colour, x) for every pixel of a row, left to right.
template <typename Visit>
void ForEachPixel(const std::uint8_t* row, int width, std::uint32_t mask, Visit&& visit)
{
    // All but the last pixel of a row are read four bytes at a time; the
    // fourth byte belongs to the next pixel.
    int x = 0;
    for (; x < width - 1; ++x, row += 3)
        visit(ColorWithNextByte(row) & mask, x);
    visit(Color(row) & mask, x);
}

void PutTableEntry(TColorTableBytes colorTable, std::size_t index, std::uint32_t color)
{
    std::uint8_t* entry = colorTable.data() + index * 4;
    entry[0] = static_cast<std::uint8_t>(color);
    entry[1] = static_cast<std::uint8_t>(color >> 8);
    entry[2] = static_cast<std::uint8_t>(color >> 16);
    entry[3] = 0;
}

} // namespace

bool CountColors(const TPixelArea& area, ColorCountTable& table)
{
    // Neighbouring pixels mostly share their colour: a run of one colour is
    // counted first and added to its entry when the colour changes.
    const std::uint32_t mask = table.Masks.Packed();
    const std::size_t stride = Stride24(area.Width);
    std::uint32_t runColor = kNoColor;
    std::int32_t* runEntryCount = nullptr;
    std::int32_t run = 0;
    bool overflow = false;
    for (int y = 0; y < area.Height && !overflow; ++y) {
        ForEachPixel(area.Pixels + static_cast<std::size_t>(y) * stride, area.Width, mask,
                     [&](std::uint32_t color, int) {
                         if (color == runColor) [[likely]] {
                             ++run;
                             return;
                         }
                         if (overflow)
                             return;
                         if (runEntryCount != nullptr)
                             *runEntryCount += run;
                         const int entry = table.FindOrAdd(color);
                         overflow = entry == ColorCountTable::kNotFound;
                         runColor = overflow ? kNoColor : color;
                         runEntryCount = overflow ? nullptr : &table[entry].Count;
                         run = 1;
                     });
    }
    if (runEntryCount != nullptr)
        *runEntryCount += run;
    return !overflow;
}

void ChoosePalette(ColorCountTable& table, TColorTableBytes colorTable)
{
    const int entries = table.Size();
    const int chosen = std::min(entries, static_cast<int>(kReducedColors));

    // Repeatedly taking the largest count, the first entry among equals,
    // is the order of this sort: count descending, then entry number.
    std::array<std::uint16_t, ColorCountTable::kMaxEntries> order;
    std::iota(order.begin(), order.begin() + entries, std::uint16_t{0});
    std::partial_sort(order.begin(), order.begin() + chosen, order.begin() + entries,
                      [&table](std::uint16_t a, std::uint16_t b) {
                          return table[a].Count > table[b].Count || (table[a].Count == table[b].Count && a < b);
                      });

    // Channels and their differences fit 16 bits, and so does a squared
    // difference (at most 255^2 = 65025): kept that narrow, the search
    // below handles twice as many table entries at a time.
    std::array<std::int16_t, kReducedColors> red{}, green{}, blue{};
    for (int i = 0; i < chosen; ++i) {
        ColorCountTable::Entry& entry = table[order[static_cast<std::size_t>(i)]];
        PutTableEntry(colorTable, static_cast<std::size_t>(i), entry.Color);
        entry.PaletteIndex = static_cast<std::uint8_t>(i);
        entry.Count = 0;
        red[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.Color >> 16);
        green[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.Color >> 8 & 0xFF);
        blue[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(entry.Color & 0xFF);
    }
    for (std::size_t i = static_cast<std::size_t>(chosen); i < kReducedColors; ++i)
        PutTableEntry(colorTable, i, PackColor(kGreyLevel, kGreyLevel, kGreyLevel));

    // Only with more than 256 colours are there entries left; each takes the
    // nearest table entry, the lowest one among equally near. With the entry
    // number below the distance, the smallest key is exactly that entry.
    for (int e = chosen; e < entries; ++e) {
        ColorCountTable::Entry& entry = table[order[static_cast<std::size_t>(e)]];
        const auto r = static_cast<std::int16_t>(entry.Color >> 16);
        const auto g = static_cast<std::int16_t>(entry.Color >> 8 & 0xFF);
        const auto b = static_cast<std::int16_t>(entry.Color & 0xFF);
        std::uint32_t best = UINT32_MAX;
        for (std::uint32_t j = 0; j < kReducedColors; ++j) {
            const auto dr = static_cast<std::int16_t>(r - red[j]);
            const auto dg = static_cast<std::int16_t>(g - green[j]);
            const auto db = static_cast<std::int16_t>(b - blue[j]);
            const std::uint32_t distance = std::uint32_t{static_cast<std::uint16_t>(dr * dr)}
                                           + static_cast<std::uint16_t>(dg * dg) + static_cast<std::uint16_t>(db * db);
            best = std::min(best, distance << kDistanceShift | j);
        }
        entry.PaletteIndex = static_cast<std::uint8_t>(best & 0xFF);
    }
}

void MapPixels(const TPixelArea& area, const ColorCountTable& table)
{
    const std::uint32_t mask = table.Masks.Packed();
    const std::size_t sourceStride = Stride24(area.Width);
    const std::size_t targetStride = static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(area.Width), 8));
    std::uint32_t lastColor = kNoColor;
    std::uint8_t lastIndex = 0;
    // Index x of a row is written after pixel x has been read, and below
    // every byte of the pixels after it.
    for (int y = 0; y < area.Height; ++y) {
        std::uint8_t* target = area.Pixels + static_cast<std::size_t>(y) * targetStride;
        ForEachPixel(area.Pixels + static_cast<std::size_t>(y) * sourceStride, area.Width, mask,
                     [&](std::uint32_t color, int x) {
                         if (color != lastColor) [[unlikely]] {
                             lastColor = color;
                             lastIndex = table[table.Find(color)].PaletteIndex;
                         }
                         target[x] = lastIndex;
                     });
    }
}

void ReduceByFrequency(TPixelArea area, TColorTableBytes colorTable)
{
    // One table for the whole conversion, cleared in place between passes.
    const auto table = std::make_unique<ColorCountTable>();
    while (!CountColors(area, *table)) {
        table->Masks.Narrow();
        table->Clear();
    }
    ChoosePalette(*table, colorTable);
    MapPixels(area, *table);
}
