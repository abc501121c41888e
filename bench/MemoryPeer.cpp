// SPDX-License-Identifier: GPL-3.0-or-later

// A peer for the batch export's scaling: the memory traffic of exporting one
// chart, without the drawing or the encoding's arithmetic. For each of its
// files it fills a picture of the chart's size, reads it once while writing
// one byte a pixel (the reduction's indices), and makes as many scattered
// reads and writes in a table of the LZW's size as the chart's strings
// cost. Run alone and then as one copy per core at once, it shows how far
// this machine lets work of that kind scale (bench/export_throughput).
//   tarpen_memory_peer [FILES]      prints its time in milliseconds

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kPixels = 1023 * 369;
constexpr std::size_t kTableEntries = std::size_t{1} << 20; // 2 MB of 16-bit entries
constexpr int kStrings = 15'000; // about a chart's LZW codes

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 300;
    std::vector<std::uint32_t> picture(kPixels);
    std::vector<std::uint8_t> indices(kPixels);
    std::vector<std::uint16_t> table(kTableEntries);
    std::uint32_t random = 1;
    std::uint64_t checksum = 0;

    const auto start = std::chrono::steady_clock::now();
    for (int file = 0; file < files; ++file) {
        std::memset(picture.data(), file, picture.size() * sizeof picture[0]);
        for (std::size_t i = 0; i < kPixels; ++i)
            indices[i] = static_cast<std::uint8_t>(picture[i] >> (i & 7));
        for (int string = 0; string < kStrings; ++string) {
            random = random * 1103515245u + 12345u;
            std::uint16_t& entry = table[(random >> 4) % kTableEntries];
            checksum += entry;
            entry = static_cast<std::uint16_t>(entry + indices[random % kPixels]);
        }
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Stored, so that the work is not optimized away.
    [[maybe_unused]] volatile std::uint64_t kept = checksum;
    std::printf("%.1f\n", took.count());
}
