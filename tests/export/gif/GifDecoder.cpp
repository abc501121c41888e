#include "GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

struct MemoryReader
{
    const std::vector<std::uint8_t>& File;
    std::size_t At = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), reader->File.size() - reader->At);
    std::memcpy(buffer, reader->File.data() + reader->At, n);
    reader->At += n;
    return static_cast<int>(n);
}

std::vector<TRGB> Colors(const ColorMapObject* map)
{
    std::vector<TRGB> colors;
    if (map == nullptr)
        return colors;
    for (int i = 0; i < map->ColorCount; ++i)
        colors.push_back(TRGB{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colors;
}

std::vector<DecodedExtension> Extensions(int count, const ExtensionBlock* blocks)
{
    std::vector<DecodedExtension> extensions;
    for (int i = 0; i < count; ++i)
        extensions.push_back({blocks[i].Function, std::string(reinterpret_cast<const char*>(blocks[i].Bytes),
                                                              static_cast<std::size_t>(blocks[i].ByteCount))});
    return extensions;
}

} // namespace

DecodedGif DecodeGif(const std::vector<std::uint8_t>& file)
{
    MemoryReader reader{file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr)
        throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        const std::string message = std::string("giflib: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error(message);
    }

    DecodedGif decoded;
    decoded.Version.assign(reinterpret_cast<const char*>(file.data()) + 3, 3);
    decoded.Width = gif->SWidth;
    decoded.Height = gif->SHeight;
    decoded.ColorResolution = gif->SColorResolution;
    decoded.BackgroundIndex = gif->SBackGroundColor;
    decoded.AspectByte = gif->AspectByte;
    decoded.GlobalColors = Colors(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        frame.Left = image.ImageDesc.Left;
        frame.Top = image.ImageDesc.Top;
        frame.Width = image.ImageDesc.Width;
        frame.Height = image.ImageDesc.Height;
        frame.Interlaced = image.ImageDesc.Interlace;
        frame.LocalColors = Colors(image.ImageDesc.ColorMap);
        frame.Indices.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(frame.Width) * frame.Height);
        frame.Extensions = Extensions(image.ExtensionBlockCount, image.ExtensionBlocks);
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.DelayTime = control.DelayTime;
            frame.Disposal = control.DisposalMode;
            frame.TransparentIndex = control.TransparentColor;
        }
        decoded.Frames.push_back(std::move(frame));
    }
    decoded.TrailingExtensions = Extensions(gif->ExtensionBlockCount, gif->ExtensionBlocks);
    DGifCloseFile(gif, &error);
    return decoded;
}
