// Speed of the GIF export on the same pictures, in one run:
//  - LZW alone on the same 8-bit indices: our CompressIndices, giflib's
//    EGifPutLine into memory and cgif;
//  - the whole picture-to-GIF road: our frequency reduction, LZW and file
//    assembly against giflib's GifQuantizeBuffer and EGifPutLine.
// Each benchmark reports the operator-new allocations of one iteration.

#include "BenchPictures.h"
#include "CountingAllocator.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/GIFWriter.h"
#include "export/gif/LzwEncoder.h"
#include "export/gif/TGIFImage.h"

#include <benchmark/benchmark.h>
#include <cgif.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture
{
    std::shared_ptr<const TBitmap> Bitmap;
    IndexedImage Indexed;
    std::vector<std::uint8_t> Indices; // top row first, width bytes a row
    std::vector<std::uint8_t> Palette; // 256 x red, green, blue
    int Colours;
};

Picture MakePicture(TBitmap bitmap)
{
    auto shared = std::make_shared<const TBitmap>(std::move(bitmap));
    IndexedImage indexed = MakeIndexedImage(shared.get());
    std::vector<std::uint8_t> indices;
    for (int y = indexed.Height() - 1; y >= 0; --y)
        indices.insert(indices.end(), indexed.StoredRow(y), indexed.StoredRow(y) + indexed.Width());
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        const TRGB colour = indexed.Color(i);
        palette.insert(palette.end(), {colour.Red, colour.Green, colour.Blue});
    }
    const int colours = CountColours(*shared);
    return Picture{std::move(shared), std::move(indexed), std::move(indices), std::move(palette), colours};
}

const Picture& Pictures(const std::string& name)
{
    static const std::map<std::string, Picture> pictures = [] {
        std::map<std::string, Picture> made;
        made.emplace("chart", MakePicture(ChartPicture(1)));
        made.emplace("chart4x", MakePicture(ChartPicture(2)));
        made.emplace("photo", MakePicture(PhotoPicture(1023, 369)));
        made.emplace("flat", MakePicture(FlatPicture(1023, 369)));
        return made;
    }();
    return pictures.at(name);
}

int AppendToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

int AppendToVectorCgif(void* context, const std::uint8_t* bytes, const size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + count);
    return 0;
}

// giflib's writer on indices already made: screen, image descriptor, the
// rows through EGifPutLine, trailer.
std::vector<std::uint8_t> GiflibEncode(int width, int height, std::uint8_t* indices, const GifColorType* colours)
{
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    bool ok = gif != nullptr && map != nullptr && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices + static_cast<std::size_t>(y) * width, width) == GIF_OK;
    GifFreeMapObject(map);
    if (gif == nullptr || EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error("giflib failed");
    return out;
}

std::vector<GifColorType> GiflibColours(const std::vector<std::uint8_t>& palette)
{
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = GifColorType{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    return colours;
}

void Report(benchmark::State& state, const Picture& picture, std::uint64_t allocations, std::size_t bytes)
{
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    state.counters["colours"] = picture.Colours;
    state.SetItemsProcessed(state.iterations() * picture.Bitmap->Width * picture.Bitmap->Height);
}

void OurLzw(benchmark::State& state, const std::string& name)
{
    const Picture& picture = Pictures(name);
    std::size_t bytes = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> data;
        CompressIndices(data, picture.Indexed, false, {});
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    Report(state, picture, AllocationCount() - before, bytes);
}

void GiflibLzw(benchmark::State& state, const std::string& name)
{
    const Picture& picture = Pictures(name);
    std::vector<std::uint8_t> indices = picture.Indices;
    const std::vector<GifColorType> colours = GiflibColours(picture.Palette);
    std::size_t bytes = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = GiflibEncode(picture.Bitmap->Width, picture.Bitmap->Height, indices.data(), colours.data());
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    Report(state, picture, AllocationCount() - before, bytes);
}

void CgifLzw(benchmark::State& state, const std::string& name)
{
    const Picture& picture = Pictures(name);
    std::vector<std::uint8_t> indices = picture.Indices;
    std::vector<std::uint8_t> palette = picture.Palette;
    std::size_t bytes = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::vector<std::uint8_t> file;
        CGIF_Config config{};
        config.pGlobalPalette = palette.data();
        config.width = static_cast<std::uint16_t>(picture.Bitmap->Width);
        config.height = static_cast<std::uint16_t>(picture.Bitmap->Height);
        config.numGlobalPaletteEntries = 256;
        config.pWriteFn = AppendToVectorCgif;
        config.pContext = &file;
        CGIF* gif = cgif_newgif(&config);
        CGIF_FrameConfig frame{};
        frame.pImageData = indices.data();
        if (gif == nullptr || cgif_addframe(gif, &frame) != CGIF_OK || cgif_close(gif) != CGIF_OK)
            throw std::runtime_error("cgif failed");
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    Report(state, picture, AllocationCount() - before, bytes);
}

void OurWhole(benchmark::State& state, const std::string& name)
{
    const Picture& picture = Pictures(name);
    std::size_t bytes = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        TGIFImage image;
        image.Assign(picture.Bitmap);
        const std::vector<std::uint8_t> file = AssembleGIFFile(image);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    Report(state, picture, AllocationCount() - before, bytes);
}

// giflib needs the channels as three planes; making them is part of its road
// as the 24-bit working copy is part of ours.
void GiflibWhole(benchmark::State& state, const std::string& name)
{
    const Picture& picture = Pictures(name);
    const TBitmap& bitmap = *picture.Bitmap;
    const std::size_t pixels = static_cast<std::size_t>(bitmap.Width) * bitmap.Height;
    std::size_t bytes = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
        for (int y = 0; y < bitmap.Height; ++y) {
            const std::uint8_t* pixel = bitmap.Row(y);
            for (int x = 0; x < bitmap.Width; ++x, pixel += 4) {
                const std::size_t at = static_cast<std::size_t>(y) * bitmap.Width + x;
                blue[at] = pixel[0];
                green[at] = pixel[1];
                red[at] = pixel[2];
            }
        }
        int mapSize = 256;
        std::vector<GifColorType> colours(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(bitmap.Width), static_cast<unsigned>(bitmap.Height), &mapSize,
                              red.data(), green.data(), blue.data(), indices.data(), colours.data()) != GIF_OK)
            throw std::runtime_error("GifQuantizeBuffer failed");
        const std::vector<std::uint8_t> file = GiflibEncode(bitmap.Width, bitmap.Height, indices.data(), colours.data());
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    Report(state, picture, AllocationCount() - before, bytes);
}

void Register(const std::string& name, void (*function)(benchmark::State&, const std::string&), const std::string& picture)
{
    // The machine is shared: the minimum of the repetitions shows the cost
    // with the least interference, next to the median.
    benchmark::RegisterBenchmark(name.c_str(), function, picture)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

const int registered = [] {
    for (const char* name : {"chart", "chart4x", "photo", "flat"}) {
        const std::string picture = name;
        Register("lzw/ours/" + picture, OurLzw, picture);
        Register("lzw/giflib/" + picture, GiflibLzw, picture);
        Register("lzw/cgif/" + picture, CgifLzw, picture);
        Register("whole/ours/" + picture, OurWhole, picture);
        Register("whole/giflib/" + picture, GiflibWhole, picture);
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
