// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the GIF export on the same pictures, in one run:
//  - LZW alone on the same 8-bit indices: our compressIndices, the hashed
//    encoder it replaced (the tests' reference), giflib's EGifPutLine into
//    memory and cgif;
//  - the whole picture-to-GIF road: our frequency reduction, LZW and file
//    assembly against giflib's GifQuantizeBuffer and EGifPutLine, and the
//    reduction alone against the one that counted every pass over the
//    pixels (the tests' reference).
// Each benchmark reports the operator-new allocations of one iteration.

#include "BenchPictures.h"
#include "CountingAllocator.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"
#include "export/gif/LzwEncoder.h"
#include "tests/reference/HashedLzwEncoder.h"
#include "tests/reference/ReferenceReduction.h"

#include <benchmark/benchmark.h>
#include <cgif.h>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs several GIF encoders and colour reductions over one set of pictures under Google Benchmark.
// makePicture prepares each picture once in all the forms that the encoders need, pictures() keeps
// them for the whole run, and every benchmark function takes its picture by name, loops over one
// encoder and hands its figures to report. The static initializer at the end registers the
// functions before main starts. A benchmark must fetch its picture before it reads
// allocationCount(), or the preparation would be counted as its own.
struct picture
{
    std::shared_ptr<const Bitmap> bitmap;
    IndexedImage indexed;
    std::vector<std::uint8_t> indices; // top row first, width bytes a row
    std::vector<std::uint8_t> palette; // 256 x red, green, blue
    int colours;
};

picture makePicture(Bitmap bitmap)
{
    // The bitmap is put behind a shared pointer first, because GifImage::assign in ourWhole is
    // given that pointer.
    auto shared = std::make_shared<const Bitmap>(std::move(bitmap));
    IndexedImage indexed = makeIndexedImage(shared.get());
    std::vector<std::uint8_t> indices;
    // Stored rows run from the bottom up, and the other encoders want the top row first, so the
    // rows are copied in reverse, without any padding after width bytes.
    for (int y = indexed.height() - 1; y >= 0; --y)
        indices.insert(indices.end(), indexed.storedRow(y), indexed.storedRow(y) + indexed.width());
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        const Rgb colour = indexed.color(i);
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    }
    // Counted before the return statement moves the pointer away.
    const int colours = countColours(*shared);
    return picture{std::move(shared), std::move(indexed), std::move(indices), std::move(palette), colours};
}

const picture& pictures(const std::string& name)
{
    // All six pictures are made on the first call, whichever name is asked for, and live until the
    // program ends, so the references returned stay valid. An unknown name throws
    // std::out_of_range from at().
    static const std::map<std::string, picture> pictures = [] {
        std::map<std::string, picture> made;
        made.emplace("chart", makePicture(chartPicture(1)));
        // Scale 2 doubles both sides, to 2046 x 738, so 4x counts the pixels here; in solid4x and
        // noise4x each side is four times that of the 1023 x 369 pictures.
        made.emplace("chart4x", makePicture(chartPicture(2)));
        made.emplace("photo", makePicture(photoPicture(1023, 369)));
        made.emplace("flat", makePicture(flatPicture(1023, 369)));
        made.emplace("solid4x", makePicture(solidPicture(4092, 1476)));
        made.emplace("noise4x", makePicture(noisePicture(4092, 1476)));
        return made;
    }();
    return pictures.at(name);
}

int appendToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    // UserData is the first argument that giflibEncode gave to EGifOpen. giflib takes any return
    // value other than the requested count for a write error.
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

int appendToVectorCgif(void* context, const std::uint8_t* bytes, const size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + count);
    // Unlike giflib, cgif expects 0 for success and not the number of bytes.
    return 0;
}

// giflib's writer on indices already made: screen, image descriptor, the
// rows through EGifPutLine, trailer.
std::vector<std::uint8_t> giflibEncode(int width, int height, std::uint8_t* indices, const GifColorType* colours)
{
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToVector, &error);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // The chain stops at the first failure, and ok then keeps the row loop from running, so that
    // no call is made on a missing handle or after an error.
    bool ok = gif != nullptr && map != nullptr && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices + static_cast<std::size_t>(y) * width, width) == GIF_OK;
    GifFreeMapObject(map);
    // The file is closed before ok is looked at, since closing also frees the handle and so must
    // happen after a failed row too. Closing writes the trailer as well, so out is complete only
    // after it.
    if (gif == nullptr || EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error("giflib failed");
    return out;
}

std::vector<GifColorType> giflibColours(const std::vector<std::uint8_t>& palette)
{
    std::vector<GifColorType> colours(256);
    // The palette holds three bytes a colour: entry 2 is read from bytes 6, 7 and 8.
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = GifColorType{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    return colours;
}

void report(benchmark::State& state, const picture& picture, std::uint64_t allocations, std::size_t bytes)
{
    // Callers pass the difference of two counter readings, evaluated before this body runs, so the
    // allocations made for the counters here are not included. The number of iterations is final
    // only after the loop, which is why report comes last.
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    state.counters["colours"] = picture.colours;
    // iterations() is a 64-bit number and stands first, so the whole product is computed in 64
    // bits. Items per second therefore means pixels per second.
    state.SetItemsProcessed(state.iterations() * picture.bitmap->width * picture.bitmap->height);
}

void ourLzw(benchmark::State& state, const std::string& name)
{
    // The first use of any picture builds all of them, so this comes before the counter is read.
    const picture& picture = pictures(name);
    std::size_t bytes = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        // A new vector in every iteration makes its growth part of the measured time and of the
        // allocations, as it is for the other encoders.
        std::vector<std::uint8_t> data;
        compressIndices(data, picture.indexed, false, {});
        // This is the size of what compressIndices produced, whereas giflibLzw and cgifLzw report
        // a whole file with its header and palette.
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

void hashedLzw(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    std::size_t bytes = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> data;
        reference::compressIndicesHashed(data, picture.indexed, false, {});
        bytes = data.size();
        // Without this the compiler might drop work whose result nobody reads.
        benchmark::DoNotOptimize(data.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

void giflibLzw(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    // EGifPutLine takes a pointer to non-const, and the picture is shared by all benchmarks, so it
    // works on a copy, made once before counting starts.
    std::vector<std::uint8_t> indices = picture.indices;
    const std::vector<GifColorType> colours = giflibColours(picture.palette);
    std::size_t bytes = 0;
    // giflib's own allocations do not pass through operator new, so what is counted from here on
    // is the growth of the output vector.
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        const std::vector<std::uint8_t> file
            = giflibEncode(picture.bitmap->width, picture.bitmap->height, indices.data(), colours.data());
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

void cgifLzw(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    std::vector<std::uint8_t> indices = picture.indices;
    std::vector<std::uint8_t> palette = picture.palette;
    std::size_t bytes = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> file;
        // Value initialization clears the fields that are not set below, which leaves cgif's
        // optional features off.
        CGIF_Config config{};
        config.pGlobalPalette = palette.data();
        // GIF stores its dimensions in 16 bits; the largest picture here is 4092 wide, so the
        // casts lose nothing.
        config.width = static_cast<std::uint16_t>(picture.bitmap->width);
        config.height = static_cast<std::uint16_t>(picture.bitmap->height);
        config.numGlobalPaletteEntries = 256;
        config.pWriteFn = appendToVectorCgif;
        config.pContext = &file;
        CGIF* gif = cgif_newgif(&config);
        CGIF_FrameConfig frame{};
        frame.pImageData = indices.data();
        // The order matters: a frame can be added only to an existing handle, and the file is
        // complete only once cgif_close has succeeded.
        if (gif == nullptr || cgif_addframe(gif, &frame) != CGIF_OK || cgif_close(gif) != CGIF_OK)
            throw std::runtime_error("cgif failed");
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

void ourWhole(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    std::size_t bytes = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        // A new GifImage each time, so that nothing it keeps from one iteration can shorten the
        // next.
        GifImage image;
        image.assign(picture.bitmap);
        const std::vector<std::uint8_t> file = assembleGifFile(image);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

// giflib needs the channels as three planes; making them is part of its road
// as the 24-bit working copy is part of ours.
void giflibWhole(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    const Bitmap& bitmap = *picture.bitmap;
    const std::size_t pixels = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    std::size_t bytes = 0;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        // Made inside the loop on purpose: these four buffers and the colour table below count
        // five allocations in each iteration, before any growth of the output.
        std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
        for (int y = 0; y < bitmap.height; ++y) {
            const std::uint8_t* pixel = bitmap.row(y);
            for (int x = 0; x < bitmap.width; ++x, pixel += 4) {
                const std::size_t at = static_cast<std::size_t>(y) * bitmap.width + x;
                blue[at] = pixel[0];
                green[at] = pixel[1];
                red[at] = pixel[2];
            }
        }
        // GifQuantizeBuffer reads the wanted number of colours here and writes back the number it
        // used. giflibEncode always takes 256 entries, and the table has that many even if fewer
        // are used.
        int mapSize = 256;
        std::vector<GifColorType> colours(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(bitmap.width), static_cast<unsigned>(bitmap.height), &mapSize,
                              red.data(), green.data(), blue.data(), indices.data(), colours.data())
            != GIF_OK)
            throw std::runtime_error("GifQuantizeBuffer failed");
        const std::vector<std::uint8_t> file
            = giflibEncode(bitmap.width, bitmap.height, indices.data(), colours.data());
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    report(state, picture, allocationCount() - before, bytes);
}

// The reduction alone, on a 24-bit working copy as convertToIndexed makes of
// a 24-bit or indexed bitmap; the copy is restored before every iteration,
// outside the timing.
template <void (*kReduce)(PixelArea, ColorTableBytes)>
void reduction(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    const Bitmap& bitmap = *picture.bitmap;
    // Rows are padded to a multiple of 4 bytes: 1023 pixels take 3069 bytes and get 3072.
    // PixelArea carries no stride, so the reducers have to arrive at the same row length
    // themselves.
    const std::size_t stride = (static_cast<std::size_t>(bitmap.width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> original(stride * static_cast<std::size_t>(bitmap.height));
    copyPixelsBgr24(bitmap, original.data(), stride);
    std::vector<std::uint8_t> pixels = original;
    std::array<std::uint8_t, kReducedColors * 4> table;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        // Copying into a vector of the same size allocates nothing, which matters because
        // PauseTiming stops the clock but not the allocation counter.
        std::copy(original.begin(), original.end(), pixels.begin());
        state.ResumeTiming();
        kReduce(PixelArea{pixels.data(), bitmap.width, bitmap.height}, table);
        benchmark::DoNotOptimize(pixels.data());
    }
    // No GIF is made here, so gif_bytes is 0.
    report(state, picture, allocationCount() - before, 0);
}

// The reduction alone of the 32-bit bitmap where it is, as convertToIndexed
// reduces a chart: no working copy.
void rowsReduction(benchmark::State& state, const std::string& name)
{
    const picture& picture = pictures(name);
    const Bitmap& bitmap = *picture.bitmap;
    const std::size_t indexStride = (static_cast<std::size_t>(bitmap.width) + 3) / 4 * 4;
    std::vector<std::uint8_t> indices(indexStride * static_cast<std::size_t>(bitmap.height));
    // Made signed before it is negated below; an unsigned value would wrap to a huge one.
    const auto stride = static_cast<std::ptrdiff_t>(bitmap.rowBytes());
    // Starts at the last row and steps backwards, so the reducer meets the rows from the bottom
    // up: for the chart, row 368 first and row 0 last.
    const PixelRows rows{bitmap.row(bitmap.height - 1), -stride, bitmap.width, bitmap.height};
    std::array<std::uint8_t, kReducedColors * 4> table;
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        // The indices go to a buffer of their own and the bitmap is const, so nothing needs
        // restoring between iterations, unlike in reduction.
        reduceByFrequency(rows, indices.data(), table);
        benchmark::DoNotOptimize(indices.data());
    }
    report(state, picture, allocationCount() - before, 0);
}

void registerPicture(const std::string& name, void (*function)(benchmark::State&, const std::string&),
                     const std::string& picture)
{
    // The machine is shared: the minimum of the repetitions shows the cost
    // with the least interference, next to the median.
    benchmark::RegisterBenchmark(name.c_str(), function, picture)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Initialized before main, so the benchmarks are known when BENCHMARK_MAIN runs them; the value
// itself has no meaning. Only names are registered here, and the pictures are built when the first
// benchmark runs.
const int registered = [] {
    for (const char* name : {"chart", "chart4x", "photo", "flat", "solid4x", "noise4x"}) {
        const std::string picture = name;
        registerPicture("lzw/ours/" + picture, ourLzw, picture);
        registerPicture("lzw/hashed/" + picture, hashedLzw, picture);
        registerPicture("lzw/giflib/" + picture, giflibLzw, picture);
        registerPicture("lzw/cgif/" + picture, cgifLzw, picture);
        if (picture == "noise4x")
            continue; // already indexed: there is nothing to reduce
        registerPicture("whole/ours/" + picture, ourWhole, picture);
        registerPicture("whole/giflib/" + picture, giflibWhole, picture);
        // reduceByFrequency is overloaded; the type of the template parameter selects the form
        // that takes a PixelArea, while rowsReduction calls the one for PixelRows.
        registerPicture("reduce/ours/" + picture, reduction<reduceByFrequency>, picture);
        registerPicture("reduce/rows/" + picture, rowsReduction, picture);
        registerPicture("reduce/reference/" + picture, reduction<reference::reduceByFrequency>, picture);
    }
    return 0;
}();

} // namespace

// The names are made of group, encoder and picture, so --benchmark_filter=lzw/ runs one group
// alone.
BENCHMARK_MAIN();
