// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Feeds a GIF held in memory to giflib and copies what it decodes into plain structs. decodeGif
// hands a MemoryReader to DGifOpen as user data, giflib fetches the bytes through readFromMemory,
// and DGifSlurp reads the whole file before any field is copied. The giflib handle is closed after
// the last copy, so the result holds no pointer into giflib's memory.
struct MemoryReader
{
    const std::vector<std::uint8_t>& file;
    std::size_t at = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // `at` grows by at most what is left, so the subtraction cannot wrap. At the end of the data n
    // is 0, and giflib takes the short count as a read error.
    const std::size_t n = std::min(static_cast<std::size_t>(count), reader->file.size() - reader->at);
    std::memcpy(buffer, reader->file.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

std::vector<Rgb> colors(const ColorMapObject* map)
{
    std::vector<Rgb> colors;
    // A frame without a local table has a null map and gives an empty vector.
    if (map == nullptr)
        return colors;
    for (int i = 0; i < map->ColorCount; ++i)
        colors.push_back(Rgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colors;
}

std::vector<DecodedExtension> extensions(int count, const ExtensionBlock* blocks)
{
    std::vector<DecodedExtension> extensions;
    for (int i = 0; i < count; ++i)
        extensions.push_back({blocks[i].Function, std::string(reinterpret_cast<const char*>(blocks[i].Bytes),
                                                              static_cast<std::size_t>(blocks[i].ByteCount))});
    return extensions;
}

} // namespace

DecodedGif decodeGif(const std::vector<std::uint8_t>& file)
{
    MemoryReader reader{file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (gif == nullptr)
        throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        // The message is copied before DGifCloseFile frees gif, which holds the error code.
        const std::string message = std::string("giflib: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error(message);
    }

    DecodedGif decoded;
    // The version is the three characters after "GIF", such as "87a".
    decoded.version.assign(reinterpret_cast<const char*>(file.data()) + 3, 3);
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    decoded.colorResolution = gif->SColorResolution;
    decoded.backgroundIndex = gif->SBackGroundColor;
    decoded.aspectByte = gif->AspectByte;
    decoded.globalColors = colors(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.interlaced = image.ImageDesc.Interlace;
        frame.localColors = colors(image.ImageDesc.ColorMap);
        // The cast makes the product a std::size_t, so large dimensions do not overflow int.
        frame.indices.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(frame.width) * frame.height);
        frame.extensions = extensions(image.ExtensionBlockCount, image.ExtensionBlocks);
        GraphicsControlBlock control;
        // Fails for a frame without a graphic control block, which leaves the three optionals
        // empty.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delayTime = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparentIndex = control.TransparentColor;
        }
        decoded.frames.push_back(std::move(frame));
    }
    decoded.trailingExtensions = extensions(gif->ExtensionBlockCount, gif->ExtensionBlocks);
    DGifCloseFile(gif, &error);
    return decoded;
}
