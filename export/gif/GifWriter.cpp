// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifWriter.h"

#include "FrameEncoder.h"
#include "GifFormat.h"
#include "base/GraphicErrors.h"
#include "base/SaveFile.h"
#include "base/StreamErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Lays out a GIF file in a memory buffer, then hands the finished bytes to a stream or a file.
// assembleGifFile drives the work: it has the frames encoded, settles the version and logical
// size, then calls the write helpers, which append to one shared GifBytes in file order. Nothing
// is patched afterwards, so each header value must be final before writeScreen runs. An error
// during assembly reaches the caller before any GIF byte goes to the destination.
constexpr std::size_t kFixedBytes = 1024; // header, screen, global table, trailer and more

class GifBytes
{
public:
    explicit GifBytes(std::size_t expected) { bytes.reserve(expected); }

    void byte(std::uint8_t value) { bytes.push_back(value); }
    // Low byte first, as GIF stores 16-bit numbers: 320 (0x0140) goes out as 40 01.
    void word(std::uint16_t value)
    {
        byte(static_cast<std::uint8_t>(value));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void text(const char* text) { append(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)); }
    void append(const std::uint8_t* data, std::size_t count) { bytes.insert(bytes.end(), data, data + count); }

    void colorTable(const GifColorTable& table)
    {
        for (int i = 0; i < table.count; ++i) {
            const Rgb& entry = table.entries[static_cast<std::size_t>(i)];
            byte(entry.red);
            byte(entry.green);
            byte(entry.blue);
        }
    }

    // Each line as one sub-block of at most 255 bytes (longer lines are cut,
    // empty ones give nothing), then the terminator.
    void subBlocks(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            const std::size_t count = std::min(line.size(), kSubBlockBytes);
            // A length byte of 0 is the block terminator, so writing an empty line as a sub-block
            // would end the block early.
            if (count == 0)
                continue;
            byte(static_cast<std::uint8_t>(count));
            append(reinterpret_cast<const std::uint8_t*>(line.data()), count);
        }
        byte(kBlockTerminator);
    }

    std::vector<std::uint8_t> bytes;
};

void writeScreen(GifBytes& out, const GifImage& image)
{
    const GifData& data = *image.data;
    const GifColorTable& global = data.globalColors;
    out.text(kGIFSignature);
    out.text(image.formatVersion == kFormatVersion89a ? kGIFVersion89a : kGIFVersion87a);
    out.word(image.logicalWidth);
    out.word(image.logicalHeight);
    if (global.count == 0) {
        out.byte(0);
        out.byte(0);
    } else {
        const unsigned resolution = colorTableBits(global.count);
        // With 256 entries and tableBits 8 this is 0x80 | 7 << 4 | 7 = 0xF7. The size field comes
        // from data.tableBits but the table below has global.count entries, so the two must agree
        // or a reader loses its place after the table.
        out.byte(static_cast<std::uint8_t>(kGlobalTableFlag | (resolution - 1) << kColorResolutionShift
                                           | ((data.tableBits - 1u) & 0x07u)));
        // indexOf gives -1 without a match; entry 0 is used then, since -1 cast to a byte would
        // become 255.
        out.byte(static_cast<std::uint8_t>(std::max(global.indexOf(image.backgroundColor), 0)));
    }
    out.byte(data.pixelAspect);
    out.colorTable(global);
}

void writeLoopBlock(GifBytes& out, std::uint16_t loopCount)
{
    out.byte(kExtensionIntroducer);
    out.byte(kApplicationLabel);
    out.byte(static_cast<std::uint8_t>(std::strlen(kLoopApplicationId)));
    out.text(kLoopApplicationId);
    out.byte(kLoopSubBlockBytes);
    out.byte(kLoopSubBlockId);
    out.word(loopCount);
    out.byte(kBlockTerminator);
}

void writeExtension(GifBytes& out, const GifExtension& extension)
{
    out.byte(kExtensionIntroducer);
    out.byte(extensionLabel(extension.kind));
    out.append(extension.blockRecord.data(), blockRecordBytes(extension.kind));
    // A graphic control record already ends with its terminator. The other kinds get theirs from
    // subBlocks, even when they have no lines.
    if (extension.kind != GifExtensionKind::GraphicControl)
        out.subBlocks(extension.lines);
}

void writeFrame(GifBytes& out, GifFrame& frame)
{
    for (const GifExtension& extension : frame.extensions)
        writeExtension(out, extension);

    GifItem& item = *frame.item;
    out.byte(kImageSeparator);
    out.word(static_cast<std::uint16_t>(frame.left));
    out.word(static_cast<std::uint16_t>(frame.top));
    out.word(static_cast<std::uint16_t>(item.width));
    out.word(static_cast<std::uint16_t>(item.height));
    std::uint8_t flags = frame.interlaced ? kInterlacedFlag : 0;
    if (frame.hasLocalTable) {
        // A table whose count is no power of 2 could not be read back.
        item.tableBits = static_cast<std::uint8_t>(colorTableBits(item.localColors.count));
        // The size field holds the bits minus 1: 256 entries give 0x87, 2 entries give 0x80.
        flags |= static_cast<std::uint8_t>(kLocalTableFlag | (item.tableBits - 1));
    }
    out.byte(flags);
    if (frame.hasLocalTable)
        out.colorTable(item.localColors);
    // The encoded data carries its own minimum code size, sub-block lengths and terminator, so it
    // is copied unframed.
    out.append(item.encodedData.data(), item.encodedData.size());
}

} // namespace

std::vector<std::uint8_t> assembleGifFile(GifImage& image)
{
    if (image.frameCount() == 0)
        throw InvalidGraphicOperationError(kNoGIFDataMessage);
    // Runs before the size estimate and writeScreen, because it fills the encoded data and colour
    // tables and can raise the version to 89a.
    prepareFrames(image);
    GifData& data = *image.data;
    if (!data.commentLines.empty())
        image.formatVersion = kFormatVersion89a;

    // Just a reservation: a 256-entry table takes 768 of the 1024 bytes, and a low estimate costs
    // a reallocation, not correctness.
    std::size_t expected = kFixedBytes;
    for (int i = 0; i < image.frameCount(); ++i)
        expected += kFixedBytes + image.frame(i).item->encodedData.size();
    GifBytes out(expected);

    image.recalcLogicalSize();
    writeScreen(out, image);
    if (image.loopEnabled && image.frameCount() >= 2)
        writeLoopBlock(out, image.loopCount);
    for (int i = 0; i < image.frameCount(); ++i)
        writeFrame(out, image.frame(i));
    if (!data.commentLines.empty()) {
        out.byte(kExtensionIntroducer);
        out.byte(kCommentLabel);
        out.subBlocks(data.commentLines);
    }
    out.byte(kTrailer);
    // A member of a local object is not moved implicitly; without std::move the whole file would
    // be copied.
    return std::move(out.bytes);
}

void writeGifStream(GifImage& image, std::ostream& destination, LengthPrefix length)
{
    const std::vector<std::uint8_t> bytes = assembleGifFile(image);
    if (length == LengthPrefix::With) {
        // Tested before the first write, so a file too long for the prefix leaves the destination
        // untouched.
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
            throw WriteError();
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const char prefix[4] = {static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                                static_cast<char>(size >> 24)};
        destination.write(prefix, sizeof prefix);
    }
    destination.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream's failure state persists, so this one test also catches a failed prefix write.
    if (!destination)
        throw WriteError();
}

void saveGifFile(GifImage& image, const std::filesystem::path& fileName, LinkAtName links)
{
    SaveFile file(fileName, links);
    const std::vector<std::uint8_t> bytes = assembleGifFile(image);
    // A failed write is the commit's to report: it names the file and the cause.
    file.stream().write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.commit();
}

void saveGifStream(GifImage& image, std::ostream& stream)
{
    writeGifStream(image, stream, LengthPrefix::Without);
}
