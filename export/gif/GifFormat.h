// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Bytes and limits of the GIF file format (versions 87a and 89a).

#include <cstddef>
#include <cstdint>

inline constexpr char kGIFSignature[] = "GIF";
inline constexpr char kGIFVersion87a[] = "87a";
inline constexpr char kGIFVersion89a[] = "89a";
inline constexpr std::uint8_t kFormatVersion87a = 1;
inline constexpr std::uint8_t kFormatVersion89a = 2;

inline constexpr std::uint8_t kExtensionIntroducer = 0x21;
inline constexpr std::uint8_t kImageSeparator = 0x2C;
inline constexpr std::uint8_t kTrailer = 0x3B;
inline constexpr std::uint8_t kBlockTerminator = 0x00;

inline constexpr std::uint8_t kGraphicControlLabel = 0xF9;
inline constexpr std::uint8_t kPlainTextLabel = 0x01;
inline constexpr std::uint8_t kApplicationLabel = 0xFF;
inline constexpr std::uint8_t kCommentLabel = 0xFE;

// Data sub-blocks: a length byte and at most 255 bytes of data.
inline constexpr std::size_t kSubBlockBytes = 255;

// Screen descriptor flags.
inline constexpr std::uint8_t kGlobalTableFlag = 0x80;
inline constexpr unsigned kColorResolutionShift = 4;
// Image descriptor flags.
inline constexpr std::uint8_t kLocalTableFlag = 0x80;
inline constexpr std::uint8_t kInterlacedFlag = 0x40;

// Graphic control block record: size 4, flags, delay (16 bits), transparent index, terminator.
inline constexpr std::size_t kGraphicControlFlagsAt = 1;
inline constexpr std::size_t kGraphicControlDelayAt = 2;
inline constexpr std::size_t kGraphicControlTransparentAt = 4;
inline constexpr std::uint8_t kTransparentFlag = 0x01;
inline constexpr unsigned kDisposalShift = 2;
inline constexpr std::uint8_t kDisposalMask = 0x07;

// The NETSCAPE2.0 application block that makes a viewer loop the frames.
inline constexpr char kLoopApplicationId[] = "NETSCAPE2.0";
inline constexpr std::uint8_t kLoopSubBlockBytes = 3;
inline constexpr std::uint8_t kLoopSubBlockId = 1;

// LZW: codes are at most 12 bits wide, so the code table holds 4096 codes.
inline constexpr unsigned kMaxCodeBits = 12;
inline constexpr unsigned kMaxColorTableEntries = 256;
