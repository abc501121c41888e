#include "ReduceByFrequency.h"

#include "BmpLayout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

namespace {

constexpr std::uint8_t kGreyLevel = 128;
// Larger than any squared distance of two colours (3 * 255^2).
constexpr std::int32_t kFarDistance = 0x30000;
// The first colour of a pass never equals this: packed colours leave the top byte 0.
constexpr std::uint32_t kNoColor = 0xFFFFFFFF;

std::uint32_t PixelColor(const std::uint8_t* pixel, std::uint32_t mask)
{
    return PackColor(pixel[2], pixel[1], pixel[0]) & mask;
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
    const std::uint32_t mask = table.Masks.Packed();
    const std::size_t stride = static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(area.Width), 24));
    std::uint32_t lastColor = kNoColor;
    std::int32_t* lastCount = nullptr;
    for (int y = 0; y < area.Height; ++y) {
        const std::uint8_t* pixel = area.Pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < area.Width; ++x, pixel += 3) {
            const std::uint32_t color = PixelColor(pixel, mask);
            if (color != lastColor) {
                const int entry = table.FindOrAdd(color);
                if (entry == ColorCountTable::kNotFound)
                    return false;
                lastColor = color;
                lastCount = &table[entry].Count;
            }
            ++*lastCount;
        }
    }
    return true;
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

    std::array<std::int32_t, kReducedColors> red{}, green{}, blue{};
    for (int i = 0; i < chosen; ++i) {
        ColorCountTable::Entry& entry = table[order[static_cast<std::size_t>(i)]];
        PutTableEntry(colorTable, static_cast<std::size_t>(i), entry.Color);
        entry.PaletteIndex = static_cast<std::uint8_t>(i);
        entry.Count = 0;
        red[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(entry.Color >> 16);
        green[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(entry.Color >> 8 & 0xFF);
        blue[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(entry.Color & 0xFF);
    }
    for (std::size_t i = static_cast<std::size_t>(chosen); i < kReducedColors; ++i)
        PutTableEntry(colorTable, i, PackColor(kGreyLevel, kGreyLevel, kGreyLevel));

    // Only with more than 256 colours are there entries left; each takes the
    // nearest table entry, the lowest one among equally near.
    for (int e = 0; e < entries; ++e) {
        ColorCountTable::Entry& entry = table[e];
        if (entry.Count == 0)
            continue;
        const std::int32_t r = static_cast<std::int32_t>(entry.Color >> 16);
        const std::int32_t g = static_cast<std::int32_t>(entry.Color >> 8 & 0xFF);
        const std::int32_t b = static_cast<std::int32_t>(entry.Color & 0xFF);
        std::int32_t best = kFarDistance;
        std::size_t bestIndex = 0;
        for (std::size_t j = 0; j < kReducedColors; ++j) {
            const std::int32_t distance = (r - red[j]) * (r - red[j]) + (g - green[j]) * (g - green[j])
                                          + (b - blue[j]) * (b - blue[j]);
            if (distance < best) {
                best = distance;
                bestIndex = j;
            }
        }
        entry.PaletteIndex = static_cast<std::uint8_t>(bestIndex);
    }
}

void MapPixels(const TPixelArea& area, const ColorCountTable& table)
{
    const std::uint32_t mask = table.Masks.Packed();
    const std::size_t sourceStride = static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(area.Width), 24));
    const std::size_t targetStride = static_cast<std::size_t>(BmpRowBytes(static_cast<std::uint64_t>(area.Width), 8));
    std::uint32_t lastColor = kNoColor;
    std::uint8_t lastIndex = 0;
    // A target row never reaches beyond its source row's pixels not yet read.
    for (int y = 0; y < area.Height; ++y) {
        const std::uint8_t* pixel = area.Pixels + static_cast<std::size_t>(y) * sourceStride;
        std::uint8_t* target = area.Pixels + static_cast<std::size_t>(y) * targetStride;
        for (int x = 0; x < area.Width; ++x, pixel += 3) {
            const std::uint32_t color = PixelColor(pixel, mask);
            if (color != lastColor) {
                lastColor = color;
                lastIndex = table[table.Find(color)].PaletteIndex;
            }
            target[x] = lastIndex;
        }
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
