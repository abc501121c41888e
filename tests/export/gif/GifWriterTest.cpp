// SPDX-License-Identifier: GPL-3.0-or-later

// The GIF writer and its image model: the exact file of a 1 x 1 picture,
// screen flags and table sizes, frames, loop, graphic control and comment
// blocks, and the failures, each read back with giflib. saveToFile replaces
// a file only when the new one is complete.

#include "export/gif/GifWriter.h"
#include "GifDecoder.h"
#include "base/GraphicErrors.h"
#include "base/StreamErrors.h"
#include "export/colour/BmpLayout.h"
#include "export/colour/MakeIndexedImage.h"
#include "export/gif/FrameEncoder.h"
#include "export/gif/GifImage.h"
#include "tests/export/colour/BitmapFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sstream>
#include <streambuf>

// Builds GifImage objects from small generated bitmaps, saves them, and checks the bytes, the
// decoded picture and the state that saving leaves in the image. The usual path is a fixture
// bitmap through shared into assign or appendFrame, then save for memory or saveGifFile for a
// temporary folder, then decodeGif. Tests that look at raw bytes count on a fixed start: 13 bytes
// of signature and screen descriptor, then the global table, which takes 768 bytes at 256 colours.
// Images and folders are local to a test, so the tests share no state and can run singly.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Bitmap> shared(Bitmap bitmap)
{
    return std::make_shared<const Bitmap>(std::move(bitmap));
}

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The image is not const because saving changes it: frameComments finds an empty comment block
// gone afterwards, and secondFrameGetsLocalTable reads a flag after the save.
std::vector<std::uint8_t> save(GifImage& image)
{
    std::ostringstream stream;
    saveGifStream(image, stream);
    return bytes(stream.str());
}

// A file that cannot be opened gives an empty vector, so a comparison with the expected content
// fails. The path goes through UTF-16 to keep names outside ASCII intact.
std::vector<std::uint8_t> readFile(const fs::path& path)
{
    QFile file(QString::fromStdU16String(path.u16string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// QVERIFY returns from the function it stands in, which is why this helper returns void. The file
// is flushed and closed when `file` goes out of scope, before the caller uses it.
void writeFile(const fs::path& path, const std::string& text)
{
    QFile file(QString::fromStdU16String(path.u16string()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Hidden and system entries are listed too, so a temporary file left behind by the writer shows up
// whatever its name.
QStringList entries(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

fs::path pathIn(const QTemporaryDir& folder, const QString& name)
{
    return fs::path(QDir(folder.path()).filePath(name).toStdU16String());
}

// A picture of a few colours in broad areas, like the chart.
Bitmap fewColours(int width, int height)
{
    // Navy wins over green: columns 0, 1, 50, 51 and so on are navy from top to bottom. Below the
    // middle row, the first three of every seven columns are green where they are not navy, and
    // the rest is white.
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(x % 50 < 2                    ? Rgb{0, 0, 128}
                             : y > height / 2 && x % 7 < 3 ? Rgb{0, 170, 0}
                                                           : Rgb{255, 255, 255});
    return directBitmap(width, height, pixels);
}

// The factors 7 and 5 are odd, so red and green do not repeat within 256 columns and rows. A 40 x
// 30 picture thus has 1200 different colours, far more than a table of 256 can hold.
Bitmap manyColours(int width, int height)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Rgb{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                 static_cast<std::uint8_t>((x * y) % 251)});
    return directBitmap(width, height, pixels);
}

// Green is 255 - i, so up to 256 entries all differ and a wrong index shows up as a wrong colour.
std::vector<Rgb> palette(int count)
{
    std::vector<Rgb> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(Rgb{static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 7)});
    return palette;
}

// Accepts `limit` bytes, then fails as a full disk does.
class LimitedBuffer : public std::streambuf
{
public:
    explicit LimitedBuffer(std::size_t limit)
        : m_limit(limit)
    { }

protected:
    // Taking fewer bytes than offered is how a stream buffer reports failure; std::ostream then
    // sets its badbit. With a limit of 100, a first write of 150 bytes takes 100 and a later one
    // takes 0.
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const std::streamsize taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(m_limit - m_taken));
        m_taken += static_cast<std::size_t>(taken);
        return taken;
    }
    // No put area is set, so characters written one at a time arrive here and count against the
    // same limit as blocks. not_eof keeps the success value apart from eof.
    int_type overflow(int_type character) override
    {
        if (m_taken == m_limit)
            return traits_type::eof();
        ++m_taken;
        return traits_type::not_eof(character);
    }

private:
    std::size_t m_limit;
    std::size_t m_taken = 0;
};

// Ways to spoil an image. failures_data names one for each row, and the switch in failures carries
// it out.
enum class Failure { NoFrames, EmptyBitmap, NoHandle, GlobalTableOf3, LocalTableOf3, UnknownExtension };

// Accepts Error and classes derived from it, then compares the text. An exception of another type
// leaves the helper and ends the test. QFAIL and QCOMPARE return from this helper, not from the
// caller, which carries on with the failure recorded.
template <typename Error>
void expectError(const std::function<void()>& action, const QString& message)
{
    try {
        action();
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace, because the macro specialises a Qt
// template. It lets Failure be a column type.
Q_DECLARE_METATYPE(Failure)

class GifWriterTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first to fill the rows, then runs the slot of the same
    // name without the suffix once for each row.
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

// Pins every byte of the smallest picture: 6 for the signature, 7 for the screen descriptor, 768
// for the table, 10 for the image descriptor, 7 for the image data and 1 for the trailer, 799 in
// all. shortWrite relies on this size.
void GifWriterTest::oneByOneFile()
{
    const Rgb color{0x12, 0x34, 0x56};
    GifImage image;
    image.assign(shared(directBitmap(1, 1, {color})));

    std::vector<std::uint8_t> expected = bytes("GIF87a");
    expected.insert(expected.end(), {0x01, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00, 0x12, 0x34, 0x56});
    // One colour is used, but the table is written at its full 256 entries; the 255 unused ones
    // are grey 0x80.
    expected.insert(expected.end(), 255 * 3, 0x80);
    expected.insert(expected.end(), {0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00});
    // Code size 8 means codes of 9 bits, packed from the lowest bit. The four data bytes 00 01 04
    // 04 hold 256 (clear), 0 (the pixel) and 257 (end), 27 bits in all. The 00 ends the sub-blocks
    // and 3B ends the file.
    expected.insert(expected.end(), {0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00, 0x3B});
    const std::vector<std::uint8_t> file = save(image);
    QCOMPARE(file.size(), 799u);
    QCOMPARE(file, expected);
    QCOMPARE(decodeGif(file).frames.at(0).indices, std::vector<std::uint8_t>{0});
}

// The flags are 0x80 for a global table, with bits - 1 in both the colour resolution and the table
// size. For 4 bits that is 0x80 + 0x30 + 0x03 = 0xB3, and the table has 16 entries of 3 bytes, 48
// in all.
void GifWriterTest::tableSizes_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("tableBytes");
    QTest::newRow("1 bit") << 1 << 0x80 << 6;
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
    // The remainder keeps every index inside the palette: with 4 bits, pixel 3 gets 21 % 16 = 5.
    for (int i = 0; i < width * height; ++i)
        indices.push_back(static_cast<std::uint8_t>(i * 7 % (1 << bits)));
    GifImage image;
    image.assign(shared(indexedBitmap(width, height, bits, indices, palette(1 << bits))));
    const std::vector<std::uint8_t> file = save(image);

    // Byte 10 is the flags byte of the screen descriptor. With 4 bits the image descriptor starts
    // at 13 + 48 = 61, its own flags are at 70 and the code size is at 71. GIF does not allow a
    // code size below 2, so a 1-bit picture states 2.
    QCOMPARE(static_cast<int>(file[10]), flags);
    QCOMPARE(static_cast<int>(file[13 + tableBytes]), 0x2C);
    QCOMPARE(static_cast<int>(file[13 + tableBytes + 9]), 0x00);
    QCOMPARE(static_cast<int>(file[13 + tableBytes + 10]), bits == 1 ? 2 : bits);
    const DecodedGif decoded = decodeGif(file);
    QCOMPARE(decoded.version, std::string("87a"));
    QCOMPARE(decoded.colorResolution, bits);
    QCOMPARE(decoded.globalColors, palette(1 << bits));
    QCOMPARE(decoded.frames.at(0).indices, indices);
}

void GifWriterTest::decodesAsWritten_data()
{
    QTest::addColumn<Bitmap>("bitmap");
    QTest::addColumn<bool>("exact"); // at most 256 colours: every pixel keeps its colour
    QTest::newRow("1 x 1") << directBitmap(1, 1, {Rgb{1, 2, 3}}) << true;
    QTest::newRow("3 x 7") << fewColours(3, 7) << true;
    QTest::newRow("chart-sized, few colours") << fewColours(1023, 369) << true;
    QTest::newRow("many colours") << manyColours(311, 97) << false;
    std::vector<std::uint8_t> noise;
    // The product wraps modulo 2^32, which is defined for unsigned numbers, and its top byte is an
    // index from 0 to 255: 158 for i = 1, 60 for i = 2.
    for (int i = 0; i < 300 * 300; ++i)
        noise.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24));
    QTest::newRow("8-bit noise across resets") << indexedBitmap(300, 300, 8, noise, palette(256)) << true;
}

void GifWriterTest::decodesAsWritten()
{
    QFETCH(Bitmap, bitmap);
    QFETCH(bool, exact);
    GifImage image;
    image.assign(shared(bitmap));
    const DecodedGif decoded = decodeGif(save(image));

    // The expected indices and table come from running makeIndexedImage on the same bitmap, so
    // this part checks that the GIF layer passes them on unchanged, also when colours had to be
    // reduced.
    const IndexedImage picture = makeIndexedImage(&bitmap);
    QCOMPARE(decoded.version, std::string("87a"));
    QCOMPARE(decoded.width, bitmap.width);
    QCOMPARE(decoded.height, bitmap.height);
    QCOMPARE(decoded.frames.size(), 1u);
    const DecodedFrame& frame = decoded.frames[0];
    QVERIFY(frame.localColors.empty());
    QCOMPARE(frame.indices, topDownIndices(picture));
    for (int i = 0; i < 256; ++i)
        QCOMPARE(decoded.globalColors.at(static_cast<std::size_t>(i)), picture.color(i));
    // Checks the colours against the bitmap itself, without relying on makeIndexedImage. Pixels
    // are four bytes in the order blue, green, red, hence the reversed subscripts. In a picture 3
    // wide, p = 7 is row 2, column 1, at byte 4 of the row. The 8-bit row is left out because its
    // bitmap holds indices, not colours.
    if (exact && bitmap.bitsPerPixel == 32) {
        for (std::size_t p = 0; p < frame.indices.size(); ++p) {
            const std::uint8_t* pixel = bitmap.row(static_cast<int>(p) / bitmap.width) + 4 * (p % bitmap.width);
            QCOMPARE(decoded.globalColors[frame.indices[p]], (Rgb{pixel[2], pixel[1], pixel[0]}));
        }
    }
}

void GifWriterTest::assignReplacesFrames()
{
    GifImage image;
    int changes = 0;
    image.onChange = [&changes] { ++changes; };
    for (int i = 0; i < 3; ++i)
        image.appendFrame(shared(fewColours(4, 4)));
    QCOMPARE(image.frameCount(), 3);
    QCOMPARE(image.formatVersion, kFormatVersion89a);

    image.assign(shared(fewColours(6, 5)));
    // The count covers the three appends as well as the assign, so the whole sequence reports a
    // single change.
    QCOMPARE(changes, 1);
    QCOMPARE(image.frameCount(), 1);
    QCOMPARE(image.currentFrame, 0);
    // The appended frames had raised the version to 89a; going back to a single plain frame has to
    // lower it again.
    QCOMPARE(image.formatVersion, kFormatVersion87a);
    const DecodedGif decoded = decodeGif(save(image));
    QCOMPARE(decoded.version, std::string("87a"));
    QCOMPARE(decoded.frames.size(), 1u);
    QCOMPARE(decoded.width, 6);
}

// Both frames show the same picture, yet the second gets a table of its own with the same colours
// instead of sharing the global one.
void GifWriterTest::secondFrameGetsLocalTable()
{
    GifImage image;
    image.assign(shared(fewColours(8, 6)));
    QCOMPARE(image.appendFrame(shared(fewColours(8, 6))), 1);
    const DecodedGif decoded = decodeGif(save(image));

    QCOMPARE(decoded.version, std::string("89a"));
    QCOMPARE(decoded.frames.size(), 2u);
    QVERIFY(decoded.frames[0].localColors.empty());
    QCOMPARE(decoded.frames[1].localColors, decoded.globalColors);
    QCOMPARE(decoded.frames[1].indices, decoded.frames[0].indices);
    QVERIFY(image.frame(1).hasLocalTable);
}

void GifWriterTest::loopBlock_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("one frame: no loop block") << 1;
    QTest::newRow("two frames") << 2;
}

// loopEnabled is set in both rows, so the row with one frame shows that the writer leaves the
// block out when there is nothing to repeat.
void GifWriterTest::loopBlock()
{
    QFETCH(int, frames);
    GifImage image;
    for (int i = 0; i < frames; ++i)
        image.appendFrame(shared(fewColours(3, 3)));
    image.loopEnabled = true;
    // The two bytes differ, so a swapped byte order would show: 0x0102 is written as 02 01.
    image.loopCount = 0x0102;
    const std::vector<std::uint8_t> file = save(image);

    std::vector<std::uint8_t> loop{0x21, 0xFF, 0x0B};
    const std::vector<std::uint8_t> id = bytes("NETSCAPE2.0");
    loop.insert(loop.end(), id.begin(), id.end());
    loop.insert(loop.end(), {0x03, 0x01, 0x02, 0x01, 0x00});
    // The block would start right after the global table, at 13 + 768 = 781. It is 3 + 11 + 5 = 19
    // bytes long, so the image descriptor is at 800 with it and at 781 without it.
    const bool hasLoop = std::equal(loop.begin(), loop.end(), file.begin() + 781);
    QCOMPARE(hasLoop, frames >= 2);
    QCOMPARE(static_cast<int>(file[hasLoop ? 800 : 781]), 0x2C);
    QCOMPARE(static_cast<int>(decodeGif(file).frames.size()), frames);
}

// A delay, a transparent colour or a disposal is enough by itself to call for the block, and the
// block raises the version to 89a. A transparent colour missing from the table still brings the
// block, but with no transparent index.
void GifWriterTest::graphicControl_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("transparentInTable");
    QTest::addColumn<int>("disposal");
    QTest::addColumn<bool>("block");
    QTest::addColumn<int>("transparentIndex"); // -1: none
    QTest::newRow("none") << 0 << false << false << 0 << false << -1;
    QTest::newRow("105 ms: delay 10") << 105 << false << false << 0 << true << -1;
    QTest::newRow("transparent colour of entry 1") << 0 << true << true << 0 << true << 1;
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
    GifImage image;
    // At 60 x 9 this picture has 412 white, 92 green and 36 navy pixels. The table is ordered by
    // frequency, which makes white entry 0, green entry 1 and navy entry 2.
    image.assign(shared(fewColours(60, 9)));
    GifFrame& frame = image.frame(0);
    frame.delayMs = static_cast<std::uint16_t>(delayMs);
    frame.disposal = static_cast<std::uint8_t>(disposal);
    if (transparent) {
        // Entry 1 of this picture's table is its green, the second most frequent colour.
        frame.transparentColor = transparentInTable ? Rgb{0, 170, 0} : Rgb{1, 2, 3};
    }
    const DecodedGif decoded = decodeGif(save(image));

    QCOMPARE(decoded.version, std::string(block ? "89a" : "87a"));
    const DecodedFrame& decodedFrame = decoded.frames.at(0);
    QCOMPARE(decodedFrame.delayTime.has_value(), block);
    if (block) {
        // GIF counts delays in hundredths of a second and the remainder is dropped: 105 ms becomes
        // 10. giflib reports -1 as the transparent index when the block has none.
        QCOMPARE(*decodedFrame.delayTime, delayMs / 10);
        QCOMPARE(*decodedFrame.disposal, disposal);
        QCOMPARE(*decodedFrame.transparentIndex, transparentIndex);
    }
}

void GifWriterTest::frameComments()
{
    // A frame's comment block without lines is dropped; one with lines is
    // written before the image descriptor.
    GifImage image;
    image.assign(shared(fewColours(3, 3)));
    image.frame(0).extensions.emplace_back(GifExtensionKind::Comment);
    // The returned bytes do not matter here; the next two checks look at what saving did to the
    // image.
    save(image);
    QVERIFY(image.frame(0).extensions.empty());
    QCOMPARE(image.formatVersion, kFormatVersion87a);

    // The same image is saved again, so the version has to follow the present content and rise
    // from 87a to 89a.
    image.frame(0).extensions.emplace_back(GifExtensionKind::Comment).lines = {"frame"};
    const DecodedGif decoded = decodeGif(save(image));
    QCOMPARE(decoded.version, std::string("89a"));
    const std::vector<DecodedExtension>& extensions = decoded.frames.at(0).extensions;
    QCOMPARE(extensions.size(), 1u);
    QCOMPARE(extensions[0].function, 0xFE);
    QCOMPARE(extensions[0].bytes, std::string("frame"));
}

void GifWriterTest::comments_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<std::vector<std::uint8_t>>("block");
    // A sub-block states its length in one byte, so 255 is the most it can hold. The other 45
    // bytes of the line are dropped, not carried into a second sub-block.
    std::vector<std::uint8_t> cut{0x21, 0xFE, 0xFF};
    cut.insert(cut.end(), 255, 'x');
    cut.push_back(0x00);
    QTest::newRow("300 bytes: cut to 255") << std::vector<std::string>{std::string(300, 'x')} << cut;
    // A sub-block of length 0 would end the whole comment block, so writing one for the empty line
    // would cut off "abc".
    QTest::newRow("an empty line writes nothing")
        << std::vector<std::string>{"", "abc"} << std::vector<std::uint8_t>{0x21, 0xFE, 0x03, 'a', 'b', 'c', 0x00};
    QTest::newRow("two lines, two sub-blocks")
        << std::vector<std::string>{"ab", "c"}
        << std::vector<std::uint8_t>{0x21, 0xFE, 0x02, 'a', 'b', 0x01, 'c', 0x00};
}

void GifWriterTest::comments()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(std::vector<std::uint8_t>, block);
    GifImage image;
    image.assign(shared(fewColours(3, 3)));
    image.data->commentLines = lines;
    const std::vector<std::uint8_t> file = save(image);

    // The image's comment block is the last thing before the one-byte trailer. For the 7-byte
    // block of "abc" this takes the last 8 bytes of the file without the final one.
    QCOMPARE(std::vector<std::uint8_t>(file.end() - static_cast<std::ptrdiff_t>(block.size()) - 1, file.end() - 1),
             block);
    QCOMPARE(static_cast<int>(file.back()), 0x3B);
    const DecodedGif decoded = decodeGif(file);
    QCOMPARE(decoded.version, std::string("89a"));
    QCOMPARE(decoded.trailingExtensions.at(0).function, 0xFE);
}

// Index 0 stands both for no background colour and for a colour that the table lacks. The row for
// navy uses entry 2 so that a real match differs from that fallback.
void GifWriterTest::backgroundIndex_data()
{
    QTest::addColumn<bool>("hasColor");
    QTest::addColumn<Rgb>("color");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << false << Rgb{} << 0;
    QTest::newRow("entry 2, the blue of the lines") << true << Rgb{0, 0, 128} << 2;
    QTest::newRow("not in the table") << true << Rgb{9, 9, 9} << 0;
}

void GifWriterTest::backgroundIndex()
{
    QFETCH(bool, hasColor);
    QFETCH(Rgb, color);
    QFETCH(int, index);
    GifImage image;
    image.assign(shared(fewColours(60, 9)));
    if (hasColor)
        image.backgroundColor = color;
    QCOMPARE(decodeGif(save(image)).backgroundIndex, index);
}

// The first save leaves encoded data and tables in the image. The second must neither add to them
// nor choose other colours.
void GifWriterTest::savingTwice()
{
    GifImage image;
    image.assign(shared(manyColours(40, 30)));
    const std::vector<std::uint8_t> first = save(image);
    QCOMPARE(save(image), first);
}

// The prefix is four bytes, lowest first, and counts the GIF alone without itself. What follows is
// the same file that save gives.
void GifWriterTest::lengthPrefix()
{
    GifImage image;
    image.assign(shared(fewColours(9, 4)));
    const std::vector<std::uint8_t> file = save(image);
    std::ostringstream stream;
    writeGifStream(image, stream, LengthPrefix::With);
    const std::vector<std::uint8_t> prefixed = bytes(stream.str());
    QCOMPARE(readLe32(prefixed.data()), static_cast<std::uint32_t>(file.size()));
    QCOMPARE(std::vector<std::uint8_t>(prefixed.begin() + 4, prefixed.end()), file);
}

void GifWriterTest::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("no frames") << Failure::NoFrames << QString(kNoGIFDataMessage);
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
    GifImage image;
    Bitmap bitmap = fewColours(5, 5);
    switch (failure) {
    case Failure::NoFrames: break;
    case Failure::EmptyBitmap: image.assign(shared(Bitmap{})); break;
    case Failure::NoHandle:
        bitmap.hasHandle = false;
        image.assign(shared(bitmap));
        break;
    case Failure::GlobalTableOf3:
        image.assign(shared(bitmap));
        // The size field can state only powers of two from 2 to 256, so a table of 3 colours
        // cannot be written.
        image.data->globalColors.count = 3;
        break;
    case Failure::LocalTableOf3:
        image.assign(shared(bitmap));
        // Saving first means that the wrong count is set on a frame that has already been encoded,
        // so the check has to work on a later save too.
        save(image);
        image.frame(0).hasLocalTable = true;
        image.frame(0).item->localColors.count = 3;
        break;
    case Failure::UnknownExtension:
        image.assign(shared(bitmap));
        image.frame(0).extensions.emplace_back(GifExtensionKind::Comment).lines = {"x"};
        // The block is built as a valid comment with a line, then the cast changes its kind, so
        // the kind is the one thing wrong with it.
        image.frame(0).extensions.back().kind = static_cast<GifExtensionKind>(9);
        break;
    }
    QTemporaryDir folder;
    const fs::path target = pathIn(folder, "chart.gif");
    writeFile(target, "a good file");

    try {
        saveGifFile(image, target);
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        // Either error class will do for any row; the message is what tells the cases apart.
        QVERIFY(dynamic_cast<const InvalidGraphicOperationError*>(&error)
                || dynamic_cast<const InvalidGraphicError*>(&error));
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(readFile(target), bytes("a good file"));
    QCOMPARE(entries(folder), QStringList{"chart.gif"});
}

// A 24-bit picture holds colours instead of indices, so it cannot become a frame. The buffer is 54
// bytes of headers plus one row: 3 bytes for the pixel, padded to 4.
void GifWriterTest::storeRejectsIndexBits()
{
    std::vector<std::uint8_t> bmp(54 + 4);
    writeBmpHeaders(bmp.data(), 1, 1, 24, 54, 4);
    GifImage image;
    image.assign(shared(fewColours(2, 2)));
    expectError<InvalidGraphicOperationError>([&] { storeIndexedImage(image, image.frame(0), IndexedImage(bmp)); },
                                              kGIFEncodingErrorMessage);
}

// Width and height cannot be set by hand; they follow from the frames. The first frame reaches 0 +
// 7 and the second 10 + 2, so the width is 12, and the taller frame gives the height of 9.
void GifWriterTest::sizeFollowsFrames()
{
    GifImage image;
    expectError<InvalidGraphicOperationError>([&] { image.setWidth(10); }, kGIFResizeMessage);
    expectError<InvalidGraphicOperationError>([&] { image.setHeight(10); }, kGIFResizeMessage);
    image.assign(shared(fewColours(7, 3)));
    image.appendFrame(shared(fewColours(2, 9)));
    image.frame(1).left = 10;
    image.recalcLogicalSize();
    QCOMPARE(image.logicalWidth, 12);
    QCOMPARE(image.logicalHeight, 9);
}

void GifWriterTest::abortResetsFrame()
{
    QTemporaryDir folder;
    const fs::path target = pathIn(folder, "chart.gif");
    writeFile(target, "a good file");
    GifImage image;
    image.assign(shared(fewColours(20, 10)));
    image.frame(0).left = 3;
    // Stops the save at the first report from the running stage, before the target may be touched.
    image.onProgress = [](ProgressStage stage, int, const std::string&) {
        if (stage == ProgressStage::Running)
            throw Aborted();
    };
    QVERIFY_THROWS_EXCEPTION(Aborted, saveGifFile(image, target));

    QCOMPARE(readFile(target), bytes("a good file"));
    QCOMPARE(entries(folder), QStringList{"chart.gif"});
    const GifFrame& frame = image.frame(0);
    // An abort puts the frame back to its state before encoding, even its offset: left was set to
    // 3 and is 0 again. The global table is emptied as well.
    QVERIFY(frame.item->encodedData.empty());
    QCOMPARE(frame.item->localColors.count, 0);
    QCOMPARE(frame.left, 0);
    QCOMPARE(image.data->globalColors.count, 0);

    // With the callback removed, the same image must save completely, which shows that nothing
    // from the aborted run gets in the way.
    image.onProgress = {};
    saveGifFile(image, target);
    QCOMPARE(decodeGif(readFile(target)).width, 20);
}

void GifWriterTest::otherErrorDropsPartialData()
{
    GifImage image;
    image.assign(shared(manyColours(50, 40)));
    // Lets encoding get at least halfway, so that there is partial data to drop. If it stayed in
    // the frame, a later save could take it for a finished picture.
    image.onProgress = [](ProgressStage stage, int percent, const std::string&) {
        if (stage == ProgressStage::Running && percent >= 50)
            throw std::runtime_error("stopped");
    };
    expectError<std::runtime_error>([&] { save(image); }, "stopped");
    QVERIFY(image.frame(0).item->encodedData.empty());

    image.onProgress = {};
    // An untouched image of the same picture gives the reference: after the error, the bytes must
    // match it exactly.
    GifImage fresh;
    fresh.assign(shared(manyColours(50, 40)));
    QCOMPARE(save(image), save(fresh));
}

void GifWriterTest::fileErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("folder does not exist") << "missing/chart.gif" << false;
    QTest::newRow("folder does not exist, Cyrillic name") << "нет/график.gif" << false;
    QTest::newRow("a folder of that name") << "folder" << false;
    QTest::newRow("read-only file") << "chart.gif" << true;
}

void GifWriterTest::fileErrors()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFile);
    QTemporaryDir folder;
    // Made for every row, not just the one that uses it as its target, which is why the listing
    // below expects "folder" each time.
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    const fs::path target = pathIn(folder, name);
    if (readOnlyFile) {
        writeFile(target, "keep me");
        // Comes after the write, since the file could not be opened for writing any more. On POSIX
        // systems, renaming over a file depends on the rights of its folder, so the read-only file
        // has to be refused for its own permissions.
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    }
    GifImage image;
    image.assign(shared(fewColours(5, 5)));
    expectError<CreateFileError>([&] { saveGifFile(image, target); },
                                 "Cannot create file " + QString::fromStdU16String(target.u16string()));
    QCOMPARE(entries(folder), (readOnlyFile ? QStringList{"chart.gif", "folder"} : QStringList{"folder"}));
    if (readOnlyFile)
        QCOMPARE(readFile(target), bytes("keep me"));
}

// The picture is 1 x 1 and takes 799 bytes, so a limit of 798 loses just the trailer. Even that
// last byte has to be reported.
void GifWriterTest::shortWrite_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing written") << 0;
    QTest::newRow("100 bytes") << 100;
    QTest::newRow("all but the trailer") << 798;
}

void GifWriterTest::shortWrite()
{
    QFETCH(int, limit);
    GifImage image;
    image.assign(shared(directBitmap(1, 1, {Rgb{}})));
    LimitedBuffer buffer(static_cast<std::size_t>(limit));
    std::ostream stream(&buffer);
    expectError<WriteError>([&] { saveGifStream(image, stream); }, "Stream write error");
}

void GifWriterTest::replacesFile()
{
    QTemporaryDir folder;
    const fs::path target = pathIn(folder, "chart.gif");
    writeFile(target, "an older picture");
    // These rights are set on the old file so that the test can tell them from the defaults a
    // newly made file would get; the replacement has to take them over.
    const fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, permissions);
    GifImage image;
    image.assign(shared(fewColours(30, 20)));
    saveGifFile(image, target);

    // Saving again to memory gives the expected bytes, which works because a second save repeats
    // the first, as savingTwice checks.
    QCOMPARE(readFile(target), save(image));
    QCOMPARE(fs::status(target).permissions(), permissions);
    QCOMPARE(entries(folder), QStringList{"chart.gif"});
}

void GifWriterTest::followsSymbolicLink()
{
    QTemporaryDir folder;
    const fs::path real = pathIn(folder, "real.gif");
    const fs::path link = pathIn(folder, "link.gif");
    writeFile(real, "old");
    fs::create_symlink(real, link);
    GifImage image;
    image.assign(shared(fewColours(4, 4)));
    saveGifFile(image, link);

    QVERIFY(fs::is_symlink(link));
    QCOMPARE(readFile(real), save(image));
    QCOMPARE(entries(folder), (QStringList{"link.gif", "real.gif"}));
}

// Creates no application object, as none of the tests needs an event loop. The moc output is
// included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(GifWriterTest)
#include "GifWriterTest.moc"
