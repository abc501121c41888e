// The GIF writer and its image model: the exact file of a 1 x 1 picture,
// screen flags and table sizes, frames, loop, graphic control and comment
// blocks, and the failures, each read back with giflib. SaveToFile replaces
// a file only when the new one is complete.

#include "GifDecoder.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/GraphicErrors.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/FrameEncoder.h"
#include "export/gif/GIFWriter.h"
#include "export/gif/StreamErrors.h"
#include "export/gif/TGIFImage.h"
#include "tests/export/colour/BitmapFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sstream>
#include <streambuf>

// Pictures are handed to a TGIFImage, saved to a memory stream or a file, and the result is
// compared with literal bytes or decoded again with DecodeGif. The helpers make bitmaps whose
// colours are known in advance, so table entries can be named by number. Tests of SaveToFile work
// in a temporary folder of their own and look at both the target's contents and the folder's
// entries, which shows a leftover file. Tests that change frames or tables do so after Assign,
// since it replaces the frames. Each slot builds its own image, so none depends on another.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const TBitmap> Shared(TBitmap bitmap)
{
    return std::make_shared<const TBitmap>(std::move(bitmap));
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The image is taken by non-const reference because saving changes it: frameComments and
// abortResetsFrame check what a save leaves behind in the frames.
std::vector<std::uint8_t> Save(TGIFImage& image)
{
    std::ostringstream stream;
    image.SaveToStream(stream);
    return Bytes(stream.str());
}

// A file that cannot be opened gives an empty result, which then fails the comparison with the
// expected bytes. The path is passed on as UTF-16 to keep names outside ASCII intact.
std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    QFile file(QString::fromStdU16String(path.u16string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// QVERIFY returns from this helper only: the failure is recorded, but the calling test goes on.
// The file is closed when the helper returns, so its bytes are there for the code under test.
void WriteFile(const fs::path& path, const std::string& text)
{
    QFile file(QString::fromStdU16String(path.u16string()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Hidden and system entries are listed too, so a temporary file with a leading dot cannot go
// unnoticed. The list is sorted by name, which is why the expected lists are in alphabetical
// order.
QStringList Entries(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

fs::path PathIn(const QTemporaryDir& folder, const QString& name)
{
    return fs::path(QDir(folder.path()).filePath(name).toStdU16String());
}

// A picture of a few colours in broad areas, like the chart.
TBitmap FewColours(int width, int height)
{
    std::vector<TRGB> pixels;
    // The blue lines win over the green areas, which lie in the lower half. At 60 x 9 this gives
    // 412 white, 92 green and 36 blue pixels, so a table sorted by frequency has them as entries
    // 0, 1 and 2. The transparency and background tests rely on these numbers.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(x % 50 < 2 ? TRGB{0, 0, 128} : y > height / 2 && x % 7 < 3 ? TRGB{0, 170, 0} : TRGB{255, 255, 255});
    return DirectBitmap(width, height, pixels);
}

// Red and green wrap at 256, but their odd steps repeat only after 256 columns or rows. Even 40 x
// 30 pixels therefore have 1200 different colours, far more than a table holds, and colours must
// be reduced.
TBitmap ManyColours(int width, int height)
{
    std::vector<TRGB> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(TRGB{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), static_cast<std::uint8_t>((x * y) % 251)});
    return DirectBitmap(width, height, pixels);
}

// The green part, 255 - i, differs for each i up to 255, so no two entries are equal and a swapped
// entry shows in the comparison.
std::vector<TRGB> Palette(int count)
{
    std::vector<TRGB> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(TRGB{static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)});
    return palette;
}

// Accepts `limit` bytes, then fails as a full disk does.
class LimitedBuffer : public std::streambuf
{
public:
    // The limit counts bytes over the buffer's whole life, not per call.
    explicit LimitedBuffer(std::size_t limit)
        : Limit(limit)
    {
    }

protected:
    // Returning less than count is how a stream buffer reports a short write; the ostream then
    // sets its bad bit. The bytes are counted but not kept.
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        // With a limit of 100 and 98 bytes taken, a write of 10 takes 2. Taken never passes Limit,
        // so the unsigned difference cannot wrap.
        const std::streamsize taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(Limit - Taken));
        Taken += static_cast<std::size_t>(taken);
        return taken;
    }
    // No put area is set, so every character written singly arrives here and counts against the
    // same limit.
    int_type overflow(int_type character) override
    {
        if (Taken == Limit)
            return traits_type::eof();
        ++Taken;
        // Any result but eof means success, and not_eof guarantees that.
        return traits_type::not_eof(character);
    }

private:
    std::size_t Limit;
    std::size_t Taken = 0;
};

// Names the state that failures() builds for a row, because a table row can carry a value but not
// the steps that spoil an image.
enum class Failure { NoFrames, EmptyBitmap, NoHandle, GlobalTableOf3, LocalTableOf3, UnknownExtension };

// Another type of exception is not caught and leaves the calling test. As in WriteFile, a failed
// check returns from this function only, so checks after the call still run.
template <typename Error>
void ExpectError(const std::function<void()>& action, const QString& message)
{
    try {
        action();
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

} // namespace

Q_DECLARE_METATYPE(Failure)

class GifWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void oneByOneFile();
    void tableSizes_data();
    void tableSizes();
    void decodesAsWritten_data();
    void decodesAsWritten();
    void assignReplacesFrames();
    void secondFrameGetsLocalTable();
    void loopBlock_data();
    void loopBlock();
    void graphicControl_data();
    void graphicControl();
    void frameComments();
    void comments_data();
    void comments();
    void backgroundIndex_data();
    void backgroundIndex();
    void savingTwice();
    void lengthPrefix();
    void failures_data();
    void failures();
    void storeRejectsIndexBits();
    void sizeFollowsFrames();
    void abortResetsFrame();
    void otherErrorDropsPartialData();
    void fileErrors_data();
    void fileErrors();
    void shortWrite_data();
    void shortWrite();
    void replacesFile();
    void followsSymbolicLink();
};

void GifWriterTest::oneByOneFile()
{
    const TRGB color{0x12, 0x34, 0x56};
    TGIFImage image;
    image.Assign(Shared(DirectBitmap(1, 1, {color})));

    std::vector<std::uint8_t> expected = Bytes("GIF87a");
    // The screen is 1 x 1, and 0xF7 joins the global table flag, a colour resolution of 8 bits and
    // a table of 256 entries. The first entry is the pixel's colour, in the order red, green,
    // blue.
    expected.insert(expected.end(), {0x01, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00, 0x12, 0x34, 0x56});
    // The table is always written in full for its size, and the entries this picture does not use
    // are grey, 0x80 in each part.
    expected.insert(expected.end(), 255 * 3, 0x80);
    expected.insert(expected.end(), {0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00});
    // The image data is the minimum code size 8, one sub-block with the codes 256, 0 and 257 at 9
    // bits, and the terminator; 0x3B ends the file.
    expected.insert(expected.end(), {0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00, 0x3B});
    const std::vector<std::uint8_t> file = Save(image);
    // 13 bytes of header and screen descriptor, 768 of table, 10 of image descriptor, 7 of image
    // data and the trailer make 799. The shortWrite test takes its limit of 798 from this sum.
    QCOMPARE(file.size(), 799u);
    QCOMPARE(file, expected);
    QCOMPARE(DecodeGif(file).Frames.at(0).Indices, std::vector<std::uint8_t>{0});
}

void GifWriterTest::tableSizes_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("tableBytes");
    QTest::newRow("1 bit") << 1 << 0x80 << 6;
    // 0xB3 is the table flag 0x80, the colour resolution 4 - 1 in bits 4 to 6, and the table size
    // 4 - 1 in the low bits, which means 16 entries of 3 bytes.
    QTest::newRow("4 bits") << 4 << 0xB3 << 48;
    QTest::newRow("8 bits") << 8 << 0xF7 << 768;
}

void GifWriterTest::tableSizes()
{
    QFETCH(int, bits);
    QFETCH(int, flags);
    QFETCH(int, tableBytes);
    const int width = 5, height = 3;
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < width * height; ++i)
        indices.push_back(static_cast<std::uint8_t>(i * 7 % (1 << bits)));
    TGIFImage image;
    image.Assign(Shared(IndexedBitmap(width, height, bits, indices, Palette(1 << bits))));
    const std::vector<std::uint8_t> file = Save(image);

    QCOMPARE(static_cast<int>(file[10]), flags);
    // The table starts at byte 13, so the image descriptor follows at 13 + tableBytes. Its last
    // byte, 9 further on, has no flags set: no local table and no interlacing. The byte after it
    // is the minimum code size, which cannot be less than 2.
    QCOMPARE(static_cast<int>(file[13 + tableBytes]), 0x2C);
    QCOMPARE(static_cast<int>(file[13 + tableBytes + 9]), 0x00);
    QCOMPARE(static_cast<int>(file[13 + tableBytes + 10]), bits == 1 ? 2 : bits);
    const DecodedGif decoded = DecodeGif(file);
    QCOMPARE(decoded.Version, std::string("87a"));
    QCOMPARE(decoded.ColorResolution, bits);
    QCOMPARE(decoded.GlobalColors, Palette(1 << bits));
    QCOMPARE(decoded.Frames.at(0).Indices, indices);
}

void GifWriterTest::decodesAsWritten_data()
{
    QTest::addColumn<TBitmap>("bitmap");
    QTest::addColumn<bool>("exact"); // at most 256 colours: every pixel keeps its colour
    QTest::newRow("1 x 1") << DirectBitmap(1, 1, {TRGB{1, 2, 3}}) << true;
    QTest::newRow("3 x 7") << FewColours(3, 7) << true;
    QTest::newRow("chart-sized, few colours") << FewColours(1023, 369) << true;
    QTest::newRow("many colours") << ManyColours(311, 97) << false;
    std::vector<std::uint8_t> noise;
    // The unsigned product wraps and its top byte is taken, which scatters the values over 0 to
    // 255 and repeats them exactly on every run.
    for (int i = 0; i < 300 * 300; ++i)
        noise.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24));
    QTest::newRow("8-bit noise across resets") << IndexedBitmap(300, 300, 8, noise, Palette(256)) << true;
}

void GifWriterTest::decodesAsWritten()
{
    QFETCH(TBitmap, bitmap);
    QFETCH(bool, exact);
    TGIFImage image;
    image.Assign(Shared(bitmap));
    const DecodedGif decoded = DecodeGif(Save(image));

    // The expected indices and colours come from the same conversion the writer uses, so for many
    // colours this checks the writing, not how well the colours were chosen.
    const IndexedImage picture = MakeIndexedImage(&bitmap);
    QCOMPARE(decoded.Version, std::string("87a"));
    QCOMPARE(decoded.Width, bitmap.Width);
    QCOMPARE(decoded.Height, bitmap.Height);
    QCOMPARE(decoded.Frames.size(), 1u);
    const DecodedFrame& frame = decoded.Frames[0];
    QVERIFY(frame.LocalColors.empty());
    QCOMPARE(frame.Indices, TopDownIndices(picture));
    // All 256 entries are compared, used or not. A shorter decoded table makes at() throw.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(decoded.GlobalColors.at(static_cast<std::size_t>(i)), picture.Color(i));
    // Only an exact 32-bit picture is compared with its own pixels; an 8-bit one has already been
    // compared by index and table.
    if (exact && bitmap.BitsPerPixel == 32) {
        for (std::size_t p = 0; p < frame.Indices.size(); ++p) {
            // Pixels are 4 bytes with blue first, hence the order 2, 1, 0 below. In a picture 3
            // wide, p = 7 is row 2, byte offset 4.
            const std::uint8_t* pixel = bitmap.Row(static_cast<int>(p) / bitmap.Width) + 4 * (p % bitmap.Width);
            QCOMPARE(decoded.GlobalColors[frame.Indices[p]], (TRGB{pixel[2], pixel[1], pixel[0]}));
        }
    }
}

void GifWriterTest::assignReplacesFrames()
{
    TGIFImage image;
    int changes = 0;
    // Set before the frames are appended, so the later count of 1 shows that AppendFrame does not
    // call it and Assign calls it once.
    image.OnChange = [&changes] { ++changes; };
    for (int i = 0; i < 3; ++i)
        image.AppendFrame(Shared(FewColours(4, 4)));
    QCOMPARE(image.FrameCount(), 3);
    QCOMPARE(image.FormatVersion, kFormatVersion89a);

    image.Assign(Shared(FewColours(6, 5)));
    QCOMPARE(changes, 1);
    QCOMPARE(image.FrameCount(), 1);
    QCOMPARE(image.CurrentFrame, 0);
    // The version goes back with the frames: several of them need 89a, a single plain one does
    // not.
    QCOMPARE(image.FormatVersion, kFormatVersion87a);
    const DecodedGif decoded = DecodeGif(Save(image));
    QCOMPARE(decoded.Version, std::string("87a"));
    QCOMPARE(decoded.Frames.size(), 1u);
    QCOMPARE(decoded.Width, 6);
}

void GifWriterTest::secondFrameGetsLocalTable()
{
    TGIFImage image;
    image.Assign(Shared(FewColours(8, 6)));
    // AppendFrame returns the index of the new frame.
    QCOMPARE(image.AppendFrame(Shared(FewColours(8, 6))), 1);
    const DecodedGif decoded = DecodeGif(Save(image));

    QCOMPARE(decoded.Version, std::string("89a"));
    QCOMPARE(decoded.Frames.size(), 2u);
    QVERIFY(decoded.Frames[0].LocalColors.empty());
    // The second frame carries its own table even though both pictures have the same colours;
    // tables are not shared between equal frames.
    QCOMPARE(decoded.Frames[1].LocalColors, decoded.GlobalColors);
    QCOMPARE(decoded.Frames[1].Indices, decoded.Frames[0].Indices);
    QVERIFY(image.Frame(1).HasLocalTable);
}

void GifWriterTest::loopBlock_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("one frame: no loop block") << 1;
    QTest::newRow("two frames") << 2;
}

void GifWriterTest::loopBlock()
{
    QFETCH(int, frames);
    TGIFImage image;
    for (int i = 0; i < frames; ++i)
        image.AppendFrame(Shared(FewColours(3, 3)));
    image.LoopEnabled = true;
    // Two different bytes show the byte order: the block must hold 0x02 before 0x01.
    image.LoopCount = 0x0102;
    const std::vector<std::uint8_t> file = Save(image);

    std::vector<std::uint8_t> loop{0x21, 0xFF, 0x0B};
    const std::vector<std::uint8_t> id = Bytes("NETSCAPE2.0");
    loop.insert(loop.end(), id.begin(), id.end());
    loop.insert(loop.end(), {0x03, 0x01, 0x02, 0x01, 0x00});
    // Byte 781 is the first after the 13 header bytes and the table of 768. The loop block takes 3
    // + 11 + 5 = 19 bytes, so with it the first image descriptor moves to byte 800.
    const bool hasLoop = std::equal(loop.begin(), loop.end(), file.begin() + 781);
    QCOMPARE(hasLoop, frames >= 2);
    QCOMPARE(static_cast<int>(file[hasLoop ? 800 : 781]), 0x2C);
    QCOMPARE(static_cast<int>(DecodeGif(file).Frames.size()), frames);
}

void GifWriterTest::graphicControl_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("transparentInTable");
    QTest::addColumn<int>("disposal");
    QTest::addColumn<bool>("block");
    QTest::addColumn<int>("transparentIndex"); // -1: none
    QTest::newRow("none") << 0 << false << false << 0 << false << -1;
    // The format counts in hundredths of a second, and 105 / 10 is rounded down to 10.
    QTest::newRow("105 ms: delay 10") << 105 << false << false << 0 << true << -1;
    QTest::newRow("transparent colour of entry 1") << 0 << true << true << 0 << true << 1;
    // A transparent colour is enough to get a control block, even when no table entry has that
    // colour and the index is left out.
    QTest::newRow("transparent colour not in the table") << 0 << true << false << 0 << true << -1;
    QTest::newRow("disposal 2") << 0 << false << false << 2 << true << -1;
}

void GifWriterTest::graphicControl()
{
    QFETCH(int, delayMs);
    QFETCH(bool, transparent);
    QFETCH(bool, transparentInTable);
    QFETCH(int, disposal);
    QFETCH(bool, block);
    QFETCH(int, transparentIndex);
    TGIFImage image;
    image.Assign(Shared(FewColours(60, 9)));
    // Taken after Assign, which replaces the frames a reference might point into.
    TGIFFrame& frame = image.Frame(0);
    frame.DelayMs = static_cast<std::uint16_t>(delayMs);
    frame.Disposal = static_cast<std::uint8_t>(disposal);
    if (transparent) {
        // Entry 1 of this picture's table is its green, the second most frequent colour.
        frame.TransparentColor = transparentInTable ? TRGB{0, 170, 0} : TRGB{1, 2, 3};
    }
    const DecodedGif decoded = DecodeGif(Save(image));

    QCOMPARE(decoded.Version, std::string(block ? "89a" : "87a"));
    const DecodedFrame& decodedFrame = decoded.Frames.at(0);
    // The decoder gives a delay only for a frame with a control block, so its presence stands for
    // the block's. The values below may be read only in that case.
    QCOMPARE(decodedFrame.DelayTime.has_value(), block);
    if (block) {
        QCOMPARE(*decodedFrame.DelayTime, delayMs / 10);
        QCOMPARE(*decodedFrame.Disposal, disposal);
        QCOMPARE(*decodedFrame.TransparentIndex, transparentIndex);
    }
}

void GifWriterTest::frameComments()
{
    // A frame's comment block without lines is dropped; one with lines is
    // written before the image descriptor.
    TGIFImage image;
    image.Assign(Shared(FewColours(3, 3)));
    image.Frame(0).Extensions.emplace_back(TExtensionKind::ekComment);
    // The result is not needed: the save itself must remove the empty block from the frame, which
    // keeps the version at 87a.
    Save(image);
    QVERIFY(image.Frame(0).Extensions.empty());
    QCOMPARE(image.FormatVersion, kFormatVersion87a);

    // The same image is saved again, so this also shows that the version rises when a block needs
    // 89a.
    image.Frame(0).Extensions.emplace_back(TExtensionKind::ekComment).Lines = {"frame"};
    const DecodedGif decoded = DecodeGif(Save(image));
    QCOMPARE(decoded.Version, std::string("89a"));
    const std::vector<DecodedExtension>& extensions = decoded.Frames.at(0).Extensions;
    QCOMPARE(extensions.size(), 1u);
    QCOMPARE(extensions[0].Function, 0xFE);
    QCOMPARE(extensions[0].Bytes, std::string("frame"));
}

void GifWriterTest::comments_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<std::vector<std::uint8_t>>("block");
    // A sub-block's length is one byte, so a line can hold at most 255 characters. The rest of the
    // 300 is dropped, not carried into a second sub-block.
    std::vector<std::uint8_t> cut{0x21, 0xFE, 0xFF};
    cut.insert(cut.end(), 255, 'x');
    cut.push_back(0x00);
    QTest::newRow("300 bytes: cut to 255") << std::vector<std::string>{std::string(300, 'x')} << cut;
    // An empty line would be a sub-block of length 0, which is the terminator, and a decoder would
    // take "abc" for something else.
    QTest::newRow("an empty line writes nothing")
        << std::vector<std::string>{"", "abc"} << std::vector<std::uint8_t>{0x21, 0xFE, 0x03, 'a', 'b', 'c', 0x00};
    QTest::newRow("two lines, two sub-blocks")
        << std::vector<std::string>{"ab", "c"} << std::vector<std::uint8_t>{0x21, 0xFE, 0x02, 'a', 'b', 0x01, 'c', 0x00};
}

void GifWriterTest::comments()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(std::vector<std::uint8_t>, block);
    TGIFImage image;
    image.Assign(Shared(FewColours(3, 3)));
    image.Data->CommentLines = lines;
    const std::vector<std::uint8_t> file = Save(image);

    // Comments of the image, unlike those of a frame, stand at the end of the file, directly
    // before the one-byte trailer.
    QCOMPARE(std::vector<std::uint8_t>(file.end() - static_cast<std::ptrdiff_t>(block.size()) - 1, file.end() - 1), block);
    QCOMPARE(static_cast<int>(file.back()), 0x3B);
    const DecodedGif decoded = DecodeGif(file);
    QCOMPARE(decoded.Version, std::string("89a"));
    QCOMPARE(decoded.TrailingExtensions.at(0).Function, 0xFE);
}

void GifWriterTest::backgroundIndex_data()
{
    QTest::addColumn<bool>("hasColor");
    QTest::addColumn<TRGB>("color");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << false << TRGB{} << 0;
    QTest::newRow("entry 2, the blue of the lines") << true << TRGB{0, 0, 128} << 2;
    // A colour that is not in the table falls back to index 0, the same as having no background
    // colour, and is not an error.
    QTest::newRow("not in the table") << true << TRGB{9, 9, 9} << 0;
}

void GifWriterTest::backgroundIndex()
{
    QFETCH(bool, hasColor);
    QFETCH(TRGB, color);
    QFETCH(int, index);
    TGIFImage image;
    image.Assign(Shared(FewColours(60, 9)));
    if (hasColor)
        image.BackgroundColor = color;
    QCOMPARE(DecodeGif(Save(image)).BackgroundIndex, index);
}

void GifWriterTest::savingTwice()
{
    TGIFImage image;
    // With more than 256 colours the first save has to reduce them, and the second must arrive at
    // the same table and indices.
    image.Assign(Shared(ManyColours(40, 30)));
    const std::vector<std::uint8_t> first = Save(image);
    QCOMPARE(Save(image), first);
}

void GifWriterTest::lengthPrefix()
{
    TGIFImage image;
    image.Assign(Shared(FewColours(9, 4)));
    const std::vector<std::uint8_t> file = Save(image);
    std::ostringstream stream;
    WriteGIFStream(image, stream, TLengthPrefix::With);
    const std::vector<std::uint8_t> prefixed = Bytes(stream.str());
    // The prefix is 4 bytes, low byte first, and counts the GIF file without itself.
    QCOMPARE(ReadLE32(prefixed.data()), static_cast<std::uint32_t>(file.size()));
    QCOMPARE(std::vector<std::uint8_t>(prefixed.begin() + 4, prefixed.end()), file);
}

void GifWriterTest::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("no frames") << Failure::NoFrames << QString(kNoGIFDataMessage);
    // A bitmap without size is reported in the same way as an image without frames.
    QTest::newRow("empty bitmap") << Failure::EmptyBitmap << QString(kNoGIFDataMessage);
    QTest::newRow("bitmap without handle") << Failure::NoHandle << QString(kBitmapNotValidMessage);
    QTest::newRow("global table of 3 colours") << Failure::GlobalTableOf3 << QString(kColorCountMessage);
    QTest::newRow("local table of 3 colours") << Failure::LocalTableOf3 << QString(kColorCountMessage);
    QTest::newRow("extension of no known kind") << Failure::UnknownExtension << QString(kGIFEncodingErrorMessage);
}

void GifWriterTest::failures()
{
    // Every failure leaves the chosen file as it was, and no temporary file.
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    TGIFImage image;
    TBitmap bitmap = FewColours(5, 5);
    switch (failure) {
    case Failure::NoFrames:
        break;
    case Failure::EmptyBitmap:
        image.Assign(Shared(TBitmap{}));
        break;
    case Failure::NoHandle:
        // The handle flag is changed on the local copy before it is shared, because the image only
        // sees a const bitmap.
        bitmap.HasHandle = false;
        image.Assign(Shared(bitmap));
        break;
    case Failure::GlobalTableOf3:
        image.Assign(Shared(bitmap));
        // A GIF table's size is a power of two from 2 to 256, so 3 colours cannot be described in
        // the flag byte.
        image.Data->GlobalColors.Count = 3;
        break;
    case Failure::LocalTableOf3:
        image.Assign(Shared(bitmap));
        // The first save encodes the frame, so the local table is spoiled in finished data.
        Save(image);
        image.Frame(0).HasLocalTable = true;
        image.Frame(0).Item->LocalColors.Count = 3;
        break;
    case Failure::UnknownExtension:
        image.Assign(Shared(bitmap));
        // The block needs a line, since a comment block without lines is dropped when saving. Only
        // then is its kind changed to a value the writer does not know.
        image.Frame(0).Extensions.emplace_back(TExtensionKind::ekComment).Lines = {"x"};
        image.Frame(0).Extensions.back().Kind = static_cast<TExtensionKind>(9);
        break;
    }
    QTemporaryDir folder;
    const fs::path target = PathIn(folder, "chart.gif");
    WriteFile(target, "a good file");

    try {
        image.SaveToFile(target);
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        // Either exception type is accepted for each row; the message tells the failures apart.
        QVERIFY(dynamic_cast<const EInvalidGraphicOperation*>(&error) || dynamic_cast<const EInvalidGraphic*>(&error));
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(ReadFile(target), Bytes("a good file"));
    QCOMPARE(Entries(folder), QStringList{"chart.gif"});
}

void GifWriterTest::storeRejectsIndexBits()
{
    std::vector<std::uint8_t> bmp(54 + 4);
    // One pixel of 24 bits is 3 bytes, padded to a row of 4, after 54 bytes of headers. The
    // picture is well formed, so it is the bit depth that gets refused.
    WriteBmpHeaders(bmp.data(), 1, 1, 24, 54, 4);
    TGIFImage image;
    image.Assign(Shared(FewColours(2, 2)));
    ExpectError<EInvalidGraphicOperation>([&] { StoreIndexedImage(image, image.Frame(0), IndexedImage(bmp)); },
                                          kGIFEncodingErrorMessage);
}

void GifWriterTest::sizeFollowsFrames()
{
    TGIFImage image;
    // The setters throw even for an image without frames.
    ExpectError<EInvalidGraphicOperation>([&] { image.SetWidth(10); }, kGIFResizeMessage);
    ExpectError<EInvalidGraphicOperation>([&] { image.SetHeight(10); }, kGIFResizeMessage);
    image.Assign(Shared(FewColours(7, 3)));
    image.AppendFrame(Shared(FewColours(2, 9)));
    image.Frame(1).Left = 10;
    image.RecalcLogicalSize();
    // The screen reaches to the furthest edge of any frame: max(7, 10 + 2) = 12 wide and max(3, 9)
    // = 9 high.
    QCOMPARE(image.LogicalWidth, 12);
    QCOMPARE(image.LogicalHeight, 9);
}

void GifWriterTest::abortResetsFrame()
{
    QTemporaryDir folder;
    const fs::path target = PathIn(folder, "chart.gif");
    WriteFile(target, "a good file");
    TGIFImage image;
    image.Assign(Shared(FewColours(20, 10)));
    // A value other than the default, so that the check for 0 below proves the reset.
    image.Frame(0).Left = 3;
    image.OnProgress = [](TProgressStage stage, int, const std::string&) {
        if (stage == TProgressStage::Running)
            throw EAbort();
    };
    QVERIFY_THROWS_EXCEPTION(EAbort, image.SaveToFile(target));

    QCOMPARE(ReadFile(target), Bytes("a good file"));
    QCOMPARE(Entries(folder), QStringList{"chart.gif"});
    const TGIFFrame& frame = image.Frame(0);
    // After an abort the frame holds no image data, no local colours and no position, and the
    // global table is empty again. Nothing half made can reach the next save.
    QVERIFY(frame.Item->EncodedData.empty());
    QCOMPARE(frame.Item->LocalColors.Count, 0);
    QCOMPARE(frame.Left, 0);
    QCOMPARE(image.Data->GlobalColors.Count, 0);

    // Without this the next save would abort as well. That it succeeds shows that the image stays
    // usable and is encoded afresh from its bitmap.
    image.OnProgress = {};
    image.SaveToFile(target);
    QCOMPARE(DecodeGif(ReadFile(target)).Width, 20);
}

void GifWriterTest::otherErrorDropsPartialData()
{
    TGIFImage image;
    image.Assign(Shared(ManyColours(50, 40)));
    image.OnProgress = [](TProgressStage stage, int percent, const std::string&) {
        // Throwing from 50 percent on leaves time for part of the picture to be encoded, so there
        // is partial data to drop.
        if (stage == TProgressStage::Running && percent >= 50)
            throw std::runtime_error("stopped");
    };
    ExpectError<std::runtime_error>([&] { Save(image); }, "stopped");
    QVERIFY(image.Frame(0).Item->EncodedData.empty());

    image.OnProgress = {};
    TGIFImage fresh;
    fresh.Assign(Shared(ManyColours(50, 40)));
    // Comparing with an image that never failed shows that the interrupted save left no trace in
    // the bytes.
    QCOMPARE(Save(image), Save(fresh));
}

void GifWriterTest::fileErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("folder does not exist") << "missing/chart.gif" << false;
    QTest::newRow("folder does not exist, Cyrillic name") << "нет/график.gif" << false;
    QTest::newRow("a folder of that name") << "folder" << false;
    // Replacing a file by renaming needs no write permission on the old file on many systems, so
    // this row makes sure that a read-only target is refused all the same.
    QTest::newRow("read-only file") << "chart.gif" << true;
}

void GifWriterTest::fileErrors()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFile);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    const fs::path target = PathIn(folder, name);
    if (readOnlyFile) {
        WriteFile(target, "keep me");
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    }
    TGIFImage image;
    image.Assign(Shared(FewColours(5, 5)));
    // The message holds the full path, which for the Cyrillic row also checks that the name
    // survives its conversion to the text of the error.
    ExpectError<EFCreateError>([&] { image.SaveToFile(target); },
                               "Cannot create file " + QString::fromStdU16String(target.u16string()));
    QCOMPARE(Entries(folder), (readOnlyFile ? QStringList{"chart.gif", "folder"} : QStringList{"folder"}));
    if (readOnlyFile)
        QCOMPARE(ReadFile(target), Bytes("keep me"));
}

void GifWriterTest::shortWrite_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing written") << 0;
    QTest::newRow("100 bytes") << 100;
    // The 1 x 1 file has 799 bytes, so only the trailer is missing. A failure at the very last
    // byte must be reported like one at the first.
    QTest::newRow("all but the trailer") << 798;
}

void GifWriterTest::shortWrite()
{
    QFETCH(int, limit);
    TGIFImage image;
    image.Assign(Shared(DirectBitmap(1, 1, {TRGB{}})));
    LimitedBuffer buffer(static_cast<std::size_t>(limit));
    std::ostream stream(&buffer);
    // The stream has no exceptions switched on and fails silently, so the error can only come from
    // the writer noticing the stream's state.
    ExpectError<EWriteError>([&] { image.SaveToStream(stream); }, "Stream write error");
}

void GifWriterTest::replacesFile()
{
    QTemporaryDir folder;
    const fs::path target = PathIn(folder, "chart.gif");
    WriteFile(target, "an older picture");
    // Group read access sets these permissions apart from those of a file that only its owner may
    // use, so the check below shows that they were carried over to the new file.
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, permissions);
    TGIFImage image;
    image.Assign(Shared(FewColours(30, 20)));
    image.SaveToFile(target);

    // Saving the same image again gives the same bytes, as savingTwice checks, so a memory save
    // can serve as the expected contents.
    QCOMPARE(ReadFile(target), Save(image));
    QCOMPARE(fs::status(target).permissions(), permissions);
    QCOMPARE(Entries(folder), QStringList{"chart.gif"});
}

void GifWriterTest::followsSymbolicLink()
{
    QTemporaryDir folder;
    const fs::path real = PathIn(folder, "real.gif");
    const fs::path link = PathIn(folder, "link.gif");
    WriteFile(real, "old");
    fs::create_symlink(real, link);
    TGIFImage image;
    image.Assign(Shared(FewColours(4, 4)));
    image.SaveToFile(link);

    // The picture must go to the file the link points to. Putting a new file in the link's place
    // would leave real.gif with its old contents.
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(ReadFile(real), Save(image));
    QCOMPARE(Entries(folder), (QStringList{"link.gif", "real.gif"}));
}

QTEST_APPLESS_MAIN(GifWriterTest)
#include "tst_GifWriter.moc"
