/*
 * Lays out a complete GIF file in a memory buffer and sends it to a stream, with a length in front
 * if asked. AssembleGIFFile first brings the frames and the image fields up to date, because the
 * screen descriptor at the start of the file depends on them, and then appends the blocks in file
 * order. The Write helpers append to one shared TGIFBytes and never go back to patch earlier
 * bytes, so each value must be final when it is written. Both public functions modify the image
 * they are given.
 */
#include "GIFWriter.h"

#include "FrameEncoder.h"
#include "GIFFormat.h"
#include "StreamErrors.h"
#include "export/colour/GraphicErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Used once for the file and once more per frame. It only sizes the reservation, so a low estimate
// costs a reallocation and no data.
constexpr std::size_t kFixedBytes = 1024; // header, screen, global table, trailer and more

class TGIFBytes
{
public:
    explicit TGIFBytes(std::size_t expected) { Bytes.reserve(expected); }

    void Byte(std::uint8_t value) { Bytes.push_back(value); }
    void Word(std::uint16_t value)
    {
        Byte(static_cast<std::uint8_t>(value));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    void Text(const char* text) { Append(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)); }
    void Append(const std::uint8_t* data, std::size_t count) { Bytes.insert(Bytes.end(), data, data + count); }

    // Writes exactly Count entries without padding, so Count must agree with the size bits in the
    // descriptor written before it.
    void ColorTable(const TGIFRGBTable& table)
    {
        for (int i = 0; i < table.Count; ++i) {
            const TRGB& entry = table.Entries[static_cast<std::size_t>(i)];
            Byte(entry.Red);
            Byte(entry.Green);
            Byte(entry.Blue);
        }
    }

    // Each line as one sub-block of at most 255 bytes (longer lines are cut,
    // empty ones give nothing), then the terminator.
    void SubBlocks(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            const std::size_t count = std::min(line.size(), kSubBlockBytes);
            // A zero length byte is the block terminator, so writing an empty line would end the
            // block early.
            if (count == 0)
                continue;
            Byte(static_cast<std::uint8_t>(count));
            Append(reinterpret_cast<const std::uint8_t*>(line.data()), count);
        }
        Byte(kBlockTerminator);
    }

    std::vector<std::uint8_t> Bytes;
};

void WriteScreen(TGIFBytes& out, const TGIFImage& image)
{
    const TGIFData& data = *image.Data;
    const TGIFRGBTable& global = data.GlobalColors;
    out.Text(kGIFSignature);
    out.Text(image.FormatVersion == kFormatVersion89a ? kGIFVersion89a : kGIFVersion87a);
    out.Word(image.LogicalWidth);
    out.Word(image.LogicalHeight);
    // Without a global table the flags and the background index are both 0, and the ColorTable
    // call below adds nothing.
    if (global.Count == 0) {
        out.Byte(0);
        out.Byte(0);
    } else {
        // Throws unless the count is a power of 2 from 2 to 256. The fields hold one less than the
        // bits: 256 colours give 8, stored as 7.
        const unsigned resolution = ColorTableBits(global.Count);
        out.Byte(static_cast<std::uint8_t>(kGlobalTableFlag | (resolution - 1) << kColorResolutionShift
                                           | ((data.TableBits - 1u) & 0x07u)));
        // A background colour that is not in the table falls back to entry 0.
        out.Byte(static_cast<std::uint8_t>(std::max(global.IndexOf(image.BackgroundColor), 0)));
    }
    out.Byte(data.PixelAspect);
    out.ColorTable(global);
}

void WriteLoopBlock(TGIFBytes& out, std::uint16_t loopCount)
{
    out.Byte(kExtensionIntroducer);
    out.Byte(kApplicationLabel);
    out.Byte(static_cast<std::uint8_t>(std::strlen(kLoopApplicationId)));
    out.Text(kLoopApplicationId);
    out.Byte(kLoopSubBlockBytes);
    out.Byte(kLoopSubBlockId);
    out.Word(loopCount);
    out.Byte(kBlockTerminator);
}

void WriteExtension(TGIFBytes& out, const TExtension& extension)
{
    out.Byte(kExtensionIntroducer);
    out.Byte(ExtensionLabel(extension.Kind));
    out.Append(extension.BlockRecord.data(), BlockRecordBytes(extension.Kind));
    // The graphic control record already ends with its own terminator. The other kinds need at
    // least the terminator that SubBlocks writes, even without lines.
    if (extension.Kind != TExtensionKind::ekGraphicControl)
        out.SubBlocks(extension.Lines);
}

void WriteFrame(TGIFBytes& out, TGIFFrame& frame)
{
    // Extensions go before the image descriptor because a graphic control block applies to the
    // image that follows it.
    for (const TExtension& extension : frame.Extensions)
        WriteExtension(out, extension);

    TGIFItem& item = *frame.Item;
    out.Byte(kImageSeparator);
    out.Word(static_cast<std::uint16_t>(frame.Left));
    out.Word(static_cast<std::uint16_t>(frame.Top));
    out.Word(static_cast<std::uint16_t>(item.Width));
    out.Word(static_cast<std::uint16_t>(item.Height));
    std::uint8_t flags = frame.Interlaced ? kInterlacedFlag : 0;
    if (frame.HasLocalTable) {
        // A table whose count is no power of 2 could not be read back.
        item.TableBits = static_cast<std::uint8_t>(ColorTableBits(item.LocalColors.Count));
        // 16 colours give TableBits 4, stored as 3; a reader computes the table length as 2 to the
        // power of the stored value plus 1.
        flags |= static_cast<std::uint8_t>(kLocalTableFlag | (item.TableBits - 1));
    }
    out.Byte(flags);
    if (frame.HasLocalTable)
        out.ColorTable(item.LocalColors);
    // Appended as it is, since the encoded data already starts with the minimum code size and ends
    // with the terminator.
    out.Append(item.EncodedData.data(), item.EncodedData.size());
}

} // namespace

std::vector<std::uint8_t> AssembleGIFFile(TGIFImage& image)
{
    if (image.FrameCount() == 0)
        throw EInvalidGraphicOperation(kNoGIFDataMessage);
    // Comes first because it can define the global table, raise the format version and fill the
    // encoded data whose sizes are summed below.
    PrepareFrames(image);
    TGIFData& data = *image.Data;
    // Set before WriteScreen, which writes the version into the header, although the comment block
    // itself comes last.
    if (!data.CommentLines.empty())
        image.FormatVersion = kFormatVersion89a;

    std::size_t expected = kFixedBytes;
    for (int i = 0; i < image.FrameCount(); ++i)
        expected += kFixedBytes + image.Frame(i).Item->EncodedData.size();
    TGIFBytes out(expected);

    image.RecalcLogicalSize();
    WriteScreen(out, image);
    // A single frame has nothing to repeat, so its loop settings are not written.
    if (image.LoopEnabled && image.FrameCount() >= 2)
        WriteLoopBlock(out, image.LoopCount);
    for (int i = 0; i < image.FrameCount(); ++i)
        WriteFrame(out, image.Frame(i));
    if (!data.CommentLines.empty()) {
        out.Byte(kExtensionIntroducer);
        out.Byte(kCommentLabel);
        out.SubBlocks(data.CommentLines);
    }
    out.Byte(kTrailer);
    // Bytes is a member, so without the move the return would copy the whole file.
    return std::move(out.Bytes);
}

void WriteGIFStream(TGIFImage& image, std::ostream& destination, TLengthPrefix length)
{
    const std::vector<std::uint8_t> bytes = AssembleGIFFile(image);
    if (length == TLengthPrefix::With) {
        // Tested before the prefix is written, so a file that is too long leaves the stream
        // untouched.
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
            throw EWriteError();
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // A size of 70000 is 0x00011170 and is written as 70, 11, 01, 00 in hexadecimal.
        const char prefix[4] = {static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                                static_cast<char>(size >> 24)};
        destination.write(prefix, sizeof prefix);
    }
    destination.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both writes, because a stream that failed on the prefix stays failed and
    // ignores the second write.
    if (!destination)
        throw EWriteError();
}
