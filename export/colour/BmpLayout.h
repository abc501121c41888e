// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The layout of a BMP file held in memory: the form in which pictures travel
// between the colour reduction and the GIF writer. Every number is
// little-endian; pixel rows run from the bottom of the picture to the top and
// each row is padded to a multiple of 4 bytes.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kBmpFileHeaderBytes = 14;
inline constexpr std::size_t kBmpInfoHeaderBytes = 40;
inline constexpr std::size_t kBmpHeadersBytes = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
inline constexpr std::size_t kBmpColorEntryBytes = 4; // blue, green, red, 0

// Field offsets from the start of the file.
inline constexpr std::size_t kBmpFileSizeAt = 2;
inline constexpr std::size_t kBmpPixelOffsetAt = 10;
inline constexpr std::size_t kBmpInfoSizeAt = 14;
inline constexpr std::size_t kBmpWidthAt = 18;
inline constexpr std::size_t kBmpHeightAt = 22;
inline constexpr std::size_t kBmpPlanesAt = 26;
inline constexpr std::size_t kBmpBitCountAt = 28;
inline constexpr std::size_t kBmpCompressionAt = 30;
inline constexpr std::size_t kBmpImageSizeAt = 34;

// The GIF format stores picture sizes in 16 bits; no picture is larger.
inline constexpr int kMaxPictureSide = 65535;
// Every byte count of a BMP image must fit its signed 32-bit size fields.
inline constexpr std::uint64_t kMaxBmpBytes = 0x7FFFFFFF;

// Bytes of one stored row. Exact for every width and bit count up to 32 bits.
constexpr std::uint64_t bmpRowBytes(std::uint64_t width, unsigned bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

inline std::uint32_t readLe32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

inline std::uint16_t readLe16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline void writeLe32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

inline void writeLe16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Writes the file header ("BM", file size, pixel offset) and an information
// header of an uncompressed bottom-up picture into the first 54 bytes of
// image. The caller has checked that every size fits kMaxBmpBytes.
void writeBmpHeaders(std::uint8_t* image, int width, int height, unsigned bitCount, std::uint32_t pixelOffset,
                     std::uint32_t imageBytes);
