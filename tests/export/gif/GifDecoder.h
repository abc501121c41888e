#pragma once

// What giflib reads back from a GIF file in memory: the independent check
// of every file the writer makes.

#include "export/colour/TRGB.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedExtension
{
    int Function; // the label; 0 for a continuation sub-block
    std::string Bytes;
};

struct DecodedFrame
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    std::vector<TRGB> LocalColors; // empty without a local table
    std::vector<std::uint8_t> Indices; // top row first, de-interlaced
    std::vector<DecodedExtension> Extensions; // the blocks before the frame
    std::optional<int> DelayTime; // of the graphic control block, if any
    std::optional<int> TransparentIndex;
    std::optional<int> Disposal;
};

struct DecodedGif
{
    std::string Version;
    int Width = 0;
    int Height = 0;
    int ColorResolution = 0;
    int BackgroundIndex = 0;
    int AspectByte = 0;
    std::vector<TRGB> GlobalColors;
    std::vector<DecodedFrame> Frames;
    std::vector<DecodedExtension> TrailingExtensions; // after the last frame
};

// Throws std::runtime_error with giflib's message when it cannot read the file.
DecodedGif DecodeGif(const std::vector<std::uint8_t>& file);
