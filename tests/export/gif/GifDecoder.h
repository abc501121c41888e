// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What giflib reads back from a GIF file in memory: the independent check
// of every file the writer makes.

#include "export/colour/Rgb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedExtension
{
    int function; // the label; 0 for a continuation sub-block
    std::string bytes;
};

struct DecodedFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<Rgb> localColors; // empty without a local table
    std::vector<std::uint8_t> indices; // top row first, de-interlaced
    std::vector<DecodedExtension> extensions; // the blocks before the frame
    std::optional<int> delayTime; // of the graphic control block, if any
    std::optional<int> transparentIndex;
    std::optional<int> disposal;
};

struct DecodedGif
{
    std::string version;
    int width = 0;
    int height = 0;
    int colorResolution = 0;
    int backgroundIndex = 0;
    int aspectByte = 0;
    std::vector<Rgb> globalColors;
    std::vector<DecodedFrame> frames;
    std::vector<DecodedExtension> trailingExtensions; // after the last frame
};

// Throws std::runtime_error with giflib's message when it cannot read the file.
DecodedGif decodeGif(const std::vector<std::uint8_t>& file);
